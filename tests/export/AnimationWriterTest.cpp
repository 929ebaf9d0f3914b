// The GIF and WebP writers, read back with the formats' own decoders: what goes in comes
// out (exactly where the format can hold it), with its durations, and nothing is left on
// disk when writing fails.

#include "AnimFiles.h"

#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/TPoint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace
{
/// A frame of `colours` flat vertical stripes with a square that moves with `step`.
TBitmap Frame(int width, int height, int colours, int step)
{
    // Stripes run from 0 to `colours` - 1, because x * colours / width rounds down: at 64 wide
    // with 12 colours, columns 0 to 5 are stripe 0, column 6 starts stripe 1 and column 63 is
    // stripe 11.
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int stripe = x * colours / width;
            // The odd factor 37 gives different reds for up to 256 stripes, so no two stripes
            // share a colour. Stripe 0 is 0x0000FF and stripe 1 is 0x255BCA.
            b.SetPixel(x, y,
                       std::uint32_t(stripe * 37 % 256) << 16 |
                           std::uint32_t(stripe * 91 % 256) << 8 |
                           std::uint32_t(255 - stripe * 53 % 256));
        }
    // The square covers rows 10 to 19 and ten columns from 5 + 3 * step, clipped to the picture. A
    // picture of ten rows or fewer has no square and looks the same at any step.
    for (int y = 10; y < std::min(20, height); ++y)
        for (int x = 5 + 3 * step; x < std::min(15 + 3 * step, width); ++x)
            b.SetPixel(x, y, 0xFF2010);
    return b;
}

std::vector<std::uint32_t> Pixels(const TBitmap& b)
{
    // Reads Width() * Height() values in one go, so the rows must follow each other without
    // padding. The result has the same layout as the decoded pixels it is compared with.
    return {b.Bits(), b.Bits() + b.Width() * b.Height()};
}

class AnimationWriterTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
        // array. Each test gets its own folder, which lets RefusalsLeaveNothingBehind count
        // everything in it.
        char pattern[] = "/tmp/quorvin-anim-XXXXXX";
        itsDir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(itsDir); }
    // The parameter brings its own dot, so "run" becomes "<folder>/run.gif" or
    // "<folder>/run.webp". NewAnimationWriter picks the format from that ending.
    std::string Path(const std::string& stem) const { return itsDir + "/" + stem + GetParam(); }
    std::unique_ptr<AnimationWriter> Writer(const std::string& path)
    {
        std::string why;
        auto writer = NewAnimationWriter(path, why);
        // A function that returns a value cannot use ASSERT_TRUE, so a refusal is only noted here
        // and a null pointer goes back to the caller.
        EXPECT_TRUE(writer) << why;
        return writer;
    }
    // The parameter is a plain C string. Making a std::string of it compares the text instead of
    // two addresses.
    bool IsGif() const { return std::string(GetParam()) == ".gif"; }

    std::string itsDir;
};

TEST_P(AnimationWriterTest, FramesAndDurationsComeBack)
{
    const std::string path = Path("run");
    auto writer = Writer(path);
    ASSERT_TRUE(writer);
    EXPECT_EQ(std::string(writer->Extension()), GetParam());
    // 55 ms is no whole number of hundredths, so these durations exercise GIF's rounding, while
    // 110 and 3000 fit exactly.
    const int durations[] = {55, 55, 110, 55, 3000};
    std::vector<TBitmap> frames;
    std::string why;
    for (int i = 0; i < 5; ++i)
    {
        // The moving square makes every picture differ from the one before. Two equal neighbours
        // would be joined and the count of five below would fail.
        frames.push_back(Frame(64, 40, 12, i));
        ASSERT_TRUE(writer->AddFrame(frames.back(), durations[i], why)) << why;
    }
    ASSERT_TRUE(writer->Write(path, why)) << why;

    DecodedAnimation a = Decode(path);
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.height, 40);
    EXPECT_EQ(a.loopCount, 0) << "loops for ever";
    ASSERT_EQ(a.frames.size(), 5u);
    long start = 0;
    for (int i = 0; i < 5; ++i)
    {
        // Exact for GIF as well: twelve stripe colours and the square's make 13, far fewer than
        // the 256 a palette holds.
        EXPECT_EQ(a.frames[i].pixels, Pixels(frames[i])) << "frame " << i;
        // GIF keeps hundredths: each frame starts at its running time rounded.
        const long end = start + durations[i];
        // The frames start at 0, 55, 110, 220 and 275 ms and the last ends at 3275. Rounded, these
        // are 0, 60, 110, 220, 280 and 3280, so the GIF durations are 60, 50, 110, 60 and 3000.
        // Rounding the running time keeps the error from adding up over a long animation.
        const int expected =
            IsGif() ? int((end + 5) / 10 * 10 - (start + 5) / 10 * 10) : durations[i];
        EXPECT_EQ(a.frames[i].durationMs, expected) << "frame " << i;
        start = end;
    }
    if (IsGif())
    {
        // Rounding each 55 on its own would give 60 + 60 = 120 and make the animation run late.
        EXPECT_EQ(a.frames[0].durationMs + a.frames[1].durationMs, 110) << "6 + 5 hundredths";
    }
}

TEST_P(AnimationWriterTest, ARepeatedPictureLengthensTheFrameBefore)
{
    const std::string path = Path("still");
    auto writer = Writer(path);
    std::string why;
    const TBitmap a = Frame(32, 32, 4, 0);
    const TBitmap b = Frame(32, 32, 4, 1);
    // Each picture is added twice with its own duration: 100 + 100 must come back as 200 and 200 +
    // 300 as 500. All are multiples of ten, so both formats can be held to the same figures.
    ASSERT_TRUE(writer->AddFrame(a, 100, why));
    ASSERT_TRUE(writer->AddFrame(a, 100, why));
    ASSERT_TRUE(writer->AddFrame(b, 200, why));
    ASSERT_TRUE(writer->AddFrame(b, 300, why));
    ASSERT_TRUE(writer->Write(path, why)) << why;
    DecodedAnimation d = Decode(path);
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.frames[0].durationMs, 200);
    EXPECT_EQ(d.frames[1].durationMs, 500);
    EXPECT_EQ(d.frames[1].pixels, Pixels(b));
}

// The frames wait in a file of their own that is unlinked at once (nothing is seen in the
// temporary folder, nothing is left when the process is killed), and an animation written
// and then carried on is written whole again.
TEST_P(AnimationWriterTest, WrittenThenCarriedOnAndNothingLeftInTheTemporaryFolder)
{
    const std::string scratch = itsDir + "/tmp";
    std::filesystem::create_directory(scratch);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", scratch.c_str(), 1);
    auto writer = Writer(Path("first"));
    std::string why;
    std::vector<TBitmap> frames;
    for (int i = 0; i < 6; ++i)
    {
        frames.push_back(Frame(48, 30, 6, i));
        ASSERT_TRUE(writer->AddFrame(frames.back(), 100, why)) << why;
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "frame " << i;
        if (i == 2)
        {
            ASSERT_TRUE(writer->Write(Path("first"), why)) << why;
        }
    }
    ASSERT_TRUE(writer->Write(Path("whole"), why)) << why;
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    const std::size_t counts[] = {3, 6};
    const char* names[] = {"first", "whole"};
    for (int k = 0; k < 2; ++k)
    {
        DecodedAnimation d = Decode(Path(names[k]));
        ASSERT_EQ(d.error, "");
        ASSERT_EQ(d.frames.size(), counts[k]) << names[k];
        for (std::size_t i = 0; i < counts[k]; ++i)
            EXPECT_EQ(d.frames[i].pixels, Pixels(frames[i])) << names[k] << " frame " << i;
    }
}

// WebP shows a frame whose changes lie far apart as pieces, each a rectangle of its own
// shown for a share of the frame's time of at least 11 ms (viewers stretch shorter frames
// to 100 ms), the last one giving the frame's picture; nearby changes are one piece.
TEST(WebpPieces, ChangesFarApartComeAsPiecesThatKeepTheFramesTime)
{
    const struct
    {
        const char* what;
        int durationMs;
        std::vector<TPoint> spots; // 4 x 4 squares changed in the second frame
        std::vector<int> pieces;   // the decoded frames' durations after the first
    } cases[] = {
        {"one change", 55, {{300, 200}}, {55}},
        {"two far apart", 55, {{10, 10}, {380, 260}}, {27, 28}},
        {"two near", 55, {{100, 100}, {112, 104}}, {55}},
        {"three far apart", 55, {{10, 10}, {380, 260}, {200, 150}}, {18, 18, 19}},
        {"a thin column is one piece", 55, {{10, 10}, {10, 260}}, {55}},
        {"too short to split", 15, {{10, 10}, {380, 260}}, {15}},
        {"two in 22 ms", 22, {{10, 10}, {380, 260}, {200, 150}}, {11, 11}},
    };
    for (const auto& c : cases)
    {
        char pattern[] = "/tmp/quorvin-pieces-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        const std::string path = dir + "/p.webp";
        std::string why;
        auto writer = NewAnimationWriter(path, why);
        ASSERT_TRUE(writer) << why;
        TBitmap a(400, 300);
        a.Fill(0x204060);
        TBitmap b = a;
        for (const TPoint& p : c.spots)
            for (int y = p.y; y < p.y + 4; ++y)
                for (int x = p.x; x < p.x + 4; ++x)
                    b.SetPixel(x, y, 0xFFEE00);
        ASSERT_TRUE(writer->AddFrame(a, 100, why)) << why;
        ASSERT_TRUE(writer->AddFrame(b, c.durationMs, why)) << why;
        ASSERT_TRUE(writer->Write(path, why)) << why;
        DecodedAnimation d = Decode(path);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(d.error, "") << c.what;
        ASSERT_EQ(d.frames.size(), 1 + c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(d.frames[1 + i].durationMs, c.pieces[i]) << c.what << ", piece " << i;
        EXPECT_EQ(d.frames.back().pixels, Pixels(b)) << c.what;
    }
}

TEST_P(AnimationWriterTest, OneFrameIsAnAnimationToo)
{
    const std::string path = Path("one");
    auto writer = Writer(path);
    std::string why;
    const TBitmap a = Frame(3, 2, 2, 0);
    ASSERT_TRUE(writer->AddFrame(a, 3000, why));
    ASSERT_TRUE(writer->Write(path, why)) << why;
    DecodedAnimation d = Decode(path);
    ASSERT_EQ(d.frames.size(), 1u);
    // An animation of one frame still, which keeps its duration.
    EXPECT_EQ(d.frames[0].durationMs, 3000);
    EXPECT_EQ(d.frames[0].pixels, Pixels(a));
}

// More colours than a GIF palette holds: WebP keeps every pixel; GIF maps each colour to one
// palette colour (the same colour always to the same entry, no dithering) close to it.
TEST_P(AnimationWriterTest, ManyColours)
{
    const std::string path = Path("many");
    auto writer = Writer(path);
    std::string why;
    TBitmap a(96, 96);
    // Red grows with x and green with y, by more than 2 a step, so all 9216 pixels have different
    // colours. No channel exceeds 253.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            a.SetPixel(x, y,
                       std::uint32_t(x * 8 / 3) << 16 | std::uint32_t(y * 8 / 3) << 8 |
                           std::uint32_t((x + y) * 4 / 3));
    TBitmap b = a;
    // A band of ten rows in pure green. The gradient's green stops at 253, so this colour is new,
    // and it fills 960 of the 18432 pixels of both frames.
    for (int y = 40; y < 50; ++y)
        for (int x = 0; x < 96; ++x)
            b.SetPixel(x, y, 0x00FF00);
    ASSERT_TRUE(writer->AddFrame(a, 55, why));
    ASSERT_TRUE(writer->AddFrame(b, 55, why));
    ASSERT_TRUE(writer->Write(path, why)) << why;
    DecodedAnimation d = Decode(path);
    ASSERT_EQ(d.frames.size(), 2u);
    // WebP is lossless here and done after two comparisons; everything below the return is about
    // the GIF palette.
    if (!IsGif())
    {
        EXPECT_EQ(d.frames[0].pixels, Pixels(a));
        EXPECT_EQ(d.frames[1].pixels, Pixels(b));
        return;
    }
    EXPECT_LE(d.palette.size(), 256u);
    std::map<std::uint32_t, std::uint32_t> mapped;
    int worst = 0;
    for (std::size_t i = 0; i < d.frames[0].pixels.size(); ++i)
    {
        const std::uint32_t in = a.Bits()[i], out = d.frames[0].pixels[i];
        // emplace leaves an existing entry alone, so it->second is the palette colour first seen
        // for this input. A new input stores `out` itself and passes.
        auto [it, fresh] = mapped.emplace(in, out);
        EXPECT_EQ(it->second, out) << "colour " << std::hex << in << " mapped two ways";
        // The shifts 0, 8 and 16 pick blue, green and red. The casts to int let a difference go
        // negative before abs.
        for (int s = 0; s < 24; s += 8)
            worst = std::max(worst, std::abs(int((in >> s) & 0xFF) - int((out >> s) & 0xFF)));
    }
    EXPECT_LE(worst, 24) << "largest channel error";
    // Row 45, column 10 lies inside the green band of rows 40 to 49.
    EXPECT_EQ(d.frames[1].pixels[45 * 96 + 10], 0x00FF00u) << "a colour of few pixels is kept";
}

TEST_P(AnimationWriterTest, RefusalsLeaveNothingBehind)
{
    std::string why;
    auto empty = Writer(Path("empty"));
    // Writing without a single frame has to fail with a reason and must not create the file.
    EXPECT_FALSE(empty->Write(Path("empty"), why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("empty")));

    // This writer goes through two refused frames and two failed writes, and must still hold its
    // one good frame at the end.
    auto writer = Writer(Path("x"));
    ASSERT_TRUE(writer->AddFrame(Frame(20, 20, 3, 0), 55, why));
    EXPECT_FALSE(writer->AddFrame(Frame(21, 20, 3, 0), 55, why)) << "another size";
    // The square has moved, so this is a new picture and not a repeat that would lengthen the
    // first frame.
    EXPECT_FALSE(writer->AddFrame(Frame(20, 20, 3, 1), 0, why)) << "no duration";

    // The file goes where asked or nowhere: a missing folder, a folder in the way.
    EXPECT_FALSE(writer->Write(itsDir + "/no/such/folder/x" + GetParam(), why));
    // The reason has to include the system's own text for a missing folder, not just say that
    // writing failed.
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    // A folder already has the target's name. It must still be a folder after the failed write.
    std::filesystem::create_directory(Path("dir"));
    EXPECT_FALSE(writer->Write(Path("dir"), why));
    EXPECT_TRUE(std::filesystem::is_directory(Path("dir")));
    // Each comparison adds 0 or 1, so this counts whatever lies in the test's folder besides the
    // directory made above.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(itsDir))
        entries += e.path() != Path("dir");
    EXPECT_EQ(entries, 0u) << "no temporary file is left";

    // An old file is replaced whole.
    ASSERT_TRUE(writer->Write(Path("x"), why)) << why;
    // One frame shows that neither refused picture was kept.
    EXPECT_EQ(Decode(Path("x")).frames.size(), 1u);
}

// Test names may not contain a dot, so info.param + 1 skips it and the suites end in "gif" and
// "webp".
INSTANTIATE_TEST_SUITE_P(Formats, AnimationWriterTest, ::testing::Values(".gif", ".webp"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST(NewAnimationWriterTest, TheExtensionChoosesTheFormat)
{
    // Only the ending of the last path component counts, in any case of letters, and something
    // must stand before it: "/a.b/RUN.GIF" is accepted, while "dir.gif/x", "x.gif.tmp" and a bare
    // ".gif" are refused.
    struct Case
    {
        const char* path;
        const char* extension; ///< null: refused
    } cases[] = {
        {"run.gif", ".gif"},    {"/a.b/RUN.GIF", ".gif"}, {"x.webp", ".webp"},
        {"x.WebP", ".webp"},    {"x.png", nullptr},       {"gif", nullptr},
        {"dir.gif/x", nullptr}, {".gif", nullptr},        {"x.gif.tmp", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string why;
        auto writer = NewAnimationWriter(c.path, why);
        if (c.extension)
        {
            ASSERT_TRUE(writer) << c.path;
            // Extension() gives the lower-case form however the path was spelt, so "x.WebP" yields
            // ".webp".
            EXPECT_EQ(std::string(writer->Extension()), c.extension) << c.path;
        }
        else
        {
            EXPECT_FALSE(writer) << c.path;
            EXPECT_NE(why.find(".gif or .webp"), std::string::npos) << c.path << ": " << why;
        }
    }
}
} // namespace
