#include "platform/qt/QtPeerWidget.h"

#include "platform/FileService.h"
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
    return QString::fromStdString(FileService::ExecutableFolder());
}

QPixmap ReadPixmap(const QString& path)
{
    // Far beyond any button or icon picture of ours.
    constexpr std::size_t kMaxBytes = 16u << 20;
    std::string bytes;
    std::string whyNot;
    QPixmap pixmap;
    if (FileService::ReadRegularFile(path.toStdString(), kMaxBytes, bytes, whyNot))
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()));
    return pixmap;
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
    QTimer::singleShot(0, window,
                       [window]
                       {
                           window->raise();
                           window->activateWindow();
                       });
}
