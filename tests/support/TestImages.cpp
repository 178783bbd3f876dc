/*
 * Builds a repeatable image from the byte index and writes it as Intel HEX text, one HexDataRecord
 * per 16 bytes.
 */
#include "TestImages.h"

#include <cstdio>
#include <fstream>

FirmwareImage PatternImage()
{
    FirmwareImage image;
    // Without the shifted term the pattern would repeat every 256 bytes, making 64-byte blocks
    // four apart alike.
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<uint8_t>((i * 31) ^ (i >> 6) ^ 0xA5);
    return image;
}

std::string HexDataRecord(unsigned address, const uint8_t* data, size_t count)
{
    char text[16];
    std::snprintf(text, sizeof text, ":%02zX%04X00", count & 0xFF, address & 0xFFFF);
    std::string line = text;
    unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF);
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%02X", data[i]);
        line += text;
        sum += data[i];
    }
    // Brings the record's byte sum to 0 modulo 256: one byte 01 at address 0010 sums to 12 hex,
    // giving EE. The outer mask turns 100 hex into 00.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text + "\n";
}

void WriteHexFile(const std::string& path, const FirmwareImage& image, size_t size)
{
    std::ofstream file(path);
    // Records are whole, so a size of 20 writes 32 bytes; the image must reach that far.
    for (size_t address = 0; address < size; address += 16)
        file << HexDataRecord(static_cast<unsigned>(address), image.bytes.data() + address, 16);
    file << ":00000001FF\n";
}
