// A recorded drive played as the controller's live readings: from the
// tool's first read, at the chosen speed, holding over gaps and at the end,
// or starting again with loop.
#include <gtest/gtest.h>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

RecordedReadings Row(double seconds, uint8_t lambda)
{
    RecordedReadings row;
    row.seconds = seconds;
    row.readings.bytes = {0x03, 0x00, lambda, 20, 80};
    return row;
}

// The lambda byte the controller answers a read of the readings with at t.
int LambdaAt(EngineDriver& d, Millis t)
{
    d.RunTo(t);
    const Bytes reply = d.Send(Frame(2, {0, 5}));
    return reply.size() == 9 ? reply[4] : -1;
}

} // namespace

TEST(EngineReplay, PlaysTheRecordingsRowsFromTheFirstReadAtItsSpeed)
{
    // Rows every 0.1 s from 3.0 s, with a gap of failed polls after 3.2 s.
    sim::EngineOptions options;
    options.replay = {Row(3.0, 10), Row(3.1, 11), Row(3.2, 12), Row(3.8, 13), Row(3.9, 14)};
    struct Case {
        double speed;
        bool loop;
        std::vector<std::pair<int, int>> reads; // ms after the first read, lambda
    };
    const Case cases[] = {
        {1, false, {{0, 10}, {99, 10}, {100, 11}, {250, 12}, {750, 12}, {800, 13}, {900, 14}, {60000, 14}}},
        {2, false, {{0, 10}, {50, 11}, {100, 12}, {400, 13}, {450, 14}, {5000, 14}}},
        // The loop starts again 0.1 s after the last row: a turn is 1 s.
        {1, true, {{0, 10}, {950, 14}, {1000, 10}, {1100, 11}, {10'250, 12}}},
        {10, true, {{0, 10}, {100, 10}, {190, 14}, {210, 11}}},
    };
    for (const Case& c : cases) {
        options.replaySpeed = c.speed;
        options.replayLoop = c.loop;
        EngineDriver d(options);
        const Millis first{7000}; // the tool's first read, long after the start
        for (const auto& [after, lambda] : c.reads)
            EXPECT_EQ(LambdaAt(d, first + Millis(after)), lambda)
                << "speed " << c.speed << (c.loop ? " loop" : "") << " at " << after << " ms";
    }
}
