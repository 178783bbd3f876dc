#pragma once

#include <ctime>
#include <string>

#include "core/files/SettingsFile.h"

class ControllerSession;

// A settings file worked on without the car: its block is the session's
// block, shown and edited on the pages as a controller's would be, while
// nothing goes to any port. The rest of the file (the controller it was
// made for, the note) is kept here and written back with the edited block.
class FileWithoutController {
public:
    explicit FileWithoutController(ControllerSession& session);

    bool IsOpen() const { return !path.empty(); }
    // The file's path, UTF-8; empty while none is open.
    const std::string& Path() const { return path; }
    // The last part of the path, for the title.
    std::string Name() const;
    // Edits not yet written to the file.
    bool Unsaved() const;

    // Reads the file and puts its block on the pages. A refusal changes
    // nothing and says why.
    SettingsFileResult Open(const std::string& filePath);
    // Writes the file anew at path, its block as edited and "saved" now,
    // whole or not at all; from then on the file is the one at path. False,
    // with the reason in error, when it could not be written.
    bool Save(const std::string& toPath, std::time_t now, std::string& error);
    // The file as it would be saved now.
    SettingsFile Contents() const;
    // The pages are the controller's again; unsaved edits are dropped.
    void Close();

private:
    ControllerSession& session;
    std::string path;
    SettingsFile kept;
};
