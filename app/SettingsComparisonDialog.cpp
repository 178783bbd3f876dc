/*
 * Builds a modal dialog that lists differing settings in three columns and, depending on the
 * question text, either asks for a decision or only informs. The constructor does all the work: it
 * fills the list, measures the columns, derives the list's minimum size from them and then adds
 * the buttons. Callers run it with ShowModal and compare the result with wxID_YES.
 */
#include "SettingsComparisonDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/Translated.h"

SettingsComparisonDialog::SettingsComparisonDialog(wxWindow* parent, const wxString& title, const wxString& heading,
                                                   const std::vector<ComparisonRow>& rows, const wxString& question)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, heading), 0, wxALL, 10);

    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list->AppendColumn(Translated("Ustawienie"));
    list->AppendColumn(Translated("Sterownik"));
    list->AppendColumn(Translated("Plik"));
    for (const ComparisonRow& row : rows) {
        // InsertItem returns the row's actual index, which the two SetItem calls need to fill the
        // same row.
        const long at = list->InsertItem(list->GetItemCount(), Translated(row.label.c_str()));
        list->SetItem(at, 1, wxString::FromUTF8(TranslatedValue(row.controllerText)));
        list->SetItem(at, 2, wxString::FromUTF8(TranslatedValue(row.fileText)));
    }
    // Wide enough for the longest text of each column, its title included.
    int width = 0;
    for (int column = 0; column < 3; ++column) {
        // Autosizing by title and by content are measured one after the other and the wider wins,
        // plus 12 pixels. A title of 80 and a content of 130 give 142; with a content of 50 the
        // column gets 92.
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int header = list->GetColumnWidth(column);
        list->SetColumnWidth(column, wxLIST_AUTOSIZE);
        list->SetColumnWidth(column, std::max(header, list->GetColumnWidth(column)) + 12);
        width += list->GetColumnWidth(column);
    }
    const int rowHeight = list->GetCharHeight() + 10;
    // The height grows with the rows up to 15, plus two row heights: 3 rows give 5, 40 rows give
    // 17. Longer lists scroll, or the user enlarges the dialog.
    const int shownRows = std::min(static_cast<int>(rows.size()), 15) + 2;
    list->SetMinSize(wxSize(width + 30, rowHeight * shownRows));
    sizer->Add(list, 1, wxGROW | wxLEFT | wxRIGHT, 10);

    const bool asks = !question.empty();
    if (asks)
        sizer->Add(new wxStaticText(this, wxID_ANY, question), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (asks) {
        auto* yes = new wxButton(this, wxID_YES, Translated("&Tak"));
        auto* no = new wxButton(this, wxID_NO, Translated("&Nie"));
        // Yes needs its own handler because the dialog closes by itself only for its affirmative
        // and escape buttons. No is made the escape button below, so Esc and No both end without
        // wxID_YES.
        yes->Bind(wxEVT_BUTTON, &SettingsComparisonDialog::OnYes, this);
        buttons->Add(yes, 0, wxRIGHT, 10);
        buttons->Add(no, 0);
        SetEscapeId(wxID_NO);
        // Nothing is written by an Enter pressed out of habit.
        no->SetDefault();
        no->SetFocus();
    } else {
        auto* close = new wxButton(this, wxID_OK, Translated("Zamknij"));
        buttons->Add(close, 0);
        // With the same button as escape and default, Esc and Enter both close the dialog.
        SetEscapeId(wxID_OK);
        close->SetDefault();
    }
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    // Fitting comes after the last control is added, since it sizes the window from the finished
    // contents; centring then uses that final size.
    SetSizerAndFit(sizer);
    CentreOnParent();
}

void SettingsComparisonDialog::OnYes(wxCommandEvent&)
{
    EndModal(wxID_YES);
}
