#include "HexReader.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Value of one hexadecimal digit, or -1. The terminator is not a digit, so
// decoding never runs past the end of the line.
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

// Decodes count digits from text (which has them or a terminator before).
bool DecodeHex(const char* text, int count, unsigned& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr int LineBufferSize = 100; // 99 characters and the terminator

} // namespace

size_t ReadHexFile(const std::string& path, uint8_t* image, size_t size)
{
    if (path.empty())
        return 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file)
        return 0;

    std::memset(image, 0, size);
    size_t count = 0;
    char line[LineBufferSize];
    while (std::fgets(line, LineBufferSize, file.get())) {
        if (line[0] != ':')
            return 0;
        unsigned length = 0, address = 0, type = 0;
        if (!DecodeHex(line + 1, 2, length) || !DecodeHex(line + 3, 4, address) || !DecodeHex(line + 7, 2, type))
            return 0;
        if (address >= size)
            return 0;
        if (type == 1)
            return count;
        if (type != 0)
            return 0;
        if (address + length > size)
            return 0; // a record running past the image is refused, never cut
        for (unsigned i = 0; i < length; ++i) {
            unsigned byte = 0;
            if (!DecodeHex(line + 9 + 2 * i, 2, byte))
                return 0;
            image[address + i] = static_cast<uint8_t>(byte);
            ++count;
        }
    }
    return count;
}
