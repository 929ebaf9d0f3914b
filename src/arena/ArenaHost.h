#pragma once

#include "platform/TPoint.h"

class StatsView;
class TWindow;

/// What an arena manager asks of the document and application that own it: the
/// statistics window, the tile bar, the trail switch and the main frame. The document
/// implements it; tests and the headless runner pass none (null) or their own.
class ArenaHost
{
public:
    virtual ~ArenaHost() = default;
    /// The application's statistics window, or null.
    virtual StatsView* GetStatsView() = 0;
    /// Presses the tile bar's button `id`; false when there is no such button.
    virtual bool PressTileButton(int id) = 0;
    /// The ball-trail switch.
    virtual bool TrailsOn() = 0;
    /// The main frame's position on the screen and whether it is maximised.
    virtual TPoint FramePosition() = 0;
    virtual bool FrameZoomed() = 0;
    /// Creates the statistics window if needed and shows it without activating it.
    virtual void ShowStatsView(TWindow* parent) = 0;
};
