#pragma once

#include <QPixmap>
#include <QWidget>

class TWindow;

/// The widget of a window peer, so that peers can find each other's widgets.
QWidget* PeerWidget(TWindow* window);
/// The directory of the running executable, with a trailing '/'.
QString ExecutableDirectory();
/// The picture file `path` read through the file service (a named pipe or a device in its
/// place is refused without waiting); a null pixmap when it cannot be read or decoded.
QPixmap ReadPixmap(const QString& path);
