/*
 * Sets up a window bench in steps whose order matters. The simulator's path goes into the
 * environment first, then the toolkit starts, and after that a window can be created and the loop
 * run in timed stretches. StopToolkit comes last.
 */
#include "WindowBench.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "app/MainFrame.h"
#include "app/ToolkitSettings.h"

bool StartAsCom1(sim::PtyController& controller)
{
    if (!controller.Start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", controller.LastError().c_str());
        return false;
    }
    setenv("ORVIK_COM1", controller.DevicePath().c_str(), 1);
    return true;
}

bool StartToolkit(char** argv)
{
    PrepareToolkit(); // as the program does
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the toolkit could not start (is there a display?)\n");
        return false;
    }
    return true;
}

void StopToolkit()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}

MainFrame* NewMainWindow()
{
    return new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                         wxDEFAULT_FRAME_STYLE);
}

void RunLoopFor(wxEventLoop& loop, std::chrono::milliseconds time)
{
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    // One shot: it ends this run only, so the caller can run the same loop again.
    stop.StartOnce(static_cast<int>(time.count()));
    loop.Run();
}
