// What a screen reader finds in real (offscreen) windows: a name for everything the player
// can reach (the menus, the bars, every dialog's controls), the labels beside fields as their
// names, the bars' picture buttons named after their commands, and the arena telling the
// cell under the keyboard cursor as its focused part, with an event at each change.

#include "QtAppTest.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/Resources.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/qt/QtPeerWidget.h"
#include "platform/qt/QtViewAccessible.h"
#include "shell/CommandIds.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <set>
#include <vector>

namespace
{
/// Every object under `iface` that the player can reach (it takes the focus or has an
/// action) and whose accessible name is empty, as "role class" lines.
void Nameless(QAccessibleInterface* iface, std::set<QAccessibleInterface*>& seen,
              std::vector<std::string>& faults)
{
    if (!iface || !iface->isValid() || !seen.insert(iface).second)
        return;
    // A control the program hid (a scroll bar not needed, a bar's overflow button) is out of
    // reach; windows and menus are hidden until they open.
    if (auto* w = qobject_cast<QWidget*>(iface->object());
        w && w->isHidden() && !w->isWindow() && !qobject_cast<QMenu*>(w))
        return;
    QAccessibleActionInterface* actions = iface->actionInterface();
    const bool actionable = actions && !actions->actionNames().isEmpty();
    // A bar's button would otherwise be called by its command's number.
    const QString name = iface->text(QAccessible::Name).trimmed();
    const bool named = !name.isEmpty() && !QRegularExpression("^[0-9]+$").match(name).hasMatch();
    if ((actionable || iface->state().focusable) && !named)
    {
        QObject* o = iface->object();
        faults.push_back("role " + std::to_string(int(iface->role())) + " " +
                         (o ? o->metaObject()->className() : "(no object)") +
                         (o && !o->objectName().isEmpty() ? " " + o->objectName().toStdString()
                                                          : std::string()));
    }
    for (int i = 0; i < iface->childCount(); ++i)
        Nameless(iface->child(i), seen, faults);
}

std::vector<std::string> Nameless(QObject* root)
{
    std::set<QAccessibleInterface*> seen;
    std::vector<std::string> faults;
    Nameless(QAccessible::queryAccessibleInterface(root), seen, faults);
    return faults;
}

/// The kinds of control that show a text the program gives them.
bool Texted(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::LeftText:
    case ControlKind::RightText:
    case ControlKind::CenterText:
    case ControlKind::Button:
    case ControlKind::DefButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return true;
    default:
        return false;
    }
}

class QtAccessibilityTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        Main()->resize(1000, 760);
        Main()->activateWindow();
        View()->setFocus();
        windows->ProcessEvents(50);
        QtViewAccessible::SetEventListener(
            [this](QAccessibleEvent& e)
            {
                if (e.accessibleInterface())
                    events.push_back({e.type(), e.accessibleInterface()->text(QAccessible::Name)});
            });
    }
    void TearDown() override
    {
        QtViewAccessible::SetEventListener(nullptr);
        QtAppTest::TearDown();
    }
    void ViewKey(int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(View(), Qt::Key(key), keys);
        windows->ProcessEvents(20);
    }
    TGameView* GameView()
    {
        return static_cast<TGameView*>(app->GetMainWindow()->GetClientWindow());
    }
    /// The name of the arena's focused part, as a screen reader asks for it.
    QString FocusedCell()
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(View());
        QAccessibleInterface* focused = view ? view->focusChild() : nullptr;
        return focused ? focused->text(QAccessible::Name) : QString();
    }
    bool Sent(QAccessible::Event type, const QString& name) const
    {
        for (const auto& [t, n] : events)
            if (t == type && n == name)
                return true;
        return false;
    }
    QToolButton* Button(unsigned id)
    {
        for (QToolBar* bar : Main()->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text() == QString::number(id))
                    return qobject_cast<QToolButton*>(bar->widgetForAction(a));
        return nullptr;
    }

    std::vector<std::pair<QAccessible::Event, QString>> events;
};
} // namespace

// The main window (menus, control bar, tile bar, message bar, the arena) and every registered
// dialog: nothing that takes the focus or has an action is nameless.
TEST_F(QtAccessibilityTest, EverythingThePlayerCanReachHasAName)
{
    for (const std::string& fault : Nameless(Main()))
        ADD_FAILURE() << "main window: " << fault;
    for (const std::string& name : Resources::DialogNames())
    {
        SCOPED_TRACE(name);
        TDialog dialog(app->GetMainWindow(), name);
        ASSERT_TRUE(dialog.Create());
        QWidget* w = PeerWidget(&dialog);
        ASSERT_NE(w, nullptr);
        // The texts the dialog's class puts in its labels and buttons when it opens (a
        // field's label with the field's range, the sizes offered), stood in for.
        for (const DialogControlResource& c : Resources::FindDialog(name)->controls)
            if (c.id != -1 && c.text.empty() && Texted(c.kind))
                dialog.SetDlgItemText(c.id, "text " + std::to_string(c.id));
        for (const std::string& fault : Nameless(w))
            ADD_FAILURE() << fault;
        dialog.Destroy(IDCANCEL);
    }
}

// A bar's picture button is called what its command is called, its tip (the hint and the
// key) its description; a field takes the text of the label beside it as its name.
TEST_F(QtAccessibilityTest, PictureButtonsAndFieldsAreNamedAsThePlayerSeesThem)
{
    struct Case
    {
        unsigned id;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {CM_FILEOPEN, "Open", "Opens an existing arena, or plays a challenge file (Ctrl+O)"},
        {CM_PLAY, "Roll The Ball", "Roll The Ball (F5)"},
        {CM_SLOW_HALF, "Slow Motion 1/2",
         "Rolls the ball at half speed: the same run, slower (Shift+F5)"},
        {CM_GRAVITY, "Gravity", "Toggle Gravity On/Off (Ctrl+G)"},
        {unsigned(TileKinds::ButtonOf(kElbowTile)), "Elbow Trough Tile", "Elbow Trough Tile"},
    };
    for (const Case& c : cases)
    {
        QToolButton* button = Button(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), c.description);
    }

    TDialog dialog(app->GetMainWindow(), "IDD_NEW_SIZE");
    ASSERT_TRUE(dialog.Create());
    std::vector<std::string> names;
    for (QLineEdit* edit : PeerWidget(&dialog)->findChildren<QLineEdit*>())
        names.push_back(
            QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name).toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Columns (3 to 512):", "Rows (3 to 512):"}));
    dialog.Destroy(IDCANCEL);
}

// The arrow keys move the cell cursor and the arena's focused part says the cell under it,
// counted from 1; a tile placed there or the ball rolling in changes what it says, and each
// change is sent as an event.
TEST_F(QtAccessibilityTest, TheArenaTellsTheCellUnderTheCursorAndEachChange)
{
    EXPECT_EQ(FocusedCell(), "Arena") << "no cursor before a key shows it: the view itself";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(View())->text(QAccessible::Name), "Arena");

    ViewKey(Qt::Key_Down); // shows the cursor at its cell
    EXPECT_EQ(FocusedCell(), "column 2, row 2: empty");
    EXPECT_TRUE(Sent(QAccessible::Focus, "column 2, row 2: empty"));
    ViewKey(Qt::Key_Right);
    EXPECT_EQ(FocusedCell(), "column 3, row 2: empty");
    EXPECT_TRUE(Sent(QAccessible::Focus, "column 3, row 2: empty"));

    // The chosen kind placed with Space, then turned by a second press.
    app->GetMainWindow()->UpdateCommandStates();
    QTest::keyClick(View(), Qt::Key_6); // the sixth kind of the tile bar: the elbow
    windows->ProcessEvents(20);
    ASSERT_EQ(Doc()->Play().ChosenKind(), kElbowTile);
    ViewKey(Qt::Key_Space);
    const QString placed = FocusedCell();
    EXPECT_TRUE(placed.startsWith("column 3, row 2: elbow trough, ")) << placed.toStdString();
    EXPECT_TRUE(Sent(QAccessible::NameChanged, placed));
    ViewKey(Qt::Key_Space);
    EXPECT_NE(FocusedCell(), placed) << "a turned elbow is said turned";
    EXPECT_TRUE(Sent(QAccessible::NameChanged, FocusedCell()));
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(View())->focusChild();
    EXPECT_FALSE(cell->text(QAccessible::Description).isEmpty()) << "where the trough opens";
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_TRUE(cell->state().focused);

    // The cursor on the start tile says the ball is there.
    ArenaManager& manager = *Doc()->TheArenaManager();
    const TCoordLong start = manager.GetStartTile()->ArenaPosition();
    while (GameView()->Tools().Cursor().x < start.x)
        ViewKey(Qt::Key_Right);
    while (GameView()->Tools().Cursor().y > start.y)
        ViewKey(Qt::Key_Up);
    while (GameView()->Tools().Cursor().y < start.y)
        ViewKey(Qt::Key_Down);
    EXPECT_TRUE(FocusedCell().endsWith("; the ball is here")) << FocusedCell().toStdString();
}
