#include "platform/qt/QtPeerWidget.h"

#include "platform/FileService.h"
#include "platform/LittleEndian.h"
#include "platform/PictureCodec.h"
#include "platform/TDib.h"
#include "platform/TWindow.h"
#include "platform/qt/QtPeer.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdint>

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
    if (!FileService::ReadRegularFile(path.toStdString(), kMaxBytes, bytes, whyNot))
        return pixmap;
    // A bitmap of 8 bits a pixel (what every button's picture is) goes through the program's
    // picture decoder, which reads it as Qt's reader does but in a fraction of the time: the
    // bars hold some forty, all read before the window first shows. Qt reads the rest (a
    // 1-bit one becomes a two-colour pixmap, a 32-bit one may have transparency).
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 30 && h[0] == 'B' && h[1] == 'M' && LittleEndian::Read32(h + 14) == 40 &&
        LittleEndian::Read16(h + 28) == 8 && HasPictureCodec())
        if (const TDib dib = TDib::FromBytes(bytes); dib.IsOK())
        {
            QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
            for (int y = 0; y < dib.Height(); ++y)
            {
                const std::uint32_t* src = dib.Row(y);
                auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < dib.Width(); ++x)
                    dst[x] = 0xFF000000u | src[x];
            }
            return QPixmap::fromImage(image);
        }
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
