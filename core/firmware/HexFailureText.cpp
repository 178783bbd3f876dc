/*
 * Turns the fault of a refused firmware file into one line of text by looking it up in a table of
 * wordings and filling in the details. Both public functions go through Text, which picks the
 * language, and Fill, which replaces the placeholders. A result without a fault matches no row of
 * the table, so its text is empty. Nothing is kept between calls.
 */
#include "HexFailureText.h"

#include <cstdio>

#include "core/text/Translation.h"

namespace {

// The two wordings of each fault. %1 in a text stands for the line, %2 for
// the column, the record's value or the system's reason, %3 for the
// expected value. Values are two hexadecimal digits, as the file spells them.
struct Wording {
    HexFault fault;
    const char* english;
    const char* polish;
};

// Searched by fault, so the order of the rows does not matter. A fault added to HexFault needs a
// row here, or its text comes out empty like that of a successful read.
const Wording wordings[] = {
    {HexFault::NoPath, "no file given", TrMark("Nie wybrano pliku.")},
    {HexFault::CannotOpen, "cannot be opened: %2", TrMark("Nie można otworzyć pliku: %2")},
    {HexFault::NotRegularFile, "not a regular file", TrMark("To nie jest zwykły plik.")},
    {HexFault::TooLarge, "larger than 1 MiB, more than any firmware file", TrMark("Plik jest większy niż 1 MiB.")},
    {HexFault::Empty, "the file is empty", TrMark("Plik jest pusty.")},
    {HexFault::LineTooLong, "line %1: longer than 99 characters", TrMark("Wiersz %1: dłuższy niż 99 znaków.")},
    {HexFault::NoStartCode, "line %1: does not start with ':'", TrMark("Wiersz %1: nie zaczyna się od „:”.")},
    {HexFault::BadDigit, "line %1: character %2 is not a hexadecimal digit",
     TrMark("Wiersz %1: znak %2 nie jest cyfrą szesnastkową.")},
    {HexFault::ShortRecord, "line %1: the record ends before its data and checksum",
     TrMark("Wiersz %1: rekord urywa się przed końcem danych i sumy kontrolnej.")},
    {HexFault::BadChecksum, "line %1: checksum %2 does not match the record (%3)",
     TrMark("Wiersz %1: suma kontrolna %2 nie zgadza się z rekordem (%3).")},
    {HexFault::TextAfterRecord, "line %1: text after the checksum", TrMark("Wiersz %1: tekst za sumą kontrolną.")},
    {HexFault::UnsupportedType, "line %1: record type %2 is not taken (only 00 data and 01 end of file)",
     TrMark("Wiersz %1: nieobsługiwany typ rekordu %2.")},
    {HexFault::OutsideImage, "line %1: the record lies outside the controller's program memory",
     TrMark("Wiersz %1: rekord wykracza poza pamięć programu sterownika.")},
    {HexFault::NoData, "line %1: the end-of-file record comes before any data",
     TrMark("Wiersz %1: rekord końca pliku przed danymi.")},
    {HexFault::NoEndRecord, "the file ends after line %1 without its end-of-file record",
     TrMark("Plik kończy się po wierszu %1 bez rekordu końca pliku.")},
};

// The mask holds the text to two digits whatever the value: 5 gives "05".
std::string Hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::string Fill(const char* pattern, const HexReadResult& result)
{
    // What %2 stands for depends on the fault: a bad digit at column 10 is shown in decimal as
    // "character 10", while record type 5 is shown as "05".
    std::string second;
    if (result.fault == HexFault::CannotOpen)
        second = result.reason;
    else if (result.fault == HexFault::BadDigit)
        second = std::to_string(result.column);
    else
        second = Hex2(result.value);

    std::string text;
    for (const char* p = pattern; *p; ++p) {
        // Looking at p[1] stays inside the pattern, since at worst it is the closing zero.
        // Inserted text is not scanned again, so a system reason that contains "%1" comes out
        // unchanged.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '3') {
            const char which = *++p;
            text += which == '1' ? std::to_string(result.line) : which == '2' ? second : Hex2(result.expected);
        } else {
            text += *p;
        }
    }
    return text;
}

std::string Text(const HexReadResult& result, bool polish)
{
    for (const Wording& w : wordings) {
        if (w.fault == result.fault)
            return Fill(polish ? Tr(w.polish) : w.english, result);
    }
    return {};
}

} // namespace

std::string HexFailureText(const HexReadResult& result)
{
    return Text(result, false);
}

std::string HexFailureDialogText(const HexReadResult& result)
{
    return Text(result, true);
}
