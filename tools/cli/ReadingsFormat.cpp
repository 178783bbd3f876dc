/*
 * Turns one set of live readings into a fixed block of text lines, scaling the two voltages from
 * their raw counts and ending with the raw bytes in hex.
 */
#include "ReadingsFormat.h"

#include <cstdio>

namespace {

// Each count is 0.02 V: a raw 45 prints as 0.90 V.
double LambdaVolts(const LiveReadings& r) { return r.lambda() * 0.02; }
// Each count is 0.04 V: a raw 125 prints as 5.00 V.
double TpsVolts(const LiveReadings& r) { return r.tps() * 0.04; }

const char* LoadRangeName(int bits)
{
    // The mask keeps the index within the four names whatever other bits are set: 5 & 3 is 1,
    // "normal load".
    static const char* const names[] = {"idle", "normal load", "full load", "none"};
    return names[bits & 3];
}

} // namespace

std::string ReadingsText(const LiveReadings& r)
{
    // snprintf cuts text that would outgrow this buffer, so longer wording needs a larger size to
    // stay whole.
    char text[512];
    std::snprintf(text, sizeof text,
                  "fuel: %s\n"
                  "probe warmed up: %s\n"
                  "load range: %s\n"
                  "enrichment: %s  cut-off: %s\n"
                  "tuning phase: %d\n"
                  "TPS error: %s  probe error: %s\n"
                  "lambda: %.2f V (%u)\n"
                  "TPS: %.2f V (%u)\n"
                  "actuator: %u steps\n"
                  "raw: %02X %02X %02X %02X %02X\n",
                  r.OnGas() ? "gas" : "petrol", r.WarmedUp() ? "yes" : "no", LoadRangeName(r.LoadRangeBits()),
                  r.Enrichment() ? "on" : "off", r.CutOff() ? "on" : "off", r.TuningPhase(),
                  r.TpsError() ? "yes" : "no", r.ProbeError() ? "yes" : "no", LambdaVolts(r), r.lambda(),
                  TpsVolts(r), r.tps(), r.actuator(), r.flags(), r.state(), r.lambda(), r.tps(), r.actuator());
    return text;
}
