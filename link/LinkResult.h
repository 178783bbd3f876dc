#pragma once

// Outcome of every exchange with the controller. The values are part of the
// tool's interface: the command-line companion exits with them.
enum LinkResult : int {
    LinkOk = 0,            // reply whole, checksum right, status 1
    LinkPortError = 1,     // the port cannot be opened or set up (Open only)
    LinkNoReply = 2,       // no reply byte, the rest not in full, or the device gone
    LinkWriteError = 3,    // the device took fewer bytes than the request holds
    LinkChecksumError = 4, // the reply's checksum does not match
    LinkBadLength = 5,     // the reply's length byte has its top bit set, or its
                           // payload is not as long as the request calls for
    LinkRefused = 6,       // well-formed reply whose status byte is not 1
};

// Short name of a result, for logs and the command-line companion: English,
// or the window's language when it installed its reasons' lookup.
const char* LinkResultName(int result);
