/*
 * Gives a view that draws its own cells one extra accessible child, the item. Attach hangs an
 * ItemState on the widget, and the factory answers with a ViewInterface for a widget that has one.
 * SetItem writes the state and sends events for what changed. The two interfaces keep no copy of
 * the item but read the state at each question. Attach has to come first: without the state,
 * SetItem and FocusIn do nothing.
 */
#include "platform/qt/QtViewAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace
{
std::function<void(QAccessibleEvent&)>& Listener()
{
    // Not deleted at exit, so an event sent while static objects are being destroyed still finds
    // it.
    static auto* listener = new std::function<void(QAccessibleEvent&)>();
    return *listener;
}

void Send(QAccessibleEvent& event)
{
    // The event lives on the caller's stack, so a listener must not keep its address.
    QAccessible::updateAccessibility(&event);
    if (Listener())
        Listener()(event);
}

/// The item a view has, kept as a child object of the view so that it goes with it.
class ItemState : public QObject
{
public:
    explicit ItemState(QWidget* view) : QObject(view) {}
    ~ItemState() override
    {
        // The id stays 0 until ItemOf first registers an interface. Qt's cache owns that
        // interface, so it is deleted through its id.
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString name;
    QString description;
    QRect rect;
    QAccessible::Id id = 0;
};

ItemState* StateOf(const QObject* view)
{
    if (!view)
        return nullptr;
    // ItemState has no Q_OBJECT, so qobject_cast cannot find it and dynamic_cast does.
    for (QObject* child : view->children())
        if (auto* state = dynamic_cast<ItemState*>(child))
            return state;
    return nullptr;
}

/// The item: a cell of the view that the view draws, with no widget of its own.
class ItemInterface : public QAccessibleInterface
{
public:
    explicit ItemInterface(QWidget* view) : itsView(view) {}

    // Stays true when the name is cleared: it is ItemOf that withholds the item then.
    bool isValid() const override { return itsView && StateOf(itsView); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return itsView ? itsView->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return itsView ? QAccessible::queryAccessibleInterface(itsView) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const ItemState* state = StateOf(itsView);
        if (!state)
            return {};
        switch (t)
        {
        case QAccessible::Name:
            return state->name;
        case QAccessible::Description:
            return state->description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const ItemState* state = StateOf(itsView);
        if (!state || !itsView)
            return {};
        // The state holds widget coordinates and Qt asks for screen ones. With the widget at (100,
        // 50) on the screen, a cell at (10, 20) is reported at (110, 70), its size unchanged.
        return QRect(itsView->mapToGlobal(state->rect.topLeft()), state->rect.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // There is just one item, so focus and selection both follow the widget's focus.
        const bool focused = itsView && itsView->hasFocus();
        s.focused = focused;
        s.selected = focused;
        s.invisible = !itsView || !itsView->isVisible();
        return s;
    }

private:
    QPointer<QWidget> itsView;
};

QAccessibleInterface* ItemOf(QWidget* view)
{
    ItemState* state = StateOf(view);
    // An empty name means there is no item, even if an interface is registered already.
    if (!state || state->name.isEmpty())
        return nullptr;
    // Registered once and used again for later items, so the id stays the same while name and
    // place change.
    if (!state->id)
        state->id = QAccessible::registerAccessibleInterface(new ItemInterface(view));
    return QAccessible::accessibleInterface(state->id);
}

/// The view: the widget as Qt has it, with the item as its first child while there is one.
class ViewInterface : public QAccessibleWidget
{
public:
    explicit ViewInterface(QWidget* view) : QAccessibleWidget(view, QAccessible::Canvas) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (Item() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        QAccessibleInterface* item = Item();
        if (item && index == 0)
            return item;
        // With an item, index 1 is the widget's own child 0; without one, the indexes are
        // unchanged.
        return QAccessibleWidget::child(item ? index - 1 : index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QAccessibleInterface* item = Item();
        if (item && child == item)
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // The reverse of the shift in child(); a -1 for "not a child" must stay -1.
        return index >= 0 && item ? index + 1 : index;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (widget()->hasFocus())
            if (QAccessibleInterface* item = Item())
                return item;
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* item = Item(); item && item->rect().contains(x, y))
            return item;
        return QAccessibleWidget::childAt(x, y);
    }

private:
    QAccessibleInterface* Item() const { return ItemOf(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Null passes the question on to the factories installed before this one.
    return widget && StateOf(widget) ? new ViewInterface(widget) : nullptr;
}
} // namespace

void QtViewAccessible::Attach(QWidget* view)
{
    // The factory asked last comes first: ours goes after the one each new application
    // object puts in for every widget.
    QAccessible::removeFactory(&Factory);
    QAccessible::installFactory(&Factory);
    // The state must be there before the query below, as Factory looks for it. The view owns it as
    // its parent.
    if (!StateOf(view))
        new ItemState(view);
    // An interface Qt made for the widget before (a screen reader that heard of it being
    // made) is dropped, so that the next question gets the one with the item.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(view);
    if (known && !dynamic_cast<ViewInterface*>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void QtViewAccessible::SetItem(QWidget* view, const QString& name, const QString& description,
                               const QRect& rect)
{
    ItemState* state = StateOf(view);
    if (!state)
        return;
    const bool had = !state->name.isEmpty();
    if (name.isEmpty())
    {
        if (!had)
            return;
        // Sent before the name is cleared, because ItemOf returns null for an empty name.
        QAccessibleEvent hide(ItemOf(view), QAccessible::ObjectHide);
        Send(hide);
        state->name.clear();
        state->description.clear();
        state->rect = QRect();
        return;
    }
    // A first item counts as moved, whatever its rectangle.
    const bool moved = !had || state->rect != rect;
    const bool renamed = state->name != name;
    const bool redescribed = state->description != description;
    // The state is written before the events go out, so that questions asked in answer to them get
    // the new values.
    state->name = name;
    state->description = description;
    state->rect = rect;
    QAccessibleInterface* item = ItemOf(view);
    if (!had)
    {
        QAccessibleEvent show(item, QAccessible::ObjectShow);
        Send(show);
    }
    // Without the keyboard nothing is said of focus here; FocusIn does it when the view gets it.
    if (moved && view->hasFocus())
    {
        QAccessibleEvent focus(item, QAccessible::Focus);
        Send(focus);
    }
    // True for a first item too: on a focused view it sends show, focus and name change, then a
    // description change if it has a description.
    if (renamed)
    {
        QAccessibleEvent event(item, QAccessible::NameChanged);
        Send(event);
    }
    if (redescribed)
    {
        QAccessibleEvent event(item, QAccessible::DescriptionChanged);
        Send(event);
    }
}

void QtViewAccessible::FocusIn(QWidget* view)
{
    if (QAccessibleInterface* item = ItemOf(view))
    {
        QAccessibleEvent focus(item, QAccessible::Focus);
        Send(focus);
    }
}

void QtViewAccessible::SetEventListener(std::function<void(QAccessibleEvent&)> listener)
{
    Listener() = std::move(listener);
}
