/*
 * Leaves the text untouched; callers need no platform check.
 */
#include "OneLineText.h"

void KeepOnOneLine(wxStaticText*) {}
