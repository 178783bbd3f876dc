#pragma once

#include <string>

// Writes contents to the file a UTF-8 path names, whole or not at all: into
// a new temporary file in the same folder, flushed to the disk, then renamed
// over the path. A full disk, a failing write or a crash before the rename
// leaves whatever file was there as it was; on any failure the temporary
// file is removed. False, with the reason in error, on failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error);
