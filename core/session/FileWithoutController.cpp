/*
 * Splits an open settings file in two: the session holds the block being edited, this class the
 * path and the rest. Open hands the block over, Contents joins both parts again and Save writes
 * the result. A path that is not empty marks a file as open.
 */
#include "FileWithoutController.h"

#include "core/files/IsoLocalTime.h"
#include "core/session/ControllerSession.h"

FileWithoutController::FileWithoutController(ControllerSession& session) : session(session) {}

std::string FileWithoutController::Name() const
{
    // Takes either separator: "a/b\c.txt" gives "c.txt".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileWithoutController::Unsaved() const
{
    return IsOpen() && session.fileEdited();
}

SettingsFileResult FileWithoutController::Open(const std::string& filePath)
{
    SettingsFileResult read = ReadSettingsFile(filePath);
    if (!read.Ok())
        return read;
    path = filePath;
    kept = read.file;
    session.ShowFileBlock(kept.block);
    return read;
}

SettingsFile FileWithoutController::Contents() const
{
    SettingsFile file = kept;
    file.block = session.configBlock();
    return file;
}

bool FileWithoutController::Save(const std::string& toPath, std::time_t now, std::string& error)
{
    SettingsFile file = Contents();
    file.saved = IsoLocalTime(now);
    if (!WriteSettingsFile(toPath, file, error))
        return false;
    // Taken over only after the write succeeded, so a failed save leaves the old path and the
    // edits still unsaved.
    kept = file;
    path = toPath;
    session.MarkFileSaved();
    return true;
}

void FileWithoutController::Close()
{
    // Without an open file the session is not told.
    if (!IsOpen())
        return;
    path.clear();
    kept = SettingsFile{};
    session.CloseFileBlock();
}
