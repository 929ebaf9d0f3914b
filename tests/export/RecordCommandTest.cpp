// quorvin-run --record end to end: the file it writes, read back with the format's own
// decoder, holds the frames the recorder drew (consecutive equal pictures as one longer
// frame), starts with the picture --render paints and ends with the finish and the score.

#include "AnimFiles.h"

#include "export/RunRecorder.h"
#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sys/wait.h>

namespace
{
const std::string kGrandTour = QUORVIN_SOURCE_DIR "/examples/13-grand-tour.qva";

/// Runs quorvin-run with `args`; its exit status, its standard output in `out`.
int RunCommand(const std::string& args, std::string& out)
{
    // Cleared before anything can fail, so a caller never sees the output of an earlier run.
    out.clear();
    // popen hands the line to the shell, which splits it at spaces, so the paths in `args` must
    // not contain any. Error output is thrown away so that `out` holds standard output alone.
    std::FILE* pipe =
        ::popen((std::string(QUORVIN_RUN) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    // Reads until fread returns 0. The pipe must be drained before pclose, since a command with
    // more to say than the pipe holds would otherwise be cut off.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. A normal end gives the code, and an end by a
    // signal gives -1, as does a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The frames a writer is handed, equal consecutive pictures joined as the writers do.
class JoinedFrames : public AnimationWriter
{
public:
    const char* Extension() const override { return ".test"; }
    bool AddFrame(const TBitmap& frame, int durationMs, std::string&) override
    {
        std::vector<std::uint32_t> pixels(frame.Bits(),
                                          frame.Bits() + frame.Width() * frame.Height());
        // Only the last frame is compared, so a picture that returns later starts a new one: A, A,
        // B, A at 55 ms each becomes A for 110, B for 55 and A for 55. Without this joining, the
        // indexes would not match those of the decoded file.
        if (!frames.empty() && frames.back().pixels == pixels)
            frames.back().durationMs += durationMs;
        else
            frames.push_back({std::move(pixels), durationMs});
        return true;
    }
    // Nothing goes to disk; the test reads `frames` directly.
    bool Write(const std::string&, std::string&) override { return true; }
    std::vector<DecodedFrame> frames;
};

/// The decoded frames joined into the recorded ones: a WebP frame of changes far apart is
/// shown as pieces one after the other within its time, and the picture when the last
/// piece is up is the recorded frame's. False when some recorded frame's end falls inside a
/// decoded frame.
bool JoinPieces(std::vector<DecodedFrame>& decoded, const std::vector<DecodedFrame>& recorded)
{
    std::vector<DecodedFrame> joined;
    std::size_t next = 0;
    for (const DecodedFrame& r : recorded)
    {
        DecodedFrame whole;
        while (whole.durationMs < r.durationMs && next < decoded.size())
        {
            whole.durationMs += decoded[next].durationMs;
            whole.pixels = decoded[next++].pixels;
        }
        if (whole.durationMs != r.durationMs)
            return false;
        joined.push_back(std::move(whole));
    }
    if (next != decoded.size())
        return false;
    decoded = std::move(joined);
    return true;
}

class RecordCommandTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorvin-record-XXXXXX";
        itsDir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(itsDir); }
    bool IsGif() const { return std::string(GetParam()) == ".gif"; }
    std::string itsDir;
};

TEST_P(RecordCommandTest, TheFileHoldsTheRecordedRun)
{
    const std::string out = itsDir + "/tour" + GetParam();
    std::string printed, plain;
    ASSERT_EQ(RunCommand("--record " + out + " --size 650x450 " + kGrandTour, printed), 0);
    ASSERT_EQ(RunCommand(kGrandTour, plain), 0);
    EXPECT_EQ(printed, plain) << "the figures of the same run";
    std::string ignored;
    ASSERT_EQ(RunCommand("--render " + itsDir + "/tour.png --size 650x450 " + kGrandTour, ignored),
              0);

    DecodedAnimation a = Decode(out);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.width, 650);
    ASSERT_EQ(a.height, 450);

    RecordSettings settings;
    settings.size = {650, 450};
    RunRecorder recorder(settings);
    std::string why;
    ASSERT_TRUE(recorder.Load(FileBytes(kGrandTour), why)) << why;
    JoinedFrames expected;
    ASSERT_TRUE(recorder.Record(expected, nullptr, nullptr, why)) << why;
    if (!IsGif())
    {
        const std::size_t pieces = a.frames.size();
        ASSERT_TRUE(JoinPieces(a.frames, expected.frames));
        EXPECT_GT(pieces, a.frames.size()) << "the tour's far-apart changes come in pieces";
    }
    ASSERT_EQ(a.frames.size(), expected.frames.size());
    ASSERT_GT(a.frames.size(), 50u);

    long start = 0;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
    {
        const long end = start + expected.frames[i].durationMs;
        EXPECT_EQ(a.frames[i].durationMs, IsGif() ? int((end + 5) / 10 * 10 - (start + 5) / 10 * 10)
                                                  : expected.frames[i].durationMs)
            << "frame " << i;
        start = end;
    }
    EXPECT_EQ(start, recorder.Ticks() * RunRecorder::kTickMs + RunRecorder::kHoldMs);

    int w = 0, h = 0;
    const std::vector<std::uint32_t> rendered = PicturePixels(itsDir + "/tour.png", w, h);
    ASSERT_EQ(rendered.size(), 650u * 450u);
    EXPECT_EQ(expected.frames.front().pixels, rendered);
    if (!IsGif())
    {
        // Lossless: every frame exactly, the first as --render paints it.
        EXPECT_EQ(a.frames.front().pixels, rendered);
        for (std::size_t i = 0; i < a.frames.size(); ++i)
            ASSERT_EQ(a.frames[i].pixels, expected.frames[i].pixels) << "frame " << i;
        return;
    }
    // One palette: every colour of the recording always becomes the same palette colour,
    // a near one.
    std::map<std::uint32_t, std::uint32_t> mapped;
    int worst = 0;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        for (std::size_t p = 0; p < a.frames[i].pixels.size(); ++p)
        {
            const std::uint32_t in = expected.frames[i].pixels[p], got = a.frames[i].pixels[p];
            auto [it, fresh] = mapped.emplace(in, got);
            ASSERT_EQ(it->second, got) << "frame " << i << " pixel " << p;
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((in >> s) & 0xFF) - int((got >> s) & 0xFF)));
        }
    EXPECT_LE(worst, 32) << "largest channel error";
    double error = 0;
    for (std::size_t p = 0; p < rendered.size(); ++p)
        for (int s = 0; s < 24; s += 8)
            error +=
                std::abs(int((rendered[p] >> s) & 0xFF) - int((a.frames[0].pixels[p] >> s) & 0xFF));
    EXPECT_LT(error / double(3 * rendered.size()), 1.0) << "mean channel error of the first frame";
    EXPECT_EQ(mapped.size(),
              [&]
              {
                  std::set<std::uint32_t> colours(rendered.begin(), rendered.end());
                  for (const DecodedFrame& f : expected.frames)
                      colours.insert(f.pixels.begin(), f.pixels.end());
                  return colours.size();
              }());
}

TEST_P(RecordCommandTest, EveryNTicksAndFastForward)
{
    const std::string out = itsDir + "/every" + GetParam();
    std::string printed, plain;
    const std::string file = QUORVIN_SOURCE_DIR "/examples/15-the-long-way.qva";
    ASSERT_EQ(RunCommand("--record " + out + " --every 10 --size 200x140 " + file, printed), 0);
    ASSERT_EQ(RunCommand(file, plain), 0);
    EXPECT_EQ(printed, plain);
    // The 6 skips "ticks=" itself, and atol stops at the first character that is not a digit.
    const long ticks = std::atol(plain.c_str() + plain.find("ticks=") + 6);
    DecodedAnimation a = Decode(out);
    ASSERT_EQ(a.error, "");
    // One frame for the start and one for each ten ticks begun. A run of 47 ticks gives 1 + 56 /
    // 10 = 6 frames: at ticks 0, 10, 20, 30, 40 and 47.
    ASSERT_EQ(a.frames.size(), std::size_t(1 + (ticks + 9) / 10)) << "the ball moves every frame";
    // The last two frames are left out: the last is the hold, and the one before it may cover
    // fewer than ten ticks, such as 7 in a run of 47. 550 is a whole number of hundredths, so GIF
    // needs no case of its own.
    for (std::size_t i = 0; i + 2 < a.frames.size(); ++i)
        EXPECT_EQ(a.frames[i].durationMs, 550) << "frame " << i;
    EXPECT_EQ(a.frames.back().durationMs, RunRecorder::kHoldMs);

    // The second recording goes to the same path. Only the printed figures are compared, with
    // those of a plain run that is also in fast forward.
    ASSERT_EQ(RunCommand("--record " + out + " --fast --size 200x140 " + file, printed), 0);
    ASSERT_EQ(RunCommand("--fast " + file, plain), 0);
    EXPECT_EQ(printed, plain);
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordCommandTest, ::testing::Values(".gif", ".webp"),
                         [](const auto& info) { return std::string(info.param + 1); });
} // namespace
