#pragma once

#include <string>

#include "Encodings.h"

// The control value a text stands for, read the way the settings pages show
// it: "0.45 V", "0.25 sek", "02:10 min", "+40 kr", "5 kr/s". The text is
// taken when some value of the range shows the same number with the same
// sign in front and the same unit behind; a comma may stand for the point,
// the decimals may be fewer or more ("0.5 V"), the space before the unit
// may be left out and the unit's letters may be of either case. Unlike a
// spin control, which takes the nearest value, anything else is refused:
// another unit, a number outside the range or between two of its steps.
struct ShownTextValue {
    bool ok = false;
    int value = 0;      // the control value, when ok
    std::string reason; // why not (a sentence without the field's name)
};

ShownTextValue ParseShownText(const std::string& text, ControlRange range, std::string (*format)(int v));
