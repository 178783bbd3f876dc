#pragma once

#include <chrono>
#include <functional>

// Lets the toolkit run for a while: events, timers and repaints are handled
// as in the program's own loop.
void PumpEvents(std::chrono::milliseconds duration);

// Pumps events until the condition holds or the time runs out; true when
// it held.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class wxWindow;

// Gives the window's top-level window the X input focus (there is no window
// manager on the test display to do it) and the window the keyboard focus,
// so that simulated keys reach it. False if it never got the focus.
bool FocusForKeys(wxWindow* window);

class wxSpinCtrl;

// A fitter's change of a spin control: the new value, then the event the
// control sends.
void UserSetsSpin(wxSpinCtrl* spin, int value);
// A fitter's click on a button.
void UserPresses(wxWindow* button);

class wxImage;
class wxRect;

// The pixels the screen shows in a rectangle of screen coordinates.
wxImage ScreenPixels(const wxRect& onScreen);
// Whether two pictures are the same size and the same pixel for pixel.
bool SameImages(const wxImage& a, const wxImage& b);
