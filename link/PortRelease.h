#pragma once

#include <termios.h>

// What opening a serial device changed on it, so that it can be given back
// as it was found: its line settings before we set the line up, and whether
// its exclusive mode is ours to clear (a mode someone else set is theirs).
struct DeviceRestore {
    termios line{};
    bool clearExclusive = false;
};

// Gives the device back: exclusive mode cleared when we set it, the line
// settings as they were. `when` is TCSANOW or TCSADRAIN (so that the last
// request still goes out at the speed it was written for). Safe in a signal
// handler.
void GiveBackDevice(int fd, const DeviceRestore& restore, int when);

// The devices this program holds open, known to the signal handler below,
// which cannot reach the port objects. Remember returns the slot to pass to
// Forget, or -1 when every slot is taken (that device is then given back
// only by its own Close).
int RememberHeldDevice(int fd, const DeviceRestore& restore);
void ForgetHeldDevice(int slot);

// A terminating signal (SIGINT, SIGTERM, SIGHUP, SIGPIPE) gives every held
// device back and closes it, then ends the program as the signal would have:
// a port left exclusive or raw would otherwise outlive the program. A signal
// ignored at start stays ignored (nohup, background jobs). A command may put
// its own handler in place of one of these afterwards.
void ReleasePortsOnTerminatingSignals();
