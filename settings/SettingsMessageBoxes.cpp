/*
 * Shows each question or report in a wxMessageBox, which returns only when the user has closed it.
 * All of them go through Box, which translates text and caption as it shows them.
 */
#include "SettingsMessageBoxes.h"

#include <wx/msgdlg.h>

#include "widgets/Translated.h"

namespace {

int Box(const char* text, const char* caption, long style)
{
    return wxMessageBox(Translated(text), Translated(caption), style);
}

// Set up once at program start, so it holds the source text; Box translates it at each call.
const char* const RestoreCaption = TrMark("Przywracanie ustawień");

} // namespace

bool SettingsMessageBoxes::ConfirmRestore()
{
    // Only wxYES gives true; on false RunFactoryRestore leaves the link untouched.
    return Box(TrMark("Zostaną przywrócone ustawienia fabryczne.\nBieżąca konfiguracja zostanie utracona.\n\n"
                      "Czy na pewno kontynuować?"),
               RestoreCaption, wxYES_NO | wxICON_QUESTION)
        == wxYES;
}

void SettingsMessageBoxes::ShowRestored(FactorySetKind set)
{
    // Everything but Standard is reported as economy, the same split RestoreFactorySet makes.
    Box(set == FactorySetKind::Standard ? TrMark("Przywrócono fabryczne ustawienia standardowe.")
                                        : TrMark("Przywrócono fabryczne ustawienia ekonomiczne."),
        RestoreCaption, wxOK | wxICON_INFORMATION);
}

void SettingsMessageBoxes::ShowRestoreFailed()
{
    Box(TrMark("Przywrócenie fabrycznych ustawień nie powiodło się."), RestoreCaption, wxOK | wxICON_ERROR);
}

void SettingsMessageBoxes::ShowSaved()
{
    Box(TrMark("Ustawienia zostały zapisane w pamięci nieulotnej urządzenia."), TrMark("Zapis ustawnień"), wxOK | wxICON_INFORMATION);
}

void SettingsMessageBoxes::ShowSaveFailed()
{
    Box(TrMark("Zapis ustawień do pamięci nieulotnej urządzenia nie powiódł się."), TrMark("Błąd podczas zapisu ustawnień"),
        wxOK | wxICON_ERROR);
}
