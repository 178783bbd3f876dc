#pragma once

// The main window as the program builds it, on a simulated controller behind
// COM1, identified before the test begins; closing asks nothing, and the
// test has a file path of its own, removed at the end.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "MainWindowUnderTest.h"
#include "widgets/Preferences.h"
#include "tools/sim/PtyController.h"
#include "widgets/Translated.h"

struct MainWindowOnSimulator : MainWindowUnderTest {
    sim::PtyController controller;
    const std::string path;

    explicit MainWindowOnSimulator(const std::string& fileName)
        : path(::testing::TempDir() + fileName + "-" + std::to_string(::getpid()) + ".csv")
    {
        EXPECT_TRUE(controller.Start()) << controller.LastError();
        setenv("ORVIK_COM1", controller.DevicePath().c_str(), 1);
        ThePreferences().SetLastPort(""); // COM1 at start, whatever a test before found
        OpenWindow();
        // The identification's line, in the language in use.
        const std::string identified = TranslatedUtf8("Urządzenie na porcie %s: %s %s, wersja firmware %s.");
        EXPECT_TRUE(LogShows(identified.substr(0, identified.find("%s")) + "COM1"));
    }
    ~MainWindowOnSimulator() override
    {
        CloseWindow();
        controller.Stop();
        unsetenv("ORVIK_COM1");
        ::unlink(path.c_str());
    }
};
