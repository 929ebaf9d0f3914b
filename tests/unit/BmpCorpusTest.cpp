#include "BmpFiles.h"

#include "platform/PicturePrefetch.h"
#include "platform/TBitmap.h"
#include "platform/TDib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path Corpora()
{
    return fs::path(QUORVIN_CORPORA_DIR);
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool SamePixels(const TDib& a, const TDib& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

class BmpSuite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::is_directory(Corpora() / "bmpsuite"))
            GTEST_SKIP() << "no BMP conformance files in " << Corpora();
    }
    TDib Good(const char* name) const
    {
        return TDib((Corpora() / "bmpsuite" / "g" / name).string().c_str());
    }
};

TEST_F(BmpSuite, EveryFileIsReadOrRefusedWithAReason)
{
    int read = 0, refused = 0;
    for (const char* dir : {"bmpsuite/g", "bmpsuite/q", "bmpsuite/b", "bmpsuite/x", "bmp-win1x"})
    {
        if (!fs::is_directory(Corpora() / dir))
            continue;
        for (const auto& entry : fs::directory_iterator(Corpora() / dir))
        {
            if (entry.path().extension() != ".bmp")
                continue;
            TDib dib(entry.path().string().c_str());
            const std::string name = entry.path().lexically_relative(Corpora()).string();
            // The same bytes held in memory are read the same.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const TDib fromBytes = TDib::FromBytes(bytes);
            EXPECT_EQ(fromBytes.Error(), dib.Error()) << name;
            EXPECT_TRUE(SamePixels(fromBytes, dib)) << name;
            if (dib.IsOK())
            {
                ++read;
                EXPECT_GT(dib.Width(), 0) << name;
                EXPECT_GT(dib.Height(), 0) << name;
                // Touch every pixel: a short read would show here under the sanitizers.
                std::uint32_t all = 0;
                for (int y = 0; y < dib.Height(); ++y)
                    for (int x = 0; x < dib.Width(); ++x)
                        all |= dib.Pixel(x, y);
                EXPECT_EQ(all & 0xFF000000u, 0u) << name;
            }
            else
            {
                ++refused;
                EXPECT_FALSE(dib.Error().empty()) << name;
                EXPECT_EQ(dib.Width(), 0) << name;
            }
            // The good files of 1, 4, 8 and 24 bits are what the game's pictures use.
            const std::string folder = entry.path().parent_path().filename().string();
            const std::string stem = entry.path().stem().string();
            if (folder == "g" && (stem.rfind("pal", 0) == 0 || stem.rfind("rgb24", 0) == 0))
            {
                EXPECT_TRUE(dib.IsOK()) << name << ": " << dib.Error();
            }
            if (name == "bmpsuite/b/shortfile.bmp")
            {
                EXPECT_FALSE(dib.IsOK()) << "a cut-off picture must not be filled up";
            }
            if (folder == "bmp-win1x")
            {
                EXPECT_FALSE(dib.IsOK()) << name << " has no BM header";
            }
        }
    }
    EXPECT_GT(read, 30);
    EXPECT_GT(refused, 3);
}

TEST_F(BmpSuite, OneBitFilesGiveTheirColoursWhicheverEntryComesFirst)
{
    TDib blackFirst = Good("pal1.bmp"), whiteFirst = Good("pal1wb.bmp"),
         blueGreen = Good("pal1bg.bmp");
    ASSERT_TRUE(blackFirst.IsOK() && whiteFirst.IsOK() && blueGreen.IsOK());
    EXPECT_TRUE(blackFirst.IsMonochrome());
    EXPECT_TRUE(SamePixels(blackFirst, whiteFirst));
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 127; ++x)
        {
            std::uint32_t c = blackFirst.Pixel(x, y);
            ++counts[c];
            EXPECT_EQ(blueGreen.Pixel(x, y), c == 0 ? 0x4040FFu : 0x40FF40u);
        }
    EXPECT_EQ(counts, (std::map<std::uint32_t, int>{{0x000000, 5728}, {0xFFFFFF, 2400}}));

    // As masks they are the same black-and-white bitmap.
    TBitmap a(blackFirst, kMonochromeBitmap), b(whiteFirst, kMonochromeBitmap);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 127; ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y));
}

TEST_F(BmpSuite, EncodingsOfOnePictureDecodeToTheSamePixels)
{
    const std::vector<std::vector<const char*>> groups = {
        {"pal4.bmp", "pal4rle.bmp"},
        {"pal8.bmp", "pal8-0.bmp", "pal8os2.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8v4.bmp",
         "pal8v5.bmp"},
        {"rgb24.bmp", "rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp"},
    };
    for (const auto& group : groups)
    {
        TDib first = Good(group[0]);
        ASSERT_TRUE(first.IsOK()) << group[0];
        ASSERT_EQ(first.Width(), 127);
        ASSERT_EQ(first.Height(), 64);
        EXPECT_EQ(first.Pixel(0, 0), 0xFF0000u) << group[0] << ": the top-left corner is red";
        for (const char* name : group)
            EXPECT_TRUE(SamePixels(first, Good(name))) << name << " differs from " << group[0];
    }
    EXPECT_EQ(Good("pal8.bmp").NumColors(), 252);
    EXPECT_EQ(Good("pal8-0.bmp").NumColors(), 256);
    EXPECT_EQ(Good("pal8w125.bmp").Width(), 125);
}

// Pictures the tests write themselves: the size limits, and compressed pictures.
class BmpFile : public ::testing::Test
{
protected:
    TDib Read(const std::string& bytes) const
    {
        bmpfiles::WriteBytes(itsPath, bytes);
        return TDib(itsPath.c_str());
    }
    bmpfiles::TempDir itsDir;
    std::string itsPath = itsDir.File("picture.bmp");
};

// A run-length picture that ends at once: a few bytes that claim any size.
std::string EndsAtOnce(int width, int height)
{
    return bmpfiles::Encoded(8, 1, width, height, {0x102030}, std::string("\0\1", 2));
}

TEST_F(BmpFile, SizesUpToTheLimitsAreReadLargerOnesRefusedBeforeDecoding)
{
    const int side = TDib::kMaxSide;
    const int rows = int(TDib::kMaxPixels / side); // the most rows a picture of full width has
    struct
    {
        std::string bytes;
        int width, height; // when read
    } cases[] = {
        {EndsAtOnce(side, 1), side, 1},       {EndsAtOnce(1, side), 1, side},
        {EndsAtOnce(side, rows), side, rows}, {EndsAtOnce(side + 1, 1), 0, 0},
        {EndsAtOnce(1, side + 1), 0, 0},      {EndsAtOnce(1, -(side + 1)), 0, 0},
        {EndsAtOnce(side, rows + 1), 0, 0},   {EndsAtOnce(rows + 1, side), 0, 0},
        {bmpfiles::HugeRle4(), 0, 0},
    };
    EXPECT_EQ(bmpfiles::HugeRle4().size(), 338u);
    for (const auto& c : cases)
    {
        const TDib dib = Read(c.bytes);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
        ASSERT_EQ(dib.Width(), c.width) << what << ": " << dib.Error();
        ASSERT_EQ(dib.Height(), c.height) << what;
        if (c.width == 0)
        {
            EXPECT_NE(dib.Error().find("is larger than any picture the game can use"),
                      std::string::npos)
                << dib.Error();
            continue;
        }
        // The pixels the picture skips hold its first colour.
        EXPECT_EQ(dib.Pixel(0, 0), 0x102030u);
        EXPECT_EQ(dib.Pixel(c.width - 1, c.height - 1), 0x102030u);
    }
}

TEST_F(BmpFile, FilesLongerThanAnyPictureNeedsAreRefused)
{
    // A good picture with trailing bytes up to the limit, then one byte more (sparse files:
    // nothing is written to the disk).
    const std::string good = bmpfiles::Encoded(8, 0, 4, 1, {0, 0xFF0000}, std::string(4, 1));
    for (long long length : {TDib::kMaxFileBytes, TDib::kMaxFileBytes + 1})
    {
        bmpfiles::WriteBytes(itsPath, good);
        ASSERT_EQ(truncate(itsPath.c_str(), off_t(length)), 0);
        const TDib dib(itsPath.c_str());
        if (length == TDib::kMaxFileBytes)
        {
            EXPECT_TRUE(dib.IsOK()) << dib.Error();
            EXPECT_EQ(dib.Pixel(3, 0), 0xFF0000u);
        }
        else
            EXPECT_NE(dib.Error().find("the file is larger than any picture"), std::string::npos)
                << dib.Error();
    }
}

// A picture read with its pixels held back is refused, or not, with the same reason as one
// read at once, and gives the same pixels once they are decoded; only the kind the codec
// is sure of (the game's art: plain 1- and 8-bit pictures) is held back.
TEST_F(BmpFile, PixelsHeldBackAreThoseReadAtOnce)
{
    const std::vector<std::uint8_t> values = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<std::uint32_t> two = {0x203040, 0xF0E0D0};
    std::vector<std::uint32_t> all(256, 0x0000FF);
    all[1] = 0xFF8000;
    struct Case
    {
        const char* what;
        int bits;
        std::vector<std::uint32_t> palette;
        bool heldBack;
        std::size_t cut; // bytes taken off the end
    } cases[] = {
        {"8 bits, a colour for every value", 8, all, true, 0},
        {"1 bit", 1, two, true, 0},
        {"8 bits, a short table", 8, two, false, 0},
        {"8 bits, cut off", 8, all, false, 3},
    };
    for (const Case& c : cases)
    {
        bmpfiles::WritePaletted(itsPath, 4, 3, c.bits, c.palette, values);
        std::string bytes = Contents(itsPath);
        bytes.resize(bytes.size() - c.cut);
        const TDib now = Read(bytes);
        TDib later(itsPath.c_str(), TDib::Pixels::WhenAsked);
        EXPECT_EQ(later.Error(), now.Error()) << c.what;
        EXPECT_EQ(later.HasPixels(), !c.heldBack) << c.what;
        later.DecodePixels();
        EXPECT_TRUE(later.HasPixels()) << c.what;
        EXPECT_EQ(later.Colors(), now.Colors()) << c.what;
        EXPECT_EQ(later.IsMonochrome(), now.IsMonochrome()) << c.what;
        EXPECT_TRUE(SamePixels(later, now)) << c.what;
        const TDib fromBytes = TDib::FromBytes(bytes, TDib::Pixels::WhenAsked);
        EXPECT_EQ(fromBytes.HasPixels(), !c.heldBack) << c.what;
    }
    // A run-length picture is decoded at once: only decoding tells whether its runs fit.
    const std::string rle =
        bmpfiles::Encoded(8, 1, 3, 2, {0x112233, 0xFF0000}, std::string("\3\1\0\1", 4));
    EXPECT_TRUE(TDib::FromBytes(rle, TDib::Pixels::WhenAsked).HasPixels());
}

// Pictures read ahead on another thread: a plain one is taken by its first reader, once,
// as it would have read it; any other kind, and a damaged file, are left to the reader.
TEST_F(BmpFile, APrefetchedPictureIsTheOneItsFirstReaderWouldRead)
{
    const std::string plain = itsDir.File("plain.bmp"), rle = itsDir.File("rle.bmp"),
                      cut = itsDir.File("cut.bmp");
    bmpfiles::WritePaletted(plain, 3, 2, 1, {0x102030, 0xFFEEDD}, {1, 0, 1, 0, 0, 1});
    bmpfiles::WriteBytes(
        rle, bmpfiles::Encoded(8, 1, 3, 2, {0x112233, 0xFF0000}, std::string("\3\1\0\1", 4)));
    bmpfiles::WritePaletted(cut, 3, 2, 8, std::vector<std::uint32_t>(256, 0x445566),
                            {1, 0, 1, 0, 0, 1});
    std::string cutBytes = Contents(cut);
    cutBytes.resize(cutBytes.size() - 2);
    bmpfiles::WriteBytes(cut, cutBytes);
    const TDib plainNow(plain.c_str()), rleNow(rle.c_str()), cutNow(cut.c_str());
    ASSERT_TRUE(plainNow.IsOK() && rleNow.IsOK() && !cutNow.IsOK());
    {
        PicturePrefetch prefetch({plain, rle, cut});
        EXPECT_FALSE(PicturePrefetch::Take(rle)) << "only the plain kind is decoded ahead";
        EXPECT_FALSE(PicturePrefetch::Take(cut));
        EXPECT_FALSE(PicturePrefetch::Take(itsPath)) << "not asked for";
        // The file changes after it was read ahead: the first reader gets it as it was read.
        const std::string before = Contents(plain);
        std::optional<TDib> ahead = PicturePrefetch::Take(plain);
        bmpfiles::WritePaletted(plain, 3, 2, 1, {0, 0xFFFFFF}, {0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(ahead.has_value());
        EXPECT_EQ(ahead->Colors(), plainNow.Colors());
        EXPECT_TRUE(SamePixels(*ahead, plainNow));
        const TDib second(plain.c_str());
        EXPECT_FALSE(SamePixels(second, plainNow)) << "the second reader reads the file";
        bmpfiles::WriteBytes(plain, before);
    }
    {
        // TDib's constructor takes a prefetched picture.
        PicturePrefetch prefetch({plain, cut});
        const TDib read(plain.c_str());
        EXPECT_TRUE(SamePixels(read, plainNow));
        EXPECT_FALSE(PicturePrefetch::Take(plain)) << "taken by the reader";
        EXPECT_EQ(TDib(cut.c_str()).Error(), cutNow.Error());
    }
    {
        // Files named on the thread once the first are read (an opened arena's pictures,
        // found by reading the arena there, which may read pictures itself): a reader
        // waits for the names, then takes what was read ahead; a name given twice is read
        // once.
        bool readOnTheThread = false;
        PicturePrefetch prefetch({cut},
                                 [&]
                                 {
                                     readOnTheThread = TDib(plain.c_str()).IsOK();
                                     return std::vector<std::string>{plain, cut};
                                 });
        std::optional<TDib> ahead = PicturePrefetch::Take(plain);
        ASSERT_TRUE(ahead.has_value());
        EXPECT_TRUE(SamePixels(*ahead, plainNow));
        EXPECT_TRUE(readOnTheThread)
            << "the thread's own reading takes nothing and waits for nothing";
        EXPECT_FALSE(PicturePrefetch::Take(plain)) << "only once";
        EXPECT_FALSE(PicturePrefetch::Take(cut));
    }
    EXPECT_FALSE(PicturePrefetch::Take(plain)) << "no prefetch lives";
}

TEST_F(BmpFile, PixelsThatACompressedPictureSkipsHoldItsFirstColour)
{
    // Bottom row: one pixel of colour 1, one skipped across, one of colour 2, then the end
    // of the picture; the top row is never reached.
    const std::string rle("\1\1"
                          "\0\2\1\0"
                          "\1\2"
                          "\0\1",
                          10);
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        const TDib dib = Read(bmpfiles::Encoded(8, 1, 3, 2, {0x112233, 0xFF0000, 0x00FF00}, rle));
        ASSERT_TRUE(dib.IsOK()) << dib.Error();
        EXPECT_EQ(dib.Pixel(0, 1), 0xFF0000u);
        EXPECT_EQ(dib.Pixel(1, 1), 0x112233u);
        EXPECT_EQ(dib.Pixel(2, 1), 0x00FF00u);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dib.Pixel(x, 0), 0x112233u) << x;
    }
}
} // namespace
