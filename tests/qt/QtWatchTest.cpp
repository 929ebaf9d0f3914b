// Watching a run in the real window: the timeline under the arena goes to the tick under the
// mouse (exactly as the run had it, silently) and the arena's tools leave it alone; callouts
// come where a bonus was earned and fade, and the Callouts switch is kept; the best run's
// ghost and the run before an edit are rolled beside, drawn, and compared with the run.

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/Challenge.h"
#include "platform/FileService.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TMessageBar.h"
#include "platform/TProfile.h"
#include "play/ChallengeSession.h"
#include "play/GhostStore.h"
#include "play/PlaySession.h"
#include "play/RunPath.h"
#include "play/RunTimeline.h"
#include "scoring/Stats.h"
#include "shell/CommandIds.h"
#include "shell/RunWatch.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
const std::string kCatches = QUORVIN_SOURCE_DIR "/examples/16-catches.qva";
const std::string kLongWay = QUORVIN_SOURCE_DIR "/examples/15-the-long-way.qva";

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class QtWatchTest : public QtAppTest
{
protected:
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    RunWatch& Watch() { return GameView()->Watch(); }
    PlaySession& Play() { return Doc()->Play(); }
    void Timer() { GameView()->EvTimer(TGameView::kTimerId); }
    /// Timer ticks until the run has `ticks` ticks or has ended.
    void RollTo(long ticks)
    {
        GameView()->EvCommand(CM_PLAY);
        for (int i = 0; i < 100000 && RunTimeline::TickOf(Play()) < ticks && !Play().Ended(); ++i)
            Timer();
        GameView()->EvCommand(CM_STOP);
    }
    void RollToTheEnd()
    {
        GameView()->EvCommand(CM_FAST_FORWARD);
        for (int i = 0; i < 20000 && !Play().Ended(); ++i)
            Timer();
        windows->ProcessEvents(20);
    }
    /// The ball and the figures, exactly.
    std::string State()
    {
        const Ball& b = *Doc()->TheArenaManager()->GetBall();
        const Stats& s = *Doc()->TheArenaManager()->GetStats();
        char line[256];
        std::snprintf(line, sizeof line, "%ld: %d %d %.17g %.17g %.17g %.17g bonus %ld",
                      Play().Result().updates, b.Tile().x, b.Tile().y, b.OffsetX(), b.OffsetY(),
                      b.SpeedX(), b.SpeedY(), s.BonusValue());
        return line;
    }
    /// The state a run of the arena now has after `tick` ticks, from a session of its own.
    std::string StateAt(long tick)
    {
        PlaySession other;
        std::string why;
        EXPECT_TRUE(other.Load(Play().Text(), why));
        RunTimeline::Restore(other, tick);
        const Ball& b = *other.Manager().GetBall();
        char line[256];
        std::snprintf(line, sizeof line, "%ld: %d %d %.17g %.17g %.17g %.17g bonus %ld",
                      other.Result().updates, b.Tile().x, b.Tile().y, b.OffsetX(), b.OffsetY(),
                      b.SpeedX(), b.SpeedY(), other.Manager().GetStats()->BonusValue());
        return line;
    }
    void Mouse(QEvent::Type type, QPointF at)
    {
        QMouseEvent e(type, at, View()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(View(), &e);
    }
    /// The widget's point over the timeline's column for `tick`.
    QPointF StripPoint(long tick)
    {
        const TRect strip = Watch().StripRect();
        int x = strip.left;
        while (x < strip.right && Watch().TickAt(x) < tick)
            ++x;
        const double ratio = View()->devicePixelRatioF();
        return QPointF(x / ratio, (strip.top + strip.Height() / 2) / ratio);
    }
};

// The timeline grows with the screen's density and with Options > Text Size, its letters in
// whole steps; the arena gives it the room. (The suite runs this once more on a screen of
// twice the density, QT_SCALE_FACTOR=2.)
TEST_F(QtWatchTest, TheTimelineGrowsWithTheScreensDensityAndTheTextSize)
{
    app->OpenArenaFile(kLongWay);
    // Tall enough for the timeline at twice the size on twice the density.
    Main()->resize(1000, 800);
    windows->ProcessEvents(50);
    const double ratio = View()->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
    {
        EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    for (int percent : {100, 150, 200})
    {
        SCOPED_TRACE(percent);
        app->SetTextSize(percent);
        GameView()->Invalidate(true);
        windows->ProcessEvents(50);
        const double zoom = ratio * percent / 100.0;
        const TRect strip = Watch().StripRect();
        EXPECT_EQ(strip.Height(), int(std::lround(RunWatch::kStripHeight * zoom)));
        EXPECT_EQ(Watch().TextStep(), std::max(1, int(std::lround(zoom))));
        EXPECT_EQ(Doc()->TheArenaManager()->PixelSize().cy, strip.top);
        // On the screen: the strip's grey from its top to the window's bottom, a third of
        // an inch or so at every density.
        const QImage shown = View()->grab().toImage();
        ASSERT_EQ(shown.height(), GameView()->GetClientRect().Height());
        int grey = 0;
        for (int y = 0; y < shown.height(); ++y)
            grey += (shown.pixel(2, y) & 0xFFFFFFu) == 0x26262Au;
        EXPECT_EQ(grey, strip.Height());
    }
}

TEST_F(QtWatchTest, TheTimelineLiesUnderTheArenaAndGoesToTheTickUnderTheMouse)
{
    app->OpenArenaFile(kLongWay);
    windows->ProcessEvents(20);
    const TRect strip = Watch().StripRect();
    ASSERT_FALSE(strip.IsEmpty());
    const TSize client = GameView()->GetClientRect().Size();
    EXPECT_EQ(strip.bottom, client.cy);
    EXPECT_EQ(Doc()->TheArenaManager()->PixelSize(), TSize(client.cx, strip.top))
        << "the arena is laid out above it";

    RollTo(300);
    const long furthest = RunTimeline::TickOf(Play());
    ASSERT_EQ(furthest, 300);
    EXPECT_EQ(Watch().Events().FurthestTick(), 300);
    const std::string arena = Play().Text();
    mixer.calls.clear();

    // A press goes to the tick under it, a drag follows; the run so far stays on the timeline.
    for (long tick : {120L, 40L, 299L, 0L, 300L})
    {
        SCOPED_TRACE(tick);
        Mouse(tick == 120 ? QEvent::MouseButtonPress : QEvent::MouseMove, StripPoint(tick));
        EXPECT_EQ(RunTimeline::TickOf(Play()), tick);
        EXPECT_EQ(State(), StateAt(tick)) << "exactly as the run had it there";
        EXPECT_FALSE(Play().IsRunning());
        EXPECT_EQ(Watch().Events().FurthestTick(), furthest);
    }
    Mouse(QEvent::MouseButtonRelease, StripPoint(300));
    EXPECT_FALSE(Watch().Scrubbing());
    EXPECT_TRUE(mixer.Plays().empty()) << "a restored tick makes no sound";
    EXPECT_EQ(Play().Text(), arena) << "the arena's tools left the timeline's clicks alone";
    EXPECT_FALSE(Doc()->CanUndo());

    // Going back there and rolling on is the run that never went back.
    Mouse(QEvent::MouseButtonPress, StripPoint(150));
    Mouse(QEvent::MouseButtonRelease, StripPoint(150));
    RollTo(300);
    EXPECT_EQ(State(), StateAt(300));
    // The timeline's pixels: its background, the run so far, the cursor.
    windows->ProcessEvents(20);
    const TBitmap& surface = GameView()->Surface();
    std::set<std::uint32_t> colours;
    for (int x = strip.left; x < strip.right; x += 3)
        colours.insert(surface.Pixel(x, strip.top + strip.Height() / 2));
    EXPECT_GE(colours.size(), 3u);

    // Reset empties it.
    GameView()->EvCommand(CM_RESET);
    EXPECT_EQ(Watch().Events().FurthestTick(), 0);
    EXPECT_TRUE(Watch().Events().Events().empty());
}

TEST_F(QtWatchTest, CalloutsComeWhereABonusIsEarnedFadeAndTheirSwitchIsKept)
{
    app->OpenArenaFile(kCatches);
    GameView()->EvCommand(CM_PLAY);
    bool seen = false;
    for (int i = 0; i < 20000 && !seen && !Play().Ended(); ++i)
    {
        Timer();
        for (const std::string& label : Watch().CalloutLabels())
            seen = seen || label.rfind("catch +", 0) == 0;
    }
    ASSERT_TRUE(seen) << "no catch was called out";
    GameView()->EvCommand(CM_STOP);
    for (int i = 0; i < RunWatch::kCalloutTicks; ++i)
        Timer();
    EXPECT_TRUE(Watch().CalloutLabels().empty()) << "faded away";

    EXPECT_TRUE(app->GetMainWindow()->QueryCommand(CM_CALLOUTS).Check() == 1);
    GameView()->EvCommand(CM_CALLOUTS);
    EXPECT_FALSE(Watch().CalloutsOn());
    EXPECT_FALSE(app->GetMainWindow()->QueryCommand(CM_CALLOUTS).Check() == 1);
    GameView()->EvCommand(CM_RESET);
    RollTo(5000);
    EXPECT_FALSE(Watch().Events().Events().empty()) << "the events are still marked";
    EXPECT_TRUE(Watch().CalloutLabels().empty());
    EXPECT_EQ(TProfile("Options", QuorvinApp::kProfile).GetInt("Callouts", 1), 0);

    // A game started again keeps the switch.
    app.reset();
    app = std::make_unique<QuorvinApp>();
    app->InitMainWindow();
    app->InitInstance();
    windows->ProcessEvents(20);
    EXPECT_FALSE(Watch().CalloutsOn());
    EXPECT_TRUE(Watch().GhostOn());
}

TEST_F(QtWatchTest, TheRunBeforeAnEditIsDrawnAndWhereTheRunsPartIsMarked)
{
    app->OpenArenaFile(kCatches);
    RollToTheEnd();
    ASSERT_TRUE(Play().Ended());
    const std::string before = Play().Text();
    GameView()->EvCommand(CM_RESET);
    RunPath path;
    std::string why;
    ASSERT_TRUE(RunPath::Roll(before, 0, path, why));
    // A block where the ball passes half way through its run.
    const RunPath::Place met = path.Places()[path.Places().size() / 2];
    GameView()->CmTileButton(CM_TILE_BLOCK);
    ASSERT_TRUE(Doc()->PlaceTile(met.cell, kBlockTile, false));
    Watch().WaitForRolls();
    ASSERT_NE(Watch().RunBeforeEdit(), nullptr);
    ASSERT_TRUE(Watch().Parting());
    RunPath after;
    ASSERT_TRUE(RunPath::Roll(Play().Text(), 0, after, why));
    const auto parting = RunPath::FirstParting(path, after);
    ASSERT_TRUE(parting);
    EXPECT_EQ(Watch().Parting()->update, parting->update);
    EXPECT_EQ(Watch().Parting()->cell, parting->cell);
    EXPECT_EQ(Watch().RunBeforeEdit()->Places(), path.Places());
    EXPECT_EQ(app->MessageBar()->GetText().rfind(
                  "Your edit changes the run from tick " + std::to_string(parting->tick), 0),
              0u)
        << app->MessageBar()->GetText();

    // The run before is drawn faintly: the arena where it passed is not as it was.
    windows->ProcessEvents(50);
    GameView()->UpdateWindow();
    const TBitmap& drawn = GameView()->Surface();
    TBitmap plain(drawn.Size());
    TDC plainDc(plain);
    TRect all = GameView()->GetClientRect();
    Doc()->TheArenaManager()->Paint(plainDc, 1, all);
    long differing = 0;
    const TSize arena = Doc()->TheArenaManager()->PixelSize();
    for (int y = 0; y < arena.cy; ++y)
        for (int x = 0; x < arena.cx; ++x)
            differing += drawn.Pixel(x, y) != plain.Pixel(x, y);
    EXPECT_GT(differing, 50);

    // Undone, the arena is the run's again: nothing to show.
    ASSERT_TRUE(Doc()->Undo());
    Watch().WaitForRolls();
    EXPECT_FALSE(Watch().Parting());
    EXPECT_EQ(Watch().RunBeforeEdit(), nullptr);
}

TEST_F(QtWatchTest, TheBestRunOfAChallengeIsKeptAndComesBackAsItsGhost)
{
    const std::string path = QUORVIN_SOURCE_DIR "/challenges/c1-02-round-the-bend.qvc";
    Challenge challenge;
    std::string why;
    ASSERT_TRUE(Challenge::Read(FileText(path), challenge, why)) << why;
    ASSERT_TRUE(app->PlayChallenge(path));
    EXPECT_EQ(Watch().Ghost(), nullptr) << "no best run yet";
    ASSERT_TRUE(Doc()->PlaceSolution(challenge.solution, why)) << why;
    GameView()->EvCommand(CM_PLAY);
    for (int i = 0; i < 20000 && !Play().Ended(); ++i)
        Timer();
    ASSERT_TRUE(Play().Result().finished);
    const long long score = Play().Result().score;
    ASSERT_GT(score, 0);
    std::string kept;
    long long keptScore = 0;
    ASSERT_TRUE(GhostStore().Find("challenge-" + Doc()->Session()->Id(), kept, keptScore, why))
        << why;
    EXPECT_EQ(keptScore, score);
    EXPECT_EQ(kept, Play().Text()) << "the arena as it was played";

    // Played again: the ghost is that run, rolled beside, and the same run keeps level.
    ASSERT_TRUE(app->PlayChallenge(path));
    ASSERT_TRUE(Doc()->PlaceSolution(challenge.solution, why)) << why;
    app->RouteCommand(CM_STATISTICS);
    GameView()->EvCommand(CM_PLAY);
    Timer();
    Watch().WaitForRolls();
    ASSERT_NE(Watch().Ghost(), nullptr);
    EXPECT_EQ(Watch().Ghost()->FinalScore(), score);
    for (int i = 0; i < 20000 && !Play().Ended(); ++i)
    {
        Timer();
        ASSERT_EQ(Watch().GhostLine(), "level") << "tick " << RunTimeline::TickOf(Play());
    }
    EXPECT_EQ(app->Statistics()->GetDlgItemText(IDC_STATS_GHOST), "level");

    // Arena > Ghost off: no ghost, and the switch is kept.
    GameView()->EvCommand(CM_GHOST);
    EXPECT_EQ(Watch().Ghost(), nullptr);
    EXPECT_EQ(app->Statistics()->GetDlgItemText(IDC_STATS_GHOST), "");
    EXPECT_EQ(TProfile("Options", QuorvinApp::kProfile).GetInt("Ghost", 1), 0);
}

TEST_F(QtWatchTest, ASandboxArenaWithABestScoreHasItsGhostAndAWorseRunFallsBehind)
{
    app->OpenArenaFile(kCatches);
    RollToTheEnd();
    ASSERT_TRUE(Play().Result().finished);
    const long long best = Play().Result().score;
    GameView()->EvCommand(CM_RESET);
    GameView()->EvCommand(CM_PLAY);
    Timer();
    Watch().WaitForRolls();
    ASSERT_NE(Watch().Ghost(), nullptr);
    EXPECT_EQ(Watch().Ghost()->FinalScore(), best);
    GameView()->EvCommand(CM_STOP);
    GameView()->EvCommand(CM_RESET);

    // The first catch's trough taken away: this run earns less than the best by then.
    RunPath ghost = *Watch().Ghost();
    const RunEvent* catchEvent = nullptr;
    for (const RunEvent& e : ghost.Events())
        if (e.kind == RunEvent::Kind::Catch && !catchEvent)
            catchEvent = &e;
    ASSERT_NE(catchEvent, nullptr);
    ASSERT_TRUE(Doc()->PlaceTile(catchEvent->cell, kBlockTile, false, "Place Block"));
    bool behind = false;
    GameView()->EvCommand(CM_PLAY);
    Timer();
    Watch().WaitForRolls();
    for (int i = 0; i < 20000 && !Play().Ended() && RunTimeline::TickOf(Play()) < ghost.Ticks();
         ++i)
    {
        Timer();
        behind = behind || Watch().GhostLine().rfind("behind ", 0) == 0;
    }
    EXPECT_TRUE(behind) << Watch().GhostLine();
}
} // namespace

namespace
{
/// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

// An idle window's timer ticks paint nothing (a new arena: no tile animates): the timeline
// is drawn again only when what it shows changes, as it does on every tick of a run.
TEST_F(QtWatchTest, AnIdleWindowsTicksPaintNothingAndARunsTicksRedrawTheTimeline)
{
    // The window's first paints and one tick, which may find the timeline shown in part.
    for (int i = 0; i < 3; ++i)
    {
        Timer();
        windows->ProcessEvents(20);
    }
    PaintCounter counter;
    View()->installEventFilter(&counter);
    for (int i = 0; i < 10; ++i)
    {
        Timer();
        windows->ProcessEvents(5);
    }
    EXPECT_EQ(counter.paints, 0);
    GameView()->EvCommand(CM_PLAY);
    for (int i = 0; i < 3; ++i)
    {
        Timer();
        windows->ProcessEvents(5);
    }
    GameView()->EvCommand(CM_STOP);
    EXPECT_GT(counter.paints, 0);
    View()->removeEventFilter(&counter);
}
