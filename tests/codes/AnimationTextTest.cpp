/*
 * Tests that text carried inside a GIF or WebP animation reads back byte for byte and leaves the
 * pictures alone, and that damaged or foreign bytes are refused with a reason. Written produces a
 * small animation through a temporary file and returns its bytes; the parameterised tests hand
 * those bytes to ReadAnimationText, and through DecodeBytes to the format's own decoder. The test
 * parameter is the file extension, which picks both the writer and the decoder. The RunProof test
 * stands apart: it takes a proof through its text form and checks that a refused text leaves the
 * output object as it was.
 */
#include "../export/AnimFiles.h"
#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "play/RunProof.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Red runs across, green runs down, and blue fills the columns left of `shade`, so frames of
// different shades differ. At shade 10 the pixel x = 5, y = 2 has red 5 * 6 + 10 = 40, green 16
// and blue 0xff, which packs to 0x2810ff. Green needs no mask, since its largest value is 29 * 8 =
// 232.
TBitmap Picture(int shade)
{
    TBitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            b.Row(y)[x] = std::uint32_t((x * 6 + shade) & 0xff) << 16 | std::uint32_t(y * 8) << 8 |
                          std::uint32_t(x < shade ? 0xff : 0);
    return b;
}

/// The file of three frames written by the writer for `extension`, carrying `text`.
std::string Written(const std::string& extension, const std::string& text)
{
    // The process id keeps test processes running side by side off each other's file. Calls within
    // one process share the name, so the file is removed before returning.
    const std::string path = std::filesystem::temp_directory_path() /
                             ("codes-anim-" + std::to_string(getpid()) + extension);
    std::string why;
    std::unique_ptr<AnimationWriter> writer = NewAnimationWriter(path, why);
    EXPECT_TRUE(writer) << why;
    for (int shade : {0, 10, 20})
        EXPECT_TRUE(writer->AddFrame(Picture(shade), 110, why)) << why;
    // The text is set after the frames and before Write, which produces the file that is read
    // back.
    writer->SetText(text);
    EXPECT_TRUE(writer->Write(path, why)) << why;
    const std::string bytes = FileBytes(path);
    std::remove(path.c_str());
    return bytes;
}

// The decoders take a path, so the bytes pass through a temporary file first. Every extension
// other than ".gif" goes to DecodeWebp.
DecodedAnimation DecodeBytes(const std::string& extension, const std::string& bytes)
{
    const std::string path = std::filesystem::temp_directory_path() /
                             ("codes-decode-" + std::to_string(getpid()) + extension);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream would still be open, perhaps with bytes unwritten, when the decoder
    // reads.
    std::ofstream(path, std::ios::binary) << bytes;
    DecodedAnimation a = extension == ".gif" ? DecodeGif(path) : DecodeWebp(path);
    std::remove(path.c_str());
    return a;
}

// The parameter is the extension with its dot, passed unchanged to Written and DecodeBytes.
class AnimationTextTest : public ::testing::TestWithParam<const char*>
{
};

// The text comes back whole (longer than a GIF sub-block, with XML's own characters), and
// the pictures are the same to the formats' decoders as without it.
TEST_P(AnimationTextTest, TheTextComesBackAndThePicturesStayAsTheyWere)
{
    // The first two lines are 34 bytes and the 60 numbered ones add 1370, so the text is 1404
    // bytes. A GIF sub-block holds at most 255, so it takes at least six of them.
    std::string text = "Quorvin run 1\ncode QV1-abc_-<&>\"'\n";
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + " of a long text\n";
    ASSERT_GT(text.size(), 600u);
    const std::string with = Written(GetParam(), text);
    const std::string without = Written(GetParam(), "");
    EXPECT_NE(with, without);

    std::string read;
    std::string why;
    ASSERT_TRUE(IsAnimationFile(with));
    ASSERT_TRUE(ReadAnimationText(with, read, why)) << why;
    EXPECT_EQ(read, text);
    EXPECT_FALSE(ReadAnimationText(without, read, why));
    EXPECT_NE(why.find("carries no code"), std::string::npos) << why;

    const DecodedAnimation a = DecodeBytes(GetParam(), with);
    const DecodedAnimation b = DecodeBytes(GetParam(), without);
    ASSERT_TRUE(a.error.empty()) << a.error;
    ASSERT_EQ(a.frames.size(), 3u);
    ASSERT_EQ(b.frames.size(), 3u);
    EXPECT_EQ(a.loopCount, 0);
    // The two files are compared with each other and not with Picture, because a format may alter
    // colours when encoding: GIF, for one, has at most 256 in a palette. Such a change falls on
    // both files alike.
    for (std::size_t f = 0; f < 3; ++f)
    {
        EXPECT_EQ(a.frames[f].pixels, b.frames[f].pixels) << f;
        EXPECT_EQ(a.frames[f].durationMs, b.frames[f].durationMs) << f;
    }

    // Qt reads every frame too, where it reads the format at all.
    const QByteArray format = std::string(GetParam()) == ".gif" ? "gif" : "webp";
    // WebP support in Qt is a plugin that may not be installed. The test then ends here, with the
    // checks above already made.
    if (!QImageReader::supportedImageFormats().contains(format))
        return;
    // QBuffer keeps a pointer to `data` and the reader a pointer to `buffer`, so both must outlive
    // the loop. The reader opens the buffer itself.
    QByteArray data(with.data(), qsizetype(with.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    int frames = 0;
    while (reader.canRead())
    {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), 40);
        ++frames;
    }
    EXPECT_EQ(frames, 3);
}

// A picture cut short after its text, or before it, or in its header: refused with a
// reason, the text untouched.
TEST_P(AnimationTextTest, DamagedPicturesAreRefused)
{
    const std::string with = Written(GetParam(), "Quorvin run 1\ncode QV1-x\n");
    // Cut in the GIF's header, where giflib has no words for what went wrong.
    const std::string header("GIF89a\xe6\x00\x13\x14\x19\x14\x1c,\x18"
                             "5 A\x13!3\x1b\"",
                             23);
    // Four kinds of damage: half the file, all but the last two bytes, the first 14 bytes, and the
    // GIF header above, which is tried in the WebP run as well. That header gives its length, 23,
    // because it contains a zero byte that would otherwise end the string early.
    for (const std::string& damaged : {with.substr(0, with.size() / 2),
                                       with.substr(0, with.size() - 2), with.substr(0, 14), header})
    {
        std::string read = "untouched";
        std::string why;
        EXPECT_FALSE(ReadAnimationText(damaged, read, why)) << damaged.size();
        EXPECT_FALSE(why.empty()) << damaged.size();
        EXPECT_EQ(read, "untouched") << damaged.size();
    }
}

// Adding 1 to the parameter skips the dot: GoogleTest allows only letters, digits and underscores
// in these names, so the runs end in "gif" and "webp".
INSTANTIATE_TEST_SUITE_P(Formats, AnimationTextTest, ::testing::Values(".gif", ".webp"),
                         [](const auto& info) { return std::string(info.param + 1); });

// A share code given in place of a picture must be told apart by its bytes, with a reason that
// names both formats.
TEST(AnimationText, OtherFilesAreNoPictures)
{
    std::string read;
    std::string why;
    EXPECT_FALSE(IsAnimationFile("QV1-AAAA"));
    EXPECT_FALSE(ReadAnimationText("QV1-AAAA", read, why));
    EXPECT_NE(why.find("neither a GIF nor a WebP"), std::string::npos) << why;
}

TEST(RunProof, ReadsWhatItWritesAndRefusesTheRest)
{
    RunProof p;
    p.code = "QV1-abc";
    p.limit = 2000;
    p.finished = true;
    p.score = 1460;
    p.ticks = 1137;
    p.stars = 3;
    RunProof q;
    std::string why;
    ASSERT_TRUE(RunProof::Read(p.Text(), q, why)) << why;
    EXPECT_EQ(q.Text(), p.Text());
    EXPECT_EQ(q.stars, 3);
    EXPECT_EQ(q.score, 1460);
    // `q` still holds 3 stars from the first reading, so equal texts also show that a second
    // reading replaces old values. The unknown entry at the end is passed over and does not come
    // back in q.Text().
    p.stars = -1;
    p.fast = true;
    ASSERT_TRUE(RunProof::Read(p.Text() + "later-entry 7\n", q, why)) << why;
    EXPECT_EQ(q.Text(), p.Text());

    // Each text is right up to the one entry at fault, so the reason has to be about that entry.
    // The reasons are fragments looked for anywhere in the message.
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "does not begin"},
        {"Quorvin run 2\ncode QV1-a\nscore 1\n", "version 2, made by a later Quorvin"},
        {"Quorvin run x\n", "is no number"},
        {"Quorvin run \ncode QV1-a\nscore 1\n", "\"\" is no number"},
        {"Quorvin run 1\nscore 1\n", "holds no code"},
        {"Quorvin run 1\ncode QV1-a\n", "states no score"},
        {"Quorvin run 1\ncode QV1-a\nscore 1x\n", "the score \"1x\""},
        {"Quorvin run 1\ncode QV1-a\nscore 1\nticks -4\n", "ticks \"-4\""},
        {"Quorvin run 1\ncode QV1-a\nscore 1\nstars 4\n", "not 0 to 3"},
        {"Quorvin run 1\ncode QV1-a\nscore 1\nfast 2\n", "not 0 or 1"},
    };
    for (const auto& k : cases)
    {
        // A new object for each case, with a marker in `code`, shows whether a refused reading
        // wrote to its output.
        RunProof untouched;
        untouched.code = "untouched";
        EXPECT_FALSE(RunProof::Read(k.text, untouched, why)) << k.text;
        EXPECT_NE(why.find(k.reason), std::string::npos) << k.text << ": " << why;
        EXPECT_EQ(untouched.code, "untouched");
    }
}
} // namespace
