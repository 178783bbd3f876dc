#pragma once

#include <cstddef>
#include <string>

// Reading a file that must be small and a plain file: a settings file
// chosen by hand may turn out to be a FIFO (which must not hang the
// reader), a folder, a device or something huge.
enum class SmallFileStatus { Ok, CannotOpen, NotRegularFile, TooLarge, CannotRead };

struct SmallFile {
    SmallFileStatus status = SmallFileStatus::CannotOpen;
    std::string contents;  // the whole file, when Ok
    std::string error;     // the system's reason, for CannotOpen and CannotRead
};

// Reads the file a UTF-8 path names, if it is a regular file of at most
// limit bytes (also when it grows while being read). On Windows the name
// goes to the system as wide text.
SmallFile ReadSmallFile(const std::string& path, size_t limit);
