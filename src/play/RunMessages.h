#pragma once

#include "scoring/StatsView.h"

#include <string>
#include <vector>

/// Stands between the arena and the statistics window: passes everything on to the window
/// (when there is one) and keeps the run's message lines, the bonuses earned, so that the
/// finish can show them whether or not the statistics window was ever opened.
class RunMessages : public StatsView
{
public:
    /// The window everything is passed on to (not owned); null passes nothing on.
    void Forward(StatsView* view) { pItsView = view; }
    StatsView* Forwarded() const { return pItsView; }
    /// The lines posted since the messages were last cleared, oldest first.
    const std::vector<std::string>& Lines() const { return itsLines; }

    // StatsView
    void SetStats(Stats* stats) override;
    void Update() override;
    void ClearMessages() override;
    void PostMessage(const char* text) override;

private:
    StatsView* pItsView = nullptr;
    std::vector<std::string> itsLines;
};
