#pragma once

#include "platform/TRect.h"

#include <string>

class TGameView;

/// Tells a screen reader, through the view's window peer, the cell under the keyboard
/// cursor (CellDescription's words): again whenever the cursor moves or what it would say of
/// the cell changes (a tile placed or turned, the ball rolling in or out). The view asks it
/// after each key and on each tick of its timer.
class CellAnnouncer
{
public:
    explicit CellAnnouncer(TGameView& view);

    /// Names the view itself for a screen reader; call once its window exists.
    void Introduce();
    /// Tells the cell under the cursor if anything to tell has changed since the last time;
    /// tells that there is none once the cursor is gone (another arena). Reads the arena only.
    void Update();
    /// What was told last; empty while the cursor is not shown.
    const std::string& Told() const { return itsTold; }

private:
    TGameView& itsView;
    std::string itsTold;
    std::string itsToldDescription;
    TRect itsToldRect;
};
