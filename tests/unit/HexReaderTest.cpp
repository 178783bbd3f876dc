// The firmware file reader, fed small files.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/firmware/FirmwareImage.h"
#include "core/firmware/HexFailureText.h"
#include "core/firmware/HexReader.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;

namespace {

// Two calls are compared for equality, so only a change between them has meaning. The Linux count
// includes the descriptor that the directory iteration itself holds open; it is there in both
// calls and cancels out.
size_t OpenDescriptors()
{
#ifdef _WIN32
    const int probe = _dup(2); // the lowest free descriptor: a file left open moves it
    _close(probe);
    return static_cast<size_t>(probe);
#else
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
#endif
}

// Lets the case tables write a record as an address and a braced list of bytes.
std::string DataRecord(unsigned address, const std::vector<uint8_t>& data)
{
    return HexDataRecord(address, data.data(), data.size());
}

// Count 00, address 0000, type 01; the checksum FF brings the sum of the record's bytes to 0x100,
// whose low byte is zero.
const std::string EndRecord = ":00000001FF\n";

// A whole program in 16-byte records, as the firmware files come.
std::string Program()
{
    std::string content;
    const FirmwareImage image = PatternImage();
    // One record per 16 bytes, so 7680 programmed bytes give 480 records. All lines are the same
    // length, which lets a test find a given line by multiplying.
    for (unsigned address = 0; address < FirmwareImage::ProgrammedSize; address += 16)
        content += HexDataRecord(address, image.bytes.data() + address, 16);
    return content + EndRecord;
}

// The first lines of text.
std::string Head(const std::string& text, int lines)
{
    size_t end = 0;
    // Each round moves end just past the next newline. The text must hold at least that many
    // newlines: with none left, find gives npos, adding 1 wraps to 0 and the search starts again
    // at the top.
    for (int i = 0; i < lines; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// Google Test builds a new fixture for each test, so each starts with an empty image vector and
// its directory is deleted afterwards. The process id in the name keeps test programs running at
// the same time out of each other's files.
struct HexFiles : ::testing::Test {
    HexFiles() : dir(fs::temp_directory_path() / ("hex-test-" + std::to_string(::getpid()))) { fs::create_directories(dir); }
    ~HexFiles() override { fs::remove_all(dir); }

    HexReadResult Read(const std::string& content)
    {
        const fs::path path = dir / "image.hex";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the reader opens the path. Binary mode keeps CR LF and bare newlines exactly as
        // the case spells them. The same file is overwritten by each call.
        std::ofstream(path, std::ios::binary) << content;
        return ReadPath(path.string());
    }
    HexReadResult ReadPath(const std::string& path)
    {
        // Refilled before each read, so bytes left by an earlier case can't satisfy a check. The
        // filler is not zero, which lets the tests tell a byte the reader cleared from one it
        // never touched.
        image.assign(FirmwareImage::Size + 16, 0xEE); // a guard beyond the image
        return ReadHexFile(path, image.data(), FirmwareImage::Size);
    }

    fs::path dir;
    std::vector<uint8_t> image;
};

} // namespace

TEST_F(HexFiles, WholeProgramInSixteenByteRecords)
{
    const HexReadResult result = Read(Program());
    // Stops here on failure, with the reader's own message, as the comparisons below mean nothing
    // without a loaded image.
    ASSERT_TRUE(result.Ok()) << HexFailureText(result);
    EXPECT_EQ(result.count, 7680u);
    const FirmwareImage expected = PatternImage();
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 7680, expected.bytes.begin()));
    // The 512 bytes from 7680 to the end of the 8192-byte image have no record. They held 0xEE
    // before the call, so zeros here must come from the reader.
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 7680, image.begin() + FirmwareImage::Size),
              std::vector<uint8_t>(FirmwareImage::Size - 7680, 0));
    EXPECT_EQ(image[FirmwareImage::Size], 0xEE);
}

TEST_F(HexFiles, AcceptedFiles)
{
    struct Case {
        const char* what;
        std::string content;
        // Counts the data bytes of the records, not the distinct addresses written: two bytes at 0
        // and one at 1 give 3, though only two addresses are covered. The 43-byte case makes a
        // line of 9 + 86 + 2 = 97 characters, the longest record the tests expect to pass; one
        // more byte is refused as too long.
        size_t count;
    } cases[] = {
        {"lower-case digits", ":04001000deadbeefb4\n" + EndRecord, 4},
        {"CR LF line ends", ":020000001122CB\r\n:00000001FF\r\n", 2},
        {"white space after the checksum", ":020000001122CB  \t\n" + EndRecord, 2},
        {"no newline after the end record", DataRecord(0, {1}) + ":00000001FF", 1},
        {"beyond the programmed part, inside the image", DataRecord(0x1E00, {1, 2}) + EndRecord, 2},
        {"last byte of the image", DataRecord(0x1FFF, {9}) + EndRecord, 1},
        {"43 data bytes", DataRecord(0, std::vector<uint8_t>(43, 0x5A)) + EndRecord, 43},
        {"overlapping records count twice", DataRecord(0, {1, 2}) + DataRecord(1, {3}) + EndRecord, 3},
        {"nothing after the end record is read", DataRecord(0, {1}) + EndRecord + "garbage\n:0100000402F9\n", 1},
    };
    for (const Case& c : cases) {
        const HexReadResult result = Read(c.content);
        EXPECT_TRUE(result.Ok()) << c.what << ": " << HexFailureText(result);
        EXPECT_EQ(result.count, c.count) << c.what;
    }
}

TEST_F(HexFiles, RefusedFilesNameTheLineAndTheFault)
{
    const std::string program = Program();
    std::string digitMissing = program;
    digitMissing.erase(19 * 44 + 12, 1); // a data digit of line 20 (43 characters and a newline each)
    // Apart from the fault under test the records are kept valid where it matters: the four
    // unsupported types carry correct checksums (02+02+10 = 14, so EC), so only the type can be
    // the reason. The three bytes at 0x1FFE would end at 0x2001, one past the image, though their
    // start lies inside.
    struct Case {
        const char* what;
        std::string content;
        HexFault fault;
        // Lines count from 1. An empty file has no line to name and gives 0, while a missing end
        // record names the last line there was.
        size_t line;
    } cases[] = {
        {"empty file", "", HexFault::Empty, 0},
        {"truncated program", Head(program, 100), HexFault::NoEndRecord, 100},
        {"a digit missing", digitMissing, HexFault::ShortRecord, 20},
        {"wrong checksum", DataRecord(0, {1}) + ":0400100001020304FF\n" + EndRecord, HexFault::BadChecksum, 2},
        {"wrong checksum of the end record", DataRecord(0, {1}) + ":00000001FE\n", HexFault::BadChecksum, 2},
        {"end record first", EndRecord + DataRecord(0, {1}), HexFault::NoData, 1},
        {"extended segment address", ":020000021000EC\n" + EndRecord, HexFault::UnsupportedType, 1},
        {"start segment address", ":0400000300000000F9\n" + EndRecord, HexFault::UnsupportedType, 1},
        {"extended linear address", ":020000040000FA\n" + EndRecord, HexFault::UnsupportedType, 1},
        {"start linear address", ":0400000500000000F7\n" + EndRecord, HexFault::UnsupportedType, 1},
        {"blank line", DataRecord(0, {1}) + "\n" + EndRecord, HexFault::NoStartCode, 2},
        {"line starting with a space", " " + DataRecord(0, {1}) + EndRecord, HexFault::NoStartCode, 1},
        {"address at the image size", DataRecord(0x2000, {1}) + EndRecord, HexFault::OutsideImage, 1},
        {"record running past the image", DataRecord(0x1FFE, {1, 2, 3}) + EndRecord, HexFault::OutsideImage, 1},
        {"44 data bytes", DataRecord(0, std::vector<uint8_t>(44, 0x5A)) + EndRecord, HexFault::LineTooLong, 1},
        {"non-hexadecimal digit in the address", ":02G0000011224B\n" + EndRecord, HexFault::BadDigit, 1},
        {"non-hexadecimal digit in the data", ":0200000011Z2CB\n" + EndRecord, HexFault::BadDigit, 1},
        {"record shorter than its count", ":10000000AABB\n" + EndRecord, HexFault::ShortRecord, 1},
        {"checksum cut off", ":020000001122C\r\n" + EndRecord, HexFault::ShortRecord, 1},
        {"text after the checksum", ":020000001122CB;\n" + EndRecord, HexFault::TextAfterRecord, 1},
    };
    // Taken before the loop, so a descriptor left open by even one of the cases shows in the
    // comparison after it.
    const size_t descriptors = OpenDescriptors();
    for (const Case& c : cases) {
        const HexReadResult result = Read(c.content);
        EXPECT_EQ(result.fault, c.fault) << c.what << ": " << HexFailureText(result);
        EXPECT_EQ(result.line, c.line) << c.what;
        // A failure reports no bytes even when good records came first, as in the truncated
        // program with its 100 valid lines.
        EXPECT_EQ(result.count, 0u) << c.what;
        EXPECT_EQ(image[FirmwareImage::Size], 0xEE) << c.what;
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the file is closed on every failure";
}

TEST_F(HexFiles, UncoveredBytesReadAsZero)
{
    // The lone byte at 0x100 has an uncovered neighbour on either side, so a write one address off
    // would show as well.
    ASSERT_EQ(Read(DataRecord(0x100, {0xAB}) + EndRecord).count, 1u);
    EXPECT_EQ(image[0xFF], 0);
    EXPECT_EQ(image[0x100], 0xAB);
    EXPECT_EQ(image[0x101], 0);
}

TEST_F(HexFiles, OnlyARegularFileOfAFirmwareFilesSizeIsRead)
{
    const std::string fifo = (dir / "fifo.hex").string();
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    const std::string large = (dir / "large.hex").string();
    std::ofstream(large) << Program();
    // The file starts with a complete valid program and is then stretched to one byte over the
    // limit, so its size is the only ground for refusing it.
    fs::resize_file(large, MaxHexFileSize + 1);
    struct Case {
        std::string path;
        HexFault fault;
    } cases[] = {
        {"", HexFault::NoPath},
        {"/nonexistent/firmware.hex", HexFault::CannotOpen},
#ifndef _WIN32
        {fifo, HexFault::NotRegularFile}, // opened without waiting for a writer
        {dir.string(), HexFault::NotRegularFile},
        {"/dev/zero", HexFault::NotRegularFile},
#endif
        {large, HexFault::TooLarge},
    };
    // Some of these paths can be opened before they are turned down, so the descriptor count is
    // checked here too.
    const size_t descriptors = OpenDescriptors();
    for (const Case& c : cases) {
        const HexReadResult result = ReadPath(c.path);
        EXPECT_EQ(result.fault, c.fault) << c.path;
        EXPECT_EQ(result.count, 0u) << c.path;
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// The results are filled in by hand, so the wording is tested without any file. HexFailureText
// gives the English text and HexFailureDialogText the Polish one.
TEST(HexFailureTexts, NameTheLineAndTheReasonInBothLanguages)
{
    HexReadResult checksum;
    checksum.fault = HexFault::BadChecksum;
    checksum.line = 12;
    checksum.value = 0xC4;
    // A value below 0x10 shows that two digits are printed: 05, not 5.
    checksum.expected = 0x05;
    EXPECT_EQ(HexFailureText(checksum), "line 12: checksum C4 does not match the record (05)");
    EXPECT_EQ(HexFailureDialogText(checksum), "Wiersz 12: suma kontrolna C4 nie zgadza się z rekordem (05).");

    HexReadResult truncated;
    truncated.fault = HexFault::NoEndRecord;
    truncated.line = 100;
    EXPECT_EQ(HexFailureText(truncated), "the file ends after line 100 without its end-of-file record");

    HexReadResult unopened;
    unopened.fault = HexFault::CannotOpen;
    // The reason is carried into the text as it stands, and no line number appears, since no line
    // was read.
    unopened.reason = "Permission denied";
    EXPECT_EQ(HexFailureText(unopened), "cannot be opened: Permission denied");

    HexReadResult digit;
    digit.fault = HexFault::BadDigit;
    digit.line = 3;
    digit.column = 11;
    EXPECT_EQ(HexFailureDialogText(digit), "Wiersz 3: znak 11 nie jest cyfrą szesnastkową.");

    // Every fault has its wording; a file read has none.
    EXPECT_EQ(HexFailureText(HexReadResult{}), "");
    // Walks the enumerators by value, so they must stay contiguous with NoPath first and
    // NoEndRecord last. A fault declared outside those bounds would escape this check.
    for (int f = static_cast<int>(HexFault::NoPath); f <= static_cast<int>(HexFault::NoEndRecord); ++f) {
        HexReadResult result;
        result.fault = static_cast<HexFault>(f);
        EXPECT_NE(HexFailureText(result), "") << f;
        EXPECT_NE(HexFailureDialogText(result), "") << f;
    }
}
