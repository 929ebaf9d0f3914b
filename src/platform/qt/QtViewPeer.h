#pragma once

#include "platform/qt/QtPeer.h"

/// A plain child window: shows the window's client surface and passes the mouse on.
class QtViewPeer : public QtPeer
{
public:
    explicit QtViewPeer(TWindow& window);
};
