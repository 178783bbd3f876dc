// The reasons the core gives for a failure read in the window's language
// inside its messages: Polish in the Polish window, English in the English
// one, and English without a window (the command line).
#include <gtest/gtest.h>

#include <string>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/Language.h"
#include "app/SettingsFileBoxes.h"
#include "core/files/ReadingsCsv.h"
#include "core/files/ReadingsRecording.h"
#include "core/files/SettingsFile.h"
#include "core/text/Translation.h"
#include "link/DeviceIdentity.h"
#include "link/PortOpenReason.h"

namespace {

// Reads the text of each message box instead of showing it.
class BoxReader : public wxModalDialogHook {
public:
    BoxReader() { Register(); }
    ~BoxReader() override { Unregister(); }
    wxString text;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            text = box->GetMessage() + box->GetExtendedMessage();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct ReasonsIn : testing::Test {
    ~ReasonsIn() override
    {
        wxTranslations::Set(nullptr);
        InstallTextLookup(nullptr);
        InstallReasonLookup(nullptr);
    }
};

// A settings file broken in its second line, a recording with a lambda that
// is no byte, the identity of a controller that did not answer and a port
// that another program holds.
struct Reasons {
    std::string settingsBox;
    std::string recording;
    std::string unknownName;
    std::string portInUse;
};

Reasons Gathered()
{
    Reasons reasons;
    BoxReader reader;
    SettingsFileBoxes(nullptr).ShowUnusableFile(ParseSettingsFile("{\n  \"format\" = 1 }").reason);
    reasons.settingsBox = reader.text.utf8_string();
    reasons.recording = ParseReadingsRecording(ReadingsCsvHeader() + "\n0.000,3,0,4x,13,68,0.08,0.52,1,1,0,0,0,0,0,0\n").Message();
    DeviceIdentity identity;
    identity.SetUnknown();
    reasons.unknownName = identity.name;
    reasons.portInUse = PortInUseReason();
    return reasons;
}

TEST_F(ReasonsIn, TheirWindowsLanguageAndEnglishWithoutAWindow)
{
    struct Case {
        const char* language;
        void (*choose)();
        Reasons expected;
    };
    const Case cases[] = {
        {"none (the command line)", [] {},
         {"Nie można użyć tego pliku ustawień:\nnot JSON: parse error at line 2, column 12: syntax error while "
          "parsing object separator - invalid literal; last read: '\"format\" ='; expected ':'\n\n"
          "Do sterownika nie wysłano niczego.",
          "line 2: lambda \"4x\" is not a byte (0 to 255)", "(unknown)", "the port is in use by another program"}},
        {"Polish", [] { UseLanguage(Language::Polish); },
         {"Nie można użyć tego pliku ustawień:\nto nie jest JSON: błąd składni w wierszu 2, w kolumnie 12\n\n"
          "Do sterownika nie wysłano niczego.",
          "wiersz 2: lambda „4x” nie jest bajtem (od 0 do 255)", "(nieznane)", "port jest zajęty przez inny program"}},
        {"English", [] { UseLanguage(Language::English); },
         {"This settings file cannot be used:\nnot JSON: parse error at line 2, column 12: syntax error while "
          "parsing object separator - invalid literal; last read: '\"format\" ='; expected ':'\n\n"
          "Nothing was sent to the controller.",
          "line 2: lambda \"4x\" is not a byte (0 to 255)", "(unknown)", "the port is in use by another program"}},
    };
    for (const Case& c : cases) {
        c.choose();
        const Reasons seen = Gathered();
        EXPECT_EQ(seen.settingsBox, c.expected.settingsBox) << c.language;
        EXPECT_EQ(seen.recording, c.expected.recording) << c.language;
        EXPECT_EQ(seen.unknownName, c.expected.unknownName) << c.language;
        EXPECT_EQ(seen.portInUse, c.expected.portInUse) << c.language;
    }
}

} // namespace
