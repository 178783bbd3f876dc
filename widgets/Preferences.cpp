/*
 * Keeps short texts between runs in a wxConfig store, which off Windows is a file checked line by
 * line before wxFileConfig opens it. Ports and folders map to fixed keys read through Text, ports
 * being converted between UTF-8 and wxString on the way. Logging is silenced during writes, so a
 * failed one raises no box.
 */
#include "Preferences.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#ifndef __WXMSW__
#include <wx/fileconf.h>
#endif

namespace {

const wxString AppName = "orvik";
const wxString Vendor = "TALVEN";
constexpr size_t MostTypedPorts = 8;

wxString FolderKey(FolderKind kind)
{
    switch (kind) {
    case FolderKind::SettingsFiles: return "/Folders/SettingsFiles";
    case FolderKind::Recordings: return "/Folders/Recordings";
    case FolderKind::Firmware: return "/Folders/Firmware";
    }
    // Reached only by a value outside the enumeration.
    return "/Folders/Other";
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

std::string ToUtf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

#ifndef __WXMSW__
// Why the text of a preferences file is not one that wxFileConfig reads
// whole, or empty: every line blank, a comment, a [group] or a key=value,
// as wxFileConfig reads the text. Checked here rather than through wxFileConfig's
// complaints, which go to the log as boxes in front of the fitter.
wxString MalformedBecause(const wxString& path)
{
    // A missing file is no problem, as on a first run; a folder of that name is.
    if (!wxFileName::FileExists(path))
        return wxFileName::Exists(path) ? "not a file" : "";
    wxFile file;
    wxString text;
    {
        wxLogNull quiet;
        if (!file.Open(path) || !file.ReadAll(&text, wxConvAuto()))
            return "cannot be read";
    }
    size_t number = 0;
    // The '\0' switches off wxSplit's escape character: with the default backslash, a line ending
    // in one would be joined to the next.
    for (const wxString& raw : wxSplit(text, '\n', '\0')) {
        ++number;
        const wxString line = wxString(raw).Trim(false).Trim(true);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // The first ']' must also be the last character, so "[a]b]" is refused.
        const bool group = line[0] == '[' && line.Last() == ']' && line.find(']') == line.size() - 1;
        const size_t equals = line.find('=');
        // A key is required but a value is not: "port=" passes, "=5" does not.
        const bool entry = line[0] != '[' && equals != wxString::npos && equals > 0;
        if (!group && !entry)
            return wxString::Format("line %zu", number);
    }
    return "";
}

// $XDG_CONFIG_HOME/orvik/orvik.conf, by default ~/.config/orvik/orvik.conf:
// the folder made when it is not there yet.
wxString PreferencesPath()
{
    wxString base;
    // A relative path in the variable is ignored just like an empty one.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty() || !wxIsAbsolutePath(base))
        base = wxFileName::GetHomeDir() + "/.config";
    const wxString folder = base + "/" + AppName;
    wxLogNull quiet;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder + "/" + AppName + ".conf";
}

std::unique_ptr<wxConfigBase> ReadFileConfig(wxString& problem)
{
    const wxString path = PreferencesPath();
    const wxString malformed = MalformedBecause(path);
    if (!malformed.empty()) {
        problem = wxString::Format(wxString::FromUTF8("Pominięto plik ustawień programu %s (%s)."), path, malformed);
        const wxString aside = path + ".bad";
        wxLogNull quiet;
        // Only a real file is moved aside, replacing an earlier ".bad"; the second sentence is
        // added only when the rename succeeded.
        if (wxFileName::FileExists(path) && wxRenameFile(path, aside, true))
            problem += wxString::Format(" Zachowano go jako %s.", aside);
    }
    wxLogNull quiet;
    return std::make_unique<wxFileConfig>(AppName, Vendor, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}
#endif

} // namespace

Preferences::Preferences()
{
#ifdef __WXMSW__
    config = std::make_unique<wxConfig>(AppName, Vendor);
#else
    config = ReadFileConfig(problem);
#endif
}

Preferences::~Preferences()
{
    wxLogNull quiet; // the last write-back, too, fails without a box
    // Reset by hand while quiet still lives: left to member destruction, config would go after the
    // body, with logging back on.
    config.reset();
}

void Preferences::Write(const wxString& key, const wxString& value)
{
    wxLogNull quiet; // a preference that cannot be kept is no reason to stop the fitter
    config->Write(key, value);
    config->Flush();
}

wxString Preferences::Text(const wxString& key) const
{
    // Stays empty when the key is missing, so a missing text and an empty one look alike to
    // callers.
    wxString value;
    config->Read(key, &value);
    return value;
}

void Preferences::SetText(const wxString& key, const wxString& value)
{
    Write(key, value);
}

std::string Preferences::LastPort() const
{
    return ToUtf8(Text("/Port/Last"));
}

void Preferences::SetLastPort(const std::string& port)
{
    // An unchanged port costs no write and flush.
    if (LastPort() != port)
        Write("/Port/Last", FromUtf8(port));
}

std::vector<std::string> Preferences::TypedPorts() const
{
    std::vector<std::string> ports;
    for (size_t i = 0; i < MostTypedPorts; ++i) {
        const std::string port = ToUtf8(Text(wxString::Format("/Port/Typed%zu", i)));
        // Unused slots hold empty texts, so they are skipped.
        if (!port.empty())
            ports.push_back(port);
    }
    return ports;
}

void Preferences::AddTypedPort(const std::string& port)
{
    std::vector<std::string> ports = TypedPorts();
    // A port already listed keeps its place and does not become the newest.
    if (port.empty() || std::find(ports.begin(), ports.end(), port) != ports.end())
        return;
    ports.push_back(port);
    // With eight ports kept, a ninth pushes out the oldest.
    if (ports.size() > MostTypedPorts)
        ports.erase(ports.begin());
    wxLogNull quiet;
    // Every slot is rewritten, since dropping the oldest moves the others down by one, and slots
    // past the end are blanked. Writing straight to config flushes once instead of eight times.
    for (size_t i = 0; i < MostTypedPorts; ++i)
        config->Write(wxString::Format("/Port/Typed%zu", i), i < ports.size() ? FromUtf8(ports[i]) : wxString());
    config->Flush();
}

wxString Preferences::LastFolder(FolderKind kind) const
{
    return Text(FolderKey(kind));
}

void Preferences::SetLastFolder(FolderKind kind, const wxString& folder)
{
    if (LastFolder(kind) != folder)
        Write(FolderKey(kind), folder);
}

Preferences& ThePreferences()
{
    static Preferences preferences;
    return preferences;
}

wxString FolderToStartIn(FolderKind kind)
{
    const wxString folder = ThePreferences().LastFolder(kind);
    // A folder deleted or unmounted since then gives an empty text instead.
    return wxFileName::DirExists(folder) ? folder : wxString();
}

void KeepFolderOf(FolderKind kind, const wxString& path)
{
    // GetPath drops the file name: "/data/run.txt" keeps "/data".
    ThePreferences().SetLastFolder(kind, wxFileName(path).GetPath());
}
