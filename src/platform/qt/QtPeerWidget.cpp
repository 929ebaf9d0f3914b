#include "platform/qt/QtPeerWidget.h"

#include "platform/FileService.h"
#include "platform/TWindow.h"
#include "platform/qt/QtPeer.h"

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
