// The generated pictures and sounds: every file decodes, has the format the
// game loads, masks fit their pictures, and every file the program names exists.

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// One manifest line, its fields in this order and separated by white space, so a name cannot
// contain a blank. The mask stays empty when the line has only two fields.
struct Entry
{
    std::string type;
    std::string name;
    std::string mask;
};

// Reads the file afresh on each call. A manifest that cannot be opened gives an empty list rather
// than an error, and a blank line gives an entry with empty fields, which the existence test
// rejects.
std::vector<Entry> Manifest()
{
    std::vector<Entry> out;
    std::ifstream in(std::string(QUORVIN_ART_DIR) + "/quorvin_art.manifest");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        Entry e;
        fields >> e.type >> e.name >> e.mask;
        out.push_back(e);
    }
    return out;
}

std::string ArtPath(const std::string& name)
{
    return std::string(QUORVIN_ART_DIR) + "/" + name;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The iterators do not convert to bytes, so the braces select the vector's range constructor.
    // A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The type is compared exactly, and an unknown one gives an empty list. A loop over that would
// pass without testing anything, which is why callers check the list's size first where they
// depend on it.
std::vector<Entry> OfType(const std::string& type)
{
    std::vector<Entry> out;
    for (const Entry& e : Manifest())
        if (e.type == type)
            out.push_back(e);
    return out;
}

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool IsIndexed8(const QImage& image)
{
    return image.format() == QImage::Format_Indexed8 && image.colorCount() > 0;
}

bool IsMono(const QImage& image)
{
    // The two formats differ only in the order of bits within a byte, so either counts as one-bit.
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}
} // namespace

TEST(ArtFiles, ManifestNamesFilesThatExist)
{
    std::vector<Entry> entries = Manifest();
    ASSERT_GT(entries.size(), 100u) << "the generator's manifest is missing or short";
    std::set<std::string> seen;
    for (const Entry& e : entries)
    {
        // The insert reports false for a name already in the set. Names are folded first, so two
        // that differ only in case count as a duplicate, in line with the program's lookup.
        EXPECT_TRUE(seen.insert(Lower(e.name)).second) << e.name << " listed twice";
        EXPECT_TRUE(fs::is_regular_file(ArtPath(e.name))) << e.name;
    }
}

// Colour pictures: 8-bit with a colour table; their masks: 1-bit, the same size,
// white where transparent, and every transparent pixel is black in the picture.
TEST(ArtFiles, PicturesAndMasksFitTogether)
{
    std::vector<Entry> pictures = OfType("picture");
    ASSERT_FALSE(pictures.empty());
    for (const Entry& e : pictures)
    {
        SCOPED_TRACE(e.name);
        QImage picture(QString::fromStdString(ArtPath(e.name)), "BMP");
        QImage mask(QString::fromStdString(ArtPath(e.mask)), "BMP");
        ASSERT_FALSE(picture.isNull());
        ASSERT_FALSE(mask.isNull()) << e.mask;
        EXPECT_TRUE(IsIndexed8(picture));
        EXPECT_TRUE(IsMono(mask)) << e.mask;
        // This must stop the test, not just record a failure: the loops run over the mask's size
        // and read the picture at the same coordinates.
        ASSERT_EQ(picture.size(), mask.size());
        // Counting gives one message per picture instead of one per pixel. The alpha byte is cut
        // off before the comparison because an opaque black pixel reads as 0xFF000000; under a
        // white mask pixel 0xFF102030 leaves 0x102030 and counts as a clash.
        int opaque = 0;
        int clash = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
            {
                // Compare colours, not indices: 1-bit tables may be swapped on load.
                QRgb m = mask.pixel(x, y);
                ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255));
                if (m == qRgb(0, 0, 0))
                    ++opaque;
                else if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                    ++clash;
            }
        EXPECT_GT(opaque, 0) << "nothing of the picture would show";
        EXPECT_EQ(clash, 0) << "transparent pixels that are not black";
    }
}

// Every mask is used by a picture, and every mask file is one-bit.
TEST(ArtFiles, EveryMaskBelongsToAPicture)
{
    // A set, since several pictures may share a mask. A picture without a mask puts an empty name
    // in it, which the last loop reports because no mask entry matches.
    std::set<std::string> used;
    for (const Entry& e : OfType("picture"))
        used.insert(e.mask);
    std::vector<Entry> masks = OfType("mask");
    ASSERT_FALSE(masks.empty());
    for (const Entry& e : masks)
    {
        EXPECT_TRUE(used.count(e.name)) << e.name;
        EXPECT_TRUE(IsMono(QImage(QString::fromStdString(ArtPath(e.name)), "BMP"))) << e.name;
    }
    for (const std::string& m : used)
        EXPECT_TRUE(
            std::any_of(masks.begin(), masks.end(), [&](const Entry& e) { return e.name == m; }))
            << m << " is named by a picture but not written";
}

// Tile buttons are 22 × 22, the diagnostic buttons 20 × 20, the other command
// buttons 20 high and 20 to 32 wide; all 8-bit with a colour table.
TEST(ArtFiles, ButtonBitmapsHaveTheirSizes)
{
    std::vector<Entry> buttons = OfType("button");
    // The count is exact, so adding or removing a button in the manifest means changing it here
    // too.
    ASSERT_EQ(buttons.size(), 36u);
    for (const Entry& e : buttons)
    {
        SCOPED_TRACE(e.name);
        QImage image(QString::fromStdString(ArtPath(e.name)), "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(IsIndexed8(image));
        // std::stoi reads the leading digits and stops at the first other character, so 305.bmp
        // gives 305 and must be 22 × 22. A button name that does not start with a number throws
        // and fails the test.
        int id = std::stoi(e.name);
        if (id >= 300 && id <= 313)
            EXPECT_EQ(image.size(), QSize(22, 22));
        else if (id == 411 || id == 412)
            EXPECT_EQ(image.size(), QSize(20, 20));
        else
        {
            EXPECT_EQ(image.height(), 20);
            EXPECT_GE(image.width(), 20);
            EXPECT_LE(image.width(), 32);
        }
        // A button that is one flat colour shows nothing.
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        // Stricter than ruling out a flat colour: an image with only two colours fails as well.
        EXPECT_GE(colours.size(), 3u);
    }
}

TEST(ArtFiles, OpaquePicturesAndIconDecode)
{
    for (const Entry& e : OfType("opaque"))
    {
        QImage image(QString::fromStdString(ArtPath(e.name)), "BMP");
        ASSERT_FALSE(image.isNull()) << e.name;
        EXPECT_TRUE(IsIndexed8(image)) << e.name;
    }
    // The icon is looked up by its fixed name, not through the manifest's types.
    QImage icon(QString::fromStdString(ArtPath("quorvin.png")), "PNG");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(256, 256));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the icon's corner should be transparent";
    EXPECT_EQ(qAlpha(icon.pixel(128, 128)), 255);
}

namespace
{
// Puts the bytes together lowest first, whatever the byte order of the host: 44 AC 00 00 gives
// 44100. Each byte is widened before its shift, because a promoted int would overflow at the top
// byte. The caller must make sure that at + 3 lies inside the vector.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
} // namespace

// Sounds: RIFF/WAVE, PCM 16-bit mono, short, audible and not painfully loud.
TEST(ArtFiles, WavesArePcmAndModest)
{
    std::vector<Entry> waves = OfType("wave");
    ASSERT_EQ(waves.size(), 11u);
    for (const Entry& e : waves)
    {
        SCOPED_TRACE(e.name);
        std::vector<std::uint8_t> b = ReadBytes(ArtPath(e.name));
        // The header is read at fixed offsets up to byte 43, so a shorter file has to stop the
        // test here.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le16(b, 20), 1) << "PCM";
        EXPECT_EQ(Le16(b, 22), 1) << "mono";
        std::uint32_t rate = Le32(b, 24);
        // Bytes per second: one channel of two bytes a sample, so a rate of 22050 needs 44100
        // here.
        EXPECT_EQ(Le32(b, 28), rate * 2);
        EXPECT_EQ(Le16(b, 32), 2);
        EXPECT_EQ(Le16(b, 34), 16);
        // The samples must start right after a 44-byte header; a file with another chunk before
        // its data stops here.
        ASSERT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        std::uint32_t bytes = Le32(b, 40);
        ASSERT_EQ(bytes, b.size() - 44);
        // Two bytes make a sample: 22050 bytes at a rate of 22050 are 11025 samples, or half a
        // second.
        double seconds = double(bytes / 2) / rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, e.name == "Finish.wav" ? 2.5 : 1.0);
        int peak = 0;
        double energy = 0.0;
        for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        {
            // The cast restores the sign, so 0xFFFF becomes -1. Holding the sample in an int lets
            // std::abs take -32768 without overflow.
            int v = std::int16_t(Le16(b, i));
            peak = std::max(peak, std::abs(v));
            energy += double(v) * v;
        }
        EXPECT_GT(peak, 3000) << "nearly silent";
        EXPECT_LT(peak, 29000) << "too loud";
        // The root of the mean square over all samples, which catches a sound that is loud
        // throughout although its peak stays within the limit.
        EXPECT_LT(std::sqrt(energy / (bytes / 2)), 8000.0) << "too loud on average";
    }
}

// Every picture and sound file named in the program's source is in the build
// directory (names match without regard to case, as the program looks them up).
TEST(ArtFiles, EveryFileTheProgramNamesExists)
{
    std::set<std::string> present;
    for (const auto& f : fs::directory_iterator(QUORVIN_ART_DIR))
        present.insert(Lower(f.path().filename().string()));
    // Matches only a whole string literal of letters, digits and underscores with one of these
    // endings; a name with a folder, blank or hyphen is not checked. The text is searched raw, so
    // a quoted name in a comment counts too.
    std::regex literal("\"([A-Za-z0-9_]+\\.(bmp|wav|BMP|WAV))\"");
    int found = 0;
    for (const auto& f : fs::recursive_directory_iterator(QUORVIN_PROGRAM_SOURCE_DIR))
    {
        std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(f.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterator refers to text and literal without copying them, so both must outlive the
        // loop. Group 1 is the name without its quotes.
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
        {
            ++found;
            EXPECT_TRUE(present.count(Lower((*m)[1].str())))
                << (*m)[1].str() << " named in " << f.path().string();
        }
    }
    // Without this, a wrong source directory holding no such names would pass.
    EXPECT_GT(found, 0) << "no picture or sound named in the source at all";
}

// The generator makes the same bytes every time.
TEST(ArtFiles, GeneratorIsDeterministic)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The quotes keep paths with blanks in one piece for the shell.
    std::string command =
        std::string("\"") + QUORVIN_ARTGEN + "\" \"" + dir.path().toStdString() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Compares the new run with the files already in the art directory. EXPECT_TRUE around the
    // comparison keeps a failure from printing the bytes of both files.
    for (const Entry& e : Manifest())
        EXPECT_TRUE(ReadBytes(ArtPath(e.name)) ==
                    ReadBytes(dir.path().toStdString() + "/" + e.name))
            << e.name;
}
