/*
 * Draws coloured messages in a text control: a status line replaces the whole text, while guidance
 * is added below what is there and scrolled into view. Both set the colour first, because a
 * default style affects text appended after it.
 */
#include "MessageLogView.h"

#include <algorithm>

#include <wx/textctrl.h>

void MessageLogView::SetStyle(LogStyle style)
{
    wxColour colour = *wxBLACK;
    switch (style) {
    case LogStyle::Black: colour = *wxBLACK; break;
    case LogStyle::Red: colour = *wxRED; break;
    case LogStyle::Green: colour = wxColour(0, 128, 0); break;
    case LogStyle::Blue: colour = *wxBLUE; break;
    }
    text->SetDefaultStyle(wxTextAttr(colour));
}

void MessageLogView::ShowStatus(LogStyle style, const std::string& line)
{
    text->Clear();
    SetStyle(style);
    text->AppendText(wxString::FromUTF8(line));
}

void MessageLogView::AppendGuidance(LogStyle style, const std::string& line)
{
    SetStyle(style);
    text->AppendText(wxString::FromUTF8(line));
    // The log is three lines high: the last three lines go to its top.
    const int first = std::max(0, text->GetNumberOfLines() - 3);
    // With 10 lines, first is 7.
    text->ShowPosition(text->XYToPosition(0, first));
}
