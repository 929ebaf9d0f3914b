// A settings file that is damaged or holds numbers no window could have: the game starts
// with its defaults, asks nothing and keeps going.

#include "ShellFixture.h"

#include <fstream>

namespace
{
void WriteIni(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a first run shows on a 1280 x 1024 screen.
const TRect kDefaultPlacement(TPoint(10, 102), TSize(1024, 819));
} // namespace

TEST_F(ShellTest, DamagedSettingsFileGivesTheDefaults)
{
    const std::string damaged[] = {
        std::string("\0\x01\xff\xfe[ScreenPosition\nWidth\n=\n\0Height=", 31),
        "[ScreenPosition]\r\n" + std::string(100000, 'x') + "\n[ButtonSettings\nSoundOn=0\n",
        "[]\n=5\n[=]\nWidth=700\n", // keys outside any section
    };
    for (const std::string& bytes : damaged)
    {
        WriteIni(home.Ini(), bytes);
        windows.screen = TSize(1280, 1024);
        Start();
        EXPECT_EQ(Frame().GetWindowRect(), kDefaultPlacement);
        EXPECT_TRUE(app->SoundIsOn());
        EXPECT_FALSE(app->TrailsAreOn());
        EXPECT_TRUE(boxes.boxes.empty());
        app.reset();
    }
}

TEST_F(ShellTest, NumbersTooBigForAnyScreenGiveTheDefaults)
{
    WriteIni(home.Ini(), "[ScreenPosition]\nWidth=99999999999999999999\nHeight=4294967296\n"
                         "Xoffset=2147483648\nYoffset=18446744073709551617\n"
                         "[ButtonSettings]\nSoundOn=4294967296\nTrailsOn=99999999999\n");
    windows.screen = TSize(1280, 1024);
    Start();
    EXPECT_EQ(Frame().GetWindowRect(), kDefaultPlacement);
    EXPECT_TRUE(app->SoundIsOn());
    EXPECT_FALSE(app->TrailsAreOn());
}

TEST_F(ShellTest, APlacementNoScreenCanHoldGivesTheDefaults)
{
    // Each number fits an int, but together they would run past the end of one.
    WriteIni(home.Ini(), "[ScreenPosition]\nWidth=2000000000\nHeight=600\n"
                         "Xoffset=2000000000\nYoffset=10\n");
    windows.screen = TSize(1280, 1024);
    Start();
    EXPECT_EQ(Frame().GetWindowRect(), kDefaultPlacement);
}
