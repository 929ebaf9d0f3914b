#include "platform/qt/QtViewPeer.h"

#include "platform/TWindow.h"
#include "platform/qt/QtPeerWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace
{
class ViewWidget : public QWidget
{
public:
    ViewWidget(TWindow& window, QWidget* parent) : QWidget(parent), itsWindow(window)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const QRect r = e->rect();
        itsWindow.HandlePaint(TRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()));
        TBitmap& surface = itsWindow.Surface();
        QPainter p(this);
        if (surface.Width() > 0 && surface.Height() > 0)
        {
            QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(),
                         surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
            p.drawImage(r, image, r);
        }
        else
            p.fillRect(r, Qt::black);
        // The start-up benchmark (scripts/startup-bench.sh): report the first paint, and end
        // once it has reached the screen.
        static const bool probe = qEnvironmentVariableIsSet("QUORVIN_EXIT_ON_FIRST_PAINT");
        if (probe && surface.Width() > 0)
        {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        itsWindow.HandleResize(TSize(e->size().width(), e->size().height()));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        TPoint p = Point(e);
        if (e->button() == Qt::LeftButton)
            itsWindow.EvLButtonDown(Keys(e), p);
        else if (e->button() == Qt::RightButton)
            itsWindow.EvRButtonDown(Keys(e), p);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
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
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TPoint p = Point(e);
        itsWindow.EvMouseMove(Keys(e), p);
    }
    void focusInEvent(QFocusEvent*) override { itsWindow.EvSetFocus(); }

private:
    static TPoint Point(QMouseEvent* e)
    {
        QPoint p = e->position().toPoint();
        return TPoint(p.x(), p.y());
    }
    static unsigned Keys(QMouseEvent* e)
    {
        unsigned k = 0;
        if (e->buttons() & Qt::LeftButton)
            k |= MK_LBUTTON;
        if (e->buttons() & Qt::RightButton)
            k |= MK_RBUTTON;
        if (e->modifiers() & Qt::ShiftModifier)
            k |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            k |= MK_CONTROL;
        return k;
    }

    TWindow& itsWindow;
};
} // namespace

QtViewPeer::QtViewPeer(TWindow& window)
    : QtPeer(window, new ViewWidget(window, PeerWidget(window.GetParent())))
{
    if (window.Attr.W > 0 && window.Attr.H > 0)
        Widget()->resize(window.Attr.W, window.Attr.H);
}
