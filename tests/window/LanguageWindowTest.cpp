// The language chosen in the menu is kept for the next start, and the
// window in English holds no text left in Polish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "MainWindowOnSimulator.h"
#include "app/LanguageChoice.h"
#include "app/LanguageControl.h"
#include "app/MainIds.h"
#include "widgets/Preferences.h"
#include "app/SettingsComparisonDialog.h"
#include "core/session/ControllerEngine.h"
#include "core/text/Translation.h"
#include "firmware/FlashUpdateDialog.h"
#include "views/GaugePanel.h"
#include "views/PlotPanel.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

namespace {

using namespace std::chrono_literals;

// The other tests expect no catalogue and no kept language.
struct LanguagePutBack {
    ~LanguagePutBack()
    {
        ThePreferences().SetText("/Language", "");
        wxTranslations::Set(nullptr);
        InstallTextLookup(nullptr);
        InstallReasonLookup(nullptr);
    }
};

// A window text, and where it was seen.
struct Seen {
    wxString where;
    wxString text;
};

// Every text the fitter can read in a window and the windows inside it:
// labels, buttons, boxes, choices, tabs, fields, list headings, the plots'
// titles and the gauges' captions, the menus and the status bar.
void Collect(wxWindow* window, std::vector<Seen>& seen)
{
    const wxString name = window->GetClassInfo()->GetClassName();
    auto add = [&](const wxString& text) {
        if (!text.empty())
            seen.push_back({name, text});
    };
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        add(top->GetTitle());
    if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
        for (int line = 0; line < field->GetNumberOfLines(); ++line)
            add(field->GetLineText(line));
    } else if (auto* spin = dynamic_cast<UnitSpinCtrl*>(window)) {
        add(wxString::FromUTF8(spin->ShownText()));
    } else if (auto* control = dynamic_cast<wxControl*>(window)) {
        add(control->GetLabel());
    }
    if (auto* items = dynamic_cast<wxItemContainer*>(window))
        for (const wxString& item : items->GetStrings())
            add(item);
    if (auto* book = dynamic_cast<wxNotebook*>(window))
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            add(book->GetPageText(page));
    if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem heading;
            heading.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, heading);
            add(heading.GetText());
        }
    }
    if (auto* plot = dynamic_cast<PlotPanel*>(window)) {
        add(plot->Title());
        add(plot->Subtitle());
    }
    if (auto* gauge = dynamic_cast<GaugePanel*>(window))
        for (const ParameterBox& box : gauge->Contents().boxes)
            add(Translated(box.label));
    if (auto* frame = dynamic_cast<wxFrame*>(window)) {
        if (wxStatusBar* status = frame->GetStatusBar())
            for (int field = 0; field < status->GetFieldsCount(); ++field)
                add(status->GetStatusText(field));
        if (wxMenuBar* bar = frame->GetMenuBar()) {
            std::vector<wxMenu*> menus;
            for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
                add(bar->GetMenuLabel(i));
                menus.push_back(bar->GetMenu(i));
            }
            while (!menus.empty()) {
                wxMenu* menu = menus.back();
                menus.pop_back();
                for (wxMenuItem* item : menu->GetMenuItems()) {
                    add(item->GetItemLabel());
                    if (item->GetSubMenu())
                        menus.push_back(item->GetSubMenu());
                }
            }
        }
    }
    if (window->GetToolTip())
        add(window->GetToolTipText());
    for (wxWindow* child : window->GetChildren())
        Collect(child, seen);
}

// A text still in Polish: a Polish letter, or a message of the catalogue
// whose English differs.
bool StillPolish(const wxString& text)
{
    for (wxUniChar letter : wxString::FromUTF8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
        if (text.Find(letter) != wxNOT_FOUND)
            return true;
    return wxGetTranslation(text) != text;
}

std::string Polish(const std::vector<Seen>& seen)
{
    std::string found;
    for (const Seen& one : seen)
        if (StillPolish(one.text))
            found += one.where.utf8_string() + ": " + one.text.utf8_string() + "\n";
    return found;
}

struct LanguageMenu : MainWindowOnSimulator, LanguagePutBack {
    LanguageMenu() : MainWindowOnSimulator("language-menu") {}
};

TEST_F(LanguageMenu, EnglishIsKeptAndTheNextStartSpeaksIt)
{
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_TRUE(bar->IsChecked(MainId::LanguagePolish));
    std::vector<wxString> notices;
    frame->Languages().SetNotice([&](const wxString& text, const wxString&) { notices.push_back(text); });

    Menu(MainId::LanguageEnglish);
    EXPECT_EQ(ThePreferences().Text("/Language"), "en");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "The language changes when the program is started again.");
    // Back to the language the window speaks: kept, and nothing to wait for.
    Menu(MainId::LanguagePolish);
    EXPECT_EQ(ThePreferences().Text("/Language"), "pl");
    EXPECT_EQ(notices.size(), 1u);

    // The next start, as the program makes it.
    Menu(MainId::LanguageEnglish);
    ASSERT_EQ(StartingLanguage(), Language::English);
    UseLanguage(StartingLanguage());
    wxWeakRef<MainFrame> next = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                                              wxSize(620, 450), wxDEFAULT_FRAME_STYLE);
    EXPECT_EQ(next->GetMenuBar()->GetMenuLabel(2), "&View");
    EXPECT_EQ(next->Notebook()->GetPageText(1), "Basic settings (F3)");
    EXPECT_TRUE(next->GetMenuBar()->IsChecked(MainId::LanguageEnglish));
    next->Destroy();
    PumpUntil([&] { return !next; }, 1s);
}

// The window made after English was chosen, as at a start in English.
struct InEnglishFirst {
    InEnglishFirst() { UseLanguage(Language::English); }
};
struct EnglishWindow : InEnglishFirst, MainWindowOnSimulator, LanguagePutBack {
    EnglishWindow() : MainWindowOnSimulator("english-window") {}
};

TEST_F(EnglishWindow, NoTextIsLeftInPolish)
{
    std::vector<Seen> seen;
    for (size_t page = 0; page < frame->Notebook()->GetPageCount(); ++page) {
        frame->Notebook()->SetSelection(page);
        PumpEvents(200ms);
        Collect(frame, seen);
    }
    EXPECT_EQ(Polish(seen), "");

    // The firmware dialog, as its menu item makes it, without waiting on it.
    frame->Engine().TakeController();
    auto* firmware = new FlashUpdateDialog;
    firmware->SetSession(&frame->Session());
    firmware->Create(frame, MainId::FirmwareDialog, Translated("Aktualizacja firmware sterownika"));
    firmware->Show();
    PumpEvents(100ms);
    std::vector<Seen> inDialogs;
    Collect(firmware, inDialogs);
    firmware->Destroy();
    frame->Engine().GiveBack();

    // The comparison of settings with a file, with rows as the core gives them.
    const std::vector<ComparisonRow> rows = {{Tr("Odcięcie: ilość kroków od PWA"), TranslatedValue("12 kr"), TranslatedValue("20 kr")}};
    SettingsComparisonDialog comparison(frame, Translated("Wczytanie ustawień z pliku"),
                                        Translated("Ustawienia, którymi sterownik różni się od pliku:"), rows,
                                        Translated("Czy zapisać w sterowniku ustawienia z pliku?"));
    comparison.Show();
    PumpEvents(100ms);
    Collect(&comparison, inDialogs);
    EXPECT_EQ(Polish(inDialogs), "");
    EXPECT_GT(seen.size() + inDialogs.size(), 100u); // the walk reached the pages
}

} // namespace
