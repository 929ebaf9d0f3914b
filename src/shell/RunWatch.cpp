/*
 * Follows a run as it is played and draws over the arena what it learns: labels at events, the
 * ghost of the best run, the path from before an edit, and a timeline that can be dragged. The
 * constructor hooks into the session's updates, so Observe collects the events; AfterTick carries
 * the ghost and the timeline forward, and Pulse ages the labels and fetches the paths which two
 * rollers work out. The arena's text, taken at the first update of a run, ties these together: it
 * is what a best run is kept as and what an edited arena is compared with. Paths count in updates,
 * the timeline and the scores in ticks.
 */
#include "shell/RunWatch.h"

#include "arena/ArenaManager.h"
#include "challenge/ChallengeProgress.h"
#include "platform/TBitmap.h"
#include "platform/TClientDC.h"
#include "platform/TDC.h"
#include "platform/TMessageBar.h"
#include "platform/TProfile.h"
#include "platform/Translate.h"
#include "play/ChallengeSession.h"
#include "play/GhostStore.h"
#include "play/PlaySession.h"
#include "play/RunTimeline.h"
#include "scoring/Stats.h"
#include "shell/CommandIds.h"
#include "shell/PixelText.h"
#include "shell/QuorvinApp.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// Grey, not the arena's blue: what finds the arena in a picture of the window tells them apart.
constexpr std::uint32_t kStripBack = 0x26262Au;
constexpr std::uint32_t kBarBack = 0x28344Au;
constexpr std::uint32_t kBarPast = 0x4A6A9Au;
constexpr std::uint32_t kBarAhead = 0x34425Cu;
constexpr std::uint32_t kCursor = 0xFFFFFFu;
constexpr std::uint32_t kText = 0xE8ECF4u;
constexpr std::uint32_t kGhostInk = 0xDDEEFFu;
constexpr std::uint32_t kBeforeInk = 0xFFB040u;
constexpr std::uint32_t kPartInk = 0xFF4060u;
// Sizes at a text zoom of 1; they go through Px wherever they are used.
constexpr int kLabelWidth = 96;
constexpr int kKeyWidth = 200;
constexpr int kMargin = 6;

// A kind has the same colour in its callout, in its mark on the bar and in the key, so the three
// can be matched by eye. A kind not listed gets the plain text colour.
std::uint32_t KindInk(RunEvent::Kind kind)
{
    switch (kind)
    {
    case RunEvent::Kind::Catch:
        return 0xFFD040u;
    case RunEvent::Kind::Rotation:
        return 0x50E0F0u;
    case RunEvent::Kind::Wormhole:
        return 0xD080FFu;
    case RunEvent::Kind::FreeFall:
        return 0x70F070u;
    }
    return kText;
}

// The name under which a challenge's best run is kept and found again. RunEnded and GhostArena
// both take it from here, since a difference between them would lose the ghost.
std::string GhostKey(const ChallengeSession& session)
{
    return "challenge-" + session.Id();
}

/// The view pixel of offsets in `cell`. Offsets a little outside their tile (a bounce can
/// leave them so for an update) are kept; far ones, which no run has, are held where the
/// pixel arithmetic stays within its range.
TPoint PixelOf(ArenaManager& manager, TCoordLong cell, double offsetX, double offsetY)
{
    return manager.ArenaToPixel(cell.x, cell.y, long(std::clamp(offsetX, -1e5, 1e5)),
                                long(std::clamp(offsetY, -1e5, 1e5)));
}

// An option that was not written yet counts as on, because 1 is the fallback.
bool Setting(const char* key)
{
    return TProfile("Options", QuorvinApp::kProfile).GetInt(key, 1) != 0;
}
} // namespace

RunWatch::RunWatch(TGameView& view) : itsView(view)
{
    itsCalloutsOn = Setting("Callouts");
    itsGhostOn = Setting("Ghost");
    PlaySession& play = Doc().Play();
    // The handler found here is kept and called first, so an earlier listener still gets its
    // updates, and gets them before Observe does.
    itsInnerUpdate = play.onUpdate;
    play.onUpdate = [this]
    {
        if (itsInnerUpdate)
            itsInnerUpdate();
        Observe();
    };
    // Taken over whole, without calling an earlier handler; the destructor leaves it empty.
    Doc().onArenaChanged = [this] { ArenaEdited(); };
}

RunWatch::~RunWatch()
{
    // Both handlers hold this object, so they must not outlive it. If the view has no document any
    // more, there is nothing to give back.
    if (TGameDocument* doc = itsView.Doc())
    {
        doc->Play().onUpdate = itsInnerUpdate;
        doc->onArenaChanged = nullptr;
    }
}

TGameDocument& RunWatch::Doc() const
{
    // There is no test here: the methods that use it may run only while the view has a document.
    return *itsView.Doc();
}

long RunWatch::CurrentUpdate() const
{
    return Doc().Play().Result().updates;
}

long RunWatch::CurrentTick() const
{
    return RunTimeline::TickOf(Doc().Play());
}

int RunWatch::Px(int n) const
{
    // Rounded to the nearest pixel: at a zoom of 1.5, 5 becomes 7.5 and then 8.
    return int(std::lround(n * itsView.TextZoom()));
}

int RunWatch::TextStep() const
{
    // Letters grow in whole steps and are at least of step 1: a zoom of 1.25 gives 1, a zoom of
    // 1.5 gives 2. Distances from Px follow the zoom more finely.
    return std::max(1, int(std::lround(itsView.TextZoom())));
}

namespace
{
/// A mark's name in the key beside the timeline.
std::string KeyName(RunEvent::Kind kind)
{
    // Two kinds take words from the "timeline" context, so these can be translated apart from the
    // same words elsewhere.
    return kind == RunEvent::Kind::FreeFall   ? TrIn("timeline", "fall")
           : kind == RunEvent::Kind::Rotation ? TrIn("timeline", "turn")
                                              : Tr(RunEvents::KindName(kind));
}
} // namespace

int RunWatch::KeyWidth(int scale) const
{
    // Each mark's swatch and name, from a gap after the bar to the last name's end; never
    // narrower than the room it has at first.
    int width = Px(12);
    // DrawStrip walks through the same four kinds and needs no more room than is added up here, as
    // it moves on by the name and Px(12) alone. A kind added to one list has to be added to the
    // other, or the key outgrows its place.
    for (RunEvent::Kind kind : {RunEvent::Kind::Catch, RunEvent::Kind::Rotation,
                                RunEvent::Kind::Wormhole, RunEvent::Kind::FreeFall})
        width += Px(4) + PixelText::Measure(KeyName(kind), scale).Width() + Px(12);
    return std::max(Px(kKeyWidth), width - Px(12));
}

TSize RunWatch::ArenaSize(TSize client) const
{
    // In a window lower than four strips or narrower than two labels the arena keeps the whole
    // area and there is no timeline.
    if (client.cy < 4 * StripHeight() || client.cx < 2 * Px(kLabelWidth))
        return client;
    return TSize(client.cx, client.cy - StripHeight());
}

TRect RunWatch::StripRect() const
{
    const TSize client = itsView.GetClientRect().Size();
    const TSize arena = ArenaSize(client);
    // Equal heights mean that ArenaSize left no room for a strip. The empty rectangle then keeps
    // the timeline from being drawn or pressed.
    if (arena.cy == client.cy)
        return TRect();
    return TRect(0, arena.cy, client.cx, client.cy);
}

TRect RunWatch::BarRect() const
{
    const TRect strip = StripRect();
    // A wide timeline has room for the key to its marks at its right.
    const int key = strip.Width() >= Px(700) ? KeyWidth(TextStep()) : 0;
    return TRect(strip.left + Px(kLabelWidth), strip.top + Px(8), strip.right - Px(kMargin) - key,
                 strip.bottom - Px(8));
}

long RunWatch::TickAt(int x) const
{
    const TRect bar = BarRect();
    const int left = bar.left;
    const int right = bar.right;
    const long furthest = itsEvents.FurthestTick();
    if (right <= left || furthest <= 0)
        return 0;
    // A point beside the bar is held at its nearer end, so a drag past the edge reaches tick 0 or
    // the furthest one. With a bar from 100 to 300 and 80 ticks known, x = 150 is a quarter of the
    // way and gives tick 20.
    const double part = std::clamp(double(x - left) / double(right - left), 0.0, 1.0);
    return std::lround(part * double(furthest));
}

void RunWatch::Observe()
{
    PlaySession& play = Doc().Play();
    // Nothing recorded and the clock at 1 mark the first update of a run. The test comes before
    // itsEvents sees this update, which would move its furthest update on. RunReset clears the
    // events, and so makes the test succeed again for the next run.
    if (itsEvents.FurthestUpdate() == 0 && play.Manager().GetStats()->TimeValue() == 1)
    {
        // A new run: its arena as it begins is what makes it again.
        itsRunArena = play.Text();
        itsRunClean = true;
        itsEndNoted = false;
        UpdateGhost();
    }
    // Events from this index on are new. They are recorded with callouts switched off too, because
    // the timeline shows them all the same.
    const std::size_t before = itsEvents.Events().size();
    if (itsEvents.Observe(play) > 0 && itsCalloutsOn)
        for (std::size_t i = before; i < itsEvents.Events().size(); ++i)
            AddCallout(itsEvents.Events()[i]);
}

void RunWatch::AddCallout(const RunEvent& event)
{
    ArenaManager& manager = *Doc().TheArenaManager();
    const TPoint at =
        manager.ArenaToPixel(event.cell.x, event.cell.y, event.offsetX, event.offsetY);
    const TPoint tile = manager.CalculateTilePixelDimensions();
    // Letters of double size once a tile is at least 48 pixels wide.
    const int scale = tile.x >= 48 ? 2 : 1;
    Callout c;
    c.text = RunEvents::Label(event);
    c.kind = event.kind;
    const TRect size = PixelText::Measure(c.text, scale);
    const TSize arena = manager.PixelSize();
    // Centred on the event but kept inside the arena. The inner max matters for a label wider than
    // the arena: the upper bound would fall below 0, and clamp needs its bounds in order.
    int left = std::clamp(at.x - size.Width() / 2, 0, std::max(0, arena.cx - size.Width()));
    // The label stands a third of a tile above the event, or as far below it where the top edge
    // leaves no room.
    int top = at.y - tile.y / 3 - size.Height();
    if (top < 0)
        top = at.y + tile.y / 3;
    top = std::clamp(top, 0, std::max(0, arena.cy - size.Height()));
    // Callouts that would cover one another, or the mark where two runs part, stand one
    // above the other.
    std::vector<TRect> taken{PartingLabelRect()};
    for (const Callout& other : itsCallouts)
        taken.push_back(other.rect);
    // Each hit lifts the label to one pixel above the one it touches, and the search starts again,
    // since the new place may touch another: a label 7 high that hits one with its top at 40 moves
    // to 32. Every lift goes upwards, so the loop ends, at the latest at the top edge, where
    // labels may still overlap.
    for (bool moved = true; moved && top > 0;)
    {
        moved = false;
        const TRect here = PixelText::Measure(c.text, scale, left, top);
        for (const TRect& other : taken)
            if (other.Touches(here))
            {
                top = std::max(0, other.top - here.Height() - 1);
                moved = true;
                break;
            }
    }
    c.rect = PixelText::Measure(c.text, scale, left, top);
    itsCallouts.push_back(c);
    itsView.InvalidateRect(c.rect, false);
}

std::vector<std::string> RunWatch::CalloutLabels() const
{
    std::vector<std::string> labels;
    for (const Callout& c : itsCallouts)
        labels.push_back(c.text);
    return labels;
}

void RunWatch::Paint(TDC& dc, const TRect& rect)
{
    TBitmap* picture = dc.Surface();
    if (!picture)
        return;
    const TSize arena = Doc().TheArenaManager()->PixelSize();
    const TRect arenaClip = rect.Intersection(TRect(0, 0, arena.cx, arena.cy));
    // Painted from the bottom up: the path before the edit, the mark where the runs part, the
    // ghost and then the labels.
    if (!arenaClip.IsEmpty())
    {
        if (itsHaveDiff)
        {
            DrawPath(*picture, itsBefore, 1, itsBefore.Updates(), kBeforeInk, 0.45, arenaClip,
                     false);
            DrawParting(*picture, arenaClip);
        }
        if (itsGhostOn && !itsGhost.Empty())
        {
            // The area was painted afresh, so the ghost is drawn from its first update again. The
            // result tells AfterTick where to go on.
            itsGhostDrawn =
                DrawPath(*picture, itsGhost, 1, CurrentUpdate(), kGhostInk, 0.5, arenaClip, true);
        }
        for (const Callout& c : itsCallouts)
            if (c.rect.Touches(arenaClip))
            {
                // Full strength until kFadeTicks ticks are left, then falling evenly towards 0;
                // halfway through the fade it is 0.5.
                const double opacity = c.age < kCalloutTicks - kFadeTicks
                                           ? 1.0
                                           : double(kCalloutTicks - c.age) / double(kFadeTicks);
                // The callout does not keep its scale, so the height of its rectangle tells it:
                // more than 12 pixels is taken as double size.
                TBitmap& p = *picture;
                // Drawn whole: the rectangle was painted again under it.
                PixelText::Draw(p, c.text, c.rect.Height() > 12 ? 2 : 1, c.rect.left, c.rect.top,
                                KindInk(c.kind), 0x000000u, opacity * 0.95);
            }
    }
    if (const TRect strip = StripRect(); strip.Touches(rect))
    {
        DrawStrip(*picture);
        // Shown only in part: the next tick shows it whole.
        if (rect.Intersection(strip) != strip)
            itsStripDrawn.reset();
    }
}

// Draws the updates `from` to `to` of a path as dots and returns the last update dealt with, so
// that the next call can begin one later. Updates count from 1 and the places from 0, so update u
// is found at index u - 1. A `to` beyond the end of the path is cut to its length.
long RunWatch::DrawPath(TBitmap& picture, const RunPath& path, long from, long to,
                        std::uint32_t rgb, double opacity, const TRect& clip, bool waitForBall)
{
    ArenaManager& manager = *Doc().TheArenaManager();
    const TPoint ball = manager.CalculateBallPixelDimensions();
    // A sixth of the ball's width, held between 1 and 4: a ball of 18 pixels gives 3, and dots are
    // then at least 6 pixels apart, counted across plus down.
    const int r = std::clamp(ball.x / 6, 1, 4);
    // The ball itself is not drawn over: a run beside it passes under it.
    const Ball& live = *manager.GetBall();
    const TPoint ballAt = PixelOf(manager, live.Tile(), live.OffsetX(), live.OffsetY());
    // Adding 1 before halving gives an odd width its full size: 9 pixels reach from 4 left of the
    // centre to 5 right of it.
    const TRect under(ballAt.x - ball.x / 2, ballAt.y - ball.y / 2, ballAt.x + (ball.x + 1) / 2,
                      ballAt.y + (ball.y + 1) / 2);
    // Far from any place on the arena, so the first dot is not taken for one too close to the
    // last.
    TPoint last(-100000, -100000);
    to = std::min(to, path.Updates());
    for (long u = std::max(from, 1L); u <= to; ++u)
    {
        const RunPath::Place& p = path.Places()[std::size_t(u - 1)];
        const TPoint at = PixelOf(manager, p.cell, p.offsetX, p.offsetY);
        // A dot apart from the one before, so the trail is even and not darker where slow.
        if (std::abs(at.x - last.x) + std::abs(at.y - last.y) < 2 * r)
            continue;
        const TRect dot = TRect(at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
        // When waiting, the drawing stops at this update and returns the one before, so a later
        // call tries it again. Otherwise the dot is left out and the path goes on beyond the ball.
        if (dot.Touches(under))
        {
            // The ghost catches up with its places under the ball once the ball has gone.
            if (waitForBall)
                return u - 1;
            continue;
        }
        last = at;
        PixelText::Fill(picture, dot.Intersection(clip), rgb, opacity);
    }
    return to;
}

std::string RunWatch::PartingLabel() const
{
    return itsParting ? TrArgs("parts: tick %1", {std::to_string(itsParting->tick)})
                      : std::string();
}

TRect RunWatch::PartingCell() const
{
    // Empty without a comparison, and also when both runs take the same way; PartingLabelRect
    // hands the empty rectangle on.
    if (!itsHaveDiff || !itsParting)
        return TRect();
    ArenaManager& manager = *Doc().TheArenaManager();
    const TPoint corner = manager.CalculateTilePixelPoint(itsParting->cell.x, itsParting->cell.y);
    const TPoint tile = manager.CalculateTilePixelDimensions();
    return TRect(corner.x, corner.y, corner.x + tile.x, corner.y + tile.y);
}

TRect RunWatch::PartingLabelRect() const
{
    const TRect cell = PartingCell();
    if (cell.IsEmpty())
        return TRect();
    const TRect size = PixelText::Measure(PartingLabel(), 1);
    const TSize arena = Doc().TheArenaManager()->PixelSize();
    const int left = std::clamp(cell.left, 0, std::max(0, arena.cx - size.Width()));
    // One pixel above the cell, or one below it when the label would cross the top edge.
    int top = cell.top - size.Height() - 1;
    if (top < 0)
        top = cell.bottom + 1;
    return PixelText::Measure(PartingLabel(), 1, left, top);
}

void RunWatch::DrawParting(TBitmap& picture, const TRect& clip)
{
    if (!itsParting)
        return;
    ArenaManager& manager = *Doc().TheArenaManager();
    const TPoint tile = manager.CalculateTilePixelDimensions();
    const TRect cell = PartingCell();
    // The frame is a sixteenth of the tile thick and at least 2 pixels: a tile of 64 gives 4.
    const int w = std::max(2, tile.x / 16);
    for (const TRect& edge : {TRect(cell.left, cell.top, cell.right, cell.top + w),
                              TRect(cell.left, cell.bottom - w, cell.right, cell.bottom),
                              TRect(cell.left, cell.top, cell.left + w, cell.bottom),
                              TRect(cell.right - w, cell.top, cell.right, cell.bottom)})
        PixelText::Fill(picture, edge.Intersection(clip), kPartInk, 0.9);
    const TRect where = PartingLabelRect();
    // A label only partly in the rectangle painted would be blended twice outside it.
    if (where.Intersection(clip) == where)
        PixelText::Draw(picture, PartingLabel(), 1, where.left, where.top, kText, kPartInk, 0.9);
}

void RunWatch::DrawStrip(TBitmap& picture)
{
    const TRect strip = StripRect();
    if (strip.IsEmpty())
        return;
    // An empty text is measured below for the height of the letters alone.
    const int s = TextStep();
    // Letters in the middle of the strip's height.
    const int textTop = strip.top + (strip.Height() - PixelText::Measure("", s).Height()) / 2;
    PixelText::Fill(picture, strip, kStripBack, 1.0);
    // Remembers what is being shown, so that ShowStrip asks for a new painting only when something
    // in it has changed.
    itsStripDrawn = CurrentStripState();
    const long now = CurrentTick();
    const long furthest = itsEvents.FurthestTick();
    const std::string label = TrArgs("tick %1", {std::to_string(now)});
    PixelText::Draw(picture, label, s, strip.left + Px(kMargin), textTop, kText, kStripBack, 1.0);
    const TRect bar = BarRect();
    const int left = bar.left;
    const int right = bar.right;
    PixelText::Fill(picture, bar, kBarBack, 1.0);
    // BarRect ends the bar at exactly one margin from the edge when there is no key, so this holds
    // only when it has left room for one.
    if (bar.right < strip.right - Px(kMargin) - Px(20))
    {
        int x = bar.right + Px(12);
        for (RunEvent::Kind kind : {RunEvent::Kind::Catch, RunEvent::Kind::Rotation,
                                    RunEvent::Kind::Wormhole, RunEvent::Kind::FreeFall})
        {
            const std::string name = KeyName(kind);
            PixelText::Fill(picture, TRect(x, strip.top + Px(10), x + Px(3), strip.bottom - Px(10)),
                            KindInk(kind), 1.0);
            PixelText::Draw(picture, name, s, x + Px(4), textTop, KindInk(kind), kStripBack, 1.0);
            x += PixelText::Measure(name, s).Width() + Px(12);
        }
    }
    // Before a run has been recorded the bar holds a hint, if it is wide enough for the words.
    // Leaving here also keeps xOf from dividing by 0.
    if (furthest <= 0 || right <= left)
    {
        const std::string hint = Tr("the timeline of the run: roll the ball");
        if (right - left > std::max(Px(240), PixelText::Measure(hint, s).Width() + Px(8)))
            PixelText::Draw(picture, hint, s, left + Px(4), textTop, 0x8090A8u, kBarBack, 1.0);
        return;
    }
    // Tick 0 falls on the bar's first pixel and the furthest tick on its last. From 100 to 301
    // with 80 ticks known, tick 20 lands at 100 + 200 * 20 / 80 = 150.
    auto xOf = [&](long tick)
    { return left + int(double(right - left - 1) * double(tick) / double(furthest)); };
    // The present tick is held to the furthest one, so neither part of the bar can run past its
    // end.
    PixelText::Fill(picture, TRect(left, bar.top, xOf(std::min(now, furthest)) + 1, bar.bottom),
                    kBarPast, 1.0);
    PixelText::Fill(picture, TRect(xOf(std::min(now, furthest)) + 1, bar.top, right, bar.bottom),
                    kBarAhead, 1.0);
    // The ghost's end and the run before the edit's parting, as ticks of this run.
    if (itsHaveDiff && itsParting && itsParting->tick <= furthest)
        PixelText::Fill(picture,
                        TRect(xOf(itsParting->tick) - Px(1), strip.top + Px(2),
                              xOf(itsParting->tick) + Px(2), strip.bottom - Px(2)),
                        kPartInk, 1.0);
    // Events are drawn in the order recorded, so a later one covers an earlier one on the same
    // pixels. Catches and wormholes stand out further from the bar than the other kinds.
    for (const RunEvent& e : itsEvents.Events())
    {
        const int x = xOf(e.tick);
        const int rise =
            Px(e.kind == RunEvent::Kind::Catch || e.kind == RunEvent::Kind::Wormhole ? 5 : 2);
        PixelText::Fill(picture, TRect(x, bar.top - rise, x + Px(2), bar.bottom + rise),
                        KindInk(e.kind), 1.0);
    }
    // The cursor comes last, so no mark can hide it.
    const int x = xOf(std::min(now, furthest));
    PixelText::Fill(picture, TRect(x - Px(1), strip.top + Px(1), x + Px(2), strip.bottom - Px(1)),
                    kCursor, 1.0);
}

RunWatch::StripState RunWatch::CurrentStripState() const
{
    StripState state;
    state.strip = StripRect();
    state.now = CurrentTick();
    state.furthest = itsEvents.FurthestTick();
    // The number of events and the tick of the last one stand for the whole list, which spares a
    // copy of it on each tick.
    state.events = itsEvents.Events().size();
    state.lastEvent = state.events ? itsEvents.Events().back().tick : 0;
    state.parting = itsHaveDiff && itsParting ? itsParting->tick : -1;
    return state;
}

void RunWatch::ShowStrip()
{
    const TRect strip = StripRect();
    if (!strip.IsEmpty() && itsStripDrawn != CurrentStripState())
        itsView.InvalidateRect(strip, false);
}

void RunWatch::AfterTick(TDC& dc)
{
    PlaySession& play = Doc().Play();
    if (TBitmap* picture = dc.Surface(); picture && itsGhostOn && !itsGhost.Empty())
    {
        const long now = CurrentUpdate();
        const TSize arena = Doc().TheArenaManager()->PixelSize();
        // Only the places since the last call are added. Drawing the earlier ones again would
        // blend them a second time and darken or brighten the trail.
        if (now > itsGhostDrawn)
        {
            itsGhostDrawn = DrawPath(*picture, itsGhost, itsGhostDrawn + 1, now, kGhostInk, 0.5,
                                     TRect(0, 0, arena.cx, arena.cy), true);
            dc.Invalidate(TRect(0, 0, arena.cx, arena.cy));
        }
        else
            itsGhostDrawn = std::min(itsGhostDrawn, now);
    }
    // AfterTick can come again after the run has ended; the flag lets RunEnded act once for a run.
    if (play.Ended() && !itsEndNoted)
    {
        itsEndNoted = true;
        RunEnded();
    }
    if (itsGhostOn && !itsGhost.Empty())
    {
        const long tick = CurrentTick();
        const Stats& s = *play.Manager().GetStats();
        // While the ball rolls, the score so far is bonus times multiplier; after the end it is
        // the final score. A bonus of 200 at multiplier 3 makes 600, and against a ghost with 450
        // at the same tick the line says "ahead 150". The product is formed in long long, so it
        // does not overflow an int.
        const long long mine = play.Ended() ? (long long)s.ScoreValue()
                                            : (long long)s.BonusValue() * s.MultiplierValue();
        const long long theirs = itsGhost.ScoreAt(tick);
        SetGhostLine(mine > theirs   ? TrArgs("ahead %1", {std::to_string(mine - theirs)})
                     : mine < theirs ? TrArgs("behind %1", {std::to_string(theirs - mine)})
                                     : std::string(Tr("level")));
    }
    ShowStrip();
}

void RunWatch::SetGhostLine(const std::string& line)
{
    // AfterTick hands over a line on each call, but the dialog's text is set only when the words
    // differ.
    if (line == itsGhostLine)
        return;
    itsGhostLine = line;
    if (StatsDialog* stats = Doc().Services().Statistics())
        stats->SetDlgItemText(IDC_STATS_GHOST, line);
}

void RunWatch::Pulse()
{
    for (Callout& c : itsCallouts)
    {
        ++c.age;
        // Only fading labels need painting again. The last time covers the step at which the label
        // is removed just below, so it also vanishes from the window.
        if (c.age >= kCalloutTicks - kFadeTicks)
            itsView.InvalidateRect(c.rect, false);
    }
    itsCallouts.erase(std::remove_if(itsCallouts.begin(), itsCallouts.end(),
                                     [](const Callout& c) { return c.age >= kCalloutTicks; }),
                      itsCallouts.end());
    RunRoller::Answer answer;
    // The ghost is submitted as one arena, so its answer has one path; an answer of another size
    // is dropped.
    if (itsGhostRoller.Take(answer) && answer.paths.size() == 1)
    {
        itsGhost = std::move(answer.paths[0]);
        itsGhostDrawn = 0;
        // Drawn over what the window shows, which keeps the ball's trail so far.
        DrawOver(
            [this](TBitmap& picture, const TRect& arena)
            {
                if (itsGhostOn)
                    itsGhostDrawn = DrawPath(picture, itsGhost, 1, CurrentUpdate(), kGhostInk, 0.5,
                                             arena, true);
            });
    }
    if (itsDiffRoller.Take(answer) && answer.paths.size() == 2)
    {
        // Noted before the new result replaces it: an old path on the screen can be removed only
        // by painting the arena again.
        const bool shown = itsHaveDiff;
        // The paths come in the order in which ArenaEdited submitted the arenas, the run's own
        // first and the edited one second.
        itsBefore = std::move(answer.paths[0]);
        itsAfter = std::move(answer.paths[1]);
        // If either arena gave no path there is nothing to compare, and the parting is dropped
        // along with it.
        itsHaveDiff = !itsBefore.Empty() && !itsAfter.Empty();
        itsParting = itsHaveDiff ? RunPath::FirstParting(itsBefore, itsAfter) : std::nullopt;
        if (TMessageBar* bar = Doc().Services().MessageBar(); bar && itsHaveDiff)
            bar->SetText(itsParting ? TrArgs("Your edit changes the run from tick %1, in cell (%2, "
                                             "%3): the run before it is drawn faintly.",
                                             {std::to_string(itsParting->tick),
                                              std::to_string(itsParting->cell.x),
                                              std::to_string(itsParting->cell.y)})
                                    : std::string(Tr("Your edit does not change the run.")));
        // The difference shown before goes; a first one is drawn over what is shown.
        if (shown)
            itsView.Invalidate(false);
        else if (itsHaveDiff)
            DrawOver(
                [this](TBitmap& picture, const TRect& arena)
                {
                    DrawPath(picture, itsBefore, 1, itsBefore.Updates(), kBeforeInk, 0.45, arena,
                             false);
                    DrawParting(picture, arena);
                });
    }
}

// Lets `draw` paint straight onto the window's surface between two paintings. Nothing below is
// renewed, so whatever is blended here adds to what is already shown. Without a window or a
// surface it does nothing, and the next Paint draws the same things.
void RunWatch::DrawOver(const std::function<void(TBitmap&, const TRect&)>& draw)
{
    if (!itsView.IsWindow())
        return;
    TClientDC dc(itsView);
    TBitmap* picture = dc.Surface();
    if (!picture)
        return;
    const TSize size = Doc().TheArenaManager()->PixelSize();
    const TRect arena(0, 0, size.cx, size.cy);
    draw(*picture, arena);
    dc.Invalidate(arena);
}

void RunWatch::WaitForRolls()
{
    // Blocks the calling thread and looks again every millisecond. The Pulse that follows takes
    // the answers and also ages the callouts by one step.
    while (itsGhostRoller.Busy() || itsDiffRoller.Busy())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Pulse();
}

bool RunWatch::Press(TPoint point)
{
    if (!StripRect().Contains(point))
        return false;
    itsScrubbing = true;
    // TickAt gives no negative tick, so -1 makes the Move below restore the pressed tick in any
    // case, even the one at which the last drag ended.
    itsScrubTick = -1;
    Move(point);
    return true;
}

bool RunWatch::Move(TPoint point)
{
    if (!itsScrubbing)
        return false;
    const long tick = TickAt(point.x);
    // Several pixels can stand for one tick; restoring happens only when the tick changes. The
    // document goes back first, so that WentBack repaints the restored state.
    if (tick != itsScrubTick)
    {
        itsScrubTick = tick;
        Doc().RestoreTick(tick);
        WentBack();
    }
    return true;
}

bool RunWatch::Release()
{
    if (!itsScrubbing)
        return false;
    itsScrubbing = false;
    return true;
}

void RunWatch::WentBack()
{
    // Labels belong to the moment that was left. The recorded events stay, unlike in RunReset, so
    // the timeline keeps its length and can be dragged forward again.
    itsCallouts.clear();
    itsGhostDrawn = 0;
    itsView.Invalidate(true);
}

void RunWatch::RunReset()
{
    // Without this Observe would not recognise the next run as new. itsRunArena is kept until
    // then, so an edit made between two runs is still compared with the last one.
    itsEvents.Clear();
    itsCallouts.clear();
    itsGhostDrawn = 0;
    itsEndNoted = false;
    SetGhostLine("");
    itsView.Invalidate(true);
}

void RunWatch::ArenaEdited()
{
    PlaySession& play = Doc().Play();
    // The timeline shows this arena's run: past the tick it stands at, that is not known.
    itsEvents.ForgetAfter(CurrentUpdate());
    // A run edited on its way cannot be made again from itsRunArena alone, so RunEnded will not
    // keep it as a best run.
    if (CurrentUpdate() > 0)
        itsRunClean = false;
    // No run has begun yet, so there is nothing to compare the edit with.
    if (itsRunArena.empty())
        return;
    std::string now = play.Text();
    if (now == itsRunArena)
    {
        // Undone back to the arena of the run: nothing is different.
        itsDiffRoller.Cancel();
        // The roller is cancelled first, so that a comparison still being worked out does not
        // bring the mark back.
        itsHaveDiff = false;
        itsParting.reset();
        itsView.Invalidate(false);
        return;
    }
    // A session without a limit of its own gets RunPath's, so the rolling ends for an arena whose
    // run does not.
    const long limit = play.TickLimit() > 0 ? play.TickLimit() : RunPath::kMostTicks;
    itsDiffRoller.Submit({itsRunArena, std::move(now)}, limit);
}

void RunWatch::RunEnded()
{
    PlaySession& play = Doc().Play();
    const RunResult run = play.Result();
    // Only a finished run over an unedited arena, with a score above 0, can become a ghost.
    if (!run.finished || !itsRunClean || itsRunArena.empty() || run.score <= 0)
        return;
    if (ChallengeSession* session = Doc().Session())
    {
        std::string why;
        GhostStore store;
        // Keep can return false without giving a reason, and that passes silently; only a reason
        // is reported.
        if (!store.Keep(GhostKey(*session), itsRunArena, run.score, why) && !why.empty())
            if (TMessageBar* bar = Doc().Services().MessageBar())
                bar->SetText(TrArgs("The best run could not be kept for its ghost: %1", {why}));
    }
    else if (run.score > itsBestScore)
    {
        // Outside a challenge the best run lives in these two members and goes with this object.
        // An equal score leaves the earlier run in place.
        itsBestScore = run.score;
        itsBestArena = itsRunArena;
    }
}

std::string RunWatch::GhostArena()
{
    PlaySession& play = Doc().Play();
    if (ChallengeSession* session = Doc().Session())
    {
        std::string arena;
        long long score = 0;
        std::string why;
        // In a challenge only the stored run counts; with none stored there is no ghost, whatever
        // was played outside it.
        if (GhostStore().Find(GhostKey(*session), arena, score, why))
            return arena;
        return std::string();
    }
    if (!itsBestArena.empty())
        return itsBestArena;
    // An arena with a best score from before: its best run is its own.
    if (ChallengeProgress* progress = Doc().Services().Progress())
    {
        // Before the first run the arena as it stands is looked up, afterwards the one the last
        // run began with.
        std::string arena = itsRunArena.empty() ? play.Text() : itsRunArena;
        if (progress->ForArena(arena).best > 0)
            return arena;
    }
    return std::string();
}

void RunWatch::UpdateGhost()
{
    if (!itsGhostOn)
        return;
    std::string arena = GhostArena();
    // The same arena gives the same ghost, so its path is kept and not rolled again. The text is
    // remembered as soon as it is submitted, which also stops a second submission while the first
    // is still rolling.
    if (arena == itsGhostArena)
        return;
    itsGhostArena = arena;
    itsGhost = RunPath();
    itsGhostDrawn = 0;
    SetGhostLine("");
    if (arena.empty())
        itsGhostRoller.Cancel();
    else
        itsGhostRoller.Submit({std::move(arena)}, Doc().Play().TickLimit());
}

void RunWatch::ToggleCallouts()
{
    itsCalloutsOn = !itsCalloutsOn;
    TProfile("Options", QuorvinApp::kProfile).WriteString("Callouts", itsCalloutsOn ? "1" : "0");
    if (!itsCalloutsOn)
    {
        // The places are marked for painting before the list that holds them is emptied.
        for (const Callout& c : itsCallouts)
            itsView.InvalidateRect(c.rect, false);
        itsCallouts.clear();
    }
    Doc().Services().CommandsChanged();
}

void RunWatch::ToggleGhost()
{
    itsGhostOn = !itsGhostOn;
    TProfile("Options", QuorvinApp::kProfile).WriteString("Ghost", itsGhostOn ? "1" : "0");
    if (itsGhostOn)
        UpdateGhost();
    else
    {
        // Has to be cleared with the path: UpdateGhost would otherwise find the arena unchanged
        // when the ghost is switched on again, and would return without rolling it.
        itsGhostArena.clear();
        itsGhost = RunPath();
        itsGhostRoller.Cancel();
        SetGhostLine("");
    }
    itsView.Invalidate(true);
    Doc().Services().CommandsChanged();
}
