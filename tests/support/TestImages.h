#pragma once

#include <string>

#include "firmware/FirmwareImage.h"

// A firmware image with no two neighbouring blocks alike, and its HEX file.
FirmwareImage PatternImage();
// Writes image[0 .. size) as 16-byte data records and an end record.
void WriteHexFile(const std::string& path, const FirmwareImage& image, size_t size);
