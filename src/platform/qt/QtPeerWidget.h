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
/// The window in front, for a box or dialog to belong to: the active modal window, else the
/// active window, else `fallback`.
QWidget* FrontWindow(QWidget* fallback);
/// Gets `window` (a box or modal dialog not yet shown) ready to come up above every other
/// window of the program and take the keyboard: it stays on top while any shown window
/// does (the tip of the day, the statistics), and it is raised and activated once shown.
void ComeUpInFront(QWidget* window);
