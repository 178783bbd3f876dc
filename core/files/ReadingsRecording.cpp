/*
 * Reads a recording back and refuses it at the first line that does not fit. ReadReadingsRecording
 * loads the file and passes its text to ParseReadingsRecording, which walks the lines, matches the
 * header and then checks each row in turn. The expected header and decoded cells come from the
 * functions that write recordings, so reader and writer cannot drift apart. A refusal is a fresh
 * result without rows, so a caller does not get the part that was read before the fault.
 */
#include "ReadingsRecording.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/files/ReadingsCsv.h"
#include "core/files/SmallFileRead.h"
#include "core/text/Translation.h"

namespace {

// Empty cells are kept, so "a,,b" gives three parts and an empty line gives one empty part. The
// column count of a row depends on this.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = line.find(',', from);
        parts.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

const std::vector<std::string>& Columns()
{
    static const std::vector<std::string> columns = Split(ReadingsCsvHeader());
    return columns;
}

// The header as written, or why it is not: a column missing is named.
std::string HeaderProblem(const std::string& line)
{
    const std::vector<std::string> found = Split(line);
    if (found == Columns())
        return {};
    // A first cell other than "time" is taken to mean there is no header at all; otherwise the
    // first missing column is named. A header that has every column but in another order, or with
    // extra ones, gets the general message at the end.
    if (found.empty() || found[0] != "time")
        return TrReasonFill("not a readings recording: the header \"%1\" is missing", {ReadingsCsvHeader()});
    for (const std::string& column : Columns()) {
        bool present = false;
        for (const std::string& f : found)
            present = present || f == column;
        if (!present)
            return TrReasonFill("column \"%1\" missing from the header", {column});
    }
    return TrReasonFill("the header's columns are not \"%1\"", {ReadingsCsvHeader()});
}

// Uses the three decimals of a written row, so both times in the message look alike.
std::string TimeText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Requiring a leading digit keeps out signs, spaces, "inf" and "nan", which strtod would accept.
// The end check refuses "1.5x", and the finite check refuses a number too large for a double, such
// as "1e400".
bool Seconds(const std::string& text, double& seconds)
{
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0]))))
        return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(seconds);
}

// At most three digits keeps the sum below 1000, so it cannot overflow before the range check.
// "007" passes as 7, while "256" and an empty cell fail and leave byte unchanged.
bool Byte(const std::string& text, uint8_t& byte)
{
    if (text.empty() || text.size() > 3)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > 255)
        return false;
    byte = static_cast<uint8_t>(value);
    return true;
}

// Why a row cannot be played, or nothing; fills in the row.
std::string RowProblem(const std::string& line, const RecordedReadings* previous, RecordedReadings& row)
{
    const std::vector<std::string> cells = Split(line);
    const std::vector<std::string>& columns = Columns();
    // Checked first because the cells are indexed by column from here on.
    if (cells.size() != columns.size())
        return TrReasonFill("%1 columns where the header has %2", {std::to_string(cells.size()), std::to_string(columns.size())});
    if (!Seconds(cells[0], row.seconds))
        return TrReasonFill("time \"%1\" is not a number of seconds", {cells[0]});
    // Equal times are allowed; only a step back is refused.
    if (previous && row.seconds < previous->seconds)
        return TrReasonFill("time goes backwards (%1 after %2)", {cells[0], TimeText(previous->seconds)});
    // The raw bytes sit right after the time, in the order of the bytes array, so cell 1 + i
    // belongs to byte i.
    for (size_t i = 0; i < LiveReadings::Size; ++i)
        if (!Byte(cells[1 + i], row.readings.bytes[i]))
            return TrReasonFill("%1 \"%2\" is not a byte (0 to 255)", {columns[1 + i], cells[1 + i]});
    // The decoded columns are written from the bytes; one that disagrees
    // means the file was changed or damaged.
    const std::vector<std::string> expected = Split(ReadingsCsvRow(row.seconds, row.readings));
    // The cells are compared as text, not as numbers: for a lambda byte of 45 the lambda_v cell
    // must be "0.90", and "0.9" is refused.
    for (size_t i = 1 + LiveReadings::Size; i < columns.size(); ++i)
        if (cells[i] != expected[i])
            return TrReasonFill("%1 \"%2\" disagrees with the raw bytes (%3)", {columns[i], cells[i], expected[i]});
    return {};
}

RecordingReadResult Refuse(size_t line, std::string reason)
{
    RecordingReadResult result;
    result.line = line;
    result.reason = std::move(reason);
    return result;
}

} // namespace

std::string RecordingReadResult::Message() const
{
    return line == 0 ? reason : TrReasonFill("line %1: %2", {std::to_string(line), reason});
}

RecordingReadResult ParseReadingsRecording(const std::string& text)
{
    RecordingReadResult result;
    bool headerSeen = false;
    size_t number = 0;
    size_t from = 0;
    // A final "\n" does not start another line. An empty line elsewhere is not skipped: after the
    // header it counts as a row with one column and is refused.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        // Comment lines are counted too, so the number in a message matches what an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a file that passed through a Windows editor
        // Tested before anything else, so '#' lines are skipped between rows as well as before the
        // header.
        if (!line.empty() && line[0] == '#')
            continue;
        if (!headerSeen) {
            const std::string problem = HeaderProblem(line);
            if (!problem.empty())
                return Refuse(number, problem);
            headerSeen = true;
            continue;
        }
        RecordedReadings row;
        // Points into the vector, so it is valid only until the push_back below, which may move
        // the rows.
        const RecordedReadings* previous = result.recording.rows.empty() ? nullptr : &result.recording.rows.back();
        const std::string problem = RowProblem(line, previous, row);
        if (!problem.empty())
            return Refuse(number, problem);
        result.recording.rows.push_back(row);
    }
    if (!headerSeen)
        return Refuse(number == 0 ? 1 : number,
                      TrReasonFill("not a readings recording: no header \"%1\"", {ReadingsCsvHeader()}));
    if (result.recording.rows.empty())
        return Refuse(number, TrReason("no readings after the header"));
    result.ok = true;
    return result;
}

RecordingReadResult ReadReadingsRecording(const std::string& path)
{
    const SmallFile read = ReadSmallFile(path, ReadingsRecordingMaxSize);
    switch (read.status) {
    case SmallFileStatus::Ok:
        return ParseReadingsRecording(read.contents);
    case SmallFileStatus::CannotOpen:
        return Refuse(0, TrReasonFill("cannot open it: %1", {read.error}));
    case SmallFileStatus::NotRegularFile:
        return Refuse(0, TrReason("not a regular file (a folder, a FIFO or a device)"));
    case SmallFileStatus::TooLarge:
        return Refuse(0, TrReason("larger than 256 MiB, which no recording is"));
    case SmallFileStatus::CannotRead:
        break;
    }
    return Refuse(0, TrReasonFill("cannot read it: %1", {read.error}));
}
