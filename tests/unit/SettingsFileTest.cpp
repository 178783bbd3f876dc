// Settings files without a controller: what is written, every reason a file
// is refused (none of which needs a port: a refused file never reaches one),
// the atomic write, and the comparison with the page labels.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/files/AtomicFileWrite.h"
#include "core/config/ConfigFields.h"
#include "core/config/FactorySets.h"
#include "core/files/IsoLocalTime.h"
#include "core/config/SettingLabels.h"
#include "core/files/SettingsComparison.h"
#include "core/config/SettingsFields.h"
#include "core/files/SettingsFile.h"
#include "core/config/ShowableSettings.h"

#include "SettingsFileFakes.h"

namespace {

// Name, version and revision are fixed apart from the name a test passes, so two of these
// identities can differ in the name alone.
DeviceIdentity Controller(const std::string& name = "ORVIK LC-4")
{
    DeviceIdentity identity;
    identity.name = name;
    identity.version = "4.2";
    identity.revision = "4.21";
    return identity;
}

// The moment is fixed, so the saved time does not depend on when the test runs. The refusal tests
// take this text and spoil one part of it.
std::string FileText(const ConfigBlock& block, const std::string& note = "")
{
    return SettingsFileText(MakeSettingsFile(Controller(), block, note, 1'800'000'000));
}

// Changes the first match only. If the text to replace is absent the test fails here, since a case
// would otherwise go on with an unspoiled file and blame the parser for accepting it.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A folder of its own for each test, removed with what is in it.
struct Folder {
    Folder()
    {
        // Must be a writable array: mkdtemp puts the chosen name over the six X characters and
        // returns a pointer into this same array, which path then copies.
        char pattern[] = "/tmp/settings-file-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string Path(const std::string& name) const { return path + "/" + name; }
    // Lists hidden entries too, because readdir returns them like the others. A temporary file
    // left behind therefore shows whatever its name is. Only the two entries that every folder has
    // are taken out.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        if (DIR* dir = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                names.insert(entry->d_name);
            names.erase(".");
            names.erase("..");
            ::closedir(dir);
        }
        return names;
    }
    std::string path;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const std::string& path, const std::string& text)
{
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Put returns.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(SettingsFileText, ReadsBackAsWritten)
{
    ConfigBlock block = StandardBlock();
    block.SetOption(OptionBit::cutoffOn, true);
    block[0] |= 0x80; // a bit the tool knows nothing of is kept all the same
    // The controller's words need not be UTF-8; a note may hold anything.
    const DeviceIdentity identity = Controller("ORVIK\xb3 LC-4");
    // Holds what JSON must escape (quotes, a backslash, a newline, a tab and the control byte 1)
    // next to letters of two bytes in UTF-8, which have to come back byte for byte.
    const std::string note = "Passat B5 \"kombi\"\\ po wymianie\nreduktora, zażółć\t\x01";
    const SettingsFile written = MakeSettingsFile(identity, block, note, 1'800'000'000);

    const SettingsFileResult read = ParseSettingsFile(SettingsFileText(written));
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.file.block, block);
    EXPECT_EQ(read.file.note, note);
    EXPECT_EQ(read.file.saved, written.saved);
    EXPECT_EQ(read.file.controllerName, "ORVIK\xc2\xb3 LC-4"); // the stray byte as the character of its number
    EXPECT_EQ(read.file.controllerVersion, "4.2");
    EXPECT_EQ(read.file.controllerRevision, "4.21");
    // The identity still holds the single byte B3 while the file holds C2 B3, so the match has to
    // allow for the conversion made on writing. A plain comparison of the two strings would call
    // this another controller.
    EXPECT_TRUE(MadeForController(read.file, identity));
    EXPECT_FALSE(MadeForController(read.file, Controller("ORVIK LC-5")));
}

TEST(SettingsFileText, HoldsTheBlockInHexAndEveryFieldAsConfigJsonPrintsIt)
{
    const std::string text = FileText(StandardBlock());
    // With a start position of 0, rfind can match only at the very beginning, so this checks what
    // the file starts with and not merely what it contains.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"orvik-settings\",\n  \"version\": 1,\n", 0), 0u) << text;
    // The text stops halfway through byte 3: 20, 00 and 96 are bytes 0 to 2, and the last 0 is the
    // first digit of byte 3, the high half of the 16-bit value 150.
    EXPECT_NE(text.find("\n  \"block\": \"2000960"), std::string::npos) << text; // options 0x20, emulation 0, 150
    EXPECT_NE(text.find("\n    \"lambdaHigh[1]\": {\"offset\": 25, \"raw\": 24, \"text\": \"0.45 V\"},\n"),
              std::string::npos) << text;
    // An option is one bit of the byte at offset 0, so its raw value is 0 or 1 and not the byte
    // 0x20. Having no text on the pages, it gets null rather than an empty string.
    EXPECT_NE(text.find("\n    \"enrichOn\": {\"offset\": 0, \"raw\": 1, \"text\": null},\n"), std::string::npos);
    // The note is the last member, and the file ends with a newline after the closing brace.
    EXPECT_NE(text.find("\n  \"note\": \"\"\n}\n"), std::string::npos);
}

TEST(SettingsFileText, SavedIsLocalTimeWithTheZonesOffset)
{
    const char* const before = std::getenv("TZ");
    // Copied because setenv may overwrite or free what getenv returned. Afterwards the pointer
    // serves only to tell an unset TZ from an empty one.
    const std::string kept = before ? before : "";
    struct Case {
        const char* tz;
        std::time_t moment;
        const char* expected;
    };
    // These are POSIX zone rules, whose sign runs against the usual one: CET-1 lies one hour east
    // of UTC and is written +01:00, while <-03>3 lies three hours west. The two CET rows fall on
    // either side of the change to summer time, so the offset must come from the moment and not
    // from the zone alone. As the rules are spelled out, no zone database is needed.
    const Case cases[] = {
        {"UTC0", 1'797'325'343, "2026-12-15T09:02:23+00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'797'325'343, "2026-12-15T10:02:23+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'781'506'800, "2026-06-15T09:00:00+02:00"},
        {"<+0530>-5:30", 1'797'325'343, "2026-12-15T14:32:23+05:30"},
        {"<-03>3", 1'797'325'343, "2026-12-15T06:02:23-03:00"},
        {"<-03>3", 1'798'765'200, "2026-12-31T22:00:00-03:00"}, // a day and a year behind UTC's calendar
    };
    // tzset makes the C library take up the new TZ at once; without it a case could be converted
    // with the zone of the case before.
    for (const Case& c : cases) {
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        EXPECT_EQ(IsoLocalTime(c.moment), c.expected) << c.tz;
    }
    // The environment belongs to the whole process, so tests that run later would otherwise
    // inherit the last zone of the table.
    if (before)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(SettingsFileRefusals, EachBadFileIsRefusedWithItsReason)
{
    using P = SettingsFileProblem;
    const std::string good = FileText(StandardBlock());
    // The change is made before the text is written, so block and fields tell the same story and
    // the range check alone can refuse the file. Editing the text instead would end in
    // FieldDisagrees. The parameter is a plain function pointer, so the lambdas passed in cannot
    // capture anything.
    auto withBlock = [](void (*change)(ConfigBlock&)) {
        ConfigBlock block = StandardBlock();
        change(block);
        return FileText(block); // the fields agree with the block
    };
    struct Case {
        const char* what;
        // Most texts are the good file with one spot changed. Where a member gets another type,
        // the rest of the old value is hung on a new member "x", so the text stays valid JSON and
        // is refused for the member meant, not for its syntax.
        std::string text;
        P problem;
        const char* reason; // a part of the reason
    };
    // Some numbers behind the table: the block is 49 bytes, hence 98 hex digits, and without its
    // leading "20" 96 remain. Positions count from 1, so the G in "20G" is at 3. The warm-up
    // control moves in steps of 10 seconds, so 181 means 30:10, one step past the end. Where two
    // fields disagree, emulationHigh is named because it comes first in the block, although its
    // text is the second one changed. The deeply nested arrays are valid JSON, and must neither
    // exhaust the stack nor be printed whole.
    const Case cases[] = {
        {"empty", "", P::NotJson, "not JSON: parse error at line 1, column 1"},
        {"not JSON", "Passat B5: PWA 80", P::NotJson, "not JSON"},
        {"cut short", good.substr(0, good.size() / 2), P::NotJson, "not JSON"},
        {"not UTF-8", Replaced(good, "\"note\": \"\"", "\"note\": \"\xe9t\xe9\""), P::NotJson, "UTF-8"},
        {"a number past any range", Replaced(good, "\"version\": 1", "\"version\": 1e400"), P::NotJson,
         "number overflow"},
        {"nested deeper than any stack", std::string(200000, '[') + std::string(200000, ']'), P::NotSettingsFile,
         "no object"},
        {"another format", Replaced(good, "\"orvik-settings\"", "\"vag-coding\""), P::NotSettingsFile,
         "\"format\" is \"vag-coding\", not \"orvik-settings\""},
        {"no format", Replaced(good, "\"format\": \"orvik-settings\",", ""), P::NotSettingsFile,
         "\"format\" is missing"},
        {"a newer version", Replaced(good, "\"version\": 1", "\"version\": 2"), P::NewerVersion,
         "newer version of the tool: the file is version 2"},
        {"version as text", Replaced(good, "\"version\": 1", "\"version\": \"1\""), P::BadMember,
         "\"version\" is \"1\""},
        {"version 0", Replaced(good, "\"version\": 1", "\"version\": 0"), P::BadMember, "not a version number"},
        {"a negative version", Replaced(good, "\"version\": 1", "\"version\": -1"), P::BadMember,
         "not a version number"},
        {"a block one byte short", Replaced(good, "\"block\": \"20", "\"block\": \""), P::BadBlock,
         "96 characters, not the 98 hex digits"},
        {"a block with no hex digit", Replaced(good, "\"block\": \"200", "\"block\": \"20G"), P::BadBlock,
         "no hex digit at position 3"},
        {"a block as numbers", Replaced(good, "\"block\": \"", "\"block\": [1], \"x\": \""), P::BadBlock,
         "\"block\" is [1]"},
        {"a warm-up time past 30 minutes",
         withBlock([](ConfigBlock& b) { b.SetWarmUpTime(StoreWarmUpTime(181)); }), P::UnshowableValue,
         "field \"warmUpTime\" (Czas nagrzewania sondy) holds 543870, which the settings pages cannot show: they "
         "take 00:00 min to 30:00 min"},
        {"a TPS type past the list", withBlock([](ConfigBlock& b) { b.SetTpsType(6); }), P::UnshowableValue,
         "field \"tpsType\" (Typ TPS) holds 6, which is not in the settings pages' list (0 to 5)"},
        {"an emulation type past the list", withBlock([](ConfigBlock& b) { b.SetEmulationType(3); }),
         P::UnshowableValue, "field \"emulationType\""},
        {"a lambda threshold above 1 V", withBlock([](ConfigBlock& b) { b[ConfigOffset::lambdaHigh(2)] = 60; }),
         P::UnshowableValue, "field \"lambdaHigh[2]\""},
        {"a full-load speed no page could have copied there",
         withBlock([](ConfigBlock& b) { b.SetU16(ConfigOffset::actuator(2) + ConfigOffset::closePeriod, 30); }),
         P::UnshowableValue, "field \"actuator[2].closePeriod\""},
        {"no controller", Replaced(good, "\"controller\": {\"name\"", "\"machine\": {\"name\""), P::BadMember,
         "\"controller\" is missing"},
        {"a note that is no text", Replaced(good, "\"note\": \"\"", "\"note\": 7"), P::BadMember,
         "\"note\" is 7, not a text"},
        {"no fields", Replaced(good, "\"fields\": {", "\"fields\": [], \"x\": {"), P::BadMember,
         "\"fields\" is [], not an object"},
        {"a raw value that disagrees",
         Replaced(good, "\"lambdaHigh[1]\": {\"offset\": 25, \"raw\": 24,", "\"lambdaHigh[1]\": {\"offset\": 25, \"raw\": 17,"),
         P::FieldDisagrees,
         "field \"lambdaHigh[1]\" disagrees with the block: the block makes it {\"offset\":25,\"raw\":24,\"text\":\"0.45 "
         "V\"}, the file has {\"offset\":25,\"raw\":17,\"text\":\"0.45 V\"}"},
        {"the first of two disagreeing fields is named",
         Replaced(Replaced(good, "\"raw\": 12, \"text\": \"12 kr\"", "\"raw\": 12, \"text\": \"13 kr\""),
                  "\"text\": \"0.25 sek\"", "\"text\": \"0.30 sek\""),
         P::FieldDisagrees, "field \"emulationHigh\" disagrees"},
        {"a missing field", Replaced(good, "    \"enrichSteps\": {\"offset\": 15, \"raw\": 4, \"text\": \"4 kr\"},\n", ""),
         P::FieldDisagrees, "field \"enrichSteps\" is missing from \"fields\""},
        {"a value nested deeper than any stack where a field should be",
         Replaced(good, "\"enrichSteps\": {\"offset\": 15, \"raw\": 4, \"text\": \"4 kr\"}",
                  "\"enrichSteps\": " + std::string(100000, '[') + std::string(100000, ']')),
         P::FieldDisagrees, "field \"enrichSteps\" disagrees with the block: the block makes it "
                            "{\"offset\":15,\"raw\":4,\"text\":\"4 kr\"}, the file has a large array"},
        {"a field the block has not",
         Replaced(good, "\"fields\": {\n", "\"fields\": {\n    \"turbo\": {\"offset\": 49, \"raw\": 1, \"text\": null},\n"),
         P::FieldDisagrees, "\"fields\" holds \"turbo\", which is no field of the block"},
    };
    for (const Case& c : cases) {
        const SettingsFileResult read = ParseSettingsFile(c.text);
        // The kind of problem and the wording are checked apart, since several cases share one
        // kind and only the reason tells them from each other.
        EXPECT_EQ(read.problem, c.problem) << c.what << ": " << read.reason;
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.what << ": " << read.reason;
    }
}

TEST(SettingsFileRefusals, OnlyARegularFileOfAtMostOneMebibyteIsRead)
{
    Folder folder;
    const std::string good = FileText(StandardBlock());
    // Exactly 1 MiB, JSON allows the spaces.
    Put(folder.Path("full.json"), good + std::string(SettingsFileMaxSize - good.size(), ' '));
    // One space more than the file above, so the two stand on either side of the limit and differ
    // in nothing else.
    Put(folder.Path("over.json"), good + std::string(SettingsFileMaxSize - good.size() + 1, ' '));
    // Opening a FIFO for reading normally blocks until somebody opens it for writing. Nobody does
    // so here, and a reader that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(folder.Path("fifo.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.Path("folder.json").c_str(), 0700), 0);

    // The second read happens only on failure, because the expressions streamed into an
    // expectation are evaluated only then.
    EXPECT_TRUE(ReadSettingsFile(folder.Path("full.json")).Ok()) << ReadSettingsFile(folder.Path("full.json")).reason;
    struct Case {
        const char* name;
        SettingsFileProblem problem;
        const char* reason;
    };
    // The last reason includes the system's own text for the error, so it relies on the messages
    // of the C library in use.
    const Case cases[] = {
        {"over.json", SettingsFileProblem::TooLarge, "larger than 1 MiB"},
        {"fifo.json", SettingsFileProblem::NotRegularFile, "not a regular file"}, // and no wait for a writer
        {"folder.json", SettingsFileProblem::NotRegularFile, "not a regular file"},
        {"absent.json", SettingsFileProblem::CannotOpen, "cannot open it: No such file or directory"},
    };
    for (const Case& c : cases) {
        const SettingsFileResult read = ReadSettingsFile(folder.Path(c.name));
        EXPECT_EQ(read.problem, c.problem) << c.name << ": " << read.reason;
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.name << ": " << read.reason;
    }
}

TEST(SettingsFileWrite, ReplacesTheFileWholeAndLeavesNothingBesideIt)
{
    Folder folder;
    const std::string path = folder.Path("passat.json");
    // Longer than the new text on purpose: writing over it in place without truncating would leave
    // its tail behind "new".
    Put(path, "an older file, longer than the new one");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(Contents(path), "new");
    // The complete list of the folder, so a temporary file that was not renamed or removed would
    // show here.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"passat.json"});
}

TEST(SettingsFileWrite, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind)
{
    Folder folder;
    const std::string path = folder.Path("passat.json");
    const std::string old = FileText(StandardBlock(), "the good one");
    ConfigBlock other = StandardBlock();
    other.SetCutoffSteps(30);
    // The note of 3000 characters alone takes the file past the limit of 1000 bytes set below, so
    // the write must break off partway.
    const SettingsFile next = MakeSettingsFile(Controller(), other, std::string(3000, 'x'), 0);
    std::string error;

    // A full disk: no file may grow past 1000 bytes for a moment.
    Put(path, old);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which is the "File too large" expected below.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only once the limit and the handler are back, because a
    // failing expectation prints, and output sent to a file would fall under the same limit.
    const bool written = WriteSettingsFile(path, next, error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    // The old text must be intact to the last byte: the failure has to strike a separate file,
    // before the rename touches this path.
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"passat.json"});

    // The rename fails: the path is a folder with something in it.
    ASSERT_EQ(::mkdir(folder.Path("taken.json").c_str(), 0700), 0);
    // A file cannot be renamed over a folder, so this write gets as far as its last step and fails
    // there. The finished temporary file must then be removed, which the list of names below
    // shows.
    Put(folder.Path("taken.json/inside"), old);
    EXPECT_FALSE(WriteSettingsFile(folder.Path("taken.json"), next, error));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"passat.json", "taken.json"}));

    // No folder to put it in.
    EXPECT_FALSE(WriteSettingsFile(folder.Path("absent/passat.json"), next, error));
    // The message speaks of a file beside the target because that is created first; with the
    // folder absent, the write ends at this step.
    EXPECT_EQ(error, "cannot create a file beside it: No such file or directory");
}

TEST(SettingsComparison, ListsEachDifferingFieldWithThePagesLabelAndBothTexts)
{
    const ConfigBlock standard = StandardBlock();
    ConfigBlock economy;
    // The same TPS type as in StandardBlock, so that the type itself does not turn up among the
    // differences.
    economy.SetTpsType(1);
    FactoryEconomy(economy);

    std::vector<std::string> names;
    for (const FieldDifference& d : CompareSettings(standard, economy))
        names.push_back(d.name);
    // The rows follow the order of the block, from offset 24 for lambdaLow[1] to offset 47 for the
    // last closePeriod. The indexes used below, 0, 1 and 8, rest on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"lambdaLow[1]", "lambdaHigh[1]", "lambdaLow[2]", "lambdaHigh[2]",
                                               "actuator[1].openPeriod", "actuator[1].closePeriod",
                                               "actuator[2].position", "actuator[2].openPeriod",
                                               "actuator[2].closePeriod"}));

    // Kept in a variable because neutral refers to an element of it; a reference into the returned
    // temporary would be left dangling.
    const auto differences = CompareSettings(standard, economy);
    const FieldDifference& neutral = differences[1];
    EXPECT_EQ(neutral.label, "Punkt neutralny sondy");
    EXPECT_EQ(neutral.offset, 25u);
    EXPECT_EQ(neutral.controllerText, "0.45 V");
    EXPECT_EQ(neutral.fileText, "0.30 V");
    // Where the pages show no text, the raw values stand.
    EXPECT_EQ(differences[0].label, "Punkt neutralny sondy, dolna granica");
    // The lower threshold has no text on the pages, which show the pair through its upper byte:
    // there 24 reads as 0.45 V, while the 21 here stays a bare number.
    EXPECT_EQ(differences[0].controllerText, "21");
    EXPECT_EQ(differences[0].fileText, "9");
    EXPECT_EQ(differences[8].label, "Obciążenie maksymalne: prędkość zamykania");
    EXPECT_EQ(differences[8].fileText, "3 kr/s");

    // Equal blocks give an empty list, not rows with equal texts.
    EXPECT_TRUE(CompareSettings(standard, standard).empty());
}

TEST(SettingsComparison, OneTickedBoxIsOneRowAndUnknownOptionBitsShowAsTheWholeByte)
{
    const ConfigBlock before = StandardBlock();
    ConfigBlock ticked = before;
    ticked.SetOption(OptionBit::cutoffOn, true);
    auto differences = CompareSettings(before, ticked);
    // An assertion rather than an expectation, since the lines below index the list and must not
    // run if it is empty.
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].name, "cutoffOn");
    EXPECT_EQ(differences[0].label, "Funkcja odcięcia");
    EXPECT_EQ(differences[0].controllerText, "0");
    EXPECT_EQ(differences[0].fileText, "1");

    ConfigBlock unknownBit = ticked;
    // A bit without a field of its own; the row "options" appears only when such a bit differs,
    // which is why the single ticked box above gave one row.
    unknownBit[ConfigOffset::options] |= 0x02;
    differences = CompareSettings(before, unknownBit);
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].name, "options");
    EXPECT_EQ(differences[0].label, "Pozostałe bity opcji");
    EXPECT_EQ(differences[0].controllerText, "32");
    // The whole byte, known bits included: 0x20 was set before, cutoffOn adds 0x40 and the unknown
    // bit 0x02, so 32 becomes 32 + 64 + 2 = 98. The ticked box therefore shows both in this number
    // and in its own row.
    EXPECT_EQ(differences[0].fileText, "98");
    EXPECT_EQ(differences[1].name, "cutoffOn");
}

TEST(SettingLabels, EveryFieldHasALabelAndNoTwoAreAlike)
{
    const auto fields = DescribeConfig(ConfigBlock{});
    // Must hold before the loop, which uses one index for both lists and would otherwise run past
    // the end of the shorter one.
    ASSERT_EQ(SettingLabelCount, fields.size());
    std::set<std::string> labels;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The labels stand in the same order as the fields of DescribeConfig, so a new field needs
        // its label at the matching place, not just somewhere in the table.
        EXPECT_EQ(fields[i].name, SettingLabels[i].field);
        const std::string label = SettingLabelText(fields[i].name);
        // A result equal to the field's own name is taken as having no label.
        EXPECT_NE(label, fields[i].name) << "no label of the pages for " << fields[i].name;
        EXPECT_TRUE(labels.insert(label).second) << "two fields called " << label;
    }
}

// Whatever the pages can store, a file of it can be read: the range checks
// refuse only what no page could have made.
TEST(ShowableSettings, EveryValueThePagesCanStoreIsShowable)
{
    // Handed to each store, since some of them look at the state. With no tuning bits set, the
    // normal-load stores also copy their value to the full-load actuator, so those copies pass
    // through the check as well.
    const LiveReadings noTuning;
    std::vector<SpinField> fields(std::begin(BasicSpinFields), std::end(BasicSpinFields));
    fields.insert(fields.end(), std::begin(AdvancedSpinFields), std::end(AdvancedSpinFields));
    {
        for (const SpinField& field : fields) {
            // Both ends of the range are included, and each value goes into a fresh standard
            // block, so a failure can be put down to this one field and value.
            for (int v = field.range.min; v <= field.range.max; ++v) {
                ConfigBlock block = StandardBlock();
                field.store(block, v, noTuning);
                EXPECT_EQ(FirstUnshowableValue(block), "") << field.id << " at " << v;
            }
        }
    }
    // The types chosen from lists are no spin fields and need their own loop. Types 0 to 5 cover
    // the TPS list, and type % 3 runs through emulation types 0 to 2 twice.
    for (uint8_t type = 0; type < 6; ++type) {
        ConfigBlock block = StandardBlock();
        block.SetTpsType(type);
        block.SetEmulationType(type % 3);
        EXPECT_EQ(FirstUnshowableValue(block), "");
    }
}
