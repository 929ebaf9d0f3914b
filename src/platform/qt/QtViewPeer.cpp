/*
 * Shows a window's drawing surface in a Qt widget and passes size, mouse, wheel, key and scroll
 * bar events to the window. QtViewPeer carries the window's requests to ViewWidget, and ViewWidget
 * calls the window back. Qt's coordinates are turned into device pixels, and back, at this border.
 * A paint first settles the size, then lets the window handle the paint, and then copies the
 * surface to the screen. The last size told is kept, so that a paint or a changed scroll bar
 * reports a size just when it differs.
 */
#include "platform/qt/QtViewPeer.h"

#include "platform/TWindow.h"
#include "platform/qt/QtPeerWidget.h"
#include "platform/qt/QtViewAccessible.h"
#include "platform/qt/QtWindowSystem.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>

#include <cmath>

namespace
{
/// The widget shows the window's surface pixel for pixel on the screen's device pixels: the
/// surface is the widget's size times its device pixel ratio, and every rectangle and mouse
/// position the window hears of is in those pixels.
class ViewWidget : public QWidget
{
public:
    ViewWidget(TWindow& window, QWidget* parent) : QWidget(parent), itsWindow(window)
    {
        QtViewAccessible::Attach(this);
        // paintEvent puts its own pixels down, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, Qt sends moves only while a button is held.
        setMouseTracking(true);
        // The scroll bars lie over the right and the bottom edge, outside the client area,
        // and take no focus from the arena.
        for (int bar : {SB_HORZ, SB_VERT})
        {
            auto* b = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->hide();
            // valueChanged also comes when SetBar changes the range or value; the flag keeps those
            // from going back to the window as if the user had scrolled.
            QObject::connect(b, &QScrollBar::valueChanged,
                             [this, bar](int value)
                             {
                                 if (!itsSettingBars)
                                     itsWindow.EvScroll(bar, value);
                             });
            // The SB_ values are used as indexes here, so they have to be 0 and 1.
            itsBars[bar] = b;
        }
    }

    /// The client area's size in device pixels: the widget's, less the scroll bars shown.
    TSize DeviceSize() const
    {
        const qreal ratio = devicePixelRatioF();
        const QSize client = ClientPart();
        // Rounded up so that a device pixel covered in part counts: 101 wide at a ratio of 1.5 is
        // 151.5, which gives 152.
        return TSize(int(std::ceil(client.width() * ratio)),
                     int(std::ceil(client.height() * ratio)));
    }
    /// Shows scroll bar `bar` as `state` says, its values in device pixels.
    void SetBar(int bar, const TScrollBar& state)
    {
        QScrollBar* b = itsBars[bar];
        // isHidden tells the bar's own setting; isVisible would also be false while the view
        // itself is not shown.
        const bool wasShown = !b->isHidden();
        itsSettingBars = true;
        // The position is the start of the page, so the last one is range less page: a range of
        // 1000 with a page of 300 scrolls from 0 to 700. A page as large as the range leaves
        // nothing to scroll.
        b->setRange(0, std::max(0, state.range - state.page));
        b->setPageStep(std::max(1, state.page));
        // An arrow click moves a sixteenth of a page, 20 for a page of 320, and at least 1.
        b->setSingleStep(std::max(1, state.page / 16));
        b->setValue(state.pos);
        itsSettingBars = false;
        // New values alone leave the client area as it was; just showing or hiding a bar changes
        // it.
        if (wasShown == state.shown)
            return;
        // Must come before PlaceBars, since ClientPart asks which bars are hidden.
        b->setVisible(state.shown);
        PlaceBars();
        // The client area has changed: the window hears of it once the present event is
        // done (this call may come from inside its own handling of a size).
        QTimer::singleShot(0, this,
                           [this]
                           {
                               // Compared when the timer fires, as a resize or a paint may have
                               // told the new size by then.
                               if (itsToldSize != DeviceSize())
                                   TellSize();
                           });
    }
    /// Asks Qt to repaint the part of the widget that covers device rectangle `r`.
    void UpdateDevice(const TRect& r)
    {
        // Rounds outward so that no edge pixel is missed. At a ratio of 1.5, device columns 10 to
        // 20 become a left of 6 and a right of 14, a width of 8, which covers device columns 9 to
        // 21.
        const qreal ratio = devicePixelRatioF();
        const int left = int(std::floor(r.left / ratio));
        const int top = int(std::floor(r.top / ratio));
        update(left, top, int(std::ceil(r.right / ratio)) - left,
               int(std::ceil(r.bottom / ratio)) - top);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // A move to a screen of another density changes the ratio without a resize.
        if (itsToldSize != DeviceSize())
            TellSize();
        const qreal ratio = devicePixelRatioF();
        const QRect r = e->rect();
        // The window handles the paint before its surface is read below. The right edge is x plus
        // width because QRect::right() is one less. At a ratio of 1.5, x 3 and width 5 become
        // device columns 4 to 12.
        itsWindow.HandlePaint(TRect(int(std::floor(r.left() * ratio)),
                                    int(std::floor(r.top() * ratio)),
                                    int(std::ceil((r.x() + r.width()) * ratio)),
                                    int(std::ceil((r.y() + r.height()) * ratio))));
        TBitmap& surface = itsWindow.Surface();
        QPainter p(this);
        if (surface.Width() > 0 && surface.Height() > 0)
        {
            // The image uses the surface's memory without a copy, so the surface must keep its
            // size and place until drawImage is done. Rows are taken as 4 bytes a pixel with no
            // padding.
            QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(),
                         surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
            // At the painter's own ratio the image goes onto the screen unscaled.
            image.setDevicePixelRatio(ratio);
            // The whole image is offered, but just the part Qt asked for is drawn.
            p.setClipRect(r);
            p.drawImage(QPointF(0, 0), image);
        }
        else
            p.fillRect(r, Qt::black);
        // The start-up benchmark (scripts/startup-bench.sh): report the first paint, and end
        // once it has reached the screen.
        static const bool probe = qEnvironmentVariableIsSet("QUORVIN_EXIT_ON_FIRST_PAINT");
        if (probe && surface.Width() > 0)
        {
            std::fputs("first paint\n", stdout);
            // Flushed by hand because std::_Exit may end the process with the buffer unwritten.
            std::fflush(stdout);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        // A black fill for an empty surface does not count as the first paint.
        if (surface.Width() > 0)
            QtWindowSystem::ViewPainted();
    }
    void resizeEvent(QResizeEvent*) override
    {
        // The bars are placed before the window hears of the size, as the window may answer by
        // changing them.
        PlaceBars();
        TellSize();
    }
    void wheelEvent(QWheelEvent* e) override
    {
        const QPoint angle = e->angleDelta();
        // The vertical turn wins; a sideways one counts when there is no vertical part.
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        if (delta == 0)
            return;
        // The wheel event is no QMouseEvent, so Point() and Keys() cannot serve here and their
        // work is done in place.
        const QPointF at = e->position() * devicePixelRatioF();
        TPoint p(int(std::floor(at.x())), int(std::floor(at.y())));
        unsigned keys = ModifierKeys(e->modifiers());
        if (e->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        itsWindow.EvMouseWheel(keys, delta, p);
        e->accept();
    }
    void leaveEvent(QEvent*) override { itsWindow.EvMouseLeave(); }
    void mousePressEvent(QMouseEvent* e) override
    {
        TPoint p = Point(e);
        if (e->button() == Qt::LeftButton)
            itsWindow.EvLButtonDown(Keys(e), p);
        else if (e->button() == Qt::RightButton)
            itsWindow.EvRButtonDown(Keys(e), p);
        else if (e->button() == Qt::MiddleButton)
            itsWindow.EvMButtonDown(Keys(e), p);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt sends this instead of the second press, so for the left button the window gets down,
        // up, double click, up.
        TPoint p = Point(e);
        if (e->button() == Qt::LeftButton)
            itsWindow.EvLButtonDblClk(Keys(e), p);
        else if (e->button() == Qt::RightButton)
            itsWindow.EvRButtonDblClk(Keys(e), p);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        TPoint p = Point(e);
        if (e->button() == Qt::LeftButton)
            itsWindow.EvLButtonUp(Keys(e), p);
        else if (e->button() == Qt::MiddleButton)
            itsWindow.EvMButtonUp(Keys(e), p);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TPoint p = Point(e);
        itsWindow.EvMouseMove(Keys(e), p);
    }
    void focusInEvent(QFocusEvent*) override
    {
        // The window goes first: an item it sets while taking the focus is then the one announced.
        itsWindow.EvSetFocus();
        QtViewAccessible::FocusIn(this);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        unsigned keys = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        unsigned key = 0;
        // Turns Qt's keys into the virtual key codes the window expects; key stays 0 for a key not
        // listed.
        switch (e->key())
        {
        case Qt::Key_Left:
            key = VK_LEFT;
            break;
        case Qt::Key_Right:
            key = VK_RIGHT;
            break;
        case Qt::Key_Up:
            key = VK_UP;
            break;
        case Qt::Key_Down:
            key = VK_DOWN;
            break;
        case Qt::Key_Space:
            key = VK_SPACE;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = VK_RETURN;
            break;
        case Qt::Key_Delete:
            key = VK_DELETE;
            break;
        case Qt::Key_Escape:
            key = VK_ESCAPE;
            break;
        case Qt::Key_Menu:
            key = VK_APPS;
            break;
        case Qt::Key_F10:
            key = VK_F10;
            break;
        default:
            // Digits and letters have codes equal to their ASCII characters: Key_A plus 2 gives
            // 'C'. Letters are capitals with or without Shift, which goes separately in keys.
            if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9)
                key = unsigned('0' + (e->key() - Qt::Key_0));
            else if (e->key() == Qt::Key_BracketLeft || e->key() == Qt::Key_BracketRight)
                key = e->key() == Qt::Key_BracketLeft ? '[' : ']';
            else if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
                key = unsigned('A' + (e->key() - Qt::Key_A));
        }
        // A key with no code, or one the window does not use, goes to QWidget, which lets it pass
        // on to the parent widget.
        if (!key || !itsWindow.EvKeyDown(key, keys))
            QWidget::keyPressEvent(e);
    }

private:
    /// The part of the widget the scroll bars leave, in its own pixels.
    QSize ClientPart() const
    {
        // Reads sizeHint and not the bar's present width, because a bar just shown has not been
        // placed yet. A widget 300 wide with a 16 wide bar leaves 284; a widget smaller than its
        // bar leaves 0.
        const int w =
            width() - (itsBars[SB_VERT]->isHidden() ? 0 : itsBars[SB_VERT]->sizeHint().width());
        const int h =
            height() - (itsBars[SB_HORZ]->isHidden() ? 0 : itsBars[SB_HORZ]->sizeHint().height());
        return QSize(std::max(0, w), std::max(0, h));
    }
    void PlaceBars()
    {
        const QSize client = ClientPart();
        // Each bar ends where the client area does, so two shown bars leave the corner between
        // them free.
        itsBars[SB_HORZ]->setGeometry(0, client.height(), client.width(),
                                      height() - client.height());
        itsBars[SB_VERT]->setGeometry(client.width(), 0, width() - client.width(), client.height());
    }
    static unsigned ModifierKeys(Qt::KeyboardModifiers modifiers)
    {
        unsigned k = 0;
        if (modifiers & Qt::ShiftModifier)
            k |= MK_SHIFT;
        if (modifiers & Qt::ControlModifier)
            k |= MK_CONTROL;
        return k;
    }
    void TellSize()
    {
        // Noted before the call, so that a check made while the window handles the size sees it as
        // told.
        itsToldSize = DeviceSize();
        itsWindow.HandleResize(itsToldSize);
    }
    TPoint Point(QMouseEvent* e) const
    {
        // Floor picks the device pixel the point lies in: 10.5 at a ratio of 1.5 is 15.75, so
        // pixel 15.
        const QPointF p = e->position() * devicePixelRatioF();
        return TPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    }
    static unsigned Keys(QMouseEvent* e)
    {
        // buttons() is the state after the event: a press includes its own button, a release no
        // longer does.
        unsigned k = 0;
        if (e->buttons() & Qt::LeftButton)
            k |= MK_LBUTTON;
        if (e->buttons() & Qt::RightButton)
            k |= MK_RBUTTON;
        if (e->buttons() & Qt::MiddleButton)
            k |= MK_MBUTTON;
        return k | ModifierKeys(e->modifiers());
    }

    TWindow& itsWindow;
    TSize itsToldSize;
    QScrollBar* itsBars[2] = {nullptr, nullptr};
    bool itsSettingBars = false;
};
} // namespace

// The parent's peer must exist already: without it PeerWidget gives null and the view becomes a
// window of its own.
QtViewPeer::QtViewPeer(TWindow& window)
    : QtPeer(window, new ViewWidget(window, PeerWidget(window.GetParent())))
{
    // These are Qt's units, not device pixels: at a ratio of 2 a W of 100 gives a ClientSize of
    // 200.
    if (window.Attr.W > 0 && window.Attr.H > 0)
        Widget()->resize(window.Attr.W, window.Attr.H);
}

TSize QtViewPeer::ClientSize() const
{
    // The cast holds because the constructor makes a ViewWidget. The pointer is null once Qt has
    // deleted the widget along with its parent.
    auto* widget = static_cast<ViewWidget*>(Widget());
    return widget ? widget->DeviceSize() : TSize();
}

void QtViewPeer::InvalidateRect(const TRect& rect)
{
    if (auto* widget = static_cast<ViewWidget*>(Widget()))
        widget->UpdateDevice(rect);
}

void QtViewPeer::ShowSurface(const TRect& rect)
{
    // Copies nothing now: the pixels reach the screen in the next paintEvent.
    InvalidateRect(rect);
}

double QtViewPeer::PixelRatio() const
{
    const QWidget* widget = Widget();
    return widget ? widget->devicePixelRatioF() : 1.0;
}

void QtViewPeer::SetScrollBar(int bar, const TScrollBar& state)
{
    // Anything but SB_VERT is taken as the horizontal bar, which keeps the index within itsBars.
    if (auto* widget = static_cast<ViewWidget*>(Widget()))
        widget->SetBar(bar == SB_VERT ? SB_VERT : SB_HORZ, state);
}

void QtViewPeer::SetAccessibleName(const std::string& name, const std::string& description)
{
    if (QWidget* widget = Widget())
    {
        // This names the view as a whole; the cell under the cursor is named by SetAccessibleItem.
        widget->setAccessibleName(QString::fromStdString(name));
        widget->setAccessibleDescription(QString::fromStdString(description));
    }
}

void QtViewPeer::SetAccessibleItem(const std::string& name, const std::string& description,
                                   const TRect& rect)
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    const qreal ratio = widget->devicePixelRatioF();
    // From device pixels to the widget's own, which the item's state uses. At a ratio of 2, a left
    // of 101 becomes 50 and a width of 41 becomes 21.
    const QRect place(int(std::floor(rect.left / ratio)), int(std::floor(rect.top / ratio)),
                      int(std::ceil(rect.Width() / ratio)), int(std::ceil(rect.Height() / ratio)));
    QtViewAccessible::SetItem(widget, QString::fromStdString(name),
                              QString::fromStdString(description), place);
}
