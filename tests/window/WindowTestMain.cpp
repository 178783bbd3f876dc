// Runs the window tests inside one initialised wx application. Listing the
// tests needs no display, so it skips the toolkit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "GtkLog.h"
#include "app/ToolkitSettings.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The program's preferences (the remembered port, the language) of a
    // folder of this run's own: the tests neither read nor change the user's.
    char preferences[] = "/tmp/orvik-window-tests-XXXXXX";
    if (::mkdtemp(preferences))
        ::setenv("XDG_CONFIG_HOME", preferences, 1);

    GtkLog::Install();
    PrepareToolkit(); // the toolkit as the program starts it
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "The toolkit could not start (is there a display?)\n");
        return 1;
    }
    int result;
    {
        // Timers only fire while an event loop is active; the tests run
        // outside the application's main loop, so one is made active here.
        wxEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
