#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads an Intel HEX firmware file into image (size bytes, zero-filled
// first). Only data records (00) and the end-of-file record (01) with 16-bit
// addresses are taken; checksums are not checked. Returns the number of data
// bytes read (a byte written twice counts twice), or 0 when the read failed:
// empty path, a file that cannot be opened, a line not starting with ':', a
// non-hexadecimal digit in the fields read, a record that does not fit in
// the image, or another record type. Lines are read 99 characters at a
// time, so a record carries at most 43 data bytes.
size_t ReadHexFile(const std::string& path, uint8_t* image, size_t size);
