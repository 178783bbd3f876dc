// The firmware update dialog on the simulated controller behind COM1, on a
// real pseudo-terminal: what it shows, what it sends, and how it keeps the
// fitter out while the update runs.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "core/session/ControllerEngine.h"
#include "app/MainIds.h"
#include "firmware/FlashUpdateDialog.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "link/PlatformSerialPort.h"
#include "support/TestImages.h"
#include "tools/sim/PtyController.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// What the boxes were asked, and how they answer.
struct PromptLog {
    bool chooses = true;
    wxString chosenPath;
    UpdateAnswer answer = UpdateAnswer::Yes;
    int browsed = 0, asked = 0, succeeded = 0, failed = 0;
};

struct ScriptedPrompts : FlashUpdatePrompts {
    explicit ScriptedPrompts(PromptLog& log) : log(log) {}
    bool ChooseFile(wxWindow*, wxString& path) override
    {
        ++log.browsed;
        if (log.chooses)
            path = log.chosenPath;
        return log.chooses;
    }
    UpdateAnswer ConfirmUpdate() override
    {
        ++log.asked;
        return log.answer;
    }
    void ShowUpdateSucceeded() override { ++log.succeeded; }
    void ShowUpdateFailed() override { ++log.failed; }
    PromptLog& log;
};

// Pointer and key input through the X server's test extension, sent without
// letting the toolkit run (wxUIActionSimulator yields, which would take the
// input at once): it waits on the connection until the dialog next looks,
// as a fitter's click during the update does. The functions are taken from
// the libraries the toolkit has loaded already.
class XInput {
public:
    XInput()
    {
        void* xtst = dlopen("libXtst.so.6", RTLD_LAZY);
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
        if (!xtst || !x11)
            return;
        motion = reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
        key = reinterpret_cast<Key>(dlsym(xtst, "XTestFakeKeyEvent"));
        keycode = reinterpret_cast<Keycode>(dlsym(x11, "XKeysymToKeycode"));
    }
    bool Available() const { return motion && button && key && keycode; }

    void Click(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        Display* display = gdk_x11_get_default_xdisplay();
        motion(display, -1, rect.x + rect.width / 2, rect.y + rect.height / 2, 0);
        button(display, 1, True, 0);
        button(display, 1, False, 0);
        Deliver();
    }
    void Press(unsigned long keysym)
    {
        Display* display = gdk_x11_get_default_xdisplay();
        const unsigned char code = keycode(display, keysym);
        key(display, code, True, 0);
        key(display, code, False, 0);
        Deliver();
    }

private:
    // The server has acted on the requests and sent their events.
    static void Deliver() { gdk_display_sync(gdk_display_get_default()); }

    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, int, unsigned long);
    using Key = int (*)(Display*, unsigned int, int, unsigned long);
    using Keycode = unsigned char (*)(Display*, unsigned long);
    Motion motion = nullptr;
    Button button = nullptr;
    Key key = nullptr;
    Keycode keycode = nullptr;
};

// The platform's port with a look at each write, on the writer's own
// thread: a test acts at an exact step of the update running there.
class WatchedPort : public SerialPort {
public:
    std::function<void(const uint8_t* data, size_t count)> beforeWrite;

    LinkResult Open(const std::string& portName) override { return Mirror(inner->Open(portName)); }
    void Close() override
    {
        inner->Close();
        Mirror(0);
    }
    bool IsOpen() const override { return inner->IsOpen(); }
    size_t Write(const uint8_t* data, size_t count) override
    {
        if (beforeWrite)
            beforeWrite(data, count);
        return Mirror(inner->Write(data, count));
    }
    size_t Read(uint8_t* data, size_t count) override { return Mirror(inner->Read(data, count)); }
    size_t ReadUntilQuiet(uint8_t* data, size_t count) override { return Mirror(inner->ReadUntilQuiet(data, count)); }
    void DiscardInput() override { inner->DiscardInput(); }

private:
    template <typename T>
    T Mirror(T result)
    {
        name = inner->Name();
        lastError = inner->LastError();
        dead = inner->IsDead();
        return result;
    }
    std::unique_ptr<SerialPort> inner = MakePlatformSerialPort();
};

// A window's columns as the screen shows them: each one's pixels, top to
// bottom, folded into one number (the bar GTK draws is thinner than its
// window, and not always in its middle).
std::vector<uint64_t> ScreenColumns(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    std::vector<uint64_t> columns;
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixels)
        return columns;
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    const int step = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    for (int x = 0; x < rect.width; ++x) {
        uint64_t column = 0;
        for (int y = 0; y < rect.height; ++y) {
            const guchar* p = data + y * stride + x * step;
            column = column * 1000003 + (uint64_t(p[0]) << 16 | uint64_t(p[1]) << 8 | p[2]);
        }
        columns.push_back(column);
    }
    g_object_unref(pixels);
    return columns;
}

// The share of columns that differ from the empty bar.
double FilledShare(const std::vector<uint64_t>& row, const std::vector<uint64_t>& empty)
{
    if (row.empty() || row.size() != empty.size())
        return 0;
    size_t differing = 0;
    for (size_t x = 0; x < row.size(); ++x)
        differing += row[x] != empty[x];
    return double(differing) / double(row.size());
}

std::string Text(const wxWindow* window)
{
    return window->GetLabel().utf8_string();
}

// A text wrapped to its window's width, as one line again.
std::string Unwrapped(const wxWindow* window)
{
    std::string text = Text(window);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool ProgramEquals(sim::ControllerEngine& engine, const FirmwareImage& image)
{
    return std::equal(image.bytes.begin(), image.bytes.begin() + FirmwareImage::ProgrammedSize,
                      engine.ProgramMemory().begin());
}

// The dialog as the main window opens it, on an identified controller.
struct FlashDialog : ::testing::Test {
    sim::PtyController controller;
    WatchedPort* port = new WatchedPort;
    ControllerLink link{std::unique_ptr<SerialPort>(port)};
    ControllerSession session{link};
    PromptLog prompts;
    wxWeakRef<FlashUpdateDialog> dialog;
    fs::path dir = fs::temp_directory_path() / ("flash-dialog-" + std::to_string(::getpid()));
    FirmwareImage image = PatternImage();

    void SetUp() override
    {
        fs::create_directories(dir);
        ASSERT_TRUE(controller.Start()) << controller.LastError();
        setenv("ORVIK_COM1", controller.DevicePath().c_str(), 1);
        ASSERT_EQ(link.Open("COM1"), LinkOk);
        ASSERT_EQ(session.Identify(), LinkOk);
        Open();
    }
    void TearDown() override
    {
        CloseDialog();
        controller.Stop();
        unsetenv("ORVIK_COM1");
        fs::remove_all(dir);
    }

    void Open()
    {
        auto* opened = new FlashUpdateDialog;
        opened->SetSession(&session);
        opened->Create(nullptr);
        opened->SetPrompts(std::make_unique<ScriptedPrompts>(prompts));
        opened->Show();
        dialog = opened;
        PumpEvents(50ms);
    }
    void CloseDialog()
    {
        if (dialog && !wxPendingDelete.Member(dialog))
            dialog->Destroy();
        PumpUntil([&] { return !dialog; }, 1s);
    }

    std::string WriteFile(const std::string& name, const FirmwareImage& contents)
    {
        const std::string path = (dir / name).string();
        WriteHexFile(path, contents, FirmwareImage::ProgrammedSize);
        return path;
    }
    void Click(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // Starts an update and lets the toolkit run until its outcome has been
    // told, as the fitter waits for it.
    void Program(const std::string& path)
    {
        Start(path);
        EXPECT_TRUE(PumpUntil([&] { return !dialog->IsUpdating(); }, 60s)) << "the update ended";
    }
    void Start(const std::string& path)
    {
        dialog->PathField()->SetValue(wxString::FromUTF8(path));
        Click(dialog->ProgramButton());
    }
    void SetFaults(const sim::Faults& faults)
    {
        controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(faults); });
    }
    uint64_t BytesSent() const { return controller.Stats().bytesFromTool; }
    bool ControllerHolds(const FirmwareImage& expected)
    {
        bool equal = false;
        controller.WithEngine([&](sim::ControllerEngine& engine) { equal = ProgramEquals(engine, expected); });
        return equal;
    }

    void ExpectFreshDialog()
    {
        EXPECT_EQ(dialog->GetId(), 10028);
        EXPECT_EQ(Text(dialog), "Aktualizacja firmware sterownika");
        EXPECT_EQ(dialog->PathField()->GetValue(), "");
        EXPECT_EQ(Text(dialog->FileSizeText()), "");
        EXPECT_EQ(Text(dialog->FileIdentifierText()), "");
        EXPECT_EQ(Text(dialog->FileVersionText()), "");
        EXPECT_EQ(Text(dialog->PortText()), "COM1");
        EXPECT_EQ(Text(dialog->ControllerIdentifierText()), "ORVIK LC-4 4.2");
        EXPECT_EQ(Text(dialog->ControllerVersionText()), "4.21");
        EXPECT_EQ(Text(dialog->StatusText()), "Zapis do pamięci urządzenia ");
        EXPECT_EQ(Text(dialog->CountText()), "0 z 7680");
        EXPECT_EQ(dialog->ProgressBar()->GetRange(), 100);
        EXPECT_EQ(dialog->ProgressBar()->GetValue(), 0);
        EXPECT_EQ(Text(dialog->ProgramButton()), "Programowanie");
        EXPECT_FALSE(dialog->ReadBackButton()->IsShown());
        EXPECT_EQ(dialog->CloseButton()->GetId(), wxID_CANCEL);
    }
};

} // namespace

TEST_F(FlashDialog, ChosenFileShowsWhatItHoldsBesideTheController)
{
    ExpectFreshDialog();

    FirmwareImage labelled = image;
    const char identity[] = "$N=ORVIK LC-5$V=5.0$R=5.01"; // with its terminator
    std::memcpy(labelled.bytes.data() + 0x1C00, identity, sizeof identity);
    prompts.chosenPath = wxString::FromUTF8(WriteFile("labelled.hex", labelled));
    Click(dialog->BrowseButton());
    EXPECT_EQ(prompts.browsed, 1);
    EXPECT_EQ(dialog->PathField()->GetValue(), prompts.chosenPath);
    EXPECT_EQ(Text(dialog->FileSizeText()), "7680 B");
    EXPECT_EQ(Text(dialog->FileIdentifierText()), "ORVIK LC-5 5.0");
    EXPECT_EQ(Text(dialog->FileVersionText()), "5.01");

    // A cancelled file dialog leaves the path as it was.
    prompts.chooses = false;
    Click(dialog->BrowseButton());
    EXPECT_EQ(dialog->PathField()->GetValue(), prompts.chosenPath);

    // A typed path is read on Enter: a program without its identity, then
    // a file that is none.
    const std::string plain = WriteFile("plain.hex", image);
    const std::string notHex = (dir / "notes.txt").string();
    std::ofstream(notHex) << "not a firmware file\n";
    struct Case {
        std::string path;
        const char *size, *identifier, *version, *failure;
    } cases[] = {{plain, "7680 B", "", "", ""}, {notHex, "", "", "", "Wiersz 1: nie zaczyna się od „:”."}};
    for (const Case& c : cases) {
        dialog->PathField()->SetValue(wxString::FromUTF8(c.path));
        wxCommandEvent enter(wxEVT_TEXT_ENTER, FlashUpdateDialog::PathFieldId);
        enter.SetEventObject(dialog->PathField());
        dialog->PathField()->ProcessWindowEvent(enter);
        EXPECT_EQ(Text(dialog->FileSizeText()), c.size) << c.path;
        EXPECT_EQ(Text(dialog->FileIdentifierText()), c.identifier) << c.path;
        EXPECT_EQ(Text(dialog->FileVersionText()), c.version) << c.path;
        EXPECT_EQ(Unwrapped(dialog->FileFailureText()), c.failure) << c.path;
        EXPECT_EQ(dialog->FileFailureText()->IsShown(), *c.failure != '\0') << c.path;
    }
    EXPECT_EQ(prompts.asked, 0);
}

TEST_F(FlashDialog, NothingIsSentWithoutAFileAndAYes)
{
    const std::string notHex = (dir / "notes.txt").string();
    std::ofstream(notHex) << "not a firmware file\n";
    const std::string program = WriteFile("program.hex", image);
    const std::string truncated = (dir / "truncated.hex").string();
    {
        std::ifstream whole(program);
        std::ofstream head(truncated);
        std::string line;
        for (int i = 0; i < 100 && std::getline(whole, line); ++i)
            head << line << "\n";
    }
    struct Case {
        const char* what;
        std::string path;
        UpdateAnswer answer;
        int asked;
        const char* failure; // what the file box tells, the start of it
    } cases[] = {
        {"empty path", "", UpdateAnswer::Yes, 0, "Nie wybrano pliku."},
        {"missing file", (dir / "missing.hex").string(), UpdateAnswer::Yes, 0, "Nie można otworzyć pliku: "},
        {"not Intel HEX", notHex, UpdateAnswer::Yes, 0, "Wiersz 1: nie zaczyna się od „:”."},
        {"truncated", truncated, UpdateAnswer::Yes, 0, "Plik kończy się po wierszu 100 bez rekordu końca pliku."},
        {"No to the warning", program, UpdateAnswer::No, 1, ""},
        {"Cancel to the warning", program, UpdateAnswer::Cancel, 1, ""},
    };
    for (const Case& c : cases) {
        prompts = PromptLog{};
        prompts.answer = c.answer;
        const uint64_t sent = BytesSent();
        Program(c.path);
        EXPECT_EQ(prompts.asked, c.asked) << c.what;
        EXPECT_EQ(prompts.succeeded + prompts.failed, 0) << c.what;
        EXPECT_EQ(BytesSent(), sent) << c.what;
        EXPECT_EQ(dialog->ProgressBar()->GetRange(), 100) << c.what;
        EXPECT_EQ(Text(dialog->StatusText()), "Zapis do pamięci urządzenia ") << c.what;
        EXPECT_EQ(Text(dialog->CountText()), "0 z 7680") << c.what;
        if (c.asked == 0) {
            EXPECT_EQ(Text(dialog->FileSizeText()), "") << c.what;
        }
        EXPECT_EQ(Unwrapped(dialog->FileFailureText()).rfind(c.failure, 0), 0u) << c.what;
        EXPECT_EQ(dialog->FileFailureText()->IsShown(), *c.failure != '\0') << c.what;
    }
    ASSERT_EQ(session.Identify(), LinkOk) << "the controller still runs its application";
}

TEST_F(FlashDialog, FullUpdateShowsEveryBlockThenSuccessAndReopensFresh)
{
    const std::string path = WriteFile("program.hex", image);
    const std::vector<uint64_t> emptyBar = ScreenColumns(dialog->ProgressBar());
    ASSERT_FALSE(emptyBar.empty());
    std::vector<std::string> counts;
    std::vector<double> shownFilled; // the bar on the screen after each block
    dialog->SetProgressObserver([&](const UpdateProgress& p) {
        if (p.stage != UpdateProgress::Compared)
            return;
        counts.push_back(Text(dialog->CountText()));
        EXPECT_EQ(dialog->ProgressBar()->GetValue(), p.address);
        shownFilled.push_back(FilledShare(ScreenColumns(dialog->ProgressBar()), emptyBar));
    });
    Program(path);

    EXPECT_EQ(prompts.asked, 1);
    EXPECT_EQ(prompts.succeeded, 1);
    EXPECT_EQ(prompts.failed, 0);
    EXPECT_TRUE(ControllerHolds(image));
    ASSERT_EQ(counts.size(), 120u);
    EXPECT_EQ(counts.front(), "64 z 7680");
    EXPECT_EQ(counts.back(), "7680 z 7680");
    EXPECT_EQ(Text(dialog->CountText()), "7680 z 7680");
    EXPECT_EQ(dialog->ProgressBar()->GetRange(), 7680);
    EXPECT_EQ(dialog->ProgressBar()->GetValue(), 7680);
    EXPECT_EQ(Text(dialog->StatusText()), "Weryfikacja danych");
    EXPECT_EQ(Text(dialog->FileSizeText()), "7680 B");
    // The screen followed the update while it ran: the bar was seen part
    // filled, and grew.
    const auto partly =
        std::count_if(shownFilled.begin(), shownFilled.end(), [](double f) { return f > 0.2 && f < 0.8; });
    EXPECT_GT(partly, 0);
    EXPECT_LT(shownFilled[10], shownFilled[100]);
    EXPECT_TRUE(dialog->ProgramButton()->IsEnabled());
    EXPECT_TRUE(dialog->CloseButton()->IsEnabled());
    ASSERT_EQ(session.Identify(), LinkOk) << "the controller runs its application again";

    CloseDialog();
    Open();
    ExpectFreshDialog();
}

TEST_F(FlashDialog, DuringTheUpdateClicksKeysAndClosingAreIgnored)
{
    XInput input;
    ASSERT_TRUE(input.Available());
    ASSERT_TRUE(FocusForKeys(dialog->PathField()));
    const std::string path = WriteFile("program.hex", image);
    bool closed = true;
    dialog->SetProgressObserver([&](const UpdateProgress& p) {
        if (p.stage != UpdateProgress::Compared || p.address != 640)
            return;
        EXPECT_TRUE(dialog->IsUpdating());
        EXPECT_FALSE(dialog->ProgramButton()->IsEnabled());
        EXPECT_FALSE(dialog->BrowseButton()->IsEnabled());
        EXPECT_FALSE(dialog->PathField()->IsEnabled());
        EXPECT_FALSE(dialog->CloseButton()->IsEnabled());
        // Straight to the handlers, as a close box or a stray event would.
        Click(dialog->ProgramButton());
        Click(dialog->CloseButton());
        closed = dialog->Close();
        // And as the fitter would, through the display.
        input.Click(dialog->ProgramButton());
        input.Press(0xFF1B); // Escape
        input.Click(dialog->CloseButton());
    });
    Program(path);
    dialog->SetProgressObserver({});
    // Whatever input was still on its way gets its chance now.
    PumpEvents(300ms);

    EXPECT_FALSE(closed);
    EXPECT_EQ(prompts.asked, 1) << "no second update was started";
    EXPECT_EQ(prompts.succeeded, 1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsUpdating());
    EXPECT_TRUE(ControllerHolds(image));
    EXPECT_EQ(Text(dialog->CountText()), "7680 z 7680");
}

TEST_F(FlashDialog, SilentBootLoaderEndsInTheFailureBox)
{
    sim::Faults silent;
    silent.bootSilent = true;
    SetFaults(silent);
    int writes = 0;
    dialog->SetProgressObserver([&](const UpdateProgress& p) { writes += p.stage == UpdateProgress::Writing; });
    Program(WriteFile("program.hex", image));

    EXPECT_EQ(writes, 100);
    EXPECT_EQ(prompts.failed, 1);
    EXPECT_EQ(prompts.succeeded, 0);
    EXPECT_EQ(Text(dialog->CountText()), "0 z 7680");
    EXPECT_EQ(dialog->ProgressBar()->GetRange(), 7680);
    EXPECT_EQ(dialog->ProgressBar()->GetValue(), 0);
    EXPECT_EQ(Text(dialog->StatusText()), "Zapis do pamięci urządzenia");
}

TEST_F(FlashDialog, DifferingReadBackOfOneBlockIsWrittenAgain)
{
    sim::Faults alter;
    alter.bootAlterAddress = 64; // the second read-back of the block at 64
    SetFaults(alter);
    std::vector<std::string> counts;
    dialog->SetProgressObserver([&](const UpdateProgress& p) {
        if (p.stage == UpdateProgress::Compared)
            counts.push_back(Text(dialog->CountText()));
    });
    Program(WriteFile("program.hex", image));

    ASSERT_EQ(counts.size(), 121u);
    EXPECT_EQ(std::vector<std::string>(counts.begin(), counts.begin() + 3),
              (std::vector<std::string>{"64 z 7680", "64 z 7680", "128 z 7680"}));
    EXPECT_EQ(prompts.succeeded, 1);
    EXPECT_EQ(prompts.failed, 0);
    EXPECT_EQ(Text(dialog->CountText()), "7680 z 7680");
    EXPECT_TRUE(ControllerHolds(image));
}

TEST_F(FlashDialog, RefusedFileGrowsTheDialogByItsReasonAndAGoodOneShrinksItBack)
{
    const wxSize fresh = dialog->GetSize();
    const std::string notHex = (dir / "notes.txt").string();
    std::ofstream(notHex) << "not a firmware file\n";
    Program(notHex);
    PumpEvents(50ms);
    ASSERT_TRUE(dialog->FileFailureText()->IsShown());
    // The reason is on the screen whole, inside the file box.
    const wxRect reason = dialog->FileFailureText()->GetScreenRect();
    const wxRect box = dialog->FileFailureText()->GetParent()->GetScreenRect();
    EXPECT_TRUE(box.Contains(reason)) << "reason " << reason.x << "," << reason.y << " " << reason.width << "x"
                                      << reason.height;
    EXPECT_GE(reason.width, dialog->FileFailureText()->GetBestSize().x);
    EXPECT_GT(dialog->GetSize().y, fresh.y);

    dialog->PathField()->SetValue(wxString::FromUTF8(WriteFile("program.hex", image)));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, FlashUpdateDialog::PathFieldId);
    enter.SetEventObject(dialog->PathField());
    dialog->PathField()->ProcessWindowEvent(enter);
    PumpEvents(50ms);
    EXPECT_FALSE(dialog->FileFailureText()->IsShown());
    EXPECT_EQ(dialog->GetSize(), fresh);
}

TEST_F(FlashDialog, UpdateCutShortByAPulledCableFinishesOnTheSecondRun)
{
    // COM1 behind a symlink, as a USB adapter keeps its name when it comes back.
    const std::string com1 = (dir / "com1").string();
    ASSERT_TRUE(controller.MakeSymlink(com1)) << controller.LastError();
    setenv("ORVIK_COM1", com1.c_str(), 1);
    ASSERT_EQ(link.Open("COM1"), LinkOk);
    const std::string path = WriteFile("program.hex", image);

    // Pulled out once block 3200 has been compared, as the next block's
    // write begins: its address is the first write of 0x80 0x0C.
    port->beforeWrite = [&, unplugged = false](const uint8_t* data, size_t count) mutable {
        if (!unplugged && count == 2 && data[0] == 0x80 && data[1] == 0x0C) {
            controller.Unplug();
            unplugged = true;
        }
    };
    int writesAfterUnplug = -1;
    dialog->SetProgressObserver([&](const UpdateProgress& p) {
        if (writesAfterUnplug >= 0)
            writesAfterUnplug += p.stage == UpdateProgress::Writing;
        if (p.stage == UpdateProgress::Compared && p.address == 3200)
            writesAfterUnplug = 0;
    });
    Program(path);
    port->beforeWrite = {};
    EXPECT_EQ(prompts.failed, 1);
    EXPECT_EQ(prompts.succeeded, 0);
    EXPECT_EQ(writesAfterUnplug, 1) << "the dead port ends the update at its first failure";
    EXPECT_EQ(Text(dialog->CountText()), "3200 z 7680");

    // Plugged back in: the controller waits in its boot loader.
    ASSERT_TRUE(controller.Replug()) << controller.LastError();
    int failures = -1;
    dialog->SetProgressObserver([&](const UpdateProgress& p) { failures = p.failures; });
    Program(path);
    EXPECT_EQ(prompts.succeeded, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Text(dialog->CountText()), "7680 z 7680");
    EXPECT_TRUE(ControllerHolds(image));
    ASSERT_EQ(session.Identify(), LinkOk) << "the controller runs its new program";
}

TEST_F(FlashDialog, DialogDestroyedMidUpdateStopsItFirst)
{
    // As at the program's end: the update stops between two steps and its
    // thread is waited for before the dialog goes; nothing is told, nothing
    // more is sent, and the controller stays in its boot loader.
    Start(WriteFile("program.hex", image));
    ASSERT_TRUE(PumpUntil([&] { return dialog->ProgressBar()->GetValue() >= 640; }, 10s));
    dialog->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return !dialog; }, 5s));
    PumpEvents(100ms); // the last bytes written cross the pseudo-terminal
    const uint64_t sent = BytesSent();
    PumpEvents(300ms);
    EXPECT_EQ(BytesSent(), sent);
    EXPECT_EQ(prompts.succeeded + prompts.failed, 0);
    sim::Mode mode = sim::Mode::Application;
    controller.WithEngine([&](sim::ControllerEngine& engine) { mode = engine.GetMode(); });
    EXPECT_EQ(mode, sim::Mode::BootLoader);
}

namespace {

struct NoClosingQuestions : ClosingDialogs {
    SaveAnswer AskSave() override { return SaveAnswer::No; }
    void ShowSaveFailed() override {}
    void ShowSaved() override {}
};

FlashUpdateDialog* OpenFlashDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<FlashUpdateDialog*>(window))
            return dialog;
    return nullptr;
}

// The main window on a controller whose line runs at its real pace, so
// that an update takes the half minute it takes in a car.
struct FlashFromMainWindow : ::testing::Test {
    sim::PtyController controller{sim::EngineOptions{}, true};
    wxWeakRef<MainFrame> frame;
    PromptLog prompts;
    fs::path dir = fs::temp_directory_path() / ("flash-main-" + std::to_string(::getpid()));

    void SetUp() override
    {
        fs::create_directories(dir);
        ASSERT_TRUE(controller.Start()) << controller.LastError();
        setenv("ORVIK_COM1", controller.DevicePath().c_str(), 1);
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(1400, 900), wxDEFAULT_FRAME_STYLE);
        frame->SetClosingDialogs(std::make_unique<NoClosingQuestions>());
        // The settings pages now, not a moment after the window shows, in
        // the middle of what the test does.
        frame->BuildSettingsPages();
        frame->Show();
        PumpEvents(300ms);
    }
    void TearDown() override
    {
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        PumpUntil([&] { return !frame; }, 1s);
        controller.Stop();
        unsetenv("ORVIK_COM1");
        fs::remove_all(dir);
    }
};

} // namespace

TEST_F(FlashFromMainWindow, DialogAnswersAndShowsTheProgressWhileTheMainWindowIsBlocked)
{
    const std::string path = (dir / "program.hex").string();
    WriteHexFile(path, PatternImage(), FirmwareImage::ProgrammedSize);
    bool opened = false, pollStopped = false, stillOpen = false, endedByPull = false;
    int firstValue = 0, secondValue = 0, idles = 0;
    double firstShown = 0, secondShown = 0;

    frame->CallAfter([&] {
        // Inside the dialog's modal loop, on the window thread: the fitter
        // starts the update, and the test's own pumping watches it.
        FlashUpdateDialog* dialog = OpenFlashDialog();
        opened = dialog != nullptr;
        if (!dialog)
            return;
        dialog->SetPrompts(std::make_unique<ScriptedPrompts>(prompts));
        // The main window sends idle events only to windows that ask.
        dialog->SetExtraStyle(dialog->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        dialog->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
            ++idles;
            event.Skip();
        });
        wxGauge* bar = dialog->ProgressBar();
        PumpEvents(50ms);
        const std::vector<uint64_t> emptyBar = ScreenColumns(bar);
        dialog->PathField()->SetValue(wxString::FromUTF8(path));
        wxCommandEvent click(wxEVT_BUTTON, FlashUpdateDialog::ProgramId);
        click.SetEventObject(dialog->ProgramButton());
        dialog->ProgramButton()->ProcessWindowEvent(click);
        EXPECT_TRUE(dialog->IsUpdating()) << "the click returned with the update under way";

        // The bar moves, in its value and on the screen, twice.
        PumpUntil([&] { return bar->GetValue() > 0 && FilledShare(ScreenColumns(bar), emptyBar) > 0; }, 10s);
        firstValue = bar->GetValue();
        firstShown = FilledShare(ScreenColumns(bar), emptyBar);
        EXPECT_FALSE(frame->IsEnabled());
        idles = 0;
        PumpUntil([&] { return bar->GetValue() > firstValue && FilledShare(ScreenColumns(bar), emptyBar) > firstShown; },
                  10s);
        secondValue = bar->GetValue();
        secondShown = FilledShare(ScreenColumns(bar), emptyBar);
        EXPECT_FALSE(frame->IsEnabled());
        pollStopped = !frame->Engine().Polling();
        EXPECT_FALSE(dialog->Close()) << "closing is refused while it runs";
        stillOpen = dialog->IsModal() && dialog->IsUpdating();

        // A pulled cable ends it at once, and the dialog can go.
        controller.Unplug();
        endedByPull = PumpUntil([&] { return !dialog->IsUpdating(); }, 5s);
        dialog->EndModal(wxID_CANCEL);
    });
    wxCommandEvent open(wxEVT_MENU, MainId::FirmwareUpdate);
    frame->ProcessWindowEvent(open);

    ASSERT_TRUE(opened);
    EXPECT_GT(firstValue, 0);
    EXPECT_GT(secondValue, firstValue);
    EXPECT_LT(secondValue, 7680) << "both seen while it ran";
    EXPECT_GT(firstShown, 0);
    EXPECT_GT(secondShown, firstShown) << "the screen followed";
    EXPECT_GT(idles, 0) << "the dialog's loop ran between the two";
    EXPECT_TRUE(pollStopped);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(endedByPull);
    EXPECT_EQ(prompts.failed, 1);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(frame->Engine().Polling());
}
