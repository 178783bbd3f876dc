// The settings-file items of the main window against the simulated
// controller: the file dialogs and the questions are answered by the test.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "core/session/ControllerEngine.h"
#include "app/MainIds.h"
#include "app/SettingsComparisonDialog.h"
#include "app/SettingsFileChooser.h"
#include "core/config/SettingLabels.h"
#include "core/config/SettingsIds.h"
#include "core/files/SettingsFile.h"
#include "core/session/ControllerSession.h"
#include "core/session/Reporter.h"
#include "core/session/SettingsFileActions.h"
#include "link/Commands.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "core/config/FactorySets.h"
#include "core/session/SettingsDialogs.h"
#include "tools/sim/PtyController.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

struct FileAnswers {
    std::string path;  // what either file dialog answers
    bool write = false;
    bool keep = false;
    bool writeFile = false;
    SaveAnswer saveEdits = SaveAnswer::No;
    // ConfirmWrite is counted here and adds nothing to shown, so shown can stay empty although a
    // question was asked.
    int confirms = 0;
    // The rows of the latest comparison or write question; each one replaces those before.
    std::vector<ComparisonRow> rows;
    std::vector<std::string> shown;  // every other message, in order
};

struct AnsweringChooser : SettingsFileChooser {
    // Not owned: it points into the fixture, while the window owns this object, so the window has
    // to go before the fixture's members do.
    FileAnswers* answers;
    explicit AnsweringChooser(FileAnswers* a) : answers(a) {}
    std::string PathToSave() override { return answers->path; }
    // Saving and opening give the same path, so a test that needs another file changes
    // answers.path between two menu calls.
    std::string PathToOpen(const char*) override { return answers->path; }
};

struct AnsweringFileDialogs : SettingsFileDialogs {
    FileAnswers* answers;
    explicit AnsweringFileDialogs(FileAnswers* a) : answers(a) {}
    void ShowUnusableFile(const std::string& reason) override { answers->shown.push_back("unusable: " + reason); }
    void ShowComparison(const std::vector<ComparisonRow>& rows) override
    {
        answers->rows = rows;
        answers->shown.push_back("comparison");
    }
    bool ConfirmWrite(const std::vector<ComparisonRow>& rows) override
    {
        answers->rows = rows;
        ++answers->confirms;
        return answers->write;
    }
    // Answers no, so a load that comes to this question goes no further with a yes from the test;
    // the entry in shown gives it away.
    bool ConfirmOtherController(const std::string&, const std::string&) override
    {
        answers->shown.push_back("other controller");
        return false;
    }
    void ShowLinkFailed(LinkResult) override { answers->shown.push_back("link failed"); }
    void ShowVerifyFailed(const std::vector<ComparisonRow>&) override { answers->shown.push_back("verify failed"); }
    bool AskKeep() override
    {
        answers->shown.push_back("keep?");
        return answers->keep;
    }
    void ShowKept() override { answers->shown.push_back("kept"); }
    void ShowKeepFailed() override { answers->shown.push_back("keep failed"); }
    void ShowFileNotWritten(const std::string& reason) override { answers->shown.push_back("not written: " + reason); }
    void ShowUnshowableSaved(const std::string&) override { answers->shown.push_back("unshowable"); }
    // The entry tells the two forms of the question apart: with Cancel when the user opens another
    // file or closes the window, without it when a controller answers.
    SaveAnswer AskSaveEdits(const std::string&, bool mayCancel) override
    {
        answers->shown.push_back(mayCancel ? "save edits? (cancel)" : "save edits?");
        return answers->saveEdits;
    }
    bool AskWriteFileToController(const std::string&) override
    {
        answers->shown.push_back("write file?");
        return answers->writeFile;
    }
};

// The items that need a controller (or a file open without one).
const int FileItems[] = {MainId::SaveSettingsFile, MainId::SaveSettingsFileAs, MainId::CompareSettingsFile};

// A test calls Open or OpenConnected before it uses frame or controller, which are null until
// then. Each test has its own simulator, window and folder.
struct SettingsFileWindow : ::testing::Test {
    std::unique_ptr<sim::PtyController> controller;
    wxWeakRef<MainFrame> frame;
    FileAnswers answers;
    std::string folder;

    SettingsFileWindow()
    {
        char pattern[] = "/tmp/settings-window-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    ~SettingsFileWindow() override
    {
        // A window the test has closed already waits in wxPendingDelete and must not be destroyed
        // a second time.
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        // The window goes first, while the simulator still runs, so that it does not lose its
        // controller in the middle of its own closing.
        PumpUntil([&] { return !frame; }, 1s);
        // Null in a test that never opened the main window, such as the one for the comparison
        // dialog.
        if (controller)
            controller->Stop();
        unsetenv("ORVIK_COM1");
        std::filesystem::remove_all(folder);
    }

    void Open(bool silentController = false)
    {
        controller = std::make_unique<sim::PtyController>();
        ASSERT_TRUE(controller->Start()) << controller->LastError();
        setenv("ORVIK_COM1", controller->DevicePath().c_str(), 1);
        // Silenced before the window exists, so that not even its first question gets an answer.
        SetSilent(silentController);
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(620, 450), wxDEFAULT_FRAME_STYLE);
        // Put in before the window is shown and before events run: a real modal dialog would wait
        // for a user and hold up the test.
        frame->SetSettingsFileDialogs(std::make_unique<AnsweringFileDialogs>(&answers),
                                      std::make_unique<AnsweringChooser>(&answers));
        // The settings pages now, not a moment after the window shows, in
        // the middle of what the test does.
        frame->BuildSettingsPages();
        frame->SetSize(1600, 1000);
        frame->Show();
    }
    void OpenConnected()
    {
        Open();
        // Being connected is not enough: until configStale clears, the session's block may not be
        // the controller's, and the tests compare and save that block.
        ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); },
                              3s));
    }
    // Sends the event straight to the frame and returns when its handlers have run, so the answers
    // can be read at once. It goes round the menu's own enabled check, which lets a test try a
    // disabled item.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    // True when every one of the items is in the asked state. ItemsEnabled(false) is therefore not
    // the opposite of ItemsEnabled(true): with one item enabled and two disabled, both give false.
    bool ItemsEnabled(bool enabled)
    {
        for (int item : FileItems)
            if (frame->GetMenuBar()->IsEnabled(item) != enabled)
                return false;
        return true;
    }
    ConfigBlock InController()
    {
        // The simulator's block is copied out inside WithEngine, so the caller compares a copy
        // that later writes do not change.
        ConfigBlock block;
        controller->WithEngine([&](sim::ControllerEngine& e) { block = e.Config(); });
        return block;
    }
    size_t ConfigWrites()
    {
        // Counts the writes of the whole block since the simulator started, so a test notes the
        // number first and looks at the difference.
        size_t count = 0;
        controller->WithEngine([&](sim::ControllerEngine& e) {
            for (const sim::ReceivedWrite& write : e.Writes())
                count += write.command == CmdWriteConfig;
        });
        return count;
    }
    void SetSilent(bool silent)
    {
        controller->WithEngine([silent](sim::ControllerEngine& e) {
            // The other faults are read and put back as they were; just the silence changes.
            sim::Faults f = e.GetFaults();
            f.silent = silent;
            e.SetFaults(f);
        });
    }
    // A file of the controller's block with the cut-off's steps (basic page)
    // and the normal load's opening range (advanced page) changed.
    ConfigBlock WriteOtherFile()
    {
        // Starts from the session's block, so the file differs from the controller in these two
        // settings and no others; call it when the block has been read.
        ConfigBlock block = frame->Session().configBlock();
        block.SetCutoffSteps(20);
        block[ConfigOffset::actuator(1) + 1] = 30;  // actuator[1].openSteps
        std::string error;
        // Also points the dialogs at the new file, so the next load or compare opens it.
        answers.path = folder + "/other.json";
        // The file carries the identity of the connected controller, so loading it does not bring
        // up the question about another controller.
        EXPECT_TRUE(WriteSettingsFile(answers.path, MakeSettingsFile(frame->Session().identity(), block, "", 0), error))
            << error;
        return block;
    }
};

// The factory set's question answered yes; the rest only counted.
struct YesPageDialogs : SettingsDialogs {
    bool ConfirmRestore() override { return true; }
    void ShowRestored(FactorySetKind) override {}
    void ShowRestoreFailed() override {}
    void ShowSaved() override {}
    void ShowSaveFailed() override {}
};

// A settings file opened while the simulated controller is silent, edited
// on both pages as a fitter would: the economy set, the base position and
// the normal load's opening range.
struct FileWithoutControllerWindow : SettingsFileWindow {
    ConfigBlock original;  // the controller's, and the file's before the edits
    ConfigBlock edited;    // the file's block after the edits

    void OpenFileAndEdit()
    {
        Open(true);
        // The log says first that no controller answers.
        const std::string noReply = TranslatedUtf8("Sterownik nie odpowiada na porcie %s.");
        // The message has the port's path in place of %s, so the log is searched for the part
        // before it. The wait also puts the loading of the file after the window has found that no
        // controller answers.
        ASSERT_TRUE(PumpUntil([&] { return Log().find(noReply.substr(0, noReply.find("%s"))) != std::string::npos; }, 3s));
        // Taken from the simulator itself, because the window has read no block from a silent
        // controller.
        original = InController();
        answers.path = folder + "/car.json";
        // Named by hand, as there is no identity to read. The name has to come back unchanged when
        // the file is saved from the window.
        DeviceIdentity made;
        made.name = "ORVIK LC-4";
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(answers.path, MakeSettingsFile(made, original, "", 0), error)) << error;
        // Needed before the factory set's button is pressed below, which asks for a confirmation
        // first.
        frame->BasicPage()->SetDialogs(std::make_unique<YesPageDialogs>());
        Menu(MainId::LoadSettingsFile);
        ASSERT_TRUE(frame->Session().showsFile());
        // Open for edits at once, before any edit.
        EXPECT_TRUE(frame->BasicPage()->IsEnabled());
        EXPECT_TRUE(frame->AdvancedPage()->IsEnabled());
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MainId::SaveSettingsFile));
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MainId::SaveSettingsFileAs));

        // The set comes before the single edits, because it would overwrite them; the expected
        // block below is built in the same order.
        UserPresses(frame->BasicPage()->Control(BasicId::RestoreEconomy));
        UserSetsSpin(frame->BasicPage()->Spin(BasicId::BasePosition), 90);
        UserSetsSpin(frame->AdvancedPage()->Spin(AdvancedId::NormalOpen), 30);
        PumpEvents(100ms);
        // What the same edits send to a controller: the set whole, the base
        // position into idle and normal load, the opening into normal and
        // full load.
        edited = original;
        FactoryEconomy(edited);
        // The records of two neighbouring loads lie seven bytes apart: the base position at 28 and
        // 35, the opening at 36 and 43. One edit on a page therefore changes two bytes.
        edited[28] = 90;
        edited[35] = 90;
        edited[36] = 30;
        edited[43] = 30;
    }
    std::string Title() const { return frame->GetTitle().utf8_string(); }
    std::string Log() const { return frame->MessageLogText()->GetValue().utf8_string(); }
    // Counts writes of every command, where ConfigWrites counts those of the whole block, so a
    // zero here says more.
    size_t AnyWrites()
    {
        size_t count = 0;
        controller->WithEngine([&](sim::ControllerEngine& e) { count = e.Writes().size(); });
        return count;
    }
};

TEST_F(SettingsFileWindow, TheItemsAreInPlikAndSaveAndCompareOnlyWhileAControllerIsIdentified)
{
    Open(true);
    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_EQ(menus->FindItem(MainId::SaveSettingsFile)->GetItemLabelText(), wxString::FromUTF8("Zapisz ustawienia do pliku…"));
    EXPECT_EQ(menus->FindItem(MainId::LoadSettingsFile)->GetItemLabelText(), wxString::FromUTF8("Wczytaj ustawienia z pliku…"));
    EXPECT_EQ(menus->FindItem(MainId::CompareSettingsFile)->GetItemLabelText(), wxString::FromUTF8("Porównaj z plikiem…"));
    // GetAccel makes a new entry that the caller owns.
    auto shortcut = [&](int id) { return std::unique_ptr<wxAcceleratorEntry>(menus->FindItem(id)->GetAccel())->ToString(); };
    EXPECT_EQ(shortcut(MainId::SaveSettingsFile), "Ctrl+S");
    EXPECT_EQ(shortcut(MainId::LoadSettingsFile), "Ctrl+O");
    const int plik = menus->FindMenu(wxString::FromUTF8("Plik"));
    // An ASSERT, because the number is used as an index below, and wxNOT_FOUND turned into a
    // size_t would be a huge one.
    ASSERT_NE(plik, wxNOT_FOUND);
    for (int item : {MainId::SaveSettingsFile, MainId::SaveSettingsFileAs, MainId::LoadSettingsFile,
                     MainId::CompareSettingsFile})
        EXPECT_NE(menus->GetMenu(static_cast<size_t>(plik))->FindItem(item), nullptr) << item;
    EXPECT_TRUE(menus->IsEnabled(MainId::LoadSettingsFile));  // a file opens without a controller too
    EXPECT_NE(menus->GetMenu(static_cast<size_t>(plik))->FindItem(wxID_EXIT), nullptr);
    EXPECT_TRUE(ItemsEnabled(false));  // no controller has answered yet
    // A disabled item reached anyway (an accelerator) does nothing.
    answers.path = folder + "/never.json";
    Menu(MainId::SaveSettingsFile);
    EXPECT_FALSE(std::filesystem::exists(answers.path));

    // Nothing is pressed here: the window goes on asking by itself and notices both the answer
    // and, further down, the new silence.
    SetSilent(false);
    EXPECT_TRUE(PumpUntil([&] { return ItemsEnabled(true); }, 4s));
    SetSilent(true);
    EXPECT_TRUE(PumpUntil([&] { return ItemsEnabled(false); }, 3s));
}

TEST_F(SettingsFileWindow, LoadShowsTheDifferingRowsNoSendsNothingYesWritesVerifiesAndRefreshesBothPages)
{
    OpenConnected();
    const ConfigBlock before = InController();
    const ConfigBlock file = WriteOtherFile();
    // The simulator's count runs on, so the checks below are made against this number.
    const size_t writes = ConfigWrites();

    answers.write = false;
    Menu(MainId::LoadSettingsFile);
    EXPECT_EQ(answers.confirms, 1);
    ASSERT_EQ(answers.rows.size(), 2u);
    EXPECT_EQ(answers.rows[0].label, SettingLabelText("cutoffSteps"));
    EXPECT_EQ(answers.rows[0].fileText, "20 kr");
    EXPECT_EQ(answers.rows[1].label, SettingLabelText("actuator[1].openSteps"));
    EXPECT_EQ(answers.rows[1].fileText, "+30 kr");
    EXPECT_TRUE(answers.shown.empty());
    // Time for a write that was queued to arrive, so that the unchanged count means something.
    PumpEvents(300ms);
    EXPECT_EQ(ConfigWrites(), writes);
    EXPECT_EQ(InController(), before);
    EXPECT_TRUE(frame->Engine().Polling());

    answers.write = true;
    Menu(MainId::LoadSettingsFile);
    // The question whether to keep the settings comes after the write; keep is false by default,
    // so neither "kept" nor "keep failed" follows.
    EXPECT_EQ(answers.shown, std::vector<std::string>{"keep?"});
    EXPECT_EQ(ConfigWrites(), writes + 1);
    // The same block has to be in the controller, in the session and, through the two spin boxes,
    // on the pages.
    EXPECT_EQ(InController(), file);
    EXPECT_EQ(frame->Session().configBlock(), file);
    EXPECT_EQ(frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText(), "20 kr");
    EXPECT_EQ(frame->AdvancedPage()->Spin(AdvancedId::NormalOpen)->ShownText(), "+30 kr");
    EXPECT_TRUE(frame->Engine().Polling());

    // Nothing differs now: nothing to ask, nothing written. (The controller
    // whose block was loaded is identified and read anew first.)
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    answers.shown.clear();
    Menu(MainId::CompareSettingsFile);
    EXPECT_EQ(answers.shown, std::vector<std::string>{"comparison"});
    // The load before left two rows here, so an empty list comes from this comparison.
    EXPECT_TRUE(answers.rows.empty());
    EXPECT_EQ(ConfigWrites(), writes + 1);
}

TEST_F(SettingsFileWindow, SaveWritesTheControllersBlockAndTheLogSaysWhere)
{
    OpenConnected();
    answers.path = folder + "/saved.json";
    Menu(MainId::SaveSettingsFile);
    EXPECT_TRUE(answers.shown.empty());
    // Read back with the program's own reader, which also shows that the saved file is one it
    // accepts.
    const SettingsFileResult read = ReadSettingsFile(answers.path);
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.file.block, InController());
    EXPECT_EQ(read.file.controllerName, "ORVIK LC-4");
    const std::string log = frame->MessageLogText()->GetValue().utf8_string();
    EXPECT_NE(log.find("Ustawienia sterownika zapisano w pliku " + answers.path + "."), std::string::npos) << log;
    EXPECT_TRUE(frame->Engine().Polling());
}

TEST_F(SettingsFileWindow, TheComparisonDialogListsLabelControllerAndFileTexts)
{
    // The dialog is tried by itself, without main window or simulator. wxWidgets windows live on
    // the heap and end through Destroy, not delete.
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    wxWeakRef<wxFrame> owner(parent);
    const std::vector<ComparisonRow> rows = {{"Odcięcie: kroki", "12 kr", "20 kr"},
                                             {"Zakres otwarcia", "+40 kr", "+30 kr"}};
    auto* dialog = new SettingsComparisonDialog(parent, "Wczytanie", wxString::FromUTF8("Różnice:"), rows,
                                                wxString::FromUTF8("Zapisać?"));
    // Show and not ShowModal, which would not return until somebody answered.
    dialog->Show();
    PumpEvents(100ms);
    wxListCtrl* list = dialog->Rows();
    // The counts are checked with ASSERT, since the loop below reads by these row and column
    // numbers.
    ASSERT_EQ(list->GetItemCount(), 2);
    ASSERT_EQ(list->GetColumnCount(), 3);
    for (long row = 0; row < 2; ++row) {
        EXPECT_EQ(list->GetItemText(row, 0).utf8_string(), rows[row].label);
        EXPECT_EQ(list->GetItemText(row, 1).utf8_string(), rows[row].controllerText);
        EXPECT_EQ(list->GetItemText(row, 2).utf8_string(), rows[row].fileText);
        // Every text fits its column.
        for (int column = 0; column < 3; ++column)
            EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(list->GetItemText(row, column)).x);
    }
    EXPECT_NE(dialog->FindWindow(wxID_YES), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_NO), nullptr);
    dialog->Destroy();
    parent->Destroy();
    // Both windows are deleted later, from the event loop; the weak reference tells when the
    // parent is gone.
    PumpUntil([&] { return !owner; }, 1s);
}

TEST_F(FileWithoutControllerWindow, TheFileIsEditedOnThePagesSavedBackAndNothingReachesTheController)
{
    OpenFileAndEdit();
    const std::string withoutController = TranslatedUtf8("bez sterownika");
    // rfind with position 0 tests for a prefix: it can match at the start alone. The star in front
    // stands for unsaved edits.
    EXPECT_EQ(Title().rfind("*car.json (" + withoutController + ") - ", 0), 0u) << Title();
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(1).utf8_string().find("car.json (" + withoutController + ")"),
              std::string::npos);
    // The newline belongs to the text that is looked up for translation, so it is cut off after
    // the lookup and not before.
    EXPECT_NE(Log().find(TranslatedUtf8("\nŻaden sterownik nie jest podłączony. Strony ustawień pokazują plik ")
                             .substr(1)),
              std::string::npos)
        << Log();
    EXPECT_TRUE(frame->BasicPage()->IsEnabled());
    EXPECT_TRUE(frame->AdvancedPage()->IsEnabled());
    // The page takes edits, but its Save button stays off while a file is shown; it comes back
    // when a controller has answered.
    EXPECT_FALSE(frame->BasicPage()->Control(BasicId::Save)->IsEnabled());
    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_FALSE(menus->IsEnabled(MainId::FirmwareUpdate));
    EXPECT_FALSE(menus->IsEnabled(MainId::CompareSettingsFile));
    EXPECT_TRUE(menus->IsEnabled(MainId::SaveSettingsFile));
    EXPECT_EQ(frame->BasicPage()->Spin(BasicId::BasePosition)->ShownText(), "90 kr");
    EXPECT_EQ(frame->Session().configBlock(), edited);

    // answers.path is still car.json, so the edits go back into the file they came from.
    Menu(MainId::SaveSettingsFile);
    const SettingsFileResult read = ReadSettingsFile(answers.path);
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.file.block, edited);
    EXPECT_EQ(read.file.controllerName, "ORVIK LC-4");
    // The star is gone: saving has made the file and the pages equal again.
    EXPECT_EQ(Title().rfind("car.json (", 0), 0u) << Title();
    EXPECT_TRUE(answers.shown.empty());

    // Ticks come and go; the controller never hears of the file.
    PumpEvents(1500ms);
    EXPECT_EQ(AnyWrites(), 0u);
    EXPECT_EQ(InController(), original);

    // Unsaved edits: opening another file or closing asks first; Cancel
    // keeps the file and the window as they are.
    UserSetsSpin(frame->BasicPage()->Spin(BasicId::CutoffSteps), 21);
    EXPECT_EQ(Title()[0], '*');
    answers.saveEdits = SaveAnswer::Cancel;
    // This file does not exist; Cancel has to stop the load before it is opened.
    answers.path = folder + "/other.json";
    Menu(MainId::LoadSettingsFile);
    EXPECT_EQ(answers.shown, std::vector<std::string>{"save edits? (cancel)"});
    EXPECT_TRUE(frame->Session().showsFile());
    // Close without force can be refused: false means that the window vetoed it and stays.
    EXPECT_FALSE(frame->Close());
    EXPECT_TRUE(frame);
    EXPECT_EQ(answers.shown.size(), 2u);
    answers.saveEdits = SaveAnswer::No;
    EXPECT_TRUE(frame->Close());
}

TEST_F(FileWithoutControllerWindow, AControllerThatAnswersNoShowsItsOwnSettingsAndClosesTheFile)
{
    OpenFileAndEdit();
    answers.writeFile = false;
    answers.saveEdits = SaveAnswer::No;
    // From here the window acts by itself: it finds the controller on its next try and asks its
    // questions while events are pumped.
    SetSilent(false);
    ASSERT_TRUE(PumpUntil([&] { return !frame->Session().showsFile(); }, 4s));
    // The order counts: first whether the controller gets the file, then whether the edits are
    // saved. There is no Cancel here, as the file is closed either way.
    EXPECT_EQ(answers.shown, (std::vector<std::string>{"write file?", "save edits?"}));
    // A second wait, because leaving the file comes before the controller's own block has been
    // read.
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    EXPECT_EQ(frame->Session().configBlock(), original);
    const std::string base = std::to_string(original[28]) + " kr";
    // The page is waited for as well, since it may follow the session a moment later.
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Spin(BasicId::BasePosition)->ShownText() == base; }, 1s));
    EXPECT_EQ(Title(), MainFrame::Title().utf8_string());
    EXPECT_EQ(ConfigWrites(), 0u);
    EXPECT_EQ(InController(), original);
    EXPECT_EQ(ReadSettingsFile(answers.path).file.block, original);  // the edits dropped, as answered
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Control(BasicId::Save)->IsEnabled(); }, 1s));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MainId::FirmwareUpdate));
}

TEST_F(FileWithoutControllerWindow, AControllerThatAnswersYesTakesTheFilesSettingsWrittenAndVerified)
{
    OpenFileAndEdit();
    answers.writeFile = true;
    // Saving the edits and writing them to the controller are separate answers; with yes to both,
    // the file and the controller end up with the same block.
    answers.saveEdits = SaveAnswer::Yes;
    answers.keep = false;
    SetSilent(false);
    ASSERT_TRUE(PumpUntil([&] { return !frame->Session().showsFile(); }, 4s));
    EXPECT_EQ(answers.shown, (std::vector<std::string>{"write file?", "save edits?", "keep?"}));
    // One write carries the whole block, although several settings were edited.
    EXPECT_EQ(ConfigWrites(), 1u);
    EXPECT_EQ(InController(), edited);
    EXPECT_EQ(ReadSettingsFile(answers.path).file.block, edited);
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    // Read anew from the controller after the file was closed, so this is no longer the file's
    // copy.
    EXPECT_EQ(frame->Session().configBlock(), edited);
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Spin(BasicId::BasePosition)->ShownText() == "90 kr"; }, 1s));
    EXPECT_EQ(Title(), MainFrame::Title().utf8_string());
}

} // namespace
