// The program's own application in real (offscreen) Qt windows: the bars, the tile
// buttons, the statistics window, clicks in the arena, a run, and a file saved and opened.

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/TMessageBar.h"
#include "platform/TProfile.h"
#include "scoring/Stats.h"
#include "shell/CommandIds.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>

namespace
{

// Looks for two picture files only and takes them as a sign that the set is there. The tests that
// draw, click or roll call this first and skip themselves when either file is absent.
bool ArtPresent()
{
    return std::filesystem::exists(QVFuncs::FindBesideExe("ball8.bmp")) &&
           std::filesystem::exists(QVFuncs::FindBesideExe("backgrou.bmp"));
}
} // namespace

class QtShellTest : public QtAppTest
{
protected:
    // The text of a tool bar action is its command id in decimal, so a button is found by number
    // and not by a word that a translation would change. Returns null when no bar holds the id; a
    // test that uses the result unchecked must therefore name a command that is on a bar.
    QAction* Action(int id)
    {
        for (QToolBar* bar : Main()->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text() == QString::number(id))
                    return a;
        return nullptr;
    }
    // Gives the text of the first label met in any tool bar. A bar with a label of its own, found
    // earlier, would change what the tests read here. Empty when there is no label.
    QString MessageText()
    {
        for (QToolBar* bar : Main()->findChildren<QToolBar*>())
            if (auto* label = bar->findChild<QLabel*>())
                return label->text();
        return {};
    }
};

TEST_F(QtShellTest, FrameShowsBarsAndTileButtonsSelect)
{
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->windowTitle(), "Quorvin - Document");
    EXPECT_EQ(Main()->findChildren<QToolBar*>().size(), 3);
    ASSERT_NE(View(), nullptr);
    EXPECT_GT(View()->width(), 0);

    QAction* straight = Action(CM_TILE_STRAIGHT);
    ASSERT_NE(straight, nullptr);
    straight->trigger();
    windows->ProcessEvents(50);
    EXPECT_EQ(MessageText(), "Selected Tile:     Straight Trough Tile");
    EXPECT_TRUE(straight->isChecked());
    EXPECT_FALSE(Action(CM_TILE_EMPTY)->isChecked());
    // The button must reach the arena as well as the bar: this is the type the next click would
    // place.
    EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), 5);

    windows->ProcessEvents(300);
    EXPECT_FALSE(Action(CM_FILESAVE)->isEnabled()) << "Save is greyed on a new arena";
    // Switching gravity counts as an edit, so it is what turns Save from grey to enabled. Gravity
    // starts switched on, so one trigger leaves its button unchecked.
    Action(CM_GRAVITY)->trigger();
    windows->ProcessEvents(300);
    EXPECT_TRUE(Action(CM_FILESAVE)->isEnabled());
    EXPECT_FALSE(Action(CM_GRAVITY)->isChecked());
}

TEST_F(QtShellTest, StatisticsWindowOpensAndClosesToHidden)
{
    Action(CM_STATISTICS)->trigger();
    windows->ProcessEvents(50);
    QDialog* stats = nullptr;
    // The window is found by its English title, so this test needs the game to run in English.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->windowTitle() == "Arena Statistics")
            stats = d;
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    // A tool window of the frame: above the game's window, not above other programs'.
    EXPECT_EQ(stats->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // The type mask above strips the hint bits, so staying on top has to be tested on the unmasked
    // flags.
    EXPECT_FALSE(stats->windowFlags() & Qt::WindowStaysOnTopHint);
    app->Statistics()->PostMessage("a line");
    windows->ProcessEvents(20);
    auto* list = stats->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    // Closing only hides the window. That is why `stats` and `list` may still be used below, and
    // why the list still holds its one line when the command shows the window again.
    stats->close();
    windows->ProcessEvents(20);
    EXPECT_FALSE(stats->isVisible());
    EXPECT_TRUE(app->Statistics()->IsWindow());
    Action(CM_STATISTICS)->trigger();
    windows->ProcessEvents(20);
    EXPECT_TRUE(stats->isVisible());
    EXPECT_EQ(list->count(), 1);
}

TEST_F(QtShellTest, SavedArenaOpensAgain)
{
    std::string path = itsHome + "/round.qva";
    Action(CM_GRAVITY)->trigger(); // gravity off
    Doc()->SetDocPath(path.c_str());
    ASSERT_TRUE(Doc()->Commit(true));
    // A new arena between saving and opening makes the test mean something: it brings gravity back
    // on, as checked below, so finding it off afterwards can only come from the file.
    app->GetDocManager()->CmFileNew();
    windows->ProcessEvents(50);
    EXPECT_TRUE(Action(CM_GRAVITY)->isChecked());
    app->OpenArenaFile(path);
    windows->ProcessEvents(50);
    EXPECT_EQ(Main()->windowTitle(), "Quorvin - round.qva");
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0);
    EXPECT_FALSE(Action(CM_GRAVITY)->isChecked());
}

TEST_F(QtShellTest, ClicksPlaceTilesAndTheBallRolls)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    ArenaManager* m = Doc()->TheArenaManager();
    Action(CM_TILE_BLOCK)->trigger();
    // The click goes to the middle of the tile, half a tile in from its corner: a corner at (90,
    // 60) and a size of 30 by 30 give (105, 75). Arena pixels serve directly as widget units here,
    // which holds at a device pixel ratio of 1.
    TPoint cell = m->CalculateTilePixelPoint(3, 3);
    TPoint size = m->CalculateTilePixelDimensions();
    QPointF at(cell.x + size.x / 2, cell.y + size.y / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, View()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Qt reports the buttons still held after the event, so a release names the left button as its
    // cause but holds none.
    QMouseEvent release(QEvent::MouseButtonRelease, at, View()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the events can live on
    // the stack.
    QApplication::sendEvent(View(), &press);
    QApplication::sendEvent(View(), &release);
    windows->ProcessEvents(50);
    EXPECT_TRUE(Doc()->IsDirty());

    // `auto` takes a copy, so the old position stays put while the ball moves.
    auto before = m->GetBall()->Offset();
    Action(CM_PLAY)->trigger();
    windows->ProcessEvents(600);
    EXPECT_TRUE(m->GetBall()->Offset().x != before.x || m->GetBall()->Offset().y != before.y);
    Action(CM_STOP)->trigger();
    EXPECT_FALSE(m->IsRunning());
}

TEST_F(QtShellTest, AnArenaRollsToItsFinishInTheRealWindow)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
    windows->ProcessEvents(50);
    ArenaManager* m = Doc()->TheArenaManager();
    Action(CM_FAST_FORWARD)->trigger(); // fast forward
    // At most 200 rounds of 50 ms, which is the 10 s of the message below; the loop ends as soon
    // as the run does.
    for (int i = 0; i < 200 && m->IsRunning(); ++i)
        windows->ProcessEvents(50);
    ASSERT_FALSE(m->IsRunning()) << "the ball did not reach the finish in 10 s";
    // A run can also stop short of the finish, so the ball's tile and the score are checked as
    // well.
    EXPECT_EQ(m->GetBall()->Tile(), TCoordLong(4, 4));
    EXPECT_GT(m->GetStats()->ScoreValue(), 0);
}

/// The application on a screen of twice the density (QT_SCALE_FACTOR=2).
class QtDevicePixelTest : public QtShellTest
{
protected:
    void SetUp() override
    {
        // Qt reads the variable when its application object is made, so it must be set before the
        // base SetUp.
        setenv("QT_SCALE_FACTOR", "2", 1);
        QtShellTest::SetUp();
    }
    void TearDown() override
    {
        // The base is taken down first, and the variable then removed so that later tests in this
        // process start at the normal density.
        QtShellTest::TearDown();
        unsetenv("QT_SCALE_FACTOR");
    }
};

TEST_F(QtDevicePixelTest, TheArenaIsDrawnOnTwiceThePixelsAndClicksFindTheirTiles)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    if (View()->devicePixelRatioF() != 2.0)
        GTEST_SKIP() << "this Qt platform ignores QT_SCALE_FACTOR (ratio "
                     << View()->devicePixelRatioF() << ")";
    // Widget sizes are in Qt's own units; 640 by 480 of them are 1280 by 960 device pixels.
    const TSize device(View()->width() * 2, View()->height() * 2);
    TWindow* view = app->GetMainWindow()->GetClientWindow();
    ArenaManager* m = Doc()->TheArenaManager();
    EXPECT_EQ(view->Surface().Size(), device);
    // The arena above the timeline.
    EXPECT_EQ(m->PixelSize(), static_cast<TGameView*>(view)->Watch().ArenaSize(device));
    EXPECT_EQ(m->GetLayout(), ArenaManager::Layout::Square);

    // What the widget shows is the surface, pixel for pixel: nothing is scaled on the way.
    QImage shown = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loop below, which reads both pictures at the same
    // coordinates.
    ASSERT_EQ(shown.size(), QSize(device.cx, device.cy));
    const TBitmap& surface = view->Surface();
    long differing = 0;
    // Only the three colour bytes are compared, since the top byte carries no colour. Counting
    // gives one failure with a total instead of one for each pixel.
    for (int y = 0; y < device.cy; ++y)
        for (int x = 0; x < device.cx; ++x)
            differing += (shown.pixel(x, y) & 0xFFFFFF) != (surface.Pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);

    // A click is in the widget's own units; it lands on the tile drawn under it.
    Action(CM_TILE_BLOCK)->trigger();
    const TPoint corner = m->CalculateTilePixelPoint(4, 3);
    const TPoint side = m->CalculateTilePixelDimensions();
    // The middle is worked out in device pixels and halved for the widget. A corner at (240, 180)
    // with 60-pixel tiles has its middle at (270, 210), so the click is sent at (135, 105).
    const QPointF at((corner.x + side.x / 2) / 2.0, (corner.y + side.y / 2) / 2.0);
    // The tile that would be hit if the click were used without doubling it. It must differ from
    // (4, 3), or the test could not tell the two cases apart.
    const TCoordLong unscaled = m->PixelToTileID(TPoint(int(at.x()), int(at.y())));
    ASSERT_FALSE(unscaled.x == 4 && unscaled.y == 3);
    Tile* other = m->TileAt(unscaled.x, unscaled.y);
    // The type is noted before the click, because a click may replace the tile; afterwards `other`
    // is only tested for null and the tile is fetched again.
    const int otherType = other ? other->Type() : -1;
    QMouseEvent press(QEvent::MouseButtonPress, at, View()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, View()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &press);
    QApplication::sendEvent(View(), &release);
    windows->ProcessEvents(50);
    EXPECT_EQ(m->TileAt(4, 3)->Type(), kBlockTile);
    if (other)
    {
        EXPECT_EQ(m->TileAt(unscaled.x, unscaled.y)->Type(), otherType)
            << "the tile under the unscaled position is left alone";
    }
}

TEST(QtStartUp, WorkForAfterTheFirstPaintAndTheTipWaitForTheArenaToBePainted)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the game's pictures are not beside the test";
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quorvin-qt-XXXXXX";
    const std::string home = mkdtemp(pattern);
    // Set before the window system and the profile are made, so that the settings go to the
    // temporary folder.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    {
        auto windows = QtAppTest::MakeWindowSystem();
        RecordingMessageBox boxes;
        int runs = 0;
        // Registered before the application exists, so no paint can have come before it.
        windows->AfterFirstPaint([&] { ++runs; });
        TProfile("Challenges", QuorvinApp::kProfile).WriteString("Welcomed", "1");
        auto app = std::make_unique<QuorvinApp>();
        app->InitInstance();
        EXPECT_EQ(runs, 0) << "ran before the window was painted";
        // The tip of the day is such work too: it comes once the frame has been painted.
        ASSERT_NE(app->TipDialog(), nullptr);
        EXPECT_FALSE(app->TipDialog()->IsWindowVisible()) << "the tip came before the frame";
        // The first paint comes when the window system gets to it, later on a busy machine.
        for (int waited = 0; runs == 0 && waited < 10000; waited += 50)
            windows->ProcessEvents(50);
        // One more pass, so that work wrongly run twice would show in the count.
        windows->ProcessEvents(0);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(app->TipDialog()->IsWindowVisible()) << "the tip did not follow";
        // No events are processed before the next check, so the call itself must run the work. The
        // pass after it shows that the work was not queued as well.
        windows->AfterFirstPaint([&] { ++runs; });
        EXPECT_EQ(runs, 2) << "after the first paint the work is done at once";
        windows->ProcessEvents(0);
        EXPECT_EQ(runs, 2);
        // The application goes before the window system it runs on.
        app.reset();
        windows->ProcessEvents(0);
    }
    {
        // No view ever paints: the work is not held up for good.
        auto windows = QtAppTest::MakeWindowSystem();
        int runs = 0;
        windows->AfterFirstPaint([&] { ++runs; });
        // Without an application there is nothing to paint, so only a time limit can release the
        // work: it must be longer than these 300 ms and over by the end of the further 1000 ms.
        windows->ProcessEvents(300);
        EXPECT_EQ(runs, 0);
        windows->ProcessEvents(1000);
        EXPECT_EQ(runs, 1);
    }
    std::filesystem::remove_all(home);
}
