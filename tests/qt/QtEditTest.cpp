// The Edit menu and its keys in real (offscreen) Qt windows: what it offers when, the keys of
// undo and redo, and the selection going through the system's clipboard.

#include "QtAppTest.h"
#include "arena/ArenaManager.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "play/ArenaEditor.h"
#include "shell/CommandIds.h"
#include "shell/KeyBindings.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <filesystem>

class QtEditTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        Main()->activateWindow();
        View()->setFocus();
        windows->ProcessEvents(20);
    }
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    QMenu* Menu(const QString& title)
    {
        for (QAction* a : Main()->menuBar()->actions())
            if (a->text() == title)
                return a->menu();
        return nullptr;
    }
    /// The Edit menu's item whose text begins with `text`, its states brought up to date as
    /// when the menu opens.
    QAction* Item(const QString& text)
    {
        QMenu* edit = Menu("&Edit");
        emit edit->aboutToShow();
        for (QAction* a : edit->actions())
            if (a->text().startsWith(text))
                return a;
        return nullptr;
    }
    QPointF At(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        return QPointF(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys)
    {
        QMouseEvent e(type, at, View()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, keys);
        QApplication::sendEvent(View(), &e);
    }
    void Click(int x, int y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, At(x, y), Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, At(x, y), Qt::NoButton, keys);
        windows->ProcessEvents(10);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(View(), key, keys);
        windows->ProcessEvents(10);
    }
    int TypeAt(int x, int y) { return Manager().TileAt(x, y)->Type(); }
};

// The Edit menu sits between File and Arena; what cannot be done is greyed, and Undo and
// Redo name their step; the keys do what the items do.
TEST_F(QtEditTest, TheEditMenuGreysWhatCannotBeDoneAndItsKeysWork)
{
    QStringList titles;
    for (QAction* a : Main()->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Arena", "&Challenge", "&Options", "&Help"}));
    for (const char* item : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Delete", "T&urn Selection"})
    {
        SCOPED_TRACE(item);
        ASSERT_NE(Item(item), nullptr);
        EXPECT_FALSE(Item(item)->isEnabled());
    }
    EXPECT_TRUE(Item("&Paste")->isEnabled());
    EXPECT_TRUE(Item("Select &All")->isEnabled());
    EXPECT_TRUE(Item("&Undo")->text().endsWith("\tCtrl+Z"));
    EXPECT_TRUE(Item("&Delete")->text().endsWith("\tDel"));

    GameView()->CmTileButton(CM_TILE_BLOCK);
    Click(3, 3);
    ASSERT_EQ(TypeAt(3, 3), kBlockTile);
    EXPECT_TRUE(Item("&Undo")->isEnabled());
    EXPECT_TRUE(Item("&Undo")->text().startsWith("&Undo Place Block"));
    EXPECT_EQ(Main()->windowTitle().endsWith(" *"), true);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TypeAt(3, 3), kEmptyTile);
    EXPECT_FALSE(Item("&Undo")->isEnabled());
    EXPECT_TRUE(Item("&Redo Place Block")->isEnabled());
    EXPECT_FALSE(Main()->windowTitle().endsWith(" *"));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TypeAt(3, 3), kBlockTile);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TypeAt(3, 3), kBlockTile);
    EXPECT_FALSE(Item("&Redo")->isEnabled());

    // While the ball rolls there is nothing to undo.
    Manager().Start();
    EXPECT_FALSE(Item("&Undo")->isEnabled());
    Manager().Stop();
}

// A Ctrl+drag selects; the keys copy through the system's clipboard (another program sees
// the text), delete, cut, and paste where the next click goes.
TEST_F(QtEditTest, TheSelectionGoesThroughTheSystemClipboardByItsKeys)
{
    ASSERT_TRUE(Doc()->Editor().SetCell(2, 2, "4 1 2"));
    ASSERT_TRUE(Doc()->Editor().SetCell(3, 3, "11 0 0 0.25"));
    Mouse(QEvent::MouseButtonPress, At(2, 2), Qt::LeftButton, Qt::ControlModifier);
    Mouse(QEvent::MouseMove, At(3, 3), Qt::LeftButton, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, At(3, 3), Qt::NoButton, Qt::ControlModifier);
    windows->ProcessEvents(10);
    ASSERT_TRUE(GameView()->Tools().Selection().has_value());
    EXPECT_TRUE(Item("&Copy")->isEnabled());
    EXPECT_TRUE(Item("&Delete")->isEnabled());

    Key(Qt::Key_C, Qt::ControlModifier);
    // The cells in column order.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Quorvin tiles 1\n2 2\n4 1 2\n2 0 0\n2 0 0\n11 0 0 0.25\n");
    Key(Qt::Key_Delete);
    EXPECT_EQ(TypeAt(2, 2), kEmptyTile);
    EXPECT_EQ(TypeAt(3, 3), kEmptyTile);
    EXPECT_TRUE(Item("&Undo Clear")->isEnabled());

    // Text put on the clipboard by another program (another game).
    QGuiApplication::clipboard()->setText("Quorvin tiles 1\n1 2\n5 1 0 2.5\n9 0 0\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(GameView()->Tools().PastePending());
    Mouse(QEvent::MouseMove, At(6, 4), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(GameView()->Tools().PasteAt().x, 6);
    Click(7, 5);
    EXPECT_EQ(Doc()->Editor().CellText(7, 5), "5 1 0 2.5");
    EXPECT_EQ(TypeAt(7, 6), 9);
    EXPECT_TRUE(Item("&Undo Paste")->isEnabled());

    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(TypeAt(7, 5), kEmptyTile);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Quorvin tiles 1\n1 2\n5 1 0 2.5\n9 0 0\n");

    // Damaged text: refused with the reason on the message bar.
    QGuiApplication::clipboard()->setText("Quorvin tiles 1\n1 1\n99 0 0\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(GameView()->Tools().PastePending());
    EXPECT_EQ(boxes->beeps.size(), 1u);
}

// Keys the player chose: the menus and the buttons' tips show them, the window answers them,
// and the keys they replaced do nothing.
TEST_F(QtEditTest, ChosenKeysAreShownAndAnsweredAndTheOldOnesAreNot)
{
    KeyBindings keys;
    std::string why;
    ASSERT_TRUE(keys.Set(CM_UNDO, "Ctrl+U", why)) << why;
    ASSERT_TRUE(keys.Set(CM_PLAY, "Ctrl+P", why)) << why;
    keys.Apply();
    app->GetMainWindow()->DecorationsChanged();
    // The bars are built again: the view takes its new place before it is clicked.
    windows->ProcessEvents(100);
    View()->setFocus();
    EXPECT_TRUE(Item("&Undo")->text().endsWith("\tCtrl+U")) << Item("&Undo")->text().toStdString();
    QString tip;
    for (QToolBar* bar : Main()->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text() == QString::number(CM_PLAY))
                tip = a->toolTip();
    EXPECT_TRUE(tip.endsWith("(Ctrl+P)")) << tip.toStdString();

    GameView()->CmTileButton(CM_TILE_BLOCK);
    Click(3, 3);
    ASSERT_EQ(TypeAt(3, 3), kBlockTile);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TypeAt(3, 3), kBlockTile) << "Ctrl+Z is no key of Undo now";
    Key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(TypeAt(3, 3), kEmptyTile);
    KeyBindings().Apply();
    app->GetMainWindow()->DecorationsChanged();
    windows->ProcessEvents(10);
    EXPECT_TRUE(Item("&Undo")->text().endsWith("\tCtrl+Z"));
}
