#include "LinkResult.h"

const char* LinkResultName(int result)
{
    switch (result) {
    case LinkOk: return "ok";
    case LinkPortError: return "port cannot be opened";
    case LinkNoReply: return "no reply";
    case LinkWriteError: return "write error";
    case LinkChecksumError: return "checksum error";
    case LinkBadLength: return "bad reply length";
    case LinkRefused: return "refused by the controller";
    }
    return "unknown result";
}
