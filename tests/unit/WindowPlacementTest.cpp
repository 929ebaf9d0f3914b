/*
 * Checks where windows and panels end up on the available screens, first by calling the placement
 * rules directly and then through a started shell. The two table tests hand rectangles and a list
 * of screen areas to the rules and compare the result exactly. The two shell tests store a
 * placement in the profile, start the shell and read the frame's rectangle back. Rectangles are
 * given as left, top, right, bottom.
 */
#include "ShellFixture.h"

#include "shell/WindowPlacement.h"

namespace
{
TEST(WindowPlacement, AStoredPlacementIsFittedToTheScreensThereAre)
{
    const TRect fallback(10, 102, 10 + 1024, 102 + 819);
    const std::vector<TRect> one = {TRect(0, 0, 1280, 1024)};
    // The second screen begins where the first ends, at x 1280, so a rectangle can lie on both.
    // TRect(1200, 40, 1800, 600) has 80 px on the first and 520 on the second, so it moves right
    // until its left edge is 1280 and keeps its width.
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
        // Enough of the window must show before it is moved in: with 130 px visible it goes to
        // 1280 - 600 = 680, while 50 px gives the fallback.
        const TRect got = WindowPlacement::Fit(c.wanted, c.areas, fallback);
        EXPECT_EQ(got, c.fitted) << c.wanted.left << "," << c.wanted.top << " " << c.wanted.Width()
                                 << "x" << c.wanted.Height();
    }
}

TEST(WindowPlacement, APanelIsCentredOnItsWindowInsideTheScreenThatShowsIt)
{
    const std::vector<TRect> one = {TRect(0, 0, 1280, 1024)};
    const std::vector<TRect> two = {TRect(0, 0, 1280, 1024), TRect(1280, 0, 3200, 1080)};
    // Each place leaves room for the title bar and borders (kFrameAllowance: 8 by 40).
    const TSize panel(400, 330);
    const struct
    {
        TRect over;
        std::vector<TRect> areas;
        TRect placed;
    } cases[] = {
        {TRect(100, 100, 1100, 900), one, TRect(400, 335, 800, 665)},    // centred
        {TRect(1000, 700, 2000, 1500), one, TRect(872, 654, 1272, 984)}, // frame off the corner
        {TRect(-900, -700, 100, 300), one, TRect(0, 0, 400, 330)},       // off the other one
        {TRect(1500, 100, 2500, 900), two, TRect(1800, 335, 2200, 665)}, // on the second screen
        {TRect(1000, 100, 1600, 900), two, TRect(1280, 335, 1680, 665)}, // centre on the second
        {TRect(-2000, 100, -1000, 900), two, TRect(0, 335, 400, 665)},   // on none: the first
        {TRect(0, 0, 300, 200), {TRect(0, 0, 320, 240)}, TRect(0, 0, 312, 200)}, // shrunk
    };
    for (const auto& c : cases)
    {
        // The centre (600, 500) less half of 400 by 330 gives (400, 335). At the corner the limits
        // are 1280 - 8 - 400 = 872 and 1024 - 40 - 330 = 654.
        const TRect got = WindowPlacement::Centred(c.over, panel, c.areas);
        EXPECT_EQ(got, c.placed) << c.over.left << "," << c.over.top << " " << c.over.Width() << "x"
                                 << c.over.Height() << ": " << got.left << "," << got.top << " "
                                 << got.Width() << "x" << got.Height();
    }
}

TEST_F(ShellTest, AWindowTooLargeForTheScreenIsShrunkToIt)
{
    // The profile must be written before Start(), since the frame's first rectangle is what gets
    // checked.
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
    // The stored size of 700 by 500 is dropped along with the position. The top is 205 / 2 = 102
    // in whole pixels.
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(10, (1024 - 819) / 2), TSize(1024, 819)))
        << "the default placement";
}
} // namespace
