#include "TestImages.h"

#include <cstdio>
#include <fstream>

FirmwareImage PatternImage()
{
    FirmwareImage image;
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<uint8_t>((i * 31) ^ (i >> 6) ^ 0xA5);
    return image;
}

void WriteHexFile(const std::string& path, const FirmwareImage& image, size_t size)
{
    std::ofstream file(path);
    char text[24];
    for (size_t address = 0; address < size; address += 16) {
        unsigned sum = 16 + (address >> 8) + (address & 0xFF);
        std::snprintf(text, sizeof text, ":10%04zX", address);
        file << text << "00";
        for (size_t i = 0; i < 16; ++i) {
            std::snprintf(text, sizeof text, "%02X", image.bytes[address + i]);
            file << text;
            sum += image.bytes[address + i];
        }
        std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        file << text << "\n";
    }
    file << ":00000001FF\n";
}
