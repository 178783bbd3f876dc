#pragma once

#include <string>

// Text from the controller made safe to print: a control character (C0,
// DEL, C1) would move the cursor, clear the screen or retitle the terminal,
// so it is shown as \xNN, as is every byte that is no part of valid UTF-8
// and the backslash itself (\\), so that what is printed reads back
// unambiguously.
std::string PrintableText(const std::string& text);
