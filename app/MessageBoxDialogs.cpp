/*
 * Puts the question and the two outcomes of saving the settings to the controller's non-volatile
 * memory into modal message boxes, so a call returns once the box is closed.
 */
#include "MessageBoxDialogs.h"

#include "widgets/Translated.h"
#include <wx/msgdlg.h>

SaveAnswer MessageBoxDialogs::AskSave()
{
    const int answer = wxMessageBox(
        Translated("Dokonane zmiany w ustawieniach nie zostały zapisane w pamięci nieulotnej urządzenia.\n"
          "W przypadku zaniku zasilania zostaną one utracone.\n\n"
          "Czy zapiać ustawienia w pamięci nieulotnej sterownika?"),
        Translated("Zapisanie zmian w nastawach urządzenia"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxYES)
        return SaveAnswer::Yes;
    if (answer == wxNO)
        return SaveAnswer::No;
    // Cancel is the fallback: whatever is neither Yes nor No, such as leaving the box with Escape,
    // ends here.
    return SaveAnswer::Cancel;
}

void MessageBoxDialogs::ShowSaveFailed()
{
    wxMessageBox(Translated("Zapis ustawień do pamięci nieulotnej nie powiódł się."), Translated("Błąd podczas zapisu ustawnień"),
                 wxOK | wxICON_HAND);
}

void MessageBoxDialogs::ShowSaved()
{
    wxMessageBox(Translated("Ustawienia zostały zapisane w pamięci nieulotnej."), Translated("Zapis ustawnień"),
                 wxOK | wxICON_INFORMATION);
}
