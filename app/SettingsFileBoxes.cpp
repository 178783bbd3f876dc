/*
 * Puts the questions and messages of the settings file actions on the screen and turns the answers
 * into plain values for the caller. Short texts go through Box, lists of differences through
 * SettingsComparisonDialog, and file names through a chooser made here. The boxes decide nothing
 * and write nothing themselves: each method returns the answer or simply returns once the box is
 * closed. Texts coming in as std::string are taken as UTF-8, and the paths handed out are UTF-8
 * too.
 */
#include "SettingsFileBoxes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "MessageBoxDialogs.h"
#include "SettingsComparisonDialog.h"
#include "SettingsFileChooser.h"
#include "widgets/Preferences.h"
#include "widgets/Translated.h"

namespace {

// The captions are stored untranslated and go through Translated only when a box is shown, so they
// must not be passed to a dialog directly.
const char* const LoadCaption = TrMark("Wczytanie ustawień z pliku");
const char* const CompareCaption = TrMark("Porównanie z plikiem");
const char* const FileErrorCaption = TrMark("Błąd pliku ustawień");
const char* const FileEditsCaption = TrMark("Niezapisane zmiany w pliku");
const char* const ControllerFoundCaption = TrMark("Podłączono sterownik");

// Returns what wxMessageBox gives, such as wxYES or wxNO. These are not the wxID_YES and wxID_NO
// values that a dialog's ShowModal returns, so the two must not be mixed in comparisons.
int Box(wxWindow* parent, const wxString& text, const char* caption, long style)
{
    return wxMessageBox(text, Translated(caption), style, parent);
}

// Saving and opening share one remembered folder, which changes only after OK. A cancelled dialog
// gives an empty path.
class FileDialogChooser : public SettingsFileChooser {
public:
    explicit FileDialogChooser(wxWindow* parent) : parent(parent) {}

    std::string PathToSave() override
    {
        wxFileDialog dialog(parent, Translated("Zapisz ustawienia do pliku"), FolderToStartIn(FolderKind::SettingsFiles),
                            "ustawienia.json", Translated("Pliki ustawień (*.json)|*.json"),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return {};
        KeepFolderOf(FolderKind::SettingsFiles, dialog.GetPath());
        // A name typed without an extension gets the format's.
        wxFileName name(dialog.GetPath());
        // Only a missing extension is filled in: "auto" becomes "auto.json", while "auto.txt" is
        // kept.
        if (!name.HasExt())
            name.SetExt("json");
        return name.GetFullPath().utf8_string();
    }
    std::string PathToOpen(const char* title) override
    {
        // The title is translated here, so the caller passes the untranslated text. The dialog
        // accepts existing files only, which is why the chosen path is returned without adding an
        // extension.
        wxFileDialog dialog(parent, Translated(title), FolderToStartIn(FolderKind::SettingsFiles), wxEmptyString,
                            Translated("Pliki ustawień (*.json)|*.json"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return {};
        KeepFolderOf(FolderKind::SettingsFiles, dialog.GetPath());
        return dialog.GetPath().utf8_string();
    }

private:
    wxWindow* parent;
};

} // namespace

std::unique_ptr<SettingsFileChooser> MakeFileDialogChooser(wxWindow* parent)
{
    // The caller owns the chooser, but the chooser only borrows the parent window, which has to
    // exist whenever a path is asked for.
    return std::make_unique<FileDialogChooser>(parent);
}

void SettingsFileBoxes::ShowUnusableFile(const std::string& reason)
{
    Box(parent,
        Translated("Nie można użyć tego pliku ustawień:") + "\n" + wxString::FromUTF8(reason) + "\n\n"
            + Translated("Do sterownika nie wysłano niczego."),
        FileErrorCaption, wxOK | wxICON_ERROR);
}

void SettingsFileBoxes::ShowComparison(const std::vector<ComparisonRow>& rows)
{
    // Without differences a short message replaces the dialog, which would otherwise show an empty
    // list.
    if (rows.empty()) {
        Box(parent, Translated("Ustawienia sterownika są takie same jak w pliku."), CompareCaption,
            wxOK | wxICON_INFORMATION);
        return;
    }
    // No question is passed, so the dialog has just a close button and its result is of no
    // interest.
    SettingsComparisonDialog dialog(parent, Translated(CompareCaption),
                                    Translated("Ustawienia, którymi sterownik różni się od pliku:"), rows);
    dialog.ShowModal();
}

// Passing a question gives the dialog its Yes and No, with No as the default. Esc, No and closing
// the window all count as a refusal. The rows are not checked for being empty, so the question is
// asked in any case.
bool SettingsFileBoxes::ConfirmWrite(const std::vector<ComparisonRow>& rows)
{
    SettingsComparisonDialog dialog(parent, Translated(LoadCaption),
                                    Translated("Ustawienia, którymi sterownik różni się od pliku:"), rows,
                                    Translated("Czy zapisać w sterowniku ustawienia z pliku?"));
    return dialog.ShowModal() == wxID_YES;
}

bool SettingsFileBoxes::ConfirmOtherController(const std::string& fileController, const std::string& controller)
{
    // The order of the arguments matters: the controller named in the file comes first, the
    // connected one second.
    const wxString text = wxString::Format(Translated("Plik zapisano dla sterownika „%s”, a podłączony jest "
                                                      "sterownik „%s”.\n\nCzy mimo to zapisać w nim ustawienia z pliku?"),
                                           wxString::FromUTF8(fileController), wxString::FromUTF8(controller));
    // No is the default here, so pressing Enter does not send settings meant for another
    // controller.
    return Box(parent, text, LoadCaption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING) == wxYES;
}

void SettingsFileBoxes::ShowLinkFailed(LinkResult)
{
    // The log names the failure; the box says what became of the step.
    Box(parent, Translated("Komunikacja ze sterownikiem nie powiodła się. Działanie na pliku ustawień przerwano."),
        FileErrorCaption, wxOK | wxICON_ERROR);
}

// The rows compare the file with what was read back after the write. There is nothing to decide at
// this point, so no question is passed and the result is ignored.
void SettingsFileBoxes::ShowVerifyFailed(const std::vector<ComparisonRow>& rows)
{
    SettingsComparisonDialog dialog(parent, Translated("Błąd weryfikacji ustawień"),
                                    Translated("Ustawienia odczytane ze sterownika po zapisie różnią się od pliku:"),
                                    rows);
    dialog.ShowModal();
}

bool SettingsFileBoxes::AskKeep()
{
    // Yes is the default, unlike in ConfirmOtherController, so Enter agrees to the permanent save.
    // Closing the box without Yes gives false.
    return Box(parent,
               Translated("Ustawienia z pliku zostały zapisane w sterowniku i sprawdzone.\n"
                          "W przypadku zaniku zasilania zostaną one utracone.\n\n"
                          "Czy zapisać ustawienia w pamięci nieulotnej sterownika?"),
               LoadCaption, wxYES_NO | wxICON_QUESTION)
        == wxYES;
}

// The outcome as the save at closing tells it.
void SettingsFileBoxes::ShowKept()
{
    MessageBoxDialogs().ShowSaved();
}

void SettingsFileBoxes::ShowKeepFailed()
{
    MessageBoxDialogs().ShowSaveFailed();
}

void SettingsFileBoxes::ShowFileNotWritten(const std::string& reason)
{
    Box(parent, Translated("Nie udało się zapisać pliku ustawień:") + "\n" + wxString::FromUTF8(reason),
        FileErrorCaption, wxOK | wxICON_ERROR);
}

void SettingsFileBoxes::ShowUnshowableSaved(const std::string& reason)
{
    // A warning rather than an error, because the file does exist by now; the reason tells which
    // value stands in the way.
    Box(parent,
        Translated("Plik zapisano, ale sterownik ma wartość, której strony ustawień nie pokazują:") + "\n"
            + wxString::FromUTF8(reason) + "\n\n" + Translated("Tego pliku nie można porównać ani wczytać."),
        FileErrorCaption, wxOK | wxICON_WARNING);
}

SaveAnswer SettingsFileBoxes::AskSaveEdits(const std::string& fileName, bool mayCancel)
{
    const wxString text = wxString::Format(Translated("Zmiany w ustawieniach z pliku „%s” nie zostały zapisane.\n\n"
                                                      "Czy zapisać je w pliku?"),
                                           wxString::FromUTF8(fileName));
    // The Cancel button appears only when mayCancel is true.
    const int answer =
        Box(parent, text, FileEditsCaption, wxYES_NO | (mayCancel ? wxCANCEL : 0) | wxICON_QUESTION);
    if (answer == wxYES)
        return SaveAnswer::Yes;
    if (answer == wxNO)
        return SaveAnswer::No;
    // Whatever is neither Yes nor No ends up here, so a box dismissed through Cancel is never
    // taken for a decision to drop the edits.
    return SaveAnswer::Cancel;
}

bool SettingsFileBoxes::AskWriteFileToController(const std::string& fileName)
{
    const wxString text = wxString::Format(Translated("Sterownik odpowiedział, a na stronach ustawień jest plik „%s”.\n\n"
                                                      "Czy zapisać w sterowniku ustawienia z pliku?\n"
                                                      "Nie: strony pokażą ustawienia sterownika, a plik zostanie zamknięty."),
                                           wxString::FromUTF8(fileName));
    // The result only says whether to write to the controller. What the text promises for No,
    // closing the file and showing the controller's settings, is left to the caller.
    return Box(parent, text, ControllerFoundCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}
