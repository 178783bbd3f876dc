/*
 * Produces the text of a readings recording: a preamble of '#' lines, the header and the rows.
 * Playback checks a recording against this same header and row text, so a change to a column, its
 * order or its number of decimals makes existing recordings unreadable.
 */
#include "ReadingsCsv.h"

#include <cstdio>

#include "core/files/IsoLocalTime.h"

namespace {

// A raw byte of 45 is 0.90 V here, and the full range ends at 255 * 0.02 = 5.10 V.
double LambdaVolts(const LiveReadings& r) { return r.lambda() * 0.02; }
double TpsVolts(const LiveReadings& r) { return r.tps() * 0.04; }

// One line of a comment: a newline or any other control character is shown
// as \xNN, and so is the backslash (\\), so the text reads back unchanged.
std::string CommentText(const std::string& text)
{
    std::string shown;
    // "A", a newline and "B" come out as A\x0AB. Bytes from 0x80 up pass through, so UTF-8 text
    // stays legible.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

std::string ReadingsCsvHeader()
{
    return "time,flags,state,lambda,tps,actuator,lambda_v,tps_v,gas,warmed_up,cutoff,enrichment,load_range,"
           "tuning_phase,tps_error,probe_error";
}

std::string ReadingsCsvRow(double seconds, const LiveReadings& r)
{
    char row[256];
    // The values must stay in the order of the names in ReadingsCsvHeader; nothing here ties the
    // two together.
    std::snprintf(row, sizeof row, "%.3f,%u,%u,%u,%u,%u,%.2f,%.2f,%d,%d,%d,%d,%d,%d,%d,%d", seconds, r.flags(),
                  r.state(), r.lambda(), r.tps(), r.actuator(), LambdaVolts(r), TpsVolts(r), r.OnGas(),
                  r.WarmedUp(), r.CutOff(), r.Enrichment(), r.LoadRangeBits(), r.TuningPhase(),
                  r.TpsError(), r.ProbeError());
    return row;
}

std::string RecordingPreamble(std::time_t started, const std::string& port, const DeviceIdentity& identity)
{
    return "# ORVIK readings recording\n"
           "# started: " + IsoLocalTime(started) + "\n"
           "# port: " + CommentText(port) + "\n"
           "# controller: " + CommentText(identity.name) + "\n"
           "# version: " + CommentText(identity.version) + "\n"
           "# revision: " + CommentText(identity.revision) + "\n";
}
