#include "Language.h"

#include <cstdlib>
#include <cstring>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include "core/text/Translation.h"
#include "widgets/Translated.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

Language inUse = Language::Polish;

// The reasons' catalogue: its message ids are English.
const char* const ReasonsDomain = "orvik-reasons";

// Where the catalogues may be, relative to the program: beside it (the
// Windows programs), the build tree (the program in app/, the tests in
// tests/ and the Windows tests in tests/windows/) and the install prefix
// (bin/ beside share/locale).
void AddCatalogueFolders()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    for (const char* relative : {"locale", "../locale", "../../locale", "../share/locale"}) {
        wxFileName folder = wxFileName::DirName(program.GetPath() + wxFILE_SEP_PATH + relative);
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (folder.DirExists())
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.GetPath());
    }
}

std::string TranslatedReason(const char* english)
{
    const wxString text = wxString::FromUTF8(english);
    const wxTranslations* translations = wxTranslations::Get();
    const wxString* found = translations ? translations->GetTranslatedString(text, ReasonsDomain) : nullptr;
    return (found ? *found : text).utf8_string();
}

} // namespace

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value)
            return std::strncmp(value, "en", 2) == 0 ? Language::English : Language::Polish;
    }
    return Language::Polish;
}

Language SystemLanguage()
{
#ifdef _WIN32
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH ? Language::English : Language::Polish;
#else
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
}

void UseLanguage(Language language)
{
    inUse = language;
    AddCatalogueFolders();
    auto* translations = new wxTranslations;
    translations->SetLanguage(language == Language::English ? "en" : "pl");
    // wxWidgets' own buttons and dialogs: Polish from wxstd, English built in.
    translations->AddStdCatalog();
    // The message ids are Polish: no catalogue is looked for in Polish.
    translations->AddCatalog("orvik", wxLANGUAGE_POLISH);
    // The reasons' ids are English: no catalogue is looked for in English.
    translations->AddCatalog(ReasonsDomain, wxLANGUAGE_ENGLISH);
    wxTranslations::Set(translations); // deletes the one before
    // Texts looked up before belong to the old catalogue.
    InstallTextLookup(&TranslatedUtf8);
    InstallReasonLookup(&TranslatedReason);
}

Language LanguageInUse()
{
    // No catalogue at all (the tests put none back): the sources' Polish.
    return wxTranslations::Get() ? inUse : Language::Polish;
}

wxString TranslatedIn(Language language, const char* polish)
{
    const wxString text = wxString::FromUTF8(polish);
    if (language == Language::Polish)
        return text;
    AddCatalogueFolders();
    wxTranslations english;
    english.SetLanguage("en");
    english.AddCatalog("orvik", wxLANGUAGE_POLISH);
    const wxString* found = english.GetTranslatedString(text, "orvik");
    return found ? *found : text;
}
