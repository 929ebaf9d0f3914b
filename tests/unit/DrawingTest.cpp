/*
 * Checks pixel transfers, pictures with and without masks, and sprites against simple models
 * written out pixel by pixel. Surfaces are filled with a repeatable colour pattern, the expected
 * result is built on a copy, and the two are compared. A recording context also notes which
 * rectangles were reported as changed, since the pixels can be right while too much or too little
 * is announced. The picture tests first write small bitmap files to a temporary folder and load
 * them from there.
 */
#include "BmpFiles.h"

#include "media/Image.h"
#include "media/SimpleSprite.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in TRect's own namespace,
// not in the unnamed one below.
void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace
{
using bmpfiles::TempDir;

/// A surface of distinct, non-black colours, so that every misplaced pixel shows.
TBitmap Pattern(int w, int h, std::uint32_t seed)
{
    TBitmap b(w, h);
    // The same size and seed give the same picture, which the sprite test uses to rebuild a clean
    // background. Unsigned arithmetic wraps round, so overflow is well defined here.
    std::uint32_t v = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            v = v * 1664525u + 1013904223u;
            b.SetPixel(x, y, (v >> 8) | 0x010101u);
        }
    return b;
}

bool Same(const TBitmap& a, const TBitmap& b)
{
    if (a.Size() != b.Size())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

std::uint32_t Apply(std::uint32_t d, std::uint32_t s, TRop rop)
{
    return rop == SRCCOPY ? s : rop == SRCAND ? (d & s) : (d | s);
}

/// A context that records what each transfer wrote.
class RecordingDC : public TDC
{
public:
    explicit RecordingDC(TBitmap& b) : TDC(b) {}
    // Keeping the rectangles in the order they are reported lets a test tell one combined write
    // from two separate ones.
    void Invalidate(const TRect& r) override { writes.push_back(r); }
    std::vector<TRect> writes;
};

struct BlitCase
{
    int x, y, w, h, sx, sy;
    TRop rop;
};

class BitBltTest : public ::testing::TestWithParam<BlitCase>
{
};

TEST_P(BitBltTest, MatchesPixelByPixelModelAndReportsClippedArea)
{
    const BlitCase c = GetParam();
    TBitmap dst = Pattern(13, 9, 1), src = Pattern(7, 5, 2);
    TBitmap expected = dst;
    TRect written;
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i)
        {
            int dx = c.x + i, dy = c.y + j, sx = c.sx + i, sy = c.sy + j;
            // A pixel counts only if it lies on both surfaces, 13 x 9 and 7 x 5. For the 9 x 9
            // case at (1, 1) from (-2, -1) this leaves columns 3 to 9 and rows 2 to 6, so the
            // rectangle reported must be (3, 2)-(10, 7).
            if (dx < 0 || dy < 0 || dx >= 13 || dy >= 9 || sx < 0 || sy < 0 || sx >= 7 || sy >= 5)
                continue;
            expected.SetPixel(dx, dy, Apply(dst.Pixel(dx, dy), src.Pixel(sx, sy), c.rop));
            TRect px(dx, dy, dx + 1, dy + 1);
            written = written.IsEmpty() ? px : written.Union(px);
        }
    RecordingDC dc(dst);
    TDC from(src);
    // The call returns true even where nothing is visible; in that case no rectangle may be
    // reported.
    EXPECT_TRUE(dc.BitBlt(c.x, c.y, c.w, c.h, from, c.sx, c.sy, c.rop));
    EXPECT_TRUE(Same(dst, expected));
    if (written.IsEmpty())
        EXPECT_TRUE(dc.writes.empty());
    else
        EXPECT_EQ(dc.writes, std::vector<TRect>{written});
}

INSTANTIATE_TEST_SUITE_P(
    Clipping, BitBltTest,
    ::testing::Values(BlitCase{2, 1, 7, 5, 0, 0, SRCCOPY},    // inside both
                      BlitCase{-3, -2, 7, 5, 0, 0, SRCCOPY},  // off the top-left
                      BlitCase{10, 6, 7, 5, 0, 0, SRCAND},    // off the bottom-right
                      BlitCase{1, 1, 9, 9, -2, -1, SRCPAINT}, // source starts outside
                      BlitCase{0, 0, 13, 9, 3, 2, SRCCOPY},   // larger than the source
                      BlitCase{20, 0, 4, 4, 0, 0, SRCCOPY},   // entirely outside
                      BlitCase{4, 3, 3, 2, 4, 3, SRCAND}));

TEST_P(BitBltTest, AMaskedTransferIsTheMaskAndThenThePicture)
{
    const BlitCase c = GetParam();
    TBitmap dst = Pattern(13, 9, 1), picture = Pattern(7, 5, 2), mask = Pattern(7, 5, 4);
    TBitmap expected = dst;
    RecordingDC twoPasses(expected);
    TDC p(picture), m(mask);
    // Each result pixel is (surface AND mask) OR picture. The mask here is a colour pattern, not
    // black and white, so a transfer that merely chose between surface and picture would fail.
    twoPasses.BitBlt(c.x, c.y, c.w, c.h, m, c.sx, c.sy, SRCAND);
    twoPasses.BitBlt(c.x, c.y, c.w, c.h, p, c.sx, c.sy, SRCPAINT);
    RecordingDC dc(dst);
    EXPECT_TRUE(dc.MaskedBlt(TRect(c.x, c.y, c.x + c.w, c.y + c.h), p, m, TPoint(c.sx, c.sy)));
    EXPECT_TRUE(Same(dst, expected));
    // The two passes report the same rectangle twice, while the masked transfer must report it
    // once.
    if (twoPasses.writes.empty())
        EXPECT_TRUE(dc.writes.empty());
    else
        EXPECT_EQ(dc.writes, std::vector<TRect>{twoPasses.writes.front()});
}

TEST(TDC, OverlappingTransferWithinOneSurfaceActsAsIfThroughACopy)
{
    // The shifts go in several directions because a loop in one fixed order would fail for some of
    // them: copying from the top left, a shift of (1, 1) overwrites source pixels before they are
    // read.
    for (TPoint shift : {TPoint(1, 1), TPoint(-2, -1), TPoint(3, 0), TPoint(0, -2)})
    {
        TBitmap b = Pattern(10, 8, 3);
        const TBitmap before = b;
        TDC dc(b);
        dc.BitBlt(2 + shift.x, 2 + shift.y, 5, 4, dc, 2, 2, SRCCOPY);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
            {
                bool inside =
                    x >= 2 + shift.x && x < 7 + shift.x && y >= 2 + shift.y && y < 6 + shift.y;
                std::uint32_t want =
                    inside ? before.Pixel(x - shift.x, y - shift.y) : before.Pixel(x, y);
                ASSERT_EQ(b.Pixel(x, y), want) << x << "," << y;
            }
    }
}

TEST(TDC, StretchIsNearestNeighbourAndClipped)
{
    struct Case
    {
        int x, y, w, h, sw, sh;
    };
    for (Case c : {Case{0, 0, 14, 10, 7, 5}, Case{0, 0, 3, 2, 7, 5}, Case{-4, -3, 17, 11, 7, 5},
                   Case{5, 2, 11, 9, 7, 5}})
    {
        TBitmap src = Pattern(7, 5, 4), dst = Pattern(13, 9, 5);
        TBitmap expected = dst;
        // Target column i shows source column i * sw / w, rounded down: shrinking 7 columns to 3
        // takes 0, 2 and 4. The ratio belongs to the unclipped target, so at x = -4 with width 17
        // the first visible column is i = 4 and shows source column 1.
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i)
                if (c.x + i >= 0 && c.y + j >= 0 && c.x + i < 13 && c.y + j < 9)
                    expected.SetPixel(c.x + i, c.y + j, src.Pixel(i * c.sw / c.w, j * c.sh / c.h));
        TDC dc(dst), from(src);
        dc.SetStretchBltMode(COLORONCOLOR);
        dc.StretchBlt(c.x, c.y, c.w, c.h, from, 0, 0, c.sw, c.sh, SRCCOPY);
        EXPECT_TRUE(Same(dst, expected)) << c.x << " " << c.w << "x" << c.h;
    }
}

TEST(TDC, RestoreBitmapReturnsToTheOriginalSurface)
{
    TBitmap a(1, 1), b(1, 1), c(1, 1);
    TMemoryDC dc;
    dc.SelectObject(a);
    dc.SelectObject(b);
    // Restoring goes back to what was held before the first selection, not to the previous
    // surface: nothing for the memory context, and c rather than a below.
    dc.RestoreBitmap();
    EXPECT_EQ(dc.Surface(), nullptr);
    TDC onC(c);
    onC.SelectObject(a);
    onC.SelectObject(b);
    onC.RestoreBitmap();
    EXPECT_EQ(onC.Surface(), &c);
}

/// A 4 × 3 picture whose left half is opaque (red, green) and whose right half is
/// transparent; the mask lists white first, as some painters write it.
class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;
        bmpfiles::WritePaletted(itsDir.Path() / "pic8.bmp", 4, 3, 8, {0, kRed, kGreen},
                                {1, 2, 0, 0, //
                                 2, 1, 0, 0, //
                                 1, 1, 0, 0});
        // Index 1 is black here: AND clears the surface and OR then puts the picture in. Index 0
        // is white and keeps the surface, and the picture's black pixels there add nothing to it.
        bmpfiles::WritePaletted(itsDir.Path() / "pic1.bmp", 4, 3, 1, {0xFFFFFF, 0},
                                {1, 1, 0, 0, //
                                 1, 1, 0, 0, //
                                 1, 1, 0, 0});
    }
    std::string Picture() const { return itsDir.File("pic8.bmp"); }
    std::string Mask() const { return itsDir.File("pic1.bmp"); }

    TempDir itsDir;
};

TEST_F(PictureTest, MaskedPictureLeavesBackgroundWhereMaskIsWhite)
{
    TBitmap screen = Pattern(10, 8, 6);
    const TBitmap before = screen;
    TDC dc(screen);
    Image image(dc, Picture().c_str(), Mask().c_str());
    ASSERT_EQ(image.Size(), TSize(4, 3));
    image.Draw(dc, TPoint(3, 2), nullptr);
    const TBitmap* pic = image.Bitmap();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
        {
            bool opaque = x >= 3 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(screen.Pixel(x, y), opaque ? pic->Pixel(x - 3, y - 2) : before.Pixel(x, y))
                << x << "," << y;
        }
    EXPECT_EQ(screen.Pixel(3, 2), 0xFF0000u);
}

TEST_F(PictureTest, OpaquePictureCoversItsRectangleAndClipLimitsIt)
{
    TBitmap screen = Pattern(10, 8, 7);
    const TBitmap before = screen;
    TDC dc(screen);
    Image image(dc, Picture().c_str(), nullptr);
    // The clip is in surface coordinates: with the picture at (3, 2) it lets through the picture's
    // columns 1 and 2 and rows 1 and 2.
    TRect clip(4, 3, 6, 5);
    image.Draw(dc, TPoint(3, 2), &clip);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(screen.Pixel(x, y), clip.Contains({x, y})
                                              ? image.Bitmap()->Pixel(x - 3, y - 2)
                                              : before.Pixel(x, y));
    image.Draw(dc, TPoint(3, 2), nullptr);
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 7; ++x)
            EXPECT_EQ(screen.Pixel(x, y), image.Bitmap()->Pixel(x - 3, y - 2));
    EXPECT_EQ(screen.Pixel(6, 2), 0u); // the transparent part is drawn black
}

TEST_F(PictureTest, ResizeIsNearestNeighbourFromTheFileSizeEveryTime)
{
    TBitmap screen(1, 1);
    TDC dc(screen);
    Image image(dc, Picture().c_str(), Mask().c_str());
    Image direct(dc, Picture().c_str(), Mask().c_str());
    // Three columns sample file columns 0, 1 and 2, so column 3 could not come back if the next
    // call scaled this result.
    image.Resize(TSize(3, 2)); // drops pixels; a second scaling from here would lose them
    image.Resize(TSize(9, 7));
    direct.Resize(TSize(9, 7));
    ASSERT_EQ(image.Size(), TSize(9, 7));
    EXPECT_TRUE(Same(*image.Bitmap(), *direct.Bitmap()));
    EXPECT_TRUE(Same(*image.Mask(), *direct.Mask()));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
        {
            EXPECT_EQ(image.Bitmap()->Pixel(x, y), image.FileBitmap()->Pixel(x * 4 / 9, y * 3 / 7));
            EXPECT_EQ(image.Mask()->Pixel(x, y), image.FileMask()->Pixel(x * 4 / 9, y * 3 / 7));
        }

    const TBitmap* sized = image.Bitmap();
    // Asking for the current size must keep the same bitmap, and the file's own size must give the
    // file's bitmap itself, so the addresses are compared.
    image.Resize(TSize(9, 7));
    EXPECT_EQ(image.Bitmap(), sized);
    image.Resize(TSize(4, 3));
    EXPECT_EQ(image.Bitmap(), image.FileBitmap());
    EXPECT_EQ(image.Mask(), image.FileMask());
}

// A scaled picture without a mask is stretched onto the surface when it is drawn whole,
// and drawn from its scaled copy when only a part is: both show the scaled copy's pixels
// and tell the surface the same rectangle.
TEST_F(PictureTest, ScaledOpaquePictureDrawsItsScaledPixelsWholeOrInPart)
{
    struct Case
    {
        TPoint at;
        bool clipped;
        TRect clip;
    } cases[] = {
        {{2, 1}, false, {}},           {{-4, -3}, false, {}},          {{8, 6}, false, {}},
        {{2, 1}, true, {2, 1, 11, 8}}, {{-4, -3}, true, {0, 0, 5, 4}}, {{2, 1}, true, {4, 3, 7, 5}},
        {{20, 1}, false, {}},
    };
    for (const Case& c : cases)
    {
        TBitmap screen = Pattern(12, 9, 5), expected = screen;
        RecordingDC dc(screen);
        Image image(dc, Picture().c_str(), nullptr);
        image.Resize(TSize(9, 7));
        TRect clip = c.clip;
        image.Draw(dc, c.at, c.clipped ? &clip : nullptr);

        Image reference(dc, Picture().c_str(), nullptr);
        reference.Resize(TSize(9, 7));
        const TBitmap& sized = *reference.Bitmap();
        // What is drawn is the picture's rectangle cut to the clip and to the 12 x 9 surface: at
        // (8, 6) the 9 x 7 picture leaves (8, 6)-(12, 9), and at (20, 1) nothing.
        TRect drawn = c.clipped ? clip : TRect(c.at, TSize(9, 7));
        drawn = drawn.Intersection(TRect(c.at, TSize(9, 7))).Intersection(TRect(0, 0, 12, 9));
        for (int y = drawn.top; y < drawn.bottom; ++y)
            for (int x = drawn.left; x < drawn.right; ++x)
                expected.SetPixel(x, y, sized.Pixel(x - c.at.x, y - c.at.y));
        EXPECT_TRUE(Same(screen, expected)) << c.at.x << "," << c.at.y;
        if (drawn.IsEmpty())
            EXPECT_TRUE(dc.writes.empty());
        else
            EXPECT_EQ(dc.writes, std::vector<TRect>{drawn}) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PictureTest, MaskIsBlackAndWhiteWhicheverOrderItsColourTableHas)
{
    // Both the colour table and the pixel indexes are swapped against pic1.bmp, so the two files
    // show the same picture. Using the indexes without the table would turn one mask inside out.
    bmpfiles::WritePaletted(itsDir.Path() / "alt1.bmp", 4, 3, 1, {0, 0xFFFFFF},
                            {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1});
    TBitmap screen(1, 1);
    TDC dc(screen);
    Image a(dc, Picture().c_str(), Mask().c_str());
    Image b(dc, Picture().c_str(), itsDir.File("alt1.bmp").c_str());
    EXPECT_TRUE(Same(*a.Mask(), *b.Mask()));
    EXPECT_EQ(a.Mask()->Pixel(0, 0), 0u);
    EXPECT_EQ(a.Mask()->Pixel(3, 0), 0xFFFFFFu);
}

TEST_F(PictureTest, SpriteShownAndErasedRestoresTheSurfaceExactly)
{
    TBitmap screen = Pattern(20, 16, 8);
    const TBitmap before = screen;
    RecordingDC dc(screen);
    SimpleSprite sprite(dc, Picture().c_str(), Mask().c_str(), TPoint(5, 6));
    sprite.Resize(TSize(8, 6));
    // Erase can only restore what was saved before the sprite was painted, so the position is
    // changed below while the sprite is not shown.
    sprite.Show(dc);
    EXPECT_EQ(dc.writes, std::vector<TRect>{TRect(5, 6, 13, 12)});
    EXPECT_FALSE(Same(screen, before));
    sprite.Erase(dc, TPoint(0, 0));
    EXPECT_TRUE(Same(screen, before));

    // Partly off the surface too.
    sprite.Position(TPoint(-3, 12));
    sprite.Show(dc);
    sprite.Erase(dc, TPoint(0, 0));
    EXPECT_TRUE(Same(screen, before));
}

TEST_F(PictureTest, MovesWriteTheScreenOnceNearAndEraseThenShowFar)
{
    struct Case
    {
        TPoint to;
        std::vector<TRect> writes;
    };
    // The 8 x 6 sprite starts at (5, 6)-(13, 12). At (6, 6) it overlaps that place, so one write
    // covers both, (5, 6)-(14, 12). At (13, 9) it begins on the old right edge, which is
    // exclusive, so old and new place are written separately.
    for (const Case& c :
         {Case{TPoint(6, 6), {TRect(5, 6, 14, 12)}}, Case{TPoint(2, 3), {TRect(2, 3, 13, 12)}},
          // right beside the old place: no pixel shared
          Case{TPoint(13, 9), {TRect(5, 6, 13, 12), TRect(13, 9, 21, 15)}}})
    {
        TBitmap screen = Pattern(24, 18, 9);
        TBitmap expected = screen;
        RecordingDC dc(screen);
        SimpleSprite sprite(dc, Picture().c_str(), Mask().c_str(), TPoint(5, 6));
        sprite.Resize(TSize(8, 6));
        sprite.Show(dc);
        dc.writes.clear();
        sprite.Move(dc, c.to);
        EXPECT_EQ(dc.writes, c.writes);
        EXPECT_EQ(sprite.Position(), c.to);

        TDC expectedDC(expected);
        // The qualified call draws the plain picture, without the sprite's handling of its
        // background.
        sprite.Image::Draw(expectedDC, c.to, nullptr);
        EXPECT_TRUE(Same(screen, expected));
        // After an overlapping move the saved background must not hold pixels of the sprite's old
        // image, or erasing would leave them on the surface.
        sprite.Erase(dc, TPoint(0, 0));
        TBitmap clean = Pattern(24, 18, 9);
        EXPECT_TRUE(Same(screen, clean));
    }
}

TEST_F(PictureTest, DamagedPictureFileEndsTheProgramNamingFileAndFolder)
{
    // The text begins with BM, the signature of a bitmap file, so a check of those two letters
    // alone would accept it.
    bmpfiles::WriteBytes(itsDir.Path() / "bad8.bmp", "BM this is not a bitmap at all");
    const std::string bad = itsDir.File("bad8.bmp");
    // GoogleTest runs the block in a child process, expects exit status 3 and searches its error
    // output for the pattern. In the second block the picture is good and the damaged file is the
    // mask.
    EXPECT_EXIT(
        {
            TBitmap screen(1, 1);
            TDC dc(screen);
            Image image(dc, bad.c_str(), nullptr);
        },
        ::testing::ExitedWithCode(3), "bad8\\.bmp.*" + itsDir.Path().string());
    EXPECT_EXIT(
        {
            TBitmap screen(1, 1);
            TDC dc(screen);
            Image image(dc, Picture().c_str(), bad.c_str());
        },
        ::testing::ExitedWithCode(3), "bad8\\.bmp");
}
} // namespace
