#include "platform/qt/QtPeerWidget.h"

#include "platform/SystemCalls.h"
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
    QString exe = QString::fromStdString(GetModuleFileName());
    int slash = exe.lastIndexOf('/');
    return slash < 0 ? QString() : exe.left(slash + 1);
}
