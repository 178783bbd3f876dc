// The Device menu's ports, the search for the controller and the port
// remembered across two starts, on two simulators: a silent one as COM1 and
// one that answers as COM3; a port typed in by hand.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "MainWindowUnderTest.h"
#include "app/MainIds.h"
#include "app/PortMenuControl.h"
#include "widgets/Preferences.h"
#include "core/session/ControllerEngine.h"
#include "core/session/ControllerSession.h"
#include "tools/sim/PtyController.h"

namespace {

// The constructor prepares the ports but opens no window, so a test can still change a port's path
// or the remembered port before it calls OpenWindow.
struct PortMenuWindow : MainWindowUnderTest {
    sim::PtyController silent;
    sim::PtyController answering;

    PortMenuWindow()
    {
        EXPECT_TRUE(silent.Start()) << silent.LastError();
        EXPECT_TRUE(answering.Start()) << answering.LastError();
        sim::Faults faults;
        // The device exists and can be opened, but gets no answers: COM1 opens and the
        // identification fails.
        faults.silent = true;
        silent.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(faults); });
        setenv("ORVIK_COM1", silent.DevicePath().c_str(), 1);
        // COM2 and COM4 lead to paths without a device, which leaves COM3 as the only one of the
        // four names where something answers.
        setenv("ORVIK_COM2", "/dev/no-such-port-2", 1);
        setenv("ORVIK_COM3", answering.DevicePath().c_str(), 1);
        setenv("ORVIK_COM4", "/dev/no-such-port-4", 1);
        // The preferences outlive a single test, so a port remembered by an earlier one would
        // decide what opens here.
        ThePreferences().SetLastPort("");
    }
    ~PortMenuWindow() override
    {
        // The base class closes the window too, but its destructor runs after this class's
        // simulators are destroyed. Closing here ends the window while they still exist.
        CloseWindow();
        for (const char* name : {"ORVIK_COM1", "ORVIK_COM2", "ORVIK_COM3", "ORVIK_COM4"})
            unsetenv(name);
    }

    wxMenu* DeviceMenu()
    {
        wxMenu* menu = nullptr;
        // Looks up the COM1 item only to learn which menu holds it; FindItem stores that menu
        // through the pointer.
        frame->GetMenuBar()->FindItem(MainId::PortCom1, &menu);
        // No menu is opened on the screen, so the event is sent by hand to let the window bring
        // the items up to date before they are read. Call this again after a change of port
        // instead of reading an earlier state.
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, menu);
        frame->ProcessWindowEvent(opened);
        return menu;
    }
    // The labels of the checked items of the Device menu.
    std::vector<std::string> CheckedPorts()
    {
        std::vector<std::string> checked;
        for (wxMenuItem* item : DeviceMenu()->GetMenuItems())
            if (item->IsCheckable() && item->IsChecked())
                checked.push_back(item->GetItemLabelText().utf8_string());
        return checked;
    }
    // Until whatever the window queued for the engine before now has run.
    bool EngineCaughtUp()
    {
        bool done = false;
        frame->Engine().Run([](ControllerSession&) { return LinkOk; }, [&](LinkResult) { done = true; });
        return PumpUntil([&] { return done; }, std::chrono::seconds(3));
    }
};

} // namespace

TEST_F(PortMenuWindow, TheSearchFindsTheControllerAndTheNextStartOpensItsPort)
{
    OpenWindow();
    EXPECT_EQ(frame->Session().PortName(), "COM1");
    // The failed identification is awaited first, so that the search starts from a settled state.
    ASSERT_TRUE(LogShows("Sterownik nie odpowiada na porcie COM1."));

    Menu(MainId::SearchPorts);
    ASSERT_TRUE(LogShows("Sterownik znaleziony na porcie COM3.", std::chrono::seconds(10))) << Log();
    EXPECT_NE(Log().find("Urządzenie na porcie COM3: ORVIK LC-4"), std::string::npos) << Log();
    EXPECT_TRUE(frame->Session().connected());
    wxMenu* menu = DeviceMenu();
    EXPECT_TRUE(menu->IsChecked(MainId::PortCom3));
    EXPECT_FALSE(menu->IsChecked(MainId::PortCom1));
    // Kept when the connection's news reaches the window's thread.
    EXPECT_TRUE(PumpUntil([&] { return ThePreferences().LastPort() == "COM3"; }, std::chrono::seconds(2)))
        << ThePreferences().LastPort();
    // The first window must be gone before the second is built; what links the two starts is the
    // remembered port.
    CloseWindow();

    // The next start opens COM3 by itself.
    OpenWindow();
    EXPECT_EQ(frame->Session().PortName(), "COM3");
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM3"));
    EXPECT_TRUE(DeviceMenu()->IsChecked(MainId::PortCom3));
}

TEST_F(PortMenuWindow, ARememberedPortThatIsGoneOpensCom1AndSaysSo)
{
    // Replaces the value the fixture set, and must come before OpenWindow, which picks the port to
    // open.
    ThePreferences().SetLastPort("/dev/no-such-adapter");
    OpenWindow();
    EXPECT_EQ(frame->Session().PortName(), "COM1");
    EXPECT_TRUE(LogShows("Zapamiętanego portu /dev/no-such-adapter nie ma; otwarto port COM1.")) << Log();
}

TEST_F(PortMenuWindow, APortTypedInIsOpenedListedAndChecked)
{
    // The answering controller on a device no COM name stands for.
    setenv("ORVIK_COM3", "/dev/no-such-port-3", 1);
    OpenWindow();
    // Added while the window is already open, so the entry has to appear when the menu is next
    // opened.
    ThePreferences().AddTypedPort(answering.DevicePath());
    wxMenu* menu = DeviceMenu();
    int typed = wxNOT_FOUND;
    // Listed ports have ids from a fixed range, not one id per path, so the entry is found by its
    // label. FindItem gives null for an id not in use.
    for (int id = MainId::ListedPortFirst; id <= MainId::ListedPortLast; ++id)
        if (wxMenuItem* item = menu->FindItem(id); item && item->GetItemLabelText() == answering.DevicePath())
            typed = id;
    ASSERT_NE(typed, wxNOT_FOUND);
    Menu(typed);
    EXPECT_TRUE(LogShows("Urządzenie na porcie " + answering.DevicePath())) << Log();
    menu = DeviceMenu();
    EXPECT_FALSE(menu->IsChecked(MainId::PortCom1));
    for (int id = MainId::ListedPortFirst; id <= MainId::ListedPortLast; ++id) {
        if (wxMenuItem* item = menu->FindItem(id)) {
            // Checks both directions: the typed port is ticked, and any other listed port is not.
            EXPECT_EQ(item->IsChecked(), item->GetItemLabelText() == answering.DevicePath());
        }
    }
}

TEST_F(PortMenuWindow, ThePortTypedInTheQuestionIsOpenedListedAndRemembered)
{
    // The answering controller on a device no COM name stands for.
    setenv("ORVIK_COM3", "/dev/no-such-port-3", 1);
    const std::string typed = answering.DevicePath();
    OpenWindow();
    int asked = 0;
    // Stands in for the question to the user, so no dialog blocks the test.
    frame->Ports().SetAskPort([&]() -> std::optional<std::string> {
        ++asked;
        return typed;
    });

    Menu(MainId::OtherPort);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(LogShows("Urządzenie na porcie " + typed)) << Log();
    // The connection's news comes to the window's thread apart from the log
    // line, before or after it.
    EXPECT_TRUE(PumpUntil([&] { return ThePreferences().LastPort() == typed; }, std::chrono::seconds(2)))
        << ThePreferences().LastPort();
    EXPECT_EQ(frame->Session().PortName(), typed);
    // Comparing the whole list also proves that COM1 has lost its tick.
    EXPECT_EQ(CheckedPorts(), std::vector<std::string>{typed});
    const std::vector<std::string> kept = ThePreferences().TypedPorts();
    // Searched for instead of compared as a whole, since the list may hold ports typed in earlier
    // tests.
    EXPECT_NE(std::find(kept.begin(), kept.end(), typed), kept.end());
}

TEST_F(PortMenuWindow, AnEmptyOrCancelledAnswerChangesNothing)
{
    OpenWindow();
    ASSERT_TRUE(LogShows("Sterownik nie odpowiada na porcie COM1."));
    const std::vector<std::string> keptBefore = ThePreferences().TypedPorts();
    const std::vector<std::string> checkedBefore = CheckedPorts();
    // With no port ticked, the later comparison could pass without showing anything.
    ASSERT_EQ(checkedBefore.size(), 1u);

    // An optional without a value stands for a cancelled question, one holding an empty string for
    // an empty answer.
    for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(answer ? "empty answer" : "cancelled");
        int asked = 0;
        frame->Ports().SetAskPort([&] {
            ++asked;
            return answer;
        });
        Menu(MainId::OtherPort);
        EXPECT_EQ(asked, 1);
        // That nothing changed can be judged only after work the command may have queued has run;
        // checking at once would pass too early.
        ASSERT_TRUE(EngineCaughtUp());
        EXPECT_EQ(frame->Session().PortName(), "COM1");
        EXPECT_EQ(CheckedPorts(), checkedBefore);
        EXPECT_EQ(ThePreferences().TypedPorts(), keptBefore);
    }
}
