// Which ports the Device menu offers beside COM1 to COM4, and how it names them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "link/PortChoices.h"

namespace {

std::vector<std::string> Labels(const std::vector<PortChoice>& choices)
{
    std::vector<std::string> labels;
    for (const PortChoice& choice : choices)
        labels.push_back(choice.label);
    return labels;
}

// Makes /dev/ttyUSB7 the device of COM2, so that it has to be treated as a fixed port. The
// variable belongs to the whole process and is removed again for the tests that follow.
struct PortChoices : ::testing::Test {
    PortChoices() { ::setenv("ORVIK_COM2", "/dev/ttyUSB7", 1); }
    ~PortChoices() override { ::unsetenv("ORVIK_COM2"); }
};

} // namespace

TEST_F(PortChoices, PresentPortsAreNamedByTheAdapterAndTheFixedOnesLeftOut)
{
    const std::vector<SystemPort> present = {
        {"/dev/ttyUSB10", "FT232R USB UART - FT232R USB UART", "FT232R USB UART", "FTDI"},
        {"/dev/ttyS0", "16550A", "", ""},                        // COM1's own device
        {"/dev/ttyUSB7", "CP2102", "CP2102 USB to UART", ""},    // COM2 through ORVIK_COM2
        {"/dev/ttyACM0", "USB ACM device", "", ""},
        {"/dev/ttyUSB2", "/dev/ttyUSB2", "", ""},
        {"/dev/ttyS4", "16550A", "", ""},
        {"/dev/ttyS5", "ttyS5", "", ""},
    };
    // Numbers in the paths sort by value, so ttyUSB2 comes before ttyUSB10. The product name is
    // preferred to the description, with the maker in brackets when known; a description that
    // merely repeats the path or its last part, as for ttyUSB2 and ttyS5, is dropped.
    EXPECT_EQ(Labels(OtherPortChoices(present)), (std::vector<std::string>{
                                                     "/dev/ttyACM0 — USB ACM device",
                                                     "/dev/ttyS4 — 16550A",
                                                     "/dev/ttyS5",
                                                     "/dev/ttyUSB2",
                                                     "/dev/ttyUSB10 — FT232R USB UART (FTDI)",
                                                 }));
}

TEST_F(PortChoices, TypedPortsFollowOnceAndTheSearchEndsWithTheFixedPorts)
{
    const std::vector<SystemPort> present = {{"/dev/ttyUSB0", "", "FT232R USB UART", "FTDI"}};
    // Of the six typed entries one remains: ttyUSB0 is already present, COM3 and ttyUSB7 are fixed
    // ports, the second /dev/pts/4 is a duplicate and the last is empty.
    const std::vector<PortChoice> choices =
        OtherPortChoices(present, {"/dev/pts/4", "/dev/ttyUSB0", "COM3", "/dev/ttyUSB7", "/dev/pts/4", ""});
    EXPECT_EQ(Labels(choices), (std::vector<std::string>{"/dev/ttyUSB0 — FT232R USB UART (FTDI)", "/dev/pts/4"}));
    EXPECT_EQ(SearchOrder(choices),
              (std::vector<std::string>{"/dev/ttyUSB0", "/dev/pts/4", "COM1", "COM2", "COM3", "COM4"}));
}
