// A run that never finishes is recorded until its ball comes to rest (the game's rest
// notice), not held as one still picture until its ticks run out; the picture still proves
// the run it shows.

#include "AnimFiles.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "export/RestRule.h"
#include "export/RunRecorder.h"
#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "play/BallRestWatch.h"
#include "play/PlaySession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const std::string kData = QUORVIN_SOURCE_DIR "/tests/runner/data/";

class CountingWriter : public AnimationWriter
{
public:
    const char* Extension() const override { return ".test"; }
    bool AddFrame(const TBitmap&, int durationMs, std::string&) override
    {
        durations.push_back(durationMs);
        return true;
    }
    bool Write(const std::string&, std::string&) override { return true; }
    std::vector<int> durations;
};

class RestNotice : public RestRule
{
public:
    void Forget() override { watch.Forget(); }
    bool Tick(const ArenaManager& arena) override { return watch.Tick(arena); }
    BallRestWatch watch;
};

/// The tick on which the game's rest notice comes for the run of `arenaFile`, or -1 when it
/// does not come within `ticks`.
long RestTick(const std::string& arenaFile, long ticks)
{
    PlaySession play;
    std::string why;
    EXPECT_TRUE(play.Load(arenaFile, why)) << why;
    play.Start();
    BallRestWatch watch;
    for (long t = 1; t <= ticks; ++t)
    {
        if (play.Tick())
            return -1;
        if (watch.Tick(play.Manager()))
            return t;
    }
    return -1;
}

int RunRunner(const std::string& args)
{
    const int status =
        std::system((std::string(QUORVIN_RUN) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(RecordAtRestTest, ARunThatRestsEndsThereAndOneThatFinishesIsAsBefore)
{
    const std::string resting = FileBytes(kData + "nofinish.qva");
    const long rest = RestTick(resting, 5000);
    ASSERT_GT(rest, 0) << "the ball of this arena comes to rest";
    const struct
    {
        std::string arena;
        bool withRule;
        int frames;
        bool atRest;
    } cases[] = {
        {resting, false, 5001, false},
        {resting, true, int(rest) + 1, true},
    };
    for (const auto& c : cases)
    {
        RecordSettings settings;
        settings.size = TSize(65, 45);
        RestNotice notice;
        if (c.withRule)
            settings.rest = &notice;
        RunRecorder recorder(settings);
        std::string why;
        ASSERT_TRUE(recorder.Load(c.arena, why)) << why;
        CountingWriter writer;
        ASSERT_TRUE(recorder.Record(writer, nullptr, nullptr, why)) << why;
        EXPECT_EQ(int(writer.durations.size()), c.frames) << c.withRule;
        EXPECT_EQ(recorder.EndedAtRest(), c.atRest);
        EXPECT_EQ(writer.durations.back(), RunRecorder::kHoldMs) << "the end is held";
    }
    // A run that finishes ends at its finish with the rule as without it.
    const std::string finishing = FileBytes(kData + "finish.qva");
    int frames[2] = {0, 0};
    for (int withRule : {0, 1})
    {
        RecordSettings settings;
        settings.size = TSize(65, 45);
        RestNotice notice;
        if (withRule)
            settings.rest = &notice;
        RunRecorder recorder(settings);
        std::string why;
        ASSERT_TRUE(recorder.Load(finishing, why)) << why;
        frames[withRule] = recorder.FrameCount();
        EXPECT_FALSE(recorder.EndedAtRest());
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_LT(frames[0], 5001);
}

TEST(RecordAtRestTest, TheRunnersPictureOfARestingRunEndsThereAndProvesIt)
{
    char pattern[] = "/tmp/quorvin-rest-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string gif = folder + "/rest.gif";
    const std::string arena = kData + "nofinish.qva";
    EXPECT_EQ(RunRunner("--record " + gif + " --size 130x90 " + arena), 1) << "not finished";
    const DecodedAnimation a = DecodeGif(gif);
    ASSERT_TRUE(a.error.empty()) << a.error;
    ASSERT_FALSE(a.frames.empty());
    int total = 0;
    for (const DecodedFrame& f : a.frames)
        total += f.durationMs;
    const long rest = RestTick(FileBytes(arena), 5000);
    // Every tick to the rest lasts its 55 ms and the end is held: not 5000 ticks of stillness.
    EXPECT_EQ(total, int(rest) * RunRecorder::kTickMs + RunRecorder::kHoldMs);
    EXPECT_EQ(RunRunner("--verify " + gif), 6) << "the picture proves the run to its rest";
    std::filesystem::remove_all(folder);
}
