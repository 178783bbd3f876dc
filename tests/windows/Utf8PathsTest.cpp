// File names are UTF-8 throughout the tool; on Windows they must reach the
// system as wide text, or a folder named "Żółć" cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <io.h>

#include "core/files/OpenForReading.h"

namespace fs = std::filesystem;

TEST(Utf8Paths, AFileInAFolderWithPolishLettersOpens)
{
    const std::string folder = fs::temp_directory_path().u8string() + "\\Żółć-orvik";
    const std::string path = folder + "\\zapłon.hex";
    fs::create_directories(fs::u8path(folder));
    std::ofstream(fs::u8path(path), std::ios::binary) << ":00000001FF\r\n";

    const int fd = OpenForReading(path);
    ASSERT_GE(fd, 0) << "the wide name was not used";
    char text[32] = {};
    EXPECT_EQ(_read(fd, text, sizeof text), 13) << "the bytes come unchanged, CR included";
    EXPECT_STREQ(text, ":00000001FF\r\n");
    _close(fd);

    EXPECT_EQ(OpenForReading(folder + "\\brak.hex"), -1);
    fs::remove_all(fs::u8path(folder));
}
