#pragma once

#include <string>

#include "ConfigBlock.h"

// The first field of the block holding a value the settings pages could not
// show (a spin control's value outside its range, a combo box's index past
// its list), as a sentence naming the field, its value and what the control
// takes; empty when the pages can show every field. The ranges and lists are
// the pages' own.
std::string FirstUnshowableValue(const ConfigBlock& block);
