#include "OrvikApp.h"

#include "LanguageChoice.h"
#include "MainFrame.h"
#include "ToolkitSettings.h"
#ifndef _WIN32
#include "link/PortRelease.h"
#endif

wxIMPLEMENT_APP(OrvikApp);

// Made before the toolkit starts.
OrvikApp::OrvikApp()
{
    PrepareToolkit();
}

bool OrvikApp::OnInit()
{
#ifndef _WIN32
    // Killed (logging out, Ctrl-C in the terminal it was started from, a
    // closed pipe), the program still gives its port back: not exclusive,
    // the line settings as it found them.
    ReleasePortsOnTerminatingSignals();
#endif
    UseLanguage(StartingLanguage()); // Polish unless chosen or asked for
    mainFrame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(620, 450), wxDEFAULT_FRAME_STYLE);
    mainFrame->Maximize(true);
    SetTopWindow(mainFrame);
    mainFrame->Show(true);
    return true;
}

int OrvikApp::OnExit()
{
    return 0;
}
