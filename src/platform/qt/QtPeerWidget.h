#pragma once

#include <QWidget>

class TWindow;

/// The widget of a window peer, so that peers can find each other's widgets.
QWidget* PeerWidget(TWindow* window);
/// The directory of the running executable, with a trailing '/'.
QString ExecutableDirectory();
