#include "MainMenu.h"

#include <wx/accel.h>
#include "widgets/Translated.h"
#include <wx/menu.h>

#include "MainIds.h"

wxMenuBar* CreateMainMenuBar()
{
    auto* bar = new wxMenuBar;

    auto* file = new wxMenu;
    // Saving and comparing wait for a controller or a file; a file opens
    // with or without a controller.
    file->Append(MainId::SaveSettingsFile, Translated("&Zapisz ustawienia do pliku…\tCtrl+S"));
    file->Append(MainId::SaveSettingsFileAs, Translated("Zapisz &jako…\tCtrl+Shift+S"));
    file->Append(MainId::LoadSettingsFile, Translated("W&czytaj ustawienia z pliku…\tCtrl+O"));
    file->Append(MainId::CompareSettingsFile, Translated("P&orównaj z plikiem…"));
    for (int item : {MainId::SaveSettingsFile, MainId::SaveSettingsFileAs, MainId::CompareSettingsFile})
        file->Enable(item, false);
    file->AppendSeparator();
    // Its label turns to "Zatrzymaj nagrywanie" while a recording runs.
    file->Append(MainId::RecordReadings, Translated("&Nagrywaj odczyty…"));
    // "Zatrzymaj odtwarzanie" while a recording plays; pause and speed only then.
    file->Append(MainId::PlayRecording, Translated("O&dtwórz nagranie…"));
    file->Append(MainId::PausePlayback, Translated("Wstrzymaj odtwarzanie"));
    auto* speeds = new wxMenu;
    speeds->AppendRadioItem(MainId::PlaybackSpeed1, Translated("1×"));
    speeds->AppendRadioItem(MainId::PlaybackSpeed2, Translated("2×"));
    speeds->AppendRadioItem(MainId::PlaybackSpeed5, Translated("5×"));
    speeds->AppendRadioItem(MainId::PlaybackSpeed10, Translated("10×"));
    file->AppendSubMenu(speeds, Translated("Szybkość odtwarzania"));
    file->Enable(MainId::PausePlayback, false);
    file->AppendSeparator();
    file->Append(wxID_EXIT, Translated("&Wyjście\tAlt+F4"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(file, Translated("&Plik"));

    auto* device = new wxMenu;
    // Check items, not a radio group: the open port may be one listed below
    // them, and then none of the four is checked.
    device->Append(MainId::PortCom1, Translated("Port COM &1"), wxEmptyString, wxITEM_CHECK);
    device->Append(MainId::PortCom2, Translated("Port COM &2"), wxEmptyString, wxITEM_CHECK);
    device->Append(MainId::PortCom3, Translated("Port COM &3"), wxEmptyString, wxITEM_CHECK);
    device->Append(MainId::PortCom4, Translated("Port COM &4"), wxEmptyString, wxITEM_CHECK);
    device->Check(MainId::PortCom1, true);
    device->AppendSeparator();
    // The other ports present go here, each time the menu opens.
    device->Append(MainId::OtherPort, Translated("&Inny port…"));
    device->Append(MainId::SearchPorts, Translated("&Szukaj sterownika\tCtrl+K"));
    device->AppendSeparator();
    device->Append(MainId::FirmwareUpdate, Translated("Aktualizacja firmware...\tCtrl+F"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(device, Translated("&Urządzenie"));

    auto* view = new wxMenu;
    view->Append(MainId::ViewReadings, Translated("&Odczyty\tF2"), wxEmptyString, wxITEM_CHECK);
    view->Check(MainId::ViewReadings, true);
    view->Append(MainId::ViewBasic, Translated("Ustawienia &podstawowe\tF3"), wxEmptyString, wxITEM_CHECK);
    view->Append(MainId::ViewAdvanced, Translated("Ustawienia &zaawansowane\tF4"), wxEmptyString, wxITEM_CHECK);
    view->AppendSeparator();
    // Each language by its own name, whichever is in use.
    auto* languages = new wxMenu;
    languages->AppendRadioItem(MainId::LanguagePolish, "Polski");
    languages->AppendRadioItem(MainId::LanguageEnglish, "English");
    view->AppendSubMenu(languages, Translated("&Język"));
    bar->Append(view, Translated("&Widok"));
    return bar;
}

wxAcceleratorTable CreateMainAccelerators()
{
    wxAcceleratorEntry entries[4];
    entries[0].Set(wxACCEL_NORMAL, WXK_F2, MainId::ViewReadings);
    entries[1].Set(wxACCEL_NORMAL, WXK_F3, MainId::ViewBasic);
    entries[2].Set(wxACCEL_NORMAL, WXK_F4, MainId::ViewAdvanced);
    entries[3].Set(wxACCEL_ALT, WXK_F4, wxID_EXIT);
    return wxAcceleratorTable(4, entries);
}
