#include "platform/qt/QtPeer.h"

#include "platform/TWindow.h"

QtPeer::QtPeer(TWindow& window, QWidget* widget) : itsWindow(window), itsWidget(widget) {}

QtPeer::~QtPeer()
{
    if (itsWidget)
    {
        // Signals of the widget's parts call back into this peer; none may arrive now.
        for (QObject* child : itsWidget->findChildren<QObject*>())
            child->disconnect();
        itsWidget->disconnect();
        itsWidget->hide();
        itsWidget->setParent(nullptr);
        // Deletion waits for the event loop, since this destructor may be running inside one of
        // the widget's own event handlers.
        itsWidget->deleteLater();
    }
}

void QtPeer::Show(int command)
{
    if (!itsWidget)
        return;
    switch (command)
    {
    case SW_HIDE:
        itsWidget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        itsWidget->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        itsWidget->showMinimized();
        break;
    case SW_SHOWNA:
        // Qt looks at this attribute while showing, so it is set for this one call only; later
        // shows activate the window as usual.
        itsWidget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        itsWidget->show();
        itsWidget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        itsWidget->show();
        break;
    }
}

bool QtPeer::IsVisible() const
{
    return itsWidget && itsWidget->isVisible();
}

void QtPeer::SetCaption(const std::string& caption)
{
    if (itsWidget)
        itsWidget->setWindowTitle(QString::fromStdString(caption));
}

TRect QtPeer::WindowRect() const
{
    if (!itsWidget)
        return {};
    // A top-level window is placed by the corner of its frame in screen coordinates, a child by
    // its position in its parent. The size leaves the frame out in both cases.
    QPoint p = itsWidget->isWindow() ? itsWidget->frameGeometry().topLeft() : itsWidget->pos();
    return TRect(TPoint(p.x(), p.y()), TSize(itsWidget->width(), itsWidget->height()));
}

void QtPeer::SetWindowRect(const TRect& rect)
{
    if (!itsWidget)
        return;
    // resize sets the size without the frame and move places the frame's corner, the same measures
    // WindowRect reports.
    itsWidget->resize(rect.Width(), rect.Height());
    itsWidget->move(rect.left, rect.top);
}

TSize QtPeer::ClientSize() const
{
    return itsWidget ? TSize(itsWidget->width(), itsWidget->height()) : TSize();
}

bool QtPeer::IsZoomed() const
{
    return itsWidget && itsWidget->isMaximized();
}

bool QtPeer::IsIconic() const
{
    return itsWidget && itsWidget->isMinimized();
}

void QtPeer::SetTopmost()
{
    if (!itsWidget)
        return;
    bool shown = itsWidget->isVisible();
    itsWidget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing the flags hides a shown window; put it back.
    if (shown)
        itsWidget->show();
    // Without a window manager that keeps it above, at least bring it to the top now.
    itsWidget->raise();
}

void QtPeer::SetToolWindow()
{
    if (!itsWidget)
        return;
    bool shown = itsWidget->isVisible();
    // A tool window is transient for its parent: the window manager keeps it above that
    // window alone, and other programs' windows may cover it.
    itsWidget->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    itsWidget->setWindowFlag(Qt::Tool, true);
    if (shown)
        itsWidget->show();
}

void QtPeer::InvalidateRect(const TRect& rect)
{
    if (itsWidget)
        itsWidget->update(rect.left, rect.top, rect.Width(), rect.Height());
}

void QtPeer::ShowSurface(const TRect& rect)
{
    // Painting happens in Qt's paint events, so showing the surface means queuing a repaint.
    InvalidateRect(rect);
}
