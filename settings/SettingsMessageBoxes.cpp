#include "SettingsMessageBoxes.h"

#include <wx/msgdlg.h>

namespace {

// The message texts are shown as they stand, without the translation lookup.
int Box(const char* text, const char* caption, long style)
{
    return wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
}

const char* const RestoreCaption = "Przywracanie ustawień";

} // namespace

bool SettingsMessageBoxes::ConfirmRestore()
{
    return Box("Zostaną przywrócone ustawienia fabryczne.\nBieżąca konfiguracja zostanie utracona.\n\n"
               "Czy na pewno kontynuować?",
               RestoreCaption, wxYES_NO | wxICON_QUESTION)
        == wxYES;
}

void SettingsMessageBoxes::ShowRestored(FactorySetKind set)
{
    Box(set == FactorySetKind::Standard ? "Przywrócono fabryczne ustawienia standardowe."
                                        : "Przywrócono fabryczne ustawienia ekonomiczne.",
        RestoreCaption, wxOK | wxICON_INFORMATION);
}

void SettingsMessageBoxes::ShowRestoreFailed()
{
    Box("Przywrócenie fabrycznych ustawień nie powiodło się.", RestoreCaption, wxOK | wxICON_ERROR);
}

void SettingsMessageBoxes::ShowSaved()
{
    Box("Ustawienia zostały zapisane w pamięci nieulotnej urządzenia.", "Zapis ustawnień", wxOK | wxICON_INFORMATION);
}

void SettingsMessageBoxes::ShowSaveFailed()
{
    Box("Zapis ustawień do pamięci nieulotnej urządzenia nie powiódł się.", "Błąd podczas zapisu ustawnień",
        wxOK | wxICON_ERROR);
}
