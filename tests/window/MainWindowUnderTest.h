#pragma once

// The main window as the program builds it, opened and closed when the test
// says; closing asks nothing. The log, the menu commands and the waits that
// the tests on the whole window share.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "core/session/ClosingSteps.h"

struct MainWindowUnderTest : ::testing::Test {
    struct NoQuestions : ClosingDialogs {
        SaveAnswer AskSave() override { return SaveAnswer::No; }
        void ShowSaveFailed() override {}
        void ShowSaved() override {}
    };

    wxWeakRef<MainFrame> frame;

    ~MainWindowUnderTest() override { CloseWindow(); }

    void OpenWindow()
    {
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                              wxDEFAULT_FRAME_STYLE);
        frame->SetClosingDialogs(std::make_unique<NoQuestions>());
        // The settings pages now, not a moment after the window shows, in
        // the middle of what the test does.
        frame->BuildSettingsPages();
        frame->SetSize(1600, 1000);
        frame->Show();
    }
    // Waits until the window is gone, as the program's loop would delete it.
    void CloseWindow()
    {
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        PumpUntil([&] { return !frame; }, std::chrono::seconds(2));
    }

    std::string Log() const { return frame->MessageLogText()->GetValue().utf8_string(); }
    bool LogShows(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return PumpUntil([&] { return Log().find(text) != std::string::npos; }, timeout);
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
};
