#pragma once

#include <cstddef>
#include <string>

// The small steps of reading a number out of a text that a person typed or
// a control shows ("  0,45 V ", "02:10 min"): the spaces around the text
// and the runs of digits in it. Only the ASCII digits count, whatever the
// locale says.
std::string Trimmed(const std::string& text);
bool IsDigit(char c);
// Where the run of digits that starts at i ends: i itself when text[i] is
// no digit.
size_t DigitsEnd(const std::string& text, size_t i);
