#include "platform/qt/QtViewPeer.h"

#include "platform/TWindow.h"
#include "platform/qt/QtPeerWidget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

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
    void keyPressEvent(QKeyEvent* e) override
    {
        unsigned keys = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        unsigned key = 0;
        switch (e->key())
        {
        case Qt::Key_Left: key = VK_LEFT; break;
        case Qt::Key_Right: key = VK_RIGHT; break;
        case Qt::Key_Up: key = VK_UP; break;
        case Qt::Key_Down: key = VK_DOWN; break;
        case Qt::Key_Space: key = VK_SPACE; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = VK_RETURN; break;
        case Qt::Key_Delete: key = VK_DELETE; break;
        case Qt::Key_Menu: key = VK_APPS; break;
        case Qt::Key_F10: key = VK_F10; break;
        default:
            if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9)
                key = unsigned('0' + (e->key() - Qt::Key_0));
            else if (e->key() == Qt::Key_BracketLeft || e->key() == Qt::Key_BracketRight)
                key = e->key() == Qt::Key_BracketLeft ? '[' : ']';
        }
        if (!key || !itsWindow.EvKeyDown(key, keys))
            QWidget::keyPressEvent(e);
    }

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
