#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "core/session/SettingsFileActions.h"

class wxListCtrl;

// The fields where the controller and a file differ, one row each: the
// setting's name, the controller's text, the file's text. With a question
// (under the rows, beside the answer) it has Yes and No (Yes ends it with
// wxID_YES); without one, a close button.
class SettingsComparisonDialog : public wxDialog {
public:
    SettingsComparisonDialog(wxWindow* parent, const wxString& title, const wxString& heading,
                             const std::vector<ComparisonRow>& rows, const wxString& question = wxString());

    wxListCtrl* Rows() { return list; }

private:
    void OnYes(wxCommandEvent& event);

    wxListCtrl* list = nullptr;
};
