#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class wxConfigBase;

// Which file dialog a remembered folder belongs to.
enum class FolderKind { SettingsFiles, Recordings, Firmware };

// The tool's own preferences, kept between runs through wxConfig in the
// platform's usual place: the XDG config folder on Linux
// ($XDG_CONFIG_HOME/orvik/orvik.conf, by default ~/.config), the registry on
// Windows (HKEY_CURRENT_USER\Software\TALVEN\orvik). Every change is written
// at once: a program killed later keeps it.
class Preferences {
public:
    // Reads what was kept. A file that cannot be read, or that is malformed,
    // is set aside (renamed with ".bad" added, so nothing is lost) and the
    // preferences start empty; Problem() then says so in one line.
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    const wxString& Problem() const { return problem; }

    // The port that last identified a controller, or empty.
    std::string LastPort() const;
    void SetLastPort(const std::string& port);

    // Ports typed in by hand, oldest first.
    std::vector<std::string> TypedPorts() const;
    void AddTypedPort(const std::string& port);

    // The folder a file dialog last chose from, or empty.
    wxString LastFolder(FolderKind kind) const;
    void SetLastFolder(FolderKind kind, const wxString& folder);

    // A text kept under a key of a later preference (the language, say);
    // empty when none was kept.
    wxString Text(const wxString& key) const;
    void SetText(const wxString& key, const wxString& value);

private:
    void Write(const wxString& key, const wxString& value);

    std::unique_ptr<wxConfigBase> config;
    wxString problem;
};

// The program's one set of preferences, read at its first use.
Preferences& ThePreferences();

// A file dialog starts in the folder of its kind chosen last, and keeps the
// folder of the file chosen now for the next time.
wxString FolderToStartIn(FolderKind kind);
void KeepFolderOf(FolderKind kind, const wxString& path);
