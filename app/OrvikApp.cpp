#include "OrvikApp.h"

#include "MainFrame.h"

wxIMPLEMENT_APP(OrvikApp);

bool OrvikApp::OnInit()
{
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
