#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "core/config/ConfigBlock.h"
#include "link/DeviceIdentity.h"

// A controller's settings kept in a file, to restore them after a firmware
// update or a controller swap, to carry them to the next car of the same
// model, or to see what a colleague changed. JSON in UTF-8, for people and
// scripts alike:
//
//   {"format": "orvik-settings", "version": 1,
//    "saved": "2026-12-15T10:02:23+01:00",
//    "controller": {"name": ..., "version": ..., "revision": ...},
//    "block": "<the 49 bytes as 98 hex digits>",
//    "fields": {<every field as `orvik-cli config --json` prints it>},
//    "note": "<free text, may be empty>"}
//
// The block is what counts. The fields are there for people reading the
// file and must agree with the block.
struct SettingsFile {
    std::string saved;  // ISO 8601 local time with its offset
    std::string controllerName;
    std::string controllerVersion;
    std::string controllerRevision;
    ConfigBlock block;
    std::string note;
};

extern const char* const SettingsFileFormat;  // "orvik-settings"
constexpr int SettingsFileVersion = 1;        // the newest this tool reads
constexpr size_t SettingsFileMaxSize = 1024 * 1024;

// The file of a controller's block, saved at the given moment. Texts that
// are not UTF-8 (the controller's words, a note) keep each stray byte as the
// character of the same number.
SettingsFile MakeSettingsFile(const DeviceIdentity& controller, const ConfigBlock& block, const std::string& note,
                              std::time_t saved);

// Whether the file was made for a controller of this name.
bool MadeForController(const SettingsFile& file, const DeviceIdentity& controller);

// The file's text, the fields written by the same code as config --json's.
std::string SettingsFileText(const SettingsFile& file);

// Why a file cannot be used.
enum class SettingsFileProblem {
    None,
    CannotOpen,
    NotRegularFile,   // a folder, a FIFO, a device
    TooLarge,         // over SettingsFileMaxSize
    CannotRead,
    NotJson,
    NotSettingsFile,  // another "format", or none
    NewerVersion,
    BadMember,        // "version", "controller", "saved", "note" or "fields" malformed
    BadBlock,         // not 98 hex digits
    UnshowableValue,  // a value the settings pages could not show
    FieldDisagrees,   // "fields" disagrees with the block
};

struct SettingsFileResult {
    SettingsFileProblem problem = SettingsFileProblem::None;
    std::string reason;  // for a refusal, a sentence (English) naming what is wrong
    SettingsFile file;   // when there is no problem
    bool Ok() const { return problem == SettingsFileProblem::None; }
};

// Reads a file's text. Never throws: anything wrong is a refusal.
SettingsFileResult ParseSettingsFile(const std::string& text);
// Reads the file a UTF-8 path names; only a regular file of at most
// SettingsFileMaxSize bytes is read at all.
SettingsFileResult ReadSettingsFile(const std::string& path);

// Writes the file whole or not at all (see WriteFileAtomically). False, with
// the reason in error, on failure.
bool WriteSettingsFile(const std::string& path, const SettingsFile& file, std::string& error);
