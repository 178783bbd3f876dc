#pragma once

#include <functional>

#include <wx/string.h>

#include "Language.h"

class wxCommandEvent;
class wxFrame;

// "Widok" → "Język" → "Polski" / "English": the choice is remembered and
// the window speaks it from the next start; a notice in the chosen language
// says so. The window's texts are not turned at once: a menu bar alone in
// the other language would leave the pages, the status view and the log in
// this one, and the menus' state belongs to several controllers.
class LanguageControl {
public:
    // The notice, as a text and a title; a message box unless replaced.
    using Notice = std::function<void(const wxString& text, const wxString& title)>;

    explicit LanguageControl(wxFrame& frame);
    ~LanguageControl();

    void SetNotice(Notice notice);

private:
    void OnChoose(wxCommandEvent& event);

    wxFrame& frame;
    Notice notice;
};
