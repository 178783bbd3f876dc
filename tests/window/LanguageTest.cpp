// The window's language: which one the system asks for, and that the
// catalogue turns the window's, the core's and wxWidgets' own texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "app/Language.h"
#include "app/MainMenu.h"
#include "core/display/StatusModel.h"
#include "core/firmware/HexFailureText.h"
#include "core/session/Reporter.h"
#include "core/text/Translation.h"
#include "widgets/Translated.h"

namespace {

TEST(SystemLanguage, TheFirstSetVariableDecides)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "pl_PL.UTF-8", Language::Polish},
        {nullptr, nullptr, nullptr, Language::Polish},
        {nullptr, nullptr, "C.UTF-8", Language::Polish},
        {"", "", "en_US", Language::English},             // empty counts as not set
        {"pl_PL", nullptr, "en_US.UTF-8", Language::Polish}, // LC_ALL overrides
        {nullptr, "en_IE.UTF-8", "pl_PL.UTF-8", Language::English},
        {"de_DE", nullptr, "en_GB", Language::Polish},    // neither: Polish
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

struct Lines : MessageLog {
    void ShowStatus(LogStyle, const std::string& line) override { shown.push_back(line); }
    void AppendGuidance(LogStyle, const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// Every other test expects no catalogue: put that back afterwards.
struct InLanguage : testing::Test {
    ~InLanguage() override
    {
        wxTranslations::Set(nullptr);
        InstallTextLookup(nullptr);
        InstallReasonLookup(nullptr);
    }

    static std::vector<std::string> MenuTitles()
    {
        std::unique_ptr<wxMenuBar> bar(CreateMainMenuBar());
        std::vector<std::string> titles;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(bar->GetMenuLabel(i).utf8_string());
        return titles;
    }

    // Two core texts that reach the window: a log line and a HEX file fault.
    static std::vector<std::string> CoreTexts()
    {
        Lines log;
        Reporter reporter(log, [] { return std::string("COM2"); });
        reporter.Report(LinkWriteError);
        HexReadResult hex;
        hex.fault = HexFault::BadDigit;
        hex.line = 3;
        hex.column = 7;
        log.shown.push_back(HexFailureDialogText(hex));
        return log.shown;
    }
};

TEST_F(InLanguage, EnglishTurnsTheWindowsAndTheCoresTexts)
{
    UseLanguage(Language::English);

    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"&File", "&Device", "&View"}));
    EXPECT_EQ(CoreTexts(), (std::vector<std::string>{"Error writing to port COM2.",
                                                     "Line 3: character 7 is not a hexadecimal digit."}));

    // The status view's texts, formats filled in after the lookup.
    StatusTracker tracker(TranslatedUtf8);
    ConfigBlock config{};
    tracker.Update(0x01, 0x11, config); // gas, TPS tuning phase 1
    EXPECT_EQ(tracker.Display().skipLabel, "Skip (step 0 of 3)");
    EXPECT_EQ(tracker.Display().tuningTitle, "TPS tuning");

    // A spin control's unit; a choice by its whole name; a text without a
    // translation stays.
    EXPECT_EQ(TranslatedValue("+20 kr"), "+20 steps");
    EXPECT_EQ(TranslatedValue("0.25 sek"), "0.25 s");
    EXPECT_EQ(TranslatedValue("Liniowy 0-5V"), "Linear 0-5V");
    EXPECT_EQ(TranslatedValue("0.45 V"), "0.45 V");
}

TEST_F(InLanguage, PolishKeepsTheSourceTextsAndTranslatesWxWidgetsOwn)
{
    UseLanguage(Language::English);
    UseLanguage(Language::Polish); // and back, as a switch at run time

    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"&Plik", "&Urządzenie", "&Widok"}));
    EXPECT_EQ(CoreTexts(), (std::vector<std::string>{"Błąd zapisu do portu COM2.",
                                                     "Wiersz 3: znak 7 nie jest cyfrą szesnastkową."}));
    EXPECT_EQ(TranslatedValue("+20 kr"), "+20 kr");
    // The buttons of wxWidgets' own dialogs.
    EXPECT_EQ(wxGetTranslation("Yes").utf8_string(), "Tak");
    EXPECT_EQ(wxGetTranslation("No").utf8_string(), "Nie");
    EXPECT_EQ(wxGetTranslation("&Cancel").utf8_string(), "&Anuluj");
}

} // namespace
