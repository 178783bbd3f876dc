// The firmware file reader, fed small files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/FirmwareImage.h"
#include "firmware/HexReader.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;

namespace {

size_t OpenDescriptors()
{
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

std::string DataRecord(unsigned address, const std::vector<uint8_t>& data)
{
    return HexDataRecord(address, data.data(), data.size());
}

const std::string EndRecord = ":00000001FF\n";

struct HexFiles : ::testing::Test {
    HexFiles() : dir(fs::temp_directory_path() / ("hex-test-" + std::to_string(::getpid()))) { fs::create_directories(dir); }
    ~HexFiles() override { fs::remove_all(dir); }

    size_t Read(const std::string& content)
    {
        const fs::path path = dir / "image.hex";
        std::ofstream(path, std::ios::binary) << content;
        image.assign(FirmwareImage::Size + 16, 0xEE); // a guard beyond the image
        return ReadHexFile(path.string(), image.data(), FirmwareImage::Size);
    }

    fs::path dir;
    std::vector<uint8_t> image;
};

} // namespace

TEST_F(HexFiles, WholeProgramInSixteenByteRecords)
{
    std::string content;
    std::vector<uint8_t> expected(FirmwareImage::Size, 0);
    for (unsigned address = 0; address < FirmwareImage::ProgrammedSize; address += 16) {
        std::vector<uint8_t> data(16);
        for (unsigned i = 0; i < 16; ++i)
            data[i] = expected[address + i] = static_cast<uint8_t>((address * 7 + i * 13) ^ (address >> 8));
        content += DataRecord(address, data);
    }
    EXPECT_EQ(Read(content + EndRecord), 7680u);
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + FirmwareImage::Size), expected);
    EXPECT_EQ(image[FirmwareImage::Size], 0xEE);
}

TEST_F(HexFiles, AcceptedFiles)
{
    struct Case {
        const char* what;
        std::string content;
        size_t count;
    } cases[] = {
        {"lower-case digits", ":04001000deadbeefc4\n" + EndRecord, 4},
        {"wrong checksum ignored", ":0400100001020304FF\n" + EndRecord, 4},
        {"CR LF line ends", ":0200000011220000\r\n:00000001FF\r\n", 2},
        {"no end record", ":020000001122CB\n", 2},
        {"beyond the programmed part, inside the image", DataRecord(0x1E00, {1, 2}) + EndRecord, 2},
        {"last byte of the image", DataRecord(0x1FFF, {9}) + EndRecord, 1},
        {"43 data bytes", DataRecord(0, std::vector<uint8_t>(43, 0x5A)) + EndRecord, 43},
        {"overlapping records count twice", DataRecord(0, {1, 2}) + DataRecord(1, {3}) + EndRecord, 3},
        {"nothing after the end record is read", DataRecord(0, {1}) + EndRecord + "garbage\n:0100000402F9\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.content), c.count) << c.what;
}

TEST_F(HexFiles, RefusedFiles)
{
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"end record first", EndRecord + DataRecord(0, {1})},
        {"extended segment address", ":020000021000EC\n" + DataRecord(0, {1}) + EndRecord},
        {"start segment address", ":0400000300000000F9\n" + EndRecord},
        {"extended linear address", ":020000040000FA\n" + EndRecord},
        {"start linear address", ":0400000500000000F7\n" + EndRecord},
        {"blank line", DataRecord(0, {1}) + "\n" + EndRecord},
        {"line starting with a space", " " + DataRecord(0, {1}) + EndRecord},
        {"no start code", "020000001122CB\n"},
        {"address at the image size", DataRecord(0x2000, {1}) + EndRecord},
        {"record running past the image", DataRecord(0x1FFE, {1, 2, 3}) + EndRecord},
        {"44 data bytes", DataRecord(0, std::vector<uint8_t>(44, 0x5A)) + EndRecord},
        {"non-hexadecimal digit in the address", ":02G0000011224B\n" + EndRecord},
        {"non-hexadecimal digit in the data", ":0200000011Z2CB\n" + EndRecord},
        {"record shorter than its count", ":10000000AABB\n" + EndRecord},
    };
    const size_t descriptors = OpenDescriptors();
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.content), 0u) << c.what;
        EXPECT_EQ(image[FirmwareImage::Size], 0xEE) << c.what;
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the file is closed on every failure";
}

TEST_F(HexFiles, UncoveredBytesReadAsZero)
{
    ASSERT_EQ(Read(DataRecord(0x100, {0xAB}) + EndRecord), 1u);
    EXPECT_EQ(image[0xFF], 0);
    EXPECT_EQ(image[0x100], 0xAB);
    EXPECT_EQ(image[0x101], 0);
}

TEST(HexReader, EmptyPathAndMissingFileFail)
{
    std::vector<uint8_t> image(FirmwareImage::Size);
    EXPECT_EQ(ReadHexFile("", image.data(), image.size()), 0u);
    EXPECT_EQ(ReadHexFile("/nonexistent/firmware.hex", image.data(), image.size()), 0u);
}
