#pragma once

#include <wx/app.h>

class MainFrame;

// The application: builds the main window and hands control to the toolkit.
class OrvikApp : public wxApp {
public:
    OrvikApp();
    bool OnInit() override;
    int OnExit() override;

private:
    MainFrame* mainFrame = nullptr; // the toolkit owns it
};

wxDECLARE_APP(OrvikApp);
