/*
 * Sorts each status line into one counter, by style first and then, for red lines, by their
 * wording.
 */
#include "SoakLog.h"

namespace {

bool StartsWith(const std::string& line, const char* start)
{
    return line.rfind(start, 0) == 0;
}

} // namespace

void SoakLog::ShowStatus(LogStyle style, const std::string& line)
{
    last = line;
    // The final else catches unknown red lines, so FailuresShown grows by one for each red line.
    if (style != LogStyle::Red)
        ++devices;
    else if (StartsWith(line, "Sterownik nie odpowiada"))
        ++noReply;
    else if (StartsWith(line, "Błąd otwarcia portu"))
        ++portError;
    else if (StartsWith(line, "Błąd zapisu do portu"))
        ++writeError;
    else if (StartsWith(line, "Błędy transmisji"))
        ++transmission;
    else if (line.find("przesyła nieprawidłowe dane") != std::string::npos)
        ++badData;
    else
        ++otherFailure;
}
