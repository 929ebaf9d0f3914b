#pragma once

#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"
#include "play/RunEvents.h"
#include "play/RunPath.h"
#include "play/RunRoller.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDC;
class TBitmap;
class TGameView;
class TGameDocument;

/// What the game shows of a run besides the arena: the timeline under it (the run so far,
/// its events marked, dragged to go to a tick), the callouts where bonuses were earned,
/// the ghost of the best run and what the last edit changed (the run before it drawn
/// faintly, the tick and cell where the two part). It watches the view's play session from
/// outside, update by update, so the run is the same watched or not; the runs it draws
/// besides are rolled on threads of their own (RunRoller), so the window never waits.
class RunWatch
{
public:
    /// The timeline's height in pixels at first; it grows with the screen's density and the
    /// text size (TGameView::TextZoom).
    static constexpr int kStripHeight = 30;
    /// Timer ticks a callout lasts, the last kFadeTicks of them fading.
    static constexpr int kCalloutTicks = 32;
    static constexpr int kFadeTicks = 16;

    /// Watches `view`'s document's play session from now on; the Callouts and Ghost
    /// switches come from the settings ([Options] Callouts, Ghost; both on by default).
    explicit RunWatch(TGameView& view);
    /// Stops watching (the session's update hook is given back) and stops its threads.
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    /// The part of a client area of `client` pixels that the arena is laid out in: all of
    /// it but the timeline at the bottom (none in a view too low for both).
    TSize ArenaSize(TSize client) const;
    /// The timeline's rectangle in the client area; empty when there is none.
    TRect StripRect() const;
    /// The timeline's height now, in pixels.
    int StripHeight() const { return Px(kStripHeight); }
    /// The scale of the timeline's letters now: TGameView::TextZoom in whole steps.
    int TextStep() const;

    /// Draws, over the arena painted in `rect`, what lies there: the runs beside (ghost,
    /// the run before the edit, the parting mark), the callouts, and the timeline.
    void Paint(TDC& dc, const TRect& rect);
    /// After a tick of the play drawn onto `dc`: the ghost's new places, the timeline, the
    /// statistics window's comparison with the ghost, a best run kept.
    void AfterTick(TDC& dc);
    /// Every timer tick, whether or not the play steps (slow motion): callouts age and fade,
    /// the answers of the runs rolled beside are taken.
    void Pulse();

    /// The mouse on the timeline: a press there goes to the tick under it, and a drag
    /// follows; each true when it was the timeline's (the arena's tools then leave it).
    bool Press(TPoint point);
    bool Move(TPoint point);
    bool Release();
    bool Scrubbing() const { return itsScrubbing; }

    /// The run was reset: a new run begins, its timeline empty.
    void RunReset();
    /// The arena was changed: what the run was is no longer what it is; when a run went
    /// before, the run before the edit and the run of the arena now are rolled beside, to
    /// show where they part.
    void ArenaEdited();
    /// The run went back to an earlier tick (Step Back, the timeline): drawn again.
    void WentBack();

    /// Arena > Callouts and Arena > Ghost: each turned over and kept in the settings.
    void ToggleCallouts();
    void ToggleGhost();
    bool CalloutsOn() const { return itsCalloutsOn; }
    bool GhostOn() const { return itsGhostOn; }

    /// What the watch knows, for tests.
    const RunEvents& Events() const { return itsEvents; }
    /// The callouts showing now: their labels.
    std::vector<std::string> CalloutLabels() const;
    /// The ghost's run, when one is known and rolled.
    const RunPath* Ghost() const { return itsGhost.Empty() ? nullptr : &itsGhost; }
    /// The run before the last edit and the run after it, with where they part, once both
    /// are rolled; null before.
    const RunPath* RunBeforeEdit() const { return itsHaveDiff ? &itsBefore : nullptr; }
    const RunPath* RunAfterEdit() const { return itsHaveDiff ? &itsAfter : nullptr; }
    const std::optional<RunPath::Parting>& Parting() const { return itsParting; }
    /// The statistics window's line about the ghost ("ahead 35", "behind 20", "level"), or
    /// empty.
    const std::string& GhostLine() const { return itsGhostLine; }
    /// Waits until the runs rolled beside are answered and takes them (tests only).
    void WaitForRolls();
    /// The timeline's bar of ticks in the client area.
    TRect BarRect() const;
    /// The tick the timeline's pixel column `x` stands for.
    long TickAt(int x) const;

private:
    struct Callout
    {
        std::string text;
        RunEvent::Kind kind;
        TRect rect;
        int age = 0;
    };

    TGameDocument& Doc() const;
    /// `n` pixels of the timeline at first, as it is drawn now.
    int Px(int n) const;
    /// The width of the key to the timeline's marks, in letters of `scale`.
    int KeyWidth(int scale) const;
    /// After each update of the session.
    void Observe();
    /// A callout for `event`, where it happened.
    void AddCallout(const RunEvent& event);
    void DrawStrip(TBitmap& picture);
    /// Draws the places of `path` from update `from` (1 is the first) to `to` as dots of
    /// `rgb` at `opacity`, only within `clip`, none over the ball: those are left out, or
    /// with `waitForBall` the drawing stops before the first of them. Returns the last
    /// update drawn.
    long DrawPath(TBitmap& picture, const RunPath& path, long from, long to, std::uint32_t rgb,
                  double opacity, const TRect& clip, bool waitForBall);
    void DrawParting(TBitmap& picture, const TRect& clip);
    /// Runs `draw` on the window's surface now, with the arena's rectangle, and shows it.
    void DrawOver(const std::function<void(TBitmap&, const TRect&)>& draw);
    /// The cell where the runs part, its label and where the label goes; empty when none.
    TRect PartingCell() const;
    std::string PartingLabel() const;
    TRect PartingLabelRect() const;
    /// The best run to show as the ghost: its arena's text, or empty.
    std::string GhostArena();
    /// Looks for the ghost again and rolls it when it is another.
    void UpdateGhost();
    /// A finished run is kept when it is the best.
    void RunEnded();
    long CurrentUpdate() const;
    long CurrentTick() const;
    void SetGhostLine(const std::string& line);
    void ShowStrip();
    /// What the timeline strip shows: drawn again only when it changes, so that an idle
    /// window's ticks draw nothing.
    struct StripState
    {
        TRect strip;
        long now = 0;
        long furthest = 0;
        std::size_t events = 0;
        long lastEvent = 0;
        long parting = -1;
        bool operator==(const StripState&) const = default;
    };
    StripState CurrentStripState() const;
    std::optional<StripState> itsStripDrawn;

    TGameView& itsView;
    std::function<void()> itsInnerUpdate;
    RunEvents itsEvents;
    std::vector<Callout> itsCallouts;
    bool itsCalloutsOn = true;
    bool itsGhostOn = true;
    bool itsScrubbing = false;
    long itsScrubTick = -1;
    /// The arena's text as the run began, and whether the run is still that arena's.
    std::string itsRunArena;
    bool itsRunClean = false;
    bool itsEndNoted = false;
    /// The sandbox's best finished run in this document: its arena and score.
    std::string itsBestArena;
    long long itsBestScore = 0;
    /// The ghost: its arena, its run once rolled, and how far it is drawn.
    std::string itsGhostArena;
    RunPath itsGhost;
    long itsGhostDrawn = 0;
    std::string itsGhostLine;
    RunRoller itsGhostRoller;
    /// The last edit's difference.
    RunRoller itsDiffRoller;
    RunPath itsBefore;
    RunPath itsAfter;
    bool itsHaveDiff = false;
    std::optional<RunPath::Parting> itsParting;
};
