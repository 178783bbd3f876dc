#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/firmware/FirmwareImage.h"

// A firmware image with no two neighbouring blocks alike, and its HEX file.
FirmwareImage PatternImage();
// One Intel HEX data record with its right checksum, and its newline.
std::string HexDataRecord(unsigned address, const uint8_t* data, size_t count);
// Writes image[0 .. size) as 16-byte data records and an end record.
void WriteHexFile(const std::string& path, const FirmwareImage& image, size_t size);
