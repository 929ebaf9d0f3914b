#pragma once

class Stats;

/// The statistics window as the simulation sees it: it shows the figures of one Stats
/// object and a list of message lines.
class StatsView
{
public:
    virtual ~StatsView() = default;
    /// The statistics whose figures are shown (not owned); null shows none.
    virtual void SetStats(Stats* stats) = 0;
    /// Rewrites the fields whose figures changed.
    virtual void Update() = 0;
    /// Empties the message list.
    virtual void ClearMessages() = 0;
    /// Adds a line to the message list.
    virtual void PostMessage(const char* text) = 0;
    /// False when PostMessage drops every line: the statistics then need not write their
    /// announcements, nor send them here.
    virtual bool ShowsMessages() const { return true; }
};
