#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Why a firmware file was refused.
enum class HexFault {
    None,
    NoPath,          // the path is empty
    CannotOpen,      // the system's reason in reason
    NotRegularFile,  // a directory, a FIFO, a device...
    TooLarge,        // more than MaxHexFileSize bytes
    Empty,           // not a single line
    LineTooLong,     // more than MaxHexLineLength characters, its newline included
    NoStartCode,     // the line does not start with ':'
    BadDigit,        // a character that is not a hexadecimal digit, at column
    ShortRecord,     // the line ends before the record's data and checksum
    BadChecksum,     // the record's checksum in value, the one its bytes give in expected
    TextAfterRecord, // anything but white space after the checksum
    UnsupportedType, // the record type in value
    OutsideImage,    // the record's address or its data lie beyond the image
    NoData,          // the end-of-file record comes before any data
    NoEndRecord,     // the file ends without its end-of-file record
};

// What reading a firmware file gave: the data bytes taken, or the fault
// with the line it was found on.
struct HexReadResult {
    // Data bytes taken from data records (a byte two records write counts
    // twice); 0 when the read failed.
    size_t count = 0;
    HexFault fault = HexFault::None;
    // The line of the fault, from 1; 0 for a fault of the file as a whole.
    // For NoEndRecord, the last line of the file.
    size_t line = 0;
    size_t column = 0; // from 1
    unsigned value = 0;
    unsigned expected = 0;
    std::string reason;

    bool Ok() const { return fault == HexFault::None; }
};

// A firmware file is a few tens of kilobytes; anything beyond this is not one.
constexpr size_t MaxHexFileSize = 1024 * 1024;
// The longest line taken, its newline included: a record of 43 data bytes.
constexpr size_t MaxHexLineLength = 99;

// Reads an Intel HEX firmware file into image (size bytes, zero-filled
// first): data records (00) with 16-bit addresses up to the end-of-file
// record (01), which must come, after at least one data record. Every
// record's checksum must match, and nothing but white space may follow it.
// Only a regular file of at most MaxHexFileSize bytes is read. On a fault,
// bytes of the records before it stay in the image, which the caller then
// discards.
HexReadResult ReadHexFile(const std::string& path, uint8_t* image, size_t size);
