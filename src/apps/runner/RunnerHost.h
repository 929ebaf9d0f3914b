#pragma once

#include "arena/ArenaHost.h"
#include "scoring/StatsView.h"

#include <cstdio>

/// The runner's stand-in for the document and application: no windows; the statistics
/// window's message lines go to a trace when one is wanted.
class RunnerHost : public ArenaHost, public StatsView
{
public:
    /// Message lines are written as "M <text>" to `trace` (not owned) unless it is null.
    explicit RunnerHost(std::FILE* trace) : pItsTrace(trace) {}

    // ArenaHost
    StatsView* GetStatsView() override { return this; }
    bool PressTileButton(int) override { return true; }
    bool TrailsOn() override { return false; }
    TPoint FramePosition() override { return {}; }
    bool FrameZoomed() override { return false; }
    void ShowStatsView(TWindow*) override {}

    // StatsView
    void SetStats(Stats*) override {}
    void Update() override {}
    void ClearMessages() override {}
    void PostMessage(const char* text) override;
    bool ShowsMessages() const override { return pItsTrace != nullptr; }

private:
    std::FILE* pItsTrace;
};
