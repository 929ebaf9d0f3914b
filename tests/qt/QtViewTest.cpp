// The arena's view in real (offscreen) Qt windows: the wheel turning the brush and, with
// Ctrl, zooming; the keys of the brush and the zoom; the scroll bars that a zoomed view
// shows, taking their room from the arena and moving it; a drag with the middle button; the
// tile bar's pictures turning with the brush.

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "shell/CommandIds.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

namespace
{
class QtViewTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        Main()->resize(1000, 760);
        // The tip of the day comes once the frame has been painted, which on a loaded machine
        // may be after the first events: it is waited for and closed, or it would take the
        // keys meant for the frame's shortcuts.
        for (int i = 0; i < 250 && !(app->TipDialog() && app->TipDialog()->IsWindowVisible()); ++i)
            windows->ProcessEvents(20);
        if (app->TipDialog())
            app->TipDialog()->Destroy();
        Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main(), 5000));
        View()->setFocus();
        windows->ProcessEvents(50);
    }
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    void Wheel(int delta, Qt::KeyboardModifiers keys, QPointF at)
    {
        QWheelEvent e(at, View()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &e);
        windows->ProcessEvents(20);
    }
    void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(Main(), Qt::Key(key), keys);
        windows->ProcessEvents(20);
    }
    void ViewKey(int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(View(), Qt::Key(key), keys);
        windows->ProcessEvents(20);
    }
    QScrollBar* Bar(Qt::Orientation orientation)
    {
        for (QScrollBar* b : View()->findChildren<QScrollBar*>())
            if (b->orientation() == orientation)
                return b;
        return nullptr;
    }
    QAction* TileButton(unsigned id)
    {
        for (QToolBar* bar : Main()->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text() == QString::number(id))
                    return a;
        return nullptr;
    }
    int Brush() { return GameView()->Tools().GetBrush().Orientation(); }
};

// The wheel over the arena turns the brush, R and Shift+R too, and the tile bar's pictures
// turn with it; Ctrl+wheel zooms about the pointer.
TEST_F(QtViewTest, TheWheelAndRTurnTheBrushAndTheTileBarShowsIt)
{
    GameView()->CmTileButton(CM_TILE_STRAIGHT);
    QAction* straight = TileButton(CM_TILE_STRAIGHT);
    ASSERT_NE(straight, nullptr);
    const qint64 upright = straight->icon().cacheKey();
    const QPointF middle(View()->width() / 2.0, View()->height() / 2.0);
    Wheel(-120, Qt::NoModifier, middle);
    EXPECT_EQ(Brush(), 1);
    app->GetMainWindow()->UpdateCommandStates();
    windows->ProcessEvents(20);
    EXPECT_NE(straight->icon().cacheKey(), upright) << "the picture turned";
    // R is the arena's own key: it comes to the view that has the keyboard.
    ViewKey(Qt::Key_R);
    EXPECT_EQ(Brush(), 2);
    ViewKey(Qt::Key_R, Qt::ShiftModifier);
    ViewKey(Qt::Key_R, Qt::ShiftModifier);
    ViewKey(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(Brush(), 3);
    ViewKey(Qt::Key_R, Qt::ControlModifier); // Reset, not the brush
    EXPECT_EQ(Brush(), 3);
    Wheel(120, Qt::NoModifier, middle);
    EXPECT_EQ(Brush(), 2);

    Doc()->NewArenaOfSize(200, 150);
    windows->ProcessEvents(50);
    EXPECT_EQ(GameView()->Navigator().Zoom().Side(), 0);
    const TPoint at(int(middle.x() * View()->devicePixelRatioF()),
                    int(middle.y() * View()->devicePixelRatioF()));
    const TCoordLong under = Manager().PixelToTileID(at);
    Wheel(360, Qt::ControlModifier, middle);
    EXPECT_GT(GameView()->Navigator().Zoom().Side(), 0);
    EXPECT_EQ(Brush(), 2) << "Ctrl+wheel leaves the brush alone";
    const TCoordLong still = Manager().PixelToTileID(at);
    EXPECT_NEAR(still.x, under.x, 1);
    EXPECT_NEAR(still.y, under.y, 1);
}

// Zoomed in, the view shows scroll bars, which take their room from the arena's view and
// move the arena; a middle drag moves it too; Ctrl+- and Ctrl+0 zoom back and the bars go.
TEST_F(QtViewTest, AZoomedViewScrollsByItsBarsAndAMiddleDrag)
{
    Doc()->NewArenaOfSize(512, 512);
    windows->ProcessEvents(50);
    const TSize fitted = GameView()->GetClientRect().Size();
    ASSERT_NE(Bar(Qt::Horizontal), nullptr);
    EXPECT_TRUE(Bar(Qt::Horizontal)->isHidden());
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    const int side = GameView()->Navigator().Zoom().Side();
    ASSERT_EQ(side, 14) << "nine steps up from tiles of a pixel, by both keys";
    EXPECT_EQ(Manager().CalculateTilePixelDimensions(), TPoint(side, side));
    QScrollBar* across = Bar(Qt::Horizontal);
    QScrollBar* down = Bar(Qt::Vertical);
    ASSERT_FALSE(across->isHidden());
    ASSERT_FALSE(down->isHidden());
    const TSize zoomed = GameView()->GetClientRect().Size();
    EXPECT_LT(zoomed.cx, fitted.cx) << "the bar takes its room";
    EXPECT_LT(zoomed.cy, fitted.cy);
    EXPECT_EQ(GameView()->Surface().Size(), zoomed);
    EXPECT_EQ(across->maximum(), 512 * side - zoomed.cx);

    // The bar moved as a player moves it: the grid's left edge follows.
    across->setValue(3 * side);
    windows->ProcessEvents(20);
    EXPECT_EQ(Manager().CalculateTilePixelPoint(3, 0).x, 0);
    down->setValue(down->maximum());
    windows->ProcessEvents(20);
    EXPECT_EQ(Manager().CalculateTilePixelPoint(0, 512).y, GameView()->ArenaArea().cy)
        << "the last row just above the timeline";

    // A middle drag: the grid moves with the pointer, and the bars follow.
    const QPointF from(300, 200), to(260, 230);
    QMouseEvent press(QEvent::MouseButtonPress, from, View()->mapToGlobal(from), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &press);
    QMouseEvent move(QEvent::MouseMove, to, View()->mapToGlobal(to), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, View()->mapToGlobal(to), Qt::MiddleButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &release);
    windows->ProcessEvents(20);
    const int ratio = int(View()->devicePixelRatioF());
    EXPECT_EQ(across->value(), 3 * side + 40 * ratio);
    EXPECT_EQ(down->value(), down->maximum() - 30 * ratio) << "the grid went down with it";

    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(GameView()->Navigator().Zoom().Side(), side);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(GameView()->Navigator().Zoom().Side(), 0);
    windows->ProcessEvents(50);
    EXPECT_TRUE(across->isHidden());
    EXPECT_EQ(GameView()->GetClientRect().Size(), fitted) << "the room comes back";
}
} // namespace
