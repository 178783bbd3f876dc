/*
 * Scans text by index, checking the bounds before each character is read.
 */
#include "TypedText.h"

#include <cctype>

std::string Trimmed(const std::string& text)
{
    // Text of spaces alone brings begin up to end and gives an empty string.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// In "02:10", starting at 0 gives 2, and starting at 2 gives 2 again.
size_t DigitsEnd(const std::string& text, size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}
