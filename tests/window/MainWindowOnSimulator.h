#pragma once

// The main window as the program builds it, on a simulated controller behind
// COM1, identified before the test begins; closing asks nothing, and the
// test has a file path of its own, removed at the end.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "widgets/Preferences.h"
#include "core/session/ClosingSteps.h"
#include "tools/sim/PtyController.h"
#include "widgets/Translated.h"

struct MainWindowOnSimulator : ::testing::Test {
    struct NoQuestions : ClosingDialogs {
        SaveAnswer AskSave() override { return SaveAnswer::No; }
        void ShowSaveFailed() override {}
        void ShowSaved() override {}
    };

    sim::PtyController controller;
    wxWeakRef<MainFrame> frame;
    const std::string path;

    explicit MainWindowOnSimulator(const std::string& fileName)
        : path(::testing::TempDir() + fileName + "-" + std::to_string(::getpid()) + ".csv")
    {
        EXPECT_TRUE(controller.Start()) << controller.LastError();
        setenv("ORVIK_COM1", controller.DevicePath().c_str(), 1);
        ThePreferences().SetLastPort(""); // COM1 at start, whatever a test before found
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                              wxDEFAULT_FRAME_STYLE);
        frame->SetClosingDialogs(std::make_unique<NoQuestions>());
        frame->SetSize(1600, 1000);
        frame->Show();
        // The identification's line, in the language in use.
        const std::string identified = TranslatedUtf8("Urządzenie na porcie %s: %s %s, wersja firmware %s.");
        EXPECT_TRUE(LogShows(identified.substr(0, identified.find("%s")) + "COM1"));
    }
    ~MainWindowOnSimulator() override
    {
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        PumpUntil([&] { return !frame; }, std::chrono::seconds(1));
        controller.Stop();
        unsetenv("ORVIK_COM1");
        ::unlink(path.c_str());
    }

    std::string Log() const { return frame->MessageLogText()->GetValue().utf8_string(); }
    bool LogShows(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(3))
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
