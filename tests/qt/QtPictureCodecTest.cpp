// The picture codec reads the game's kind of bitmap straight from its bytes; whatever the
// file, what it gives must be what Qt's own BMP reader makes of it.

#include "platform/qt/image/QtPictureCodec.h"
#include "../unit/BmpFiles.h"
#include "platform/FileService.h"
#include "platform/qt/QtPeerWidget.h"
#include "platform/qt/QtWindowSystem.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using bmpfiles::Put32;

/// A BMP file of `bits` (1 or 8) a pixel: `colors` table entries (of which the header claims
/// `used`), `gap` bytes between the table and the pixels (negative: the pixels are said to
/// start that far inside the table), random pixel values below `values`, rows top-down when
/// `topDown`, and `tail` bytes after the last row.
std::string Bmp(std::mt19937& random, int width, int height, int bits, int colors, int used,
                int values, int gap = 0, bool topDown = false, int tail = 0)
{
    // BMP rows are padded to a multiple of four bytes. At 8 bits, width 127 gives (1016 + 31) / 32
    // = 32 words, or 128 bytes; at 1 bit, width 33 gives 64 / 32 = 2 words, or 8 bytes.
    const int stride = ((width * bits + 31) / 32) * 4;
    // File header of 14 bytes, info header of 40, then four bytes a colour: 1078 with 256 colours,
    // 62 with two.
    const int tableEnd = 14 + 40 + 4 * colors;
    // Only the stated pixel offset takes a negative gap; the file's size counts it as 0, as no
    // bytes are removed. With 256 colours and a gap of -16 the pixels are said to start at 1062,
    // though the table runs to 1078.
    std::string b =
        bmpfiles::Headers(std::uint32_t(tableEnd + std::max(gap, 0) + stride * height + tail),
                          std::uint32_t(tableEnd + gap), width, topDown ? -height : height, bits, 0,
                          std::uint32_t(stride * height), std::uint32_t(used));
    // The fourth byte of an entry is random too, so a decoder that let it into the colour would
    // differ from the reader, whose colours are masked to 24 bits.
    for (int i = 0; i < colors; ++i)
        Put32(b, random() & 0xFFFFFFFFu);
    b.append(std::size_t(std::max(gap, 0)), char(0x5A));
    // The rows are written alike for both directions: the pixels are random, so only the sign of
    // the height in the header tells which row is the top one.
    for (int y = 0; y < height; ++y)
    {
        std::string row(std::size_t(stride), '\0');
        for (int x = 0; x < width; ++x)
        {
            const auto v = std::uint8_t(random() % std::uint32_t(values));
            // At 1 bit the leftmost pixel is the highest bit: x = 0 sets 0x80 of byte 0, x = 9
            // sets 0x40 of byte 1. Only the lowest bit of the random value counts.
            if (bits == 8)
                row[std::size_t(x)] = char(v);
            else if (v & 1)
                row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        b += row;
    }
    b.append(std::size_t(tail), char(0xA5));
    return b;
}

/// What Qt's BMP reader makes of `file`: its colour table and its pixels as 0x00RRGGBB
/// (pixels a compressed picture skips, or a short file leaves out, are entry 0).
bool Reader(const std::string& file, DecodedPicture& out)
{
    QByteArray bytes(file.data(), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is named, so the BMP reader is used whatever the bytes look like.
    QImageReader reader(&buffer, "bmp");
    QImage image;
    // QImageReader reads into an image handed to it when size and format already fit. Filling that
    // image with 0 first gives the pixels the file does not set a known value, where fresh memory
    // would leave them undefined.
    if (reader.size().isValid() && reader.imageFormat() != QImage::Format_Invalid)
    {
        image = QImage(reader.size(), reader.imageFormat());
        image.fill(0);
    }
    if (!reader.read(&image))
        return false;
    out.width = image.width();
    out.height = image.height();
    for (QRgb c : image.colorTable())
        out.colors.push_back(std::uint32_t(c) & 0xFFFFFFu);
    // Colours are compared, not palette indexes, so pixel values beyond a short table are judged
    // by the colour Qt gives them.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    out.pixels = TBitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            out.pixels.SetPixel(x, y, std::uint32_t(rgb.pixel(x, y)) & 0xFFFFFFu);
    return true;
}

/// Decodes `file` with the codec and with Qt's reader, and says how they differ, if they do.
std::string Difference(const std::string& file)
{
    DecodedPicture expected;
    // A file Qt's reader refuses has nothing to be compared with and counts as no difference. An
    // empty string therefore means either equal or not read by Qt.
    if (!Reader(file, expected))
        return {};
    DecodedPicture got;
    std::string why;
    QtPictureCodec codec;
    if (!codec.DecodeBmp(file, expected.width, expected.height, got, why))
        return "the codec refused what the reader reads: " + why;
    if (got.width != expected.width || got.height != expected.height)
        return "another size";
    if (got.colors != expected.colors)
        return "another colour table";
    // The sizes are compared before the pixels, since the loop below runs over the expected size
    // and indexes both bitmaps with it.
    if (got.pixels.Size() != expected.pixels.Size())
        return "another size of bitmap";
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (got.pixels.Pixel(x, y) != expected.pixels.Pixel(x, y))
                return "another pixel at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

TEST(QtPictureCodec, EveryKindOfPaletteBitmapDecodesAsQtsReaderReadsIt)
{
    // A fixed seed makes the same files on each run, so a failing case and round can be repeated.
    std::mt19937 random(7);
    struct Case
    {
        const char* what;
        int width, height, bits, colors, used, values, gap;
        bool topDown;
        int tail;
    };
    const Case cases[] = {
        {"8 bits, a row of one byte and padding", 1, 3, 8, 256, 256, 256, 0, false, 0},
        {"8 bits, odd width", 127, 5, 8, 256, 256, 256, 0, false, 0},
        {"8 bits, the table's size left to the bits", 6, 4, 8, 256, 0, 256, 0, false, 0},
        {"8 bits, a gap before the pixels and bytes after them", 9, 9, 8, 256, 256, 256, 24, false,
         7},
        {"8 bits, the pixels said to start inside the table", 8, 2, 8, 256, 256, 256, -16, false,
         16},
        {"8 bits, a short table and values beyond it", 5, 5, 8, 16, 16, 256, 0, false, 0},
        {"8 bits, top row first", 7, 6, 8, 256, 256, 256, 0, true, 0},
        {"1 bit, one pixel a row", 1, 4, 1, 2, 2, 2, 0, false, 0},
        {"1 bit, rows across a byte", 9, 3, 1, 2, 2, 2, 0, false, 0},
        {"1 bit, rows across a word", 33, 5, 1, 2, 0, 2, 0, false, 0},
        {"1 bit, a table of one colour", 8, 2, 1, 2, 1, 2, 0, false, 0},
    };
    // Eight rounds of each of the 11 cases, 88 files, each with new random colours and pixels from
    // the one generator.
    for (const Case& c : cases)
        for (int round = 0; round < 8; ++round)
        {
            const std::string file = Bmp(random, c.width, c.height, c.bits, c.colors, c.used,
                                         c.values, c.gap, c.topDown, c.tail);
            EXPECT_EQ(Difference(file), "") << c.what << ", round " << round;
        }

    // A 1-bit table in either order of light and dark, and of two equal greys.
    for (const auto& [first, second] : {std::pair{0x000000u, 0xFFFFFFu},
                                        {0xFFFFFFu, 0x000000u},
                                        {0x4040FFu, 0x40FF40u},
                                        {0x808080u, 0x808080u}})
    {
        std::string file = Bmp(random, 10, 3, 1, 2, 2, 2);
        std::string table;
        Put32(table, first);
        Put32(table, second);
        // With two colours the table is the 8 bytes after the 54 bytes of headers. The replacement
        // has the same length, so the offsets in the header still hold.
        file.replace(54, 8, table);
        EXPECT_EQ(Difference(file), "") << std::hex << first << " then " << second;
    }
}

TEST(QtPictureCodec, TheGamesArtAndTheConformanceFilesDecodeAsQtsReaderReadsThem)
{
    int files = 0;
    std::vector<fs::path> folders = {fs::path(FileService::ExecutableFolder())};
    for (const char* dir : {"bmpsuite/g", "bmpsuite/q", "bmpsuite/b", "bmpsuite/x"})
        folders.push_back(fs::path(QUORVIN_CORPORA_DIR) / dir);
    for (const fs::path& folder : folders)
    {
        // With an error code, a folder that is not there gives an empty listing and does not
        // throw, so the test runs on whichever folders exist.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".bmp")
            {
                ++files;
                EXPECT_EQ(Difference(Contents(entry.path())), "") << entry.path();
            }
    }
    if (files == 0)
        GTEST_SKIP() << "neither the game's pictures nor the conformance files are here";
}

TEST(QtPictureCodec, ButtonPicturesBecomeThePixmapsQtWouldMakeOfThem)
{
    int argc = 1;
    char arg0[] = "quorvin_qt_tests";
    char* argv[] = {arg0, nullptr};
    // Qt can make a QPixmap only once its application object exists, so the window system comes
    // before the first picture is loaded.
    QtWindowSystem windows(argc, argv);
    int files = 0;
    std::mt19937 random(11);
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("quorvin-pixmaps-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Made pictures of every kind the decoder takes or leaves to Qt, and the game's own.
    std::vector<fs::path> paths;
    const std::pair<int, int> kinds[] = {{8, 256}, {1, 2}, {8, 16}};
    for (const auto& [bits, colors] : kinds)
    {
        paths.push_back(folder / ("made" + std::to_string(paths.size()) + ".bmp"));
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before it is read back.
        std::ofstream(paths.back(), std::ios::binary)
            << Bmp(random, 21, 19, bits, colors, colors, colors);
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(FileService::ExecutableFolder(), error))
        if (entry.path().extension() == ".bmp")
            paths.push_back(entry.path());
    for (const fs::path& path : paths)
    {
        ++files;
        QPixmap expected;
        const std::string bytes = Contents(path);
        ASSERT_TRUE(
            expected.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size())))
            << path;
        const QPixmap got = ReadPixmap(QString::fromStdString(path.string()));
        // Checked apart from the pixels, because converting both images to ARGB32 below hides a
        // difference in depth.
        EXPECT_EQ(got.depth(), expected.depth()) << path;
        EXPECT_EQ(got.toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.toImage().convertToFormat(QImage::Format_ARGB32))
            << path;
    }
    fs::remove_all(folder);
    // The three made pictures are there even when the game's own are not.
    EXPECT_GE(files, 3);
}
