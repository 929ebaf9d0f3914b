#include "ShellFixture.h"

#include "shell/WindowPlacement.h"

namespace
{
TEST(WindowPlacement, AStoredPlacementIsFittedToTheScreensThereAre)
{
    const TRect fallback(10, 102, 10 + 1024, 102 + 819);
    const std::vector<TRect> one = {TRect(0, 0, 1280, 1024)};
    const std::vector<TRect> two = {TRect(0, 0, 1280, 1024), TRect(1280, 0, 3200, 1080)};
    const struct
    {
        TRect wanted;
        std::vector<TRect> areas;
        TRect fitted;
    } cases[] = {
        {TRect(40, 50, 940, 750), one, TRect(40, 50, 940, 750)},       // fits: unchanged
        {TRect(10, 102, 32777, 32869), one, TRect(0, 0, 1280, 1024)},  // too large: shrunk
        {TRect(32767, 32767, 33791, 33586), one, fallback},            // off every screen
        {TRect(1500, 40, 2500, 800), two, TRect(1500, 40, 2500, 800)}, // on the second screen
        {TRect(1500, 40, 2500, 800), one, fallback},                   // which is gone now
        {TRect(1200, 40, 1800, 600), two, TRect(1280, 40, 1880, 600)}, // more on the second
        {TRect(1230, 40, 1830, 600), one, fallback},                   // a 50 px grip: too little
        {TRect(1150, 40, 1750, 600), one, TRect(680, 40, 1280, 600)},  // 130 px: moved in
        {TRect(100, -20, 900, 600), one, fallback},                    // title bar above
        {TRect(100, 1000, 900, 1600), one, fallback},                  // title bar below
        {TRect(50, 50, 1050, 750), {TRect(0, 0, 800, 600)}, TRect(0, 0, 800, 600)},
    };
    for (const auto& c : cases)
    {
        const TRect got = WindowPlacement::Fit(c.wanted, c.areas, fallback);
        EXPECT_EQ(got, c.fitted) << c.wanted.left << "," << c.wanted.top << " " << c.wanted.Width()
                                 << "x" << c.wanted.Height();
    }
}

TEST_F(ShellTest, AWindowTooLargeForTheScreenIsShrunkToIt)
{
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Width", "32767");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Height", "32767");
    Start();
    EXPECT_EQ(Frame().GetWindowRect(), TRect(0, 0, 1280, 1024)) << "as large as the screen";
}

TEST_F(ShellTest, AWindowOffEveryScreenTakesTheDefaultPlacement)
{
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Width", "700");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Height", "500");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Xoffset", "32767");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Yoffset", "32767");
    Start();
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(10, (1024 - 819) / 2), TSize(1024, 819)))
        << "the default placement";
}
} // namespace
