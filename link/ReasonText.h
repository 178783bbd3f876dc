#pragma once

#include <initializer_list>
#include <string>

// The reasons why a file, a port or an exchange failed are written in
// English. The command line prints them as they are; the window looks them
// up in a catalogue of their own ("orvik-reasons", whose message ids are
// English), so that they read in its language. The window's other texts
// are Polish-based: core/text/Translation.h.

// Looks one English reason up, UTF-8 both ways.
using ReasonLookup = std::string (*)(const char* english);

// Null puts the identity back. Call it again after the catalogue changed:
// texts already looked up are kept apart from the new ones.
void InstallReasonLookup(ReasonLookup lookup);

// The reason in the language of the window, or as written without a
// lookup. The pointer stays valid until the program ends.
const char* TrReason(const char* english);

// A reason with values: %1 to %9 in the looked-up text stand for the values
// in order (a translation may reorder them or leave one out).
std::string TrReasonFill(const char* english, std::initializer_list<std::string> values);
