/*
 * Turns a result code into a short text passed through TrReason.
 */
#include "LinkResult.h"

#include "ReasonText.h"

const char* LinkResultName(int result)
{
    switch (result) {
    case LinkOk: return TrReason("ok");
    case LinkPortError: return TrReason("port cannot be opened");
    case LinkNoReply: return TrReason("no reply");
    case LinkWriteError: return TrReason("write error");
    case LinkChecksumError: return TrReason("checksum error");
    case LinkBadLength: return TrReason("bad reply length");
    case LinkRefused: return TrReason("refused by the controller");
    }
    // Reached for numbers outside the enumeration, which the int parameter lets in.
    return TrReason("unknown result");
}
