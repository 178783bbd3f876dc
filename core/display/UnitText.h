#pragma once

#include <functional>
#include <string>

// How a spin control that shows its value with a unit ("5.1V", "0.45 V",
// "02:10 min", "+20 kr") reads back what is in its entry. The control's
// value stays the integer; the text is only its face.
using UnitFormat = std::function<std::string(int value)>;

// The value the text stands for, within minimum..maximum:
// - the text shown for the current value (or any value's own text) gives
//   that value, so re-reading the entry never changes it;
// - a bare whole number is taken as the control's own integer;
// - anything else with a number in it ("3.3", "3,3 V", "2:10") gives the
//   value whose text shows the nearest number;
// - text without a number keeps the current value.
int ParseUnitText(const std::string& text, int current, int minimum, int maximum, const UnitFormat& format);
