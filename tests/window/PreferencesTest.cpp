// The tool's preferences across two runs, and a preferences file that is
// damaged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/filename.h>

#include "widgets/Preferences.h"

namespace {

// A config folder of the test's own, as XDG_CONFIG_HOME.
struct PreferencesFolder : ::testing::Test {
    PreferencesFolder()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/orvik-prefs-XXXXXX";
        folder = ::mkdtemp(pattern);
        // The text is copied into oldValue before setenv runs, because a later setenv may
        // invalidate the pointer that getenv returned.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        if (old)
            oldValue = old;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~PreferencesFolder() override
    {
        // An unset variable is not the same as an empty one: hadOld tells them apart, so the next
        // test finds the environment as it was.
        if (hadOld)
            ::setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    std::string File() const { return folder + "/orvik/orvik.conf"; }

    std::string folder;
    bool hadOld = false;
    std::string oldValue;
};

} // namespace

TEST_F(PreferencesFolder, WhatIsKeptIsThereAtTheNextStart)
{
    {
        // This object ends with its block, before the file is looked for and the second object is
        // built, so the values have to come back through the file.
        Preferences first;
        EXPECT_TRUE(first.Problem().empty()) << first.Problem();
        EXPECT_EQ(first.LastPort(), "");
        first.SetLastPort("/dev/ttyUSB0");
        first.AddTypedPort("/dev/pts/7");
        first.AddTypedPort("/dev/ttyACM3");
        // Adding a port a second time moves it to the front and leaves one entry: 7, ACM3, 7 gives
        // {7, ACM3}, the newest first.
        first.AddTypedPort("/dev/pts/7");
        first.SetLastFolder(FolderKind::SettingsFiles, wxString::FromUTF8("/home/fitter/Żółć"));
        first.SetLastFolder(FolderKind::Firmware, "/home/fitter/firmware");
    }
    EXPECT_TRUE(wxFileName::FileExists(File()));

    Preferences second;
    EXPECT_TRUE(second.Problem().empty()) << second.Problem();
    EXPECT_EQ(second.LastPort(), "/dev/ttyUSB0");
    EXPECT_EQ(second.TypedPorts(), (std::vector<std::string>{"/dev/pts/7", "/dev/ttyACM3"}));
    EXPECT_EQ(second.LastFolder(FolderKind::SettingsFiles), wxString::FromUTF8("/home/fitter/Żółć"));
    EXPECT_EQ(second.LastFolder(FolderKind::Firmware), "/home/fitter/firmware");
    EXPECT_EQ(second.LastFolder(FolderKind::Recordings), "");
}

TEST_F(PreferencesFolder, ADamagedFileIsSetAsideWithOneLineAndThePreferencesStartEmpty)
{
    wxFileName::Mkdir(folder + "/orvik", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const std::string& damaged :
         {std::string("[Port\nLast=COM2\n"), std::string("\x01\x02[[]]\n=\n[Port]\n")}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Preferences reads them.
        std::ofstream(File(), std::ios::binary) << damaged;
        Preferences preferences;
        EXPECT_FALSE(preferences.Problem().empty()) << damaged;
        EXPECT_EQ(preferences.LastPort(), "");
        EXPECT_TRUE(wxFileName::FileExists(File() + ".bad"));
        preferences.SetLastPort("COM3");
        // Read by a new object while the first still lives: the setter itself has to have written
        // the file.
        EXPECT_EQ(Preferences().LastPort(), "COM3");
    }
}

TEST_F(PreferencesFolder, AFolderWhereTheFileShouldBeIsNoCrash)
{
    wxFileName::Mkdir(File(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Preferences preferences;
    EXPECT_FALSE(preferences.Problem().empty());
    preferences.SetLastPort("COM2"); // cannot be kept: nothing happens
    // The value still holds in memory for this run.
    EXPECT_EQ(preferences.LastPort(), "COM2");
}

TEST(FileDialogFolders, ADialogStartsWhereTheLastFileOfItsKindWasAndNotInAFolderThatIsGone)
{
    // The call creates a file to claim a unique name; it is removed so that a folder can take that
    // name.
    const wxString folder = wxFileName::CreateTempFileName("orvik-folder");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    KeepFolderOf(FolderKind::Firmware, folder + "/firmware.hex");
    EXPECT_EQ(FolderToStartIn(FolderKind::Firmware), folder);
    EXPECT_NE(FolderToStartIn(FolderKind::SettingsFiles), folder);
    wxFileName::Rmdir(folder);
    EXPECT_EQ(FolderToStartIn(FolderKind::Firmware), "");
}
