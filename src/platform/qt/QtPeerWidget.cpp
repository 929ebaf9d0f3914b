#include "platform/qt/QtPeerWidget.h"

#include "platform/SystemCalls.h"
#include "platform/TWindow.h"
#include "platform/qt/QtPeer.h"

#include <QApplication>
#include <QTimer>

QWidget* PeerWidget(TWindow* window)
{
    if (!window)
        return nullptr;
    auto* peer = dynamic_cast<QtPeer*>(window->Peer());
    return peer ? peer->Widget() : nullptr;
}

QString ExecutableDirectory()
{
    QString exe = QString::fromStdString(GetModuleFileName());
    int slash = exe.lastIndexOf('/');
    return slash < 0 ? QString() : exe.left(slash + 1);
}

QWidget* FrontWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return fallback;
}

void ComeUpInFront(QWidget* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
        {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            break;
        }
    QTimer::singleShot(0, window, [window] {
        window->raise();
        window->activateWindow();
    });
}
