#pragma once

#include "arena/ArenaHost.h"

/// What an arena rolled without a window asks of its owner, answered: no statistics window
/// (unless a derived host gives one), every tile-bar button there, no trails, no frame.
/// The runner's traces, the recorder and the tests derive from it.
class HeadlessHost : public ArenaHost
{
public:
    StatsView* GetStatsView() override { return nullptr; }
    bool PressTileButton(int) override { return true; }
    bool TrailsOn() override { return false; }
    TPoint FramePosition() override { return {}; }
    bool FrameZoomed() override { return false; }
    void ShowStatsView(TWindow*) override {}
};
