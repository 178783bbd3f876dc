/*
 * Puts the firmware update's questions and outcomes to the user through wxWidgets' modal dialogs.
 * Each method blocks until its dialog is closed, and the two that ask reduce the toolkit's return
 * codes to a bool or an UpdateAnswer, so callers need not know wx constants.
 */
#include "StandardFlashUpdatePrompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "widgets/Preferences.h"
#include "widgets/Translated.h"

bool StandardFlashUpdatePrompts::ChooseFile(wxWindow* parent, wxString& path)
{
    wxFileDialog dialog(parent, Translated("Wybór pliku z firmware"), FolderToStartIn(FolderKind::Firmware), wxEmptyString,
                        Translated("Pliki Intel HEX (*.hex)|*.hex|Wszytkie pliki (*.*)|*.*"),
                        wxFD_OPEN | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's path as it was.
    path = dialog.GetPath();
    // Uses the same folder kind that chose the dialog's starting folder above.
    KeepFolderOf(FolderKind::Firmware, path);
    return true;
}

UpdateAnswer StandardFlashUpdatePrompts::ConfirmUpdate()
{
    const int answer = wxMessageBox(
        Translated("Załadowanie nieodpowiedniego oprogramowania do sterownika\n"
                   "bądź nieudana próba akutualizacji może spowodować wadliwe\n"
                   "działanie urządzenia oraz brak możliwości ponownej aktualizacji.\n\n"
                   "Czy na pewno chcesz kontynuować?\n"),
        Translated("Ostrzeżenie"), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    if (answer == wxYES)
        return UpdateAnswer::Yes;
    if (answer == wxNO)
        return UpdateAnswer::No;
    // Anything but an explicit yes or no counts as Cancel, including a box closed with Escape.
    return UpdateAnswer::Cancel;
}

void StandardFlashUpdatePrompts::ShowUpdateSucceeded()
{
    wxMessageBox(Translated("Aktualizacja firmware zakończyła się pomyślnie."),
                 Translated("Zakończono aktualizację firmware"), wxOK | wxICON_INFORMATION);
}

void StandardFlashUpdatePrompts::ShowUpdateFailed()
{
    wxMessageBox(Translated("Aktualizacja firmware zakończyła się niepowodzeniem !!!\n"
                            "Jeżeli urządzenie przestało odpowiadać, konieczne będzie\n"
                            "oddanie go do serwisu.\n"),
                 Translated("Błąd podczas aktualizacji firmware"), wxOK | wxICON_ERROR);
}
