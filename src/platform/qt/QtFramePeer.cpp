/*
 * Shows a decorated frame as a Qt main window: window events, menu picks, shortcuts and button
 * clicks go to the frame, and the frame's menu, bars, client and command states come back as Qt
 * widgets. DecorationsChanged compares snapshots of the menu and bars with those last built,
 * rebuilds what differs, then has StatesChanged refresh the buttons in place. Menu items and
 * shortcuts run through Choose, while a bar button activates its gadget directly. A timer repeats
 * the frame's command check, so states follow the program without user input. The maps from
 * commands to actions are filled by the rebuilding methods and read by the refreshing ones.
 */
#include "platform/qt/QtFramePeer.h"

#include "platform/Resources.h"
#include "platform/TApplication.h"
#include "platform/TButtonGadget.h"
#include "platform/TControlBar.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TMessageBar.h"
#include "platform/TSeparatorGadget.h"
#include "platform/Translate.h"
#include "platform/qt/QtAccessibleNames.h"
#include "platform/qt/QtPeerWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTransform>
#include <QUrl>

#include <map>

namespace
{
class FrameWidget : public QMainWindow
{
public:
    explicit FrameWidget(TDecoratedFrame& frame) : itsFrame(frame)
    {
        // QMainWindow's own context menu would let the user hide tool bars, which the frame would
        // not know about.
        setContextMenuPolicy(Qt::NoContextMenu);
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The program decides; the window goes away when the frame is destroyed.
        e->ignore();
        itsFrame.EvClose();
    }
    void moveEvent(QMoveEvent* e) override
    {
        QMainWindow::moveEvent(e);
        // Moves and resizes end in the same call; the frame is told only after Qt has handled the
        // event.
        itsFrame.HandlePlacement();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        itsFrame.HandlePlacement();
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        // Without acceptance here Qt never delivers the drop. URLs of any kind pass at this point;
        // dropEvent sorts out the local files.
        if (itsFrame.AcceptsFiles() && e->mimeData()->hasUrls())
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        // Only local files are collected, as UTF-8 paths. Two files dropped with a web link give
        // two entries; a link alone gives none, and the frame is not called.
        TDropInfo drop;
        for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile())
                drop.files.push_back(url.toLocalFile().toStdString());
        e->acceptProposedAction();
        if (!drop.files.empty())
            itsFrame.HandleDropFiles(drop);
    }

private:
    TDecoratedFrame& itsFrame;
};

// Clears the hint when the mouse leaves a bar.
class LeaveFilter : public QObject
{
public:
    // The parent owns the filter, so a filter made for a bar goes away with that bar.
    LeaveFilter(TDecoratedFrame& frame, QObject* parent) : QObject(parent), itsFrame(frame) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Leave)
            itsFrame.ClearHint();
        // False lets the bar handle the event itself as well.
        return false;
    }

private:
    TDecoratedFrame& itsFrame;
};

QFont BarFont(const TGadgetWindowFont& f)
{
    // Starts from the application's default font, so the family is the default one and only size,
    // weight and slant come from the gadget window.
    QFont font;
    font.setPointSize(f.pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

QIcon ButtonIcon(int bitmapId)
{
    // Each picture file is read once: the bars are built again whenever the frame's
    // decorations change. Kept to the end of the process, never destroyed after the
    // application object.
    static auto* icons = new std::map<int, QIcon>();
    // A picture that could not be read is kept as a null icon, so it is not looked for again
    // either.
    auto known = icons->find(bitmapId);
    if (known != icons->end())
        return known->second;
    // The executable stays where it is: its folder is asked for once, not per button.
    static const QString folder = ExecutableDirectory();
    // The number is appended straight to the folder, which must therefore end in a separator:
    // bitmap 12 is looked up as 12.bmp.
    QString path = folder + QString::number(bitmapId) + ".bmp";
    QPixmap pixmap = ReadPixmap(path);
    return icons->emplace(bitmapId, pixmap.isNull() ? QIcon() : QIcon(pixmap)).first->second;
}

// The button's picture turned clockwise by quarter turns: 1 gives 90 degrees, 3 gives 270. Each
// pair of bitmap and turns is rotated once and then kept; zero turns use the plain icon's own
// store.
QIcon TurnedButtonIcon(int bitmapId, int turns)
{
    if (turns == 0)
        return ButtonIcon(bitmapId);
    static auto* icons = new std::map<std::pair<int, int>, QIcon>();
    const auto key = std::make_pair(bitmapId, turns);
    auto known = icons->find(key);
    if (known != icons->end())
        return known->second;
    const QIcon plain = ButtonIcon(bitmapId);
    QIcon turned;
    if (!plain.isNull())
    {
        // The icon holds one pixmap, so its first available size is the picture's real size; 22 by
        // 22 serves only if the icon lists no size.
        const QPixmap picture = plain.pixmap(plain.availableSizes().value(0, QSize(22, 22)));
        turned = QIcon(picture.transformed(QTransform().rotate(90.0 * turns)));
    }
    return icons->emplace(key, turned).first->second;
}

// The menu text with its shortcut in the second column.
QString MenuText(const MenuItemResource& item)
{
    // Qt shows what follows a tab in the shortcut column but does not bind the keys. The binding
    // is done by SyncShortcuts, so a shortcut is not registered twice.
    QString text = QString::fromStdString(item.text);
    std::string keys = Resources::Accelerator(item.id);
    if (!keys.empty())
        text += "\t" + QString::fromStdString(keys);
    return text;
}
} // namespace

QtFramePeer::QtFramePeer(TDecoratedFrame& frame)
    : QtPeer(frame, new FrameWidget(frame)), itsFrame(frame)
{
    QMainWindow* w = Main();
    w->setWindowTitle(QString::fromStdString(frame.GetCaption()));
    // The size is applied only when both sides are positive; otherwise the window keeps the size
    // Qt gives it.
    if (frame.Attr.W > 0 && frame.Attr.H > 0)
        w->resize(frame.Attr.W, frame.Attr.H);
    w->move(frame.Attr.X, frame.Attr.Y);

    SyncShortcuts();

    // Buttons follow whether the command chain answers their commands.
    pItsEnabler = new QTimer(w);
    // States that change without notice show up on the buttons after about 150 ms at most,
    // provided the event loop is running.
    pItsEnabler->setInterval(150);
    QObject::connect(pItsEnabler, &QTimer::timeout, [this] { itsFrame.UpdateCommandStates(); });
    pItsEnabler->start();
}

QtFramePeer::~QtFramePeer()
{
    *itsAlive = false;
    // The client's widget belongs to the client's own peer.
    if (Main() && pItsClient && Main()->centralWidget() == pItsClient)
        Main()->takeCentralWidget();
}

// The cast holds because the constructor hands the base class a FrameWidget, which is a
// QMainWindow.
QMainWindow* QtFramePeer::Main() const
{
    return static_cast<QMainWindow*>(Widget());
}

void QtFramePeer::Choose(unsigned id)
{
    // A copy of the pointer, not of the flag: it outlives the peer, so the flag can still be read
    // after the command has destroyed this object.
    const std::shared_ptr<bool> alive = itsAlive;
    // The timer's last check may be out of date by now, so the states are brought up to date
    // before the command is judged.
    itsFrame.UpdateCommandStates();
    // A command with a button takes the same path as a click on that button. Without one it is
    // routed to the application, and only if it is enabled; a disabled command does nothing.
    if (auto* button = dynamic_cast<TButtonGadget*>(itsFrame.FindGadget(int(id))))
    {
        button->Activate();
    }
    else if (itsFrame.IsCommandEnabled(id))
    {
        if (TApplication* app = TApplication::Current())
            app->RouteCommand(id);
    }
    if (!*alive)
        return; // the command closed the frame
    if (Main())
    {
        itsFrame.UpdateCommandStates();
        StatesChanged();
    }
}

// Brings the window's actions in line in two passes: the first drops those whose command has no
// shortcut any more, the second changes or adds the rest. Unchanged actions are kept, so calling
// it again is cheap.
void QtFramePeer::SyncShortcuts()
{
    QMainWindow* w = Main();
    const std::map<unsigned, std::string>& wanted = Resources::Accelerators();
    for (auto it = itsShortcuts.begin(); it != itsShortcuts.end();)
        if (!wanted.contains(it->first))
        {
            w->removeAction(it->second);
            delete it->second;
            // Erasing returns the next entry, which keeps the loop valid; the other branch has to
            // advance by itself.
            it = itsShortcuts.erase(it);
        }
        else
            ++it;
    // Shortcuts live on the window, so they work whatever has the focus.
    for (const auto& [id, keys] : wanted)
    {
        const QKeySequence sequence(QString::fromStdString(keys));
        auto known = itsShortcuts.find(id);
        if (known != itsShortcuts.end())
        {
            if (known->second->shortcut() != sequence)
                known->second->setShortcut(sequence);
            continue;
        }
        auto* action = new QAction(w);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        unsigned command = id;
        QObject::connect(action, &QAction::triggered, [this, command] { Choose(command); });
        w->addAction(action);
        itsShortcuts[id] = action;
    }
}

void QtFramePeer::DecorationsChanged()
{
    if (!Main() || itsRebuilding)
        return;
    // Calls that arrive during the rebuild, here or in StatesChanged, return at once. The refresh
    // at the end makes up for them.
    itsRebuilding = true;
    SyncShortcuts();
    // A new client or a new caption leaves menu and bars as they were: building them is
    // most of what the frame costs at start-up, so each is built again only when it changed.
    if (std::vector<std::string> menu = MenuMakings(); !itsMenuBuilt || menu != itsBuiltMenu)
    {
        RebuildMenu();
        itsBuiltMenu = std::move(menu);
        itsMenuBuilt = true;
    }
    // The built flag is needed besides the comparison: a frame without bars gives an empty
    // snapshot, equal to the initial one, and would never count as built. The menu has its flag
    // for the same reason.
    if (std::vector<BarMaking> bars = BarMakings(); !itsBarsBuilt || bars != itsBuiltBars)
    {
        RebuildBars();
        itsBuiltBars = std::move(bars);
        itsBarsBuilt = true;
    }
    QWidget* client = PeerWidget(itsFrame.GetClientWindow());
    if (client != pItsClient)
    {
        // setCentralWidget deletes the widget it replaces, so the old client is taken out first
        // and stays with its own peer.
        if (pItsClient && Main()->centralWidget() == pItsClient)
            Main()->takeCentralWidget();
        pItsClient = client;
        if (client)
        {
            Main()->setCentralWidget(client);
            client->show();
            client->setFocus();
        }
        else
        {
            // An empty frame shows a plain background.
            Main()->setCentralWidget(new QWidget);
            // The background widget is not recorded as a client, so the next client simply
            // replaces it and Qt deletes it.
            pItsClient = nullptr;
        }
    }
    // Has to be cleared before the refresh, as StatesChanged does nothing while it is set.
    itsRebuilding = false;
    itsFrame.UpdateCommandStates();
    StatesChanged();
}

// Flattens the menu into strings that can be compared. A popup "File" with item 101 "Open" on
// Ctrl+O gives a newline and "File", then "101 Open", a tab and "Ctrl+O"; a separator gives "0 ".
// As the keys are part of the text, a changed shortcut also rebuilds the menu.
std::vector<std::string> QtFramePeer::MenuMakings() const
{
    std::vector<std::string> makings;
    for (const MenuPopupResource& popup : itsFrame.CurrentMenu().Popups())
    {
        // A popup's title is told from an item's text by the marker before it.
        makings.push_back("\n" + popup.title);
        for (const MenuItemResource& item : popup.items)
            makings.push_back(std::to_string(item.id) + " " +
                              (item.id == 0 ? std::string() : MenuText(item).toStdString()));
    }
    return makings;
}

std::vector<QtFramePeer::BarMaking> QtFramePeer::BarMakings() const
{
    // Bars and gadgets are owned by the frame and never taken away once inserted, so the
    // objects themselves tell what the bars hold; fonts and hint modes may be set anew.
    std::vector<BarMaking> makings;
    for (const auto& decoration : itsFrame.Decorations())
    {
        const TGadgetWindowFont& font = decoration->Font();
        // The reference stays good through the inner loop, since the vector grows again only at
        // the next decoration.
        BarMaking& bar =
            makings.emplace_back(BarMaking{decoration.get(),
                                           font.pointSize,
                                           font.bold,
                                           font.italic,
                                           decoration->GetHintMode() == TGadgetWindow::EnterHints,
                                           {},
                                           {}});
        for (const auto& gadget : decoration->Gadgets())
        {
            // Addresses serve for comparison only and are not followed. Button states and quarter
            // turns are left out, because StatesChanged updates them without a rebuild.
            bar.gadgets.push_back(gadget.get());
            if (auto* button = dynamic_cast<TButtonGadget*>(gadget.get()))
                bar.keys.push_back(Resources::Accelerator(unsigned(button->GetId())));
        }
    }
    return makings;
}

void QtFramePeer::RebuildMenu()
{
    QMenuBar* bar = Main()->menuBar();
    bar->clear();
    // The map must hold only the new actions, since UpdateMenuStates writes to each entry.
    itsMenuItems.clear();
    for (const MenuPopupResource& popup : itsFrame.CurrentMenu().Popups())
    {
        QMenu* menu = bar->addMenu(QString::fromStdString(popup.title));
        for (const MenuItemResource& item : popup.items)
        {
            // Command 0 marks a separator, which gets no action in the map.
            if (item.id == 0)
            {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(MenuText(item));
            unsigned id = item.id;
            itsMenuItems[id] = action;
            QObject::connect(action, &QAction::triggered, [this, id] { Choose(id); });
            QObject::connect(action, &QAction::hovered,
                             [this, id]
                             {
                                 if (itsFrame.TracksMenuSelection())
                                     itsFrame.ShowHint(id);
                             });
        }
        // Menu items are brought up to date when a popup is about to open, not by the timer.
        QObject::connect(menu, &QMenu::aboutToShow, [this] { UpdateMenuStates(); });
        QObject::connect(menu, &QMenu::aboutToHide, [this] { itsFrame.ClearHint(); });
    }
}

void QtFramePeer::RebuildBars()
{
    QMainWindow* w = Main();
    for (QToolBar* old : w->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
    {
        w->removeToolBar(old);
        // Deleted from the event loop rather than here, so a bar whose button is still handling a
        // click survives until that is over.
        old->deleteLater();
    }
    // These maps hold pointers to the old bars' actions and must be empty before the new ones are
    // entered.
    itsButtons.clear();
    itsTurns.clear();
    itsHints.clear();
    pItsMessage = nullptr;
    bool first = true;
    for (const auto& decoration : itsFrame.Decorations())
    {
        // A break before every bar but the first puts each one on a row of its own.
        if (!first)
            w->addToolBarBreak(Qt::TopToolBarArea);
        first = false;
        auto* bar = new QToolBar(w);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setFont(BarFont(decoration->Font()));
        bar->installEventFilter(new LeaveFilter(itsFrame, bar));
        w->addToolBar(Qt::TopToolBarArea, bar);
        // The button that shows the buttons a narrow window leaves out.
        for (QToolButton* more : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
            more->setAccessibleName(QString::fromUtf8(Tr("More buttons")));
        if (auto* message = dynamic_cast<TMessageBar*>(decoration.get()))
        {
            // The message bar becomes one label that takes the full width, and its gadgets are not
            // looked at. StatesChanged writes its text.
            pItsMessage = new QLabel(bar);
            pItsMessage->setFont(BarFont(message->Font()));
            // Keeps the row at text height while the message is empty, so the client does not
            // jump.
            pItsMessage->setMinimumHeight(pItsMessage->fontMetrics().height() + 4);
            pItsMessage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            pItsMessage->setIndent(4);
            bar->addWidget(pItsMessage);
            continue;
        }
        bar->setIconSize(QSize(22, 22));
        bool enterHints = decoration->GetHintMode() == TGadgetWindow::EnterHints;
        for (const auto& gadget : decoration->Gadgets())
        {
            if (auto* sep = dynamic_cast<TSeparatorGadget*>(gadget.get()))
            {
                // A separator is an empty widget of the gadget's width, not Qt's drawn line.
                auto* space = new QWidget(bar);
                space->setFixedWidth(sep->Size());
                bar->addWidget(space);
                continue;
            }
            auto* button = dynamic_cast<TButtonGadget*>(gadget.get());
            if (!button)
                continue;
            int id = button->GetId();
            QAction* action = bar->addAction(
                TurnedButtonIcon(button->BitmapId(), button->QuarterTurns()), QString::number(id));
            itsTurns[action] = button->QuarterTurns();
            QString tip = QString::fromUtf8(Tr(Resources::String(unsigned(id)).c_str()));
            std::string keys = Resources::Accelerator(unsigned(id));
            if (!keys.empty())
                tip += " (" + QString::fromStdString(keys) + ")";
            action->setToolTip(tip);
            // Buttons other than plain commands can stay down. A click toggles Qt's check mark by
            // itself; StatesChanged then sets it to what the gadget says.
            action->setCheckable(button->GetButtonType() != TButtonGadget::Command);
            itsButtons.emplace(id, action);
            // Comes after addAction, because the bar creates the tool button there and NameButton
            // needs it to exist.
            NameButton(action, id);
            // The gadget is looked up by its id at each click instead of being captured.
            QObject::connect(action, &QAction::triggered,
                             [this, id]
                             {
                                 if (auto* b =
                                         dynamic_cast<TButtonGadget*>(itsFrame.FindGadget(id)))
                                     b->Activate();
                                 // The command may have changed what is offered; follow at once.
                                 if (Main())
                                 {
                                     itsFrame.UpdateCommandStates();
                                     StatesChanged();
                                 }
                             });
            if (enterHints)
                QObject::connect(action, &QAction::hovered,
                                 [this, id] { itsFrame.ShowHint(unsigned(id)); });
        }
    }
}

void QtFramePeer::StatesChanged()
{
    if (!Main() || itsRebuilding)
        return;
    for (auto& [id, action] : itsButtons)
        if (auto* b = dynamic_cast<TButtonGadget*>(itsFrame.FindGadget(id)))
        {
            action->setEnabled(b->IsEnabled());
            // The icon is replaced only when the gadget has turned since the last refresh, as this
            // runs with every state change.
            if (int& turns = itsTurns[action]; turns != b->QuarterTurns())
            {
                turns = b->QuarterTurns();
                action->setIcon(TurnedButtonIcon(b->BitmapId(), turns));
            }
            if (action->isCheckable())
                action->setChecked(b->GetButtonState() == TButtonGadget::Down);
            // A tile button's hint tells the pieces left in a challenge.
            if (itsHints[action] != Resources::String(unsigned(id)))
                NameButton(action, id);
        }
    if (pItsMessage)
        if (TMessageBar* bar = itsFrame.MessageBar())
            pItsMessage->setText(QString::fromStdString(bar->Shown()));
}

void QtFramePeer::NameButton(QAction* action, int id)
{
    const std::string hint = Resources::String(unsigned(id));
    // Remembered so that StatesChanged names the button again only when the hint has changed.
    itsHints[action] = hint;
    QString name;
    // The first menu item with this command whose text yields a name wins; a button in no menu
    // falls back to the hint.
    for (const MenuPopupResource& popup : itsFrame.CurrentMenu().Popups())
        for (const MenuItemResource& item : popup.items)
            if (name.isEmpty() && item.id == unsigned(id))
                name = QtAccessibleNames::CommandName(item.text);
    if (name.isEmpty())
        name = QString::fromStdString(hint);
    // Hint "Open a file" with keys "Ctrl+O" becomes "Open a file (Ctrl+O)"; without keys the hint
    // stands alone.
    QString tip = QString::fromStdString(hint);
    if (const std::string keys = Resources::Accelerator(unsigned(id)); !keys.empty())
        tip += " (" + QString::fromStdString(keys) + ")";
    // The action is also associated with the tool bar that holds it; the cast picks out just the
    // buttons.
    for (QObject* shown : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(shown))
            QtAccessibleNames::NameButton(button, name, tip);
}

void QtFramePeer::UpdateMenuStates()
{
    for (auto& [id, action] : itsMenuItems)
    {
        // The frame is asked about each command afresh. An empty answer text leaves the item's
        // present text alone.
        const TCommandEnabler ce = itsFrame.QueryCommand(id);
        action->setEnabled(ce.IsEnabled());
        // Items that name what they do ("Undo Place Elbow") and switches with a check mark.
        if (!ce.Text().empty())
            action->setText(MenuText({ce.Text(), id}));
        // A negative check means the item is no switch; 1 shows the mark and 0 shows it cleared.
        if (ce.Check() >= 0)
        {
            action->setCheckable(true);
            action->setChecked(ce.Check() == 1);
        }
    }
}

void QtFramePeer::SetIcon(const std::string& name)
{
    QString dir = ExecutableDirectory();
    // Tried in order: the name as PNG, the name as BMP, then the fixed fallback. The first picture
    // that can be read is used; if none can, the window's icon stays as it was.
    for (QString file : {QString::fromStdString(name) + ".png",
                         QString::fromStdString(name) + ".bmp", QString("quorvin.png")})
        if (QPixmap icon = ReadPixmap(dir + file); !icon.isNull())
        {
            Main()->setWindowIcon(QIcon(icon));
            return;
        }
}

void QtFramePeer::DragAcceptFiles(bool accept)
{
    // While drops are off, Qt sends the window neither drag nor drop events.
    if (Main())
        Main()->setAcceptDrops(accept);
}
