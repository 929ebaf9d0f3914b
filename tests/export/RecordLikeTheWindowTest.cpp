// The recorder paints a run as the game's window does: its frames are, pixel for pixel, what
// the view shows after each timer tick of the same run, with and without trails, at normal
// speed and in fast forward (the view's grid, a help for building, switched off).

#include "AnimFiles.h"
#include "platform/TProfile.h"

#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "export/RunRecorder.h"
#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/null/NullWindowSystem.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const std::string kArena = QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva";

// Keeps equal neighbours apart, so that frames[n] is the picture after tick n. The durations are
// ignored.
class Frames : public AnimationWriter
{
public:
    const char* Extension() const override { return ".test"; }
    bool AddFrame(const TBitmap& frame, int, std::string&) override
    {
        frames.push_back(frame);
        return true;
    }
    bool Write(const std::string&, std::string&) override { return true; }
    std::vector<TBitmap> frames;
};

struct Way
{
    bool trails;
    bool fast;
};

class RecordLikeTheWindowTest : public ::testing::TestWithParam<Way>
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(QVFuncs::FindBesideExe("ball8.bmp")))
            GTEST_SKIP() << "the pictures are not beside the test binary";
        char pattern[] = "/tmp/quorvin-window-XXXXXX";
        itsHome = mkdtemp(pattern);
        setenv("HOME", itsHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (itsHome + "/config").c_str(), 1);
        TProfile("Challenges", QuorvinApp::kProfile).WriteString("Welcomed", "1");
        app = std::make_unique<QuorvinApp>();
        app->InitInstance();
    }
    void TearDown() override
    {
        app.reset();
        if (!itsHome.empty())
            std::filesystem::remove_all(itsHome);
    }
    TGameView* View() { return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow()); }
    TGameDocument* Doc()
    {
        return static_cast<TGameDocument*>(app->GetDocManager()->GetCurrentDoc());
    }

    std::string itsHome;
    // These three stand before `app`, so they exist before it is created in SetUp and outlive it.
    NullWindowSystem windows;
    RecordingMessageBox boxes;
    RecordingWaveMix mixer;
    std::unique_ptr<QuorvinApp> app;
};

TEST_P(RecordLikeTheWindowTest, EveryFrameIsWhatTheViewShows)
{
    const Way way = GetParam();
    app->OpenArenaFile(kArena);
    if (Doc()->TrailsOn() != way.trails)
        app->RouteCommand(CM_TRAILS);
    ASSERT_EQ(Doc()->TrailsOn(), way.trails);
    // The grid on the empty cells helps building; a recorded run leaves it out.
    if (View()->Navigator().GridOn())
        app->RouteCommand(CM_GRID);
    View()->Invalidate(true);
    View()->UpdateWindow();
    const TSize size = Doc()->TheArenaManager()->PixelSize();
    ASSERT_GT(size.cx, 100);

    RecordSettings settings;
    settings.size = size;
    settings.trails = way.trails;
    settings.squareTiles = Doc()->TheArenaManager()->GetLayout() == ArenaManager::Layout::Square;
    settings.fast = way.fast;
    settings.ticks = 12;
    RunRecorder recorder(settings);
    std::string why;
    ASSERT_TRUE(recorder.Load(FileBytes(kArena), why)) << why;
    Frames recorded;
    ASSERT_TRUE(recorder.Record(recorded, nullptr, nullptr, why)) << why;
    ASSERT_EQ(recorded.frames.size(), 13u);

    // The view shows the arena above its timeline: the frames are its arena's pixels.
    auto same = [](const TBitmap& a, const TBitmap& b)
    {
        if (a.Width() != b.Width() || a.Height() > b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y)))
                return false;
        return true;
    };
    EXPECT_TRUE(same(recorded.frames[0], View()->Surface())) << "the arena at its reset";
    app->RouteCommand(way.fast ? CM_FAST_FORWARD : CM_PLAY);
    // The last frame carries the score; the ones before are the ticks as they are.
    for (std::size_t tick = 1; tick + 1 < recorded.frames.size(); ++tick)
    {
        windows.FireTimers();
        EXPECT_TRUE(same(recorded.frames[tick], View()->Surface())) << "after tick " << tick;
    }
}

// The two flags make the test name, so Way{true, false} is "TrailsNormal".
INSTANTIATE_TEST_SUITE_P(Ways, RecordLikeTheWindowTest,
                         ::testing::Values(Way{false, false}, Way{true, false}, Way{false, true},
                                           Way{true, true}),
                         [](const auto& info)
                         {
                             return std::string(info.param.trails ? "Trails" : "Plain") +
                                    (info.param.fast ? "Fast" : "Normal");
                         });
} // namespace
