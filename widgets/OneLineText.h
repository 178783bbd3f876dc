#pragma once

#include <wx/stattext.h>

// A text that is never wrapped and is sized by its owner (its least size
// set to its extent): GTK then measures it as one line, once, where a
// wrapping label is measured at several widths whenever anything near it
// is laid out again. Windows needs nothing.
void KeepOnOneLine(wxStaticText* text);
