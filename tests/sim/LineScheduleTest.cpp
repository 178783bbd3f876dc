// The line between the controller and the tool: byte timing with and
// without pacing.
#include <gtest/gtest.h>

#include <vector>

#include "tools/sim/LineSchedule.h"

using sim::ByteTime;
using sim::LineSchedule;
using sim::Nanos;
using Ms = std::chrono::milliseconds;

namespace {

std::vector<Nanos> DueTimes(LineSchedule& line)
{
    std::vector<Nanos> due;
    uint8_t byte;
    while (!line.Empty()) {
        due.push_back(line.NextDue());
        line.TakeDue(line.NextDue(), &byte, 1);
    }
    return due;
}

} // namespace

TEST(LineSchedule, PacedBytesFollowEachOtherAtTheLineRate)
{
    LineSchedule line(true);
    const uint8_t bytes[3] = {1, 2, 3};
    line.Add(Ms(0), bytes, 3);
    // Queued while the line is still busy: starts when it is free.
    line.Add(Ms(1), bytes, 1);
    // Queued for later: starts then.
    line.Add(Ms(100), bytes, 1);
    EXPECT_EQ(DueTimes(line), (std::vector<Nanos>{ByteTime, 2 * ByteTime, 3 * ByteTime, 4 * ByteTime,
                                                   Ms(100) + ByteTime}));
    EXPECT_EQ(line.BytesTaken(), 5u);
    EXPECT_EQ(line.LineTime(), 5 * ByteTime);
    // 9600 baud with 11 bits a byte.
    EXPECT_NEAR(std::chrono::duration<double>(ByteTime).count(), 11.0 / 9600, 1e-9);
}

TEST(LineSchedule, UnpacedBytesGoWhenTheyMayInOrder)
{
    LineSchedule line(false);
    const uint8_t bytes[2] = {1, 2};
    line.Add(Ms(5), bytes, 2);
    line.Add(Ms(3), bytes, 1); // never overtakes what is queued
    EXPECT_EQ(DueTimes(line), (std::vector<Nanos>{Ms(5), Ms(5), Ms(5)}));
}

TEST(LineSchedule, TakesOnlyWhatHasArrived)
{
    LineSchedule line(true);
    const uint8_t bytes[4] = {10, 20, 30, 40};
    line.Add(Ms(0), bytes, 4);
    uint8_t out[4] = {};
    EXPECT_EQ(line.TakeDue(2 * ByteTime + Nanos(1), out, 4), 2u);
    EXPECT_EQ(out[1], 20);
    EXPECT_EQ(line.TakeDue(Ms(10), out, 1), 1u);
    EXPECT_EQ(out[0], 30);
}
