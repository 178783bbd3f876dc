#pragma once

#include <string>

// The reasons of failures have a catalogue of their own, English-based.
#include "link/ReasonText.h"

// The core's texts for people are Polish, written in UTF-8. The window
// installs its catalogue's lookup here at start; the command line and the
// tests install none, and every text stays as written.

// Looks one Polish text up, UTF-8 both ways.
using TextLookup = std::string (*)(const char* polish);

// Null puts the identity back. Call it again after the catalogue changed:
// texts already looked up are kept apart from the new ones.
void InstallTextLookup(TextLookup lookup);

// The text in the language of the window, or the text itself without a
// lookup. The pointer stays valid until the program ends.
const char* Tr(const char* polish);

// Marks a text for the catalogue where it is looked up later, at its use
// (tables, texts handed on to the window).
constexpr const char* TrMark(const char* polish)
{
    return polish;
}
