#pragma once

#include <string>

// Opens the file a UTF-8 path names for reading with read() and fstat():
// the descriptor, to be closed with close(), or -1 with errno set.
// On Linux the path's bytes are the name; the open never blocks on a FIFO
// or a terminal and never makes one the controlling terminal. On Windows
// the name goes to the system as wide text, so a file in a folder named
// "Żółć" opens, and the descriptor reads the bytes unchanged.
int OpenForReading(const std::string& path);
