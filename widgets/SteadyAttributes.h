#pragma once

#include <optional>

#include <wx/window.h>

// A window whose theme font and colours are looked up once. GTK 3 asks a
// window without a font or colours of its own for the theme's on every
// paint, and each answer walks GTK's style machinery: for the windows that
// repaint ten times a second that was a tenth of the CPU time. The theme
// does not change while a workshop session runs.
template <class Window>
class SteadyAttributes : public Window {
public:
    using Window::Window;

    wxVisualAttributes GetDefaultAttributes() const override
    {
        if (!attributes)
            attributes = Window::GetDefaultAttributes();
        return *attributes;
    }

private:
    mutable std::optional<wxVisualAttributes> attributes;
};
