/*
 * Loads a HEX file into a memory image, stopping at the first fault. The file is read whole into a
 * string and cut into lines; a RecordParser made for each line checks its form and checksum before
 * ReadHexFile looks at the address and type and copies the data. Faults travel back as
 * HexReadResult values, with the line number wherever a line is to blame. Success has a single way
 * out, the end-of-file record.
 */
#include "HexReader.h"

#include <cstring>
#include <utility>

#include "core/files/SmallFileRead.h"

namespace {

// Value of one hexadecimal digit, or -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

HexReadResult Fault(HexFault fault, size_t line = 0)
{
    HexReadResult result;
    result.fault = fault;
    result.line = line;
    return result;
}

// The whole file into text, or the fault that keeps it out. Opened without
// blocking, so that a FIFO or a terminal given by mistake is refused instead
// of waited on.
HexReadResult Slurp(const std::string& path, std::string& text)
{
    if (path.empty())
        return Fault(HexFault::NoPath);
    SmallFile file = ReadSmallFile(path, MaxHexFileSize);
    switch (file.status) {
    case SmallFileStatus::Ok:
        text = std::move(file.contents);
        return {};
    case SmallFileStatus::NotRegularFile:
        return Fault(HexFault::NotRegularFile);
    case SmallFileStatus::TooLarge:
        return Fault(HexFault::TooLarge);
    case SmallFileStatus::CannotOpen:
    case SmallFileStatus::CannotRead:
        break;
    }
    // A file that opens but cannot be read is reported as CannotOpen too, with the reader's error
    // as the reason.
    HexReadResult result = Fault(HexFault::CannotOpen);
    result.reason = file.error;
    return result;
}

// One record line, decoded and checked for its form and checksum.
struct Record {
    unsigned count = 0;
    unsigned address = 0;
    unsigned type = 0;
    // The count is decoded from two digits, so it cannot exceed these 255 bytes.
    uint8_t data[255] = {};
};

class RecordParser {
public:
    // Keeps a reference to the line, which must outlive the parser.
    RecordParser(const std::string& text, size_t lineNumber) : text(text), lineNumber(lineNumber) {}

    HexReadResult Parse(Record& record)
    {
        // The caller has cut off the newline, hence the 1: a line of 98 characters passes and one
        // of 99 is refused. This runs before any digit is decoded.
        if (text.size() + 1 > MaxHexLineLength)
            return Fault(HexFault::LineTooLong, lineNumber);
        if (text.empty() || text[0] != ':')
            return Fault(HexFault::NoStartCode, lineNumber);
        unsigned high = 0, low = 0, checksum = 0;
        // The fields are read from left to right and the first failure ends the chain, so the
        // fault reported is the leftmost one.
        if (!Byte(1, record.count) || !Byte(3, high) || !Byte(5, low) || !Byte(7, record.type))
            return fault;
        record.address = high << 8 | low;
        unsigned sum = record.count + high + low + record.type;
        for (unsigned i = 0; i < record.count; ++i) {
            unsigned byte = 0;
            if (!Byte(9 + 2 * i, byte))
                return fault;
            record.data[i] = static_cast<uint8_t>(byte);
            sum += byte;
        }
        const size_t checksumAt = 9 + 2 * record.count;
        if (!Byte(checksumAt, checksum))
            return fault;
        for (size_t at = checksumAt + 2; at < text.size(); ++at) {
            if (text[at] != ' ' && text[at] != '\t' && text[at] != '\r')
                return Fault(HexFault::TextAfterRecord, lineNumber);
        }
        // The checksum brings the sum of the record's bytes to a multiple of 256. For
        // ":0100000041BE" the sum is 01 + 00 + 00 + 00 + 41 = 42, and 100 - 42 gives BE. The outer
        // mask matters when the low byte of the sum is 0: 100 becomes 00.
        const unsigned expected = (0x100 - (sum & 0xFF)) & 0xFF;
        if (checksum != expected) {
            HexReadResult result = Fault(HexFault::BadChecksum, lineNumber);
            result.value = checksum;
            result.expected = expected;
            return result;
        }
        return {};
    }

private:
    // Two digits at column `at` (from 0) into value; false with the fault set.
    bool Byte(size_t at, unsigned& value)
    {
        value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            // The line ends early when it ends, or where only its line end is left.
            if (i >= text.size() || (text[i] == '\r' && i + 1 == text.size())) {
                fault = Fault(HexFault::ShortRecord, lineNumber);
                return false;
            }
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                fault = Fault(HexFault::BadDigit, lineNumber);
                fault.column = i + 1;
                return false;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    const std::string& text;
    size_t lineNumber;
    HexReadResult fault;
};

} // namespace

HexReadResult ReadHexFile(const std::string& path, uint8_t* image, size_t size)
{
    std::string text;
    HexReadResult result = Slurp(path, text);
    if (!result.Ok())
        return result;
    if (text.empty())
        return Fault(HexFault::Empty);

    // Done only once the file has been read and is not empty; a fault before this point leaves the
    // caller's image untouched.
    std::memset(image, 0, size);
    size_t count = 0;
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // A newline at the very end of the file starts no further line, but an empty line in
        // between is parsed and refused for its missing ':'.
        start = end + 1;
        ++lineNumber;

        Record record;
        result = RecordParser(line, lineNumber).Parse(record);
        if (!result.Ok())
            return result;
        // Applies to every record type, so even an end-of-file record must carry an address inside
        // the image.
        if (record.address >= size)
            return Fault(HexFault::OutsideImage, lineNumber);
        if (record.type == 1) {
            // Bytes are counted, not records: data records of length 0 do not satisfy this.
            if (count == 0)
                return Fault(HexFault::NoData, lineNumber);
            result.count = count;
            return result; // nothing after the end-of-file record is read
        }
        if (record.type != 0) {
            result = Fault(HexFault::UnsupportedType, lineNumber);
            result.value = record.type;
            return result;
        }
        // With a size of 0x2000, 16 bytes at 0x1FF8 would end at 0x2008 and are refused whole. The
        // sum cannot overflow, as the address has 16 bits and the count 8.
        if (record.address + record.count > size)
            return Fault(HexFault::OutsideImage, lineNumber); // never cut at the image's end
        std::memcpy(image + record.address, record.data, record.count);
        count += record.count;
    }
    return Fault(HexFault::NoEndRecord, lineNumber);
}
