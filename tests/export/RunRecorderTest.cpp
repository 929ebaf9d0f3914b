// Recording a run: which frames, how long each lasts, what the first and last show, the
// trails, progress and cancelling, and that the recorded run is the run the runner rolls.

#include "AnimFiles.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "export/RunRecorder.h"
#include "export/ScoreBanner.h"
#include "media/QV_Sound.h"
#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "scoring/Stats.h"
#include "tiles/FinishTile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
const std::string kData = QUORVIN_SOURCE_DIR "/tests/runner/data/";

/// Keeps the frames handed to it.
class FrameCollector : public AnimationWriter
{
public:
    const char* Extension() const override { return ".test"; }
    // Both vectors grow by one in the same call, so durations[i] belongs to frames[i]. The frame
    // is copied, so what the recorder later draws on its own bitmap does not change the frames
    // kept here.
    bool AddFrame(const TBitmap& frame, int durationMs, std::string&) override
    {
        frames.push_back(frame);
        durations.push_back(durationMs);
        return true;
    }
    bool Write(const std::string&, std::string&) override { return true; }

    std::vector<TBitmap> frames;
    std::vector<int> durations;
};

// The sizes are compared first because std::equal takes its length from `a` alone: a smaller `b`
// would be read past its end.
bool Same(const TBitmap& a, const TBitmap& b)
{
    return a.Size() == b.Size() &&
           std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

/// An arena read from `bytes` with no host, as the runner has it.
struct PlainArena
{
    QV_Sound sound;
    ArenaManager manager{13, 9, &sound, nullptr};
    // A failed read is reported with EXPECT, since gtest's ASSERT macros return from the function
    // and cannot be used in a constructor. The caller goes on with the manager as the read left
    // it.
    explicit PlainArena(const std::string& bytes)
    {
        std::istringstream in(bytes);
        std::string notes, why;
        EXPECT_TRUE(ArenaFile::Read(in, manager, notes, why)) << why;
    }
    /// The arena as --render paints it.
    TBitmap Painted(TSize size)
    {
        manager.SetArenaPixelSize(size);
        TBitmap surface(size);
        TDC dc(surface);
        TRect all(0, 0, size.cx, size.cy);
        manager.Paint(dc, 1, all);
        return surface;
    }
    /// Rolls as quorvin-run does; the ticks it took.
    long Roll(long maxTicks, bool fast, long& updates)
    {
        // The callback holds the caller's counter by reference and stays set after Roll returns,
        // so the counter must outlive any later stepping of this manager.
        manager.onUpdate = [&] { ++updates; };
        fast ? manager.FastForward() : manager.Start();
        long ticks = 0;
        while (ticks < maxTicks)
        {
            // The tick is counted before the running state is looked at, so the tick that ends the
            // run belongs to the total. With maxTicks 0 the run is started but never stepped, and
            // the answer is 0.
            manager.Step();
            ++ticks;
            if (!manager.IsRunning())
                break;
        }
        return ticks;
    }
};

struct Recording
{
    RunRecorder recorder;
    FrameCollector frames;
    bool recorded = false;
    // Loads and records at once, with no progress callback and no cancel flag. A failure is
    // reported here and leaves `recorded` false, but the test body still runs, so tests that index
    // the frames check their number first.
    Recording(const std::string& file, RecordSettings settings) : recorder(settings)
    {
        std::string why;
        EXPECT_TRUE(recorder.Load(FileBytes(file), why)) << why;
        recorded = recorder.Record(frames, nullptr, nullptr, why);
        EXPECT_TRUE(recorded) << why;
    }
};

struct Schedule
{
    const char* file;
    int every;
    bool fast;
    long ticks;
};

class RecordScheduleTest : public ::testing::TestWithParam<Schedule>
{
};

TEST_P(RecordScheduleTest, AFrameEveryNTicksThenTheHeldEnd)
{
    const Schedule s = GetParam();
    RecordSettings settings;
    settings.size = {260, 180};
    settings.every = s.every;
    settings.fast = s.fast;
    settings.ticks = s.ticks;
    Recording r(kData + s.file, settings);

    // The same bytes are rolled a second time by a manager of its own, with the same tick limit
    // and speed. Recorder and plain roll must agree on ticks, updates, score, distance and the
    // ball's offset: drawing frames may not change the run.
    PlainArena plain(FileBytes(kData + s.file));
    long updates = 0;
    const long ticks = plain.Roll(s.ticks, s.fast, updates);
    EXPECT_EQ(r.recorder.Ticks(), ticks) << "the same run as the runner's";
    EXPECT_EQ(r.recorder.Updates(), updates);
    Stats& a = *r.recorder.Manager().GetStats();
    Stats& b = *plain.manager.GetStats();
    EXPECT_EQ(a.ScoreValue(), b.ScoreValue());
    EXPECT_EQ(a.DistanceValue(), b.DistanceValue());
    EXPECT_EQ(r.recorder.Manager().GetBall()->OffsetX(), plain.manager.GetBall()->OffsetX());

    // One frame before the first tick, one after each full group of `every` ticks, and one more if
    // ticks are left over. 40 ticks at every 3 give 1 + 13 + 1 = 15 frames; at every 5 they give 1
    // + 8 + 0 = 9.
    const std::size_t expected = 1 + ticks / s.every + (ticks % s.every ? 1 : 0);
    ASSERT_EQ(r.frames.frames.size(), expected);
    EXPECT_EQ(r.recorder.FrameCount(), int(expected));
    // Each frame but the last stays up until the next is due, and the cut to `ticks` shortens the
    // one before a leftover group. With 40 ticks at every 3, frame 13 runs from tick 39 to tick 40
    // and so lasts a single tick.
    for (std::size_t i = 0; i + 1 < expected; ++i)
    {
        const long from = long(i) * s.every;
        const long to = std::min(from + s.every, ticks);
        EXPECT_EQ(r.frames.durations[i], (to - from) * RunRecorder::kTickMs) << "frame " << i;
    }
    EXPECT_EQ(r.frames.durations.back(), RunRecorder::kHoldMs);
}

// The limits cover both ways a recording ends, at the finish or at the tick limit. The last case
// has a limit of 0: the formula gives 1 + 0 + 0 = 1 frame, the loop over durations has nothing to
// check, and that single frame is the held one.
INSTANTIATE_TEST_SUITE_P(Runs, RecordScheduleTest,
                         ::testing::Values(Schedule{"finish.qva", 1, false, 5000},
                                           Schedule{"finish.qva", 4, false, 5000},
                                           Schedule{"finish.qva", 7, true, 5000},
                                           Schedule{"finish.qva", 1000, false, 5000},
                                           Schedule{"nofinish.qva", 3, false, 40},
                                           Schedule{"nofinish.qva", 5, false, 40},
                                           Schedule{"finish.qva", 1, false, 0}));

TEST(RunRecorderTest, FirstFrameIsTheArenaAsPainted)
{
    // On 13 by 9 cells, 650 by 450 makes cells of exactly 50 pixels, while 97 by 61 divides evenly
    // in neither direction, so rounding of the cell edges is compared too.
    for (TSize size : {TSize{650, 450}, TSize{97, 61}})
    {
        RecordSettings settings;
        settings.size = size;
        settings.ticks = 3;
        Recording r(kData + "finish.qva", settings);
        PlainArena plain(FileBytes(kData + "finish.qva"));
        ASSERT_FALSE(r.frames.frames.empty());
        EXPECT_TRUE(Same(r.frames.frames.front(), plain.Painted(size))) << size.cx;
    }
}

TEST(RunRecorderTest, LastFrameShowsTheBallInTheFinishAndTheScore)
{
    RecordSettings settings;
    settings.size = {350, 250};
    Recording r(kData + "finish.qva", settings);
    ArenaManager& m = r.recorder.Manager();
    const TCoordLong at = m.GetBall()->Tile();
    // The cast gives null for any other kind of tile, so the assertion below must come before
    // `finish` is used.
    auto* finish = dynamic_cast<FinishTile*>(m.GetArena()->GetTile(at.x, at.y));
    ASSERT_NE(finish, nullptr) << "the ball ends in the finish tile";
    EXPECT_TRUE(finish->Finished());

    // The frames were drawn tick by tick as the view draws them. Where the finish tile lies
    // the last one is what a full repaint of the finished arena shows: the ball in the lit
    // finish. (Elsewhere a tile redrawn on its own may keep the one-pixel seam it overlaps
    // of its neighbour, as in the game's window.) The score panel keeps clear of it.
    TBitmap repaint(settings.size);
    {
        TDC dc(repaint);
        TRect all(0, 0, settings.size.cx, settings.size.cy);
        m.Paint(dc, 1, all);
    }
    const TBitmap& first = r.frames.frames.front();
    const TBitmap& last = r.frames.frames.back();
    const TRect f = finish->PixelRect();
    int arrived = 0;
    // The loops stop one pixel short of the right and bottom edges, which keeps the tile's
    // overlapping seam out of the exact comparison. Each differing pixel adds 1 to `arrived`.
    for (int y = f.top; y < f.bottom - 1; ++y)
        for (int x = f.left; x < f.right - 1; ++x)
        {
            ASSERT_EQ(last.Pixel(x, y), repaint.Pixel(x, y)) << x << "," << y;
            arrived += last.Pixel(x, y) != first.Pixel(x, y);
        }
    EXPECT_GT(arrived, 0) << "the finish looks different from the start";

    // The panel's place depends on its text, so the literal given here must be the score the run
    // really ends with; the next line checks that.
    const TRect banner = ScoreBanner::Place(350, 250, "200", f);
    EXPECT_EQ(std::string(m.GetStats()->Score()), "200");
    EXPECT_FALSE(banner.Touches(f)) << "the panel leaves the finish in view";
    // The frame before the last has no panel, so comparing the two inside the banner shows what
    // the panel painted. This needs at least two frames, which a run of one tick or more gives.
    const TBitmap& beforeLast = r.frames.frames[r.frames.frames.size() - 2];
    int painted = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 350; ++x)
            if (banner.Contains({x, y}))
                painted += last.Pixel(x, y) != beforeLast.Pixel(x, y);
    EXPECT_GT(painted, banner.Width() * banner.Height() / 2);
}

TEST(RunRecorderTest, TrailsStayBehindTheBall)
{
    RecordSettings settings;
    settings.size = {260, 180};
    settings.ticks = 30;
    Recording plain(kData + "finish.qva", settings);
    // The first recording took its settings by value, so switching the trails on here affects the
    // second one only.
    settings.trails = true;
    Recording trails(kData + "finish.qva", settings);
    ASSERT_EQ(plain.frames.frames.size(), trails.frames.frames.size());
    // No tick has passed at the first frame, so there is no earlier place to leave a ball in and
    // both recordings must start alike.
    EXPECT_TRUE(Same(plain.frames.frames[0], trails.frames.frames[0]));
    // Without trails only the ball's place changes between frames; with them every earlier
    // place keeps a ball, so more and more pixels differ from the trail-free frame.
    auto differing = [&](std::size_t i)
    {
        int n = 0;
        for (int p = 0; p < 260 * 180; ++p)
            n += plain.frames.frames[i].Bits()[p] != trails.frames.frames[i].Bits()[p];
        return n;
    };
    EXPECT_GT(differing(20), differing(5));
    EXPECT_GT(differing(5), 0);
}

TEST(RunRecorderTest, ProgressAndCancel)
{
    RecordSettings settings;
    settings.size = {130, 90};
    RunRecorder recorder(settings);
    std::string why;
    ASSERT_TRUE(recorder.Load(FileBytes(kData + "finish.qva"), why));
    // The number of frames is already known after Load, before anything is recorded; the progress
    // calls must name this same total.
    const int total = recorder.FrameCount();
    FrameCollector frames;
    std::atomic<bool> cancel{false};
    std::vector<std::pair<int, int>> heard;
    const bool done = recorder.Record(
        frames,
        [&](int n, int of)
        {
            // The third call raises the flag from inside the recording. Its frame has already been
            // handed over by then, so three frames are kept, three calls are heard, and a fourth
            // of either would mean the flag was looked at too late.
            heard.push_back({n, of});
            if (n == 3)
                cancel = true;
        },
        &cancel, why);
    EXPECT_FALSE(done);
    EXPECT_TRUE(recorder.Cancelled());
    EXPECT_EQ(why, "cancelled");
    EXPECT_EQ(frames.frames.size(), 3u);
    ASSERT_EQ(heard.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(heard[std::size_t(i)], std::make_pair(i + 1, total));
    // The first frame comes before any tick, so with a frame at each tick the third one follows
    // tick 2.
    EXPECT_LT(recorder.Ticks(), 3) << "stopped before the next tick";
}

TEST(RunRecorderTest, DamagedArenaIsRefused)
{
    RunRecorder recorder(RecordSettings{});
    std::string why;
    EXPECT_FALSE(recorder.Load(FileBytes(kData + "damaged.qva"), why));
    // The message is checked before the second Load, which writes to the same string.
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(recorder.Load("", why));
}
} // namespace
