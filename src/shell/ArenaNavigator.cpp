/*
 * Steers which part of the arena the view shows and how large, and keeps the zoom and grid
 * settings in the profile. Scroll bars and panning only note a target through ScrollLater and
 * invalidate the view; Follow, or the next action that needs the true position, carries it out
 * through TakePendingScroll. Zooming, showing a cell, scrolling at the edge and following the ball
 * act at once and call Changed when the view moved. Panning, the scroll bars and the other scrolls
 * that move the view clear itsFollowing, which stops FollowBall.
 */
#include "shell/ArenaNavigator.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/TProfile.h"
#include "platform/TWindow.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

#include <algorithm>
#include <cctype>

ArenaNavigator::ArenaNavigator(TGameView& view) : itsView(view)
{
    TProfile settings(kSection, QuorvinApp::kProfile);
    itsZoom.SetWanted(ZoomFromSetting(settings.GetString(kZoomKey, "0")));
    // Remembers the value as ArenaZoom took it, so that KeepZoom writes only a later change.
    itsKeptZoom = itsZoom.Wanted();
    itsGrid = GridFromSetting(settings.GetString(kGridKey, "1"));
}

// Gives 0 for whatever is not a plain number up to the largest side: "12a" fails at the letter,
// while "0048" builds up to 48. The result passes through an ArenaZoom, so it is a side that
// SetWanted accepts.
int ArenaNavigator::ZoomFromSetting(const std::string& text)
{
    // At most four digits and nothing else: no sign, no space, no number too large for us.
    if (text.empty() || text.size() > 4)
        return 0;
    int side = 0;
    for (char c : text)
    {
        // The cast matters because isdigit is undefined for the negative values a plain char can
        // have.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        side = side * 10 + (c - '0');
    }
    if (side > ArenaZoom::kLargestSide)
        return 0;
    ArenaZoom zoom;
    zoom.SetWanted(side);
    return zoom.Wanted();
}

// Only an exact "0" turns the grid off; an empty or unknown text leaves it on.
bool ArenaNavigator::GridFromSetting(const std::string& text)
{
    return text != "0";
}

TSize ArenaNavigator::Client() const
{
    return itsView.ArenaArea();
}

// Brings zoom, scroll and scroll bars in line with the view's present size and tells whether
// anything changed. With an empty area it stops early, and a pending scroll stays pending for a
// later call.
bool ArenaNavigator::Follow()
{
    ArenaManager* manager = itsView.Doc()->TheArenaManager();
    manager->ShowGrid(itsGrid);
    const TSize client = Client();
    if (client.cx <= 0 || client.cy <= 0)
        return false;
    const bool scrolled = TakePendingScroll();
    // Apply stands before the `||` so that it runs even when the scroll has already changed
    // something.
    const bool changed = itsZoom.Apply(*manager, client) || scrolled;
    itsView.SetScrollBar(SB_HORZ, itsZoom.Bar(SB_HORZ));
    itsView.SetScrollBar(SB_VERT, itsZoom.Bar(SB_VERT));
    // The tiles moved under a resting pointer, so the view has to learn which one it is over now.
    if (scrolled && itsPointerInside)
        itsView.PointerOverGridMoved(itsPointer);
    return changed;
}

bool ArenaNavigator::TakePendingScroll()
{
    if (!itsScrollPending)
        return false;
    itsScrollPending = false;
    return itsZoom.ScrollTo(*itsView.Doc()->TheArenaManager(), Client(), itsScrollTarget);
}

// Several calls before the next repaint collapse into one scroll to the last target.
void ArenaNavigator::ScrollLater(TPoint scroll)
{
    if (itsZoom.Side() == 0)
        return;
    itsScrollTarget = scroll;
    itsScrollPending = true;
    itsView.Invalidate(false);
}

void ArenaNavigator::Changed()
{
    itsView.SetScrollBar(SB_HORZ, itsZoom.Bar(SB_HORZ));
    itsView.SetScrollBar(SB_VERT, itsZoom.Bar(SB_VERT));
    itsView.Invalidate(true);
    if (itsPointerInside)
        itsView.PointerOverGridMoved(itsPointer);
}

void ArenaNavigator::KeepZoom()
{
    if (itsZoom.Wanted() == itsKeptZoom)
        return;
    itsKeptZoom = itsZoom.Wanted();
    TProfile(kSection, QuorvinApp::kProfile).WriteInt(kZoomKey, itsKeptZoom);
}

void ArenaNavigator::ZoomIn(TPoint anchor)
{
    // The anchor is a point in the view, so a waiting scroll has to be carried out first;
    // otherwise the zoom would hold on to the tile of the old position.
    if (TakePendingScroll())
        Changed();
    if (itsZoom.ZoomIn(*itsView.Doc()->TheArenaManager(), Client(), anchor))
        Changed();
    KeepZoom();
}

void ArenaNavigator::ZoomOut(TPoint anchor)
{
    if (TakePendingScroll())
        Changed();
    if (itsZoom.ZoomOut(*itsView.Doc()->TheArenaManager(), Client(), anchor))
        Changed();
    KeepZoom();
}

void ArenaNavigator::Fit()
{
    // Fitting chooses the position anew, so a waiting scroll is dropped, not carried out.
    itsScrollPending = false;
    if (itsZoom.Fit(*itsView.Doc()->TheArenaManager(), Client()))
        Changed();
    KeepZoom();
}

// The point a zoom by key holds on to: the middle of the edit cursor's tile, else the pointer,
// else the middle of the view. A tile at (100, 60) measuring 32 by 32 gives (116, 76).
TPoint ArenaNavigator::KeyAnchor() const
{
    const EditTools& tools = itsView.Tools();
    if (tools.CursorShown())
    {
        ArenaManager* manager = itsView.Doc()->TheArenaManager();
        const TPoint corner = manager->CalculateTilePixelPoint(tools.Cursor().x, tools.Cursor().y);
        const TPoint size = manager->CalculateTilePixelDimensions();
        return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    if (itsPointerInside)
        return itsPointer;
    const TSize client = Client();
    return TPoint(client.cx / 2, client.cy / 2);
}

void ArenaNavigator::ToggleGrid()
{
    itsGrid = !itsGrid;
    itsView.Doc()->TheArenaManager()->ShowGrid(itsGrid);
    TProfile(kSection, QuorvinApp::kProfile).WriteString(kGridKey, itsGrid ? "1" : "0");
    itsView.Invalidate(true);
}

// Returns the brush steps, negative for a positive turn, or 0 when Ctrl makes the wheel zoom. Each
// use has its own remainder, so half a notch of zooming never counts towards the brush.
int ArenaNavigator::Wheel(unsigned keys, int delta, TPoint point)
{
    // A wheel that turns in small steps (a touchpad) adds up to a notch before it acts; a
    // turn the other way starts afresh.
    int& travel = (keys & MK_CONTROL) ? itsWheelZoom : itsWheelBrush;
    if ((travel > 0 && delta < 0) || (travel < 0 && delta > 0))
        travel = 0;
    travel += delta;
    // Division truncates towards zero, so the remainder keeps the sign of the turn: one and a half
    // notches give one step and leave half a notch.
    const int steps = travel / kWheelStep;
    travel -= steps * kWheelStep;
    if (!(keys & MK_CONTROL))
        return -steps;
    // At most one of the two loops runs, since steps has one sign.
    for (int i = 0; i < steps; ++i)
        ZoomIn(point);
    for (int i = 0; i > steps; --i)
        ZoomOut(point);
    return 0;
}

void ArenaNavigator::StartPan(TPoint point)
{
    itsPanning = true;
    itsFollowing = false;
    itsPanAt = point;
}

void ArenaNavigator::Pan(TPoint point)
{
    if (!itsPanning)
        return;
    // Old point minus new, so the arena moves with the pointer: from 100 to 110 gives -10, and a
    // scroll of 200 becomes 190.
    const TPoint by(itsPanAt.x - point.x, itsPanAt.y - point.y);
    itsPanAt = point;
    // Builds on the waiting target if there is one. Starting from the carried-out scroll each time
    // would lose all but the last of several moves made between two repaints.
    const TPoint from = itsScrollPending ? itsScrollTarget : itsZoom.Scroll();
    if (by.x != 0 || by.y != 0)
        ScrollLater(TPoint(from.x + by.x, from.y + by.y));
}

void ArenaNavigator::EndPan()
{
    itsPanning = false;
    if (TakePendingScroll())
        Changed();
}

void ArenaNavigator::Scroll(int bar, int pos)
{
    itsFollowing = false;
    // Only the bar's own axis changes; the other keeps its waiting target, so moving both bars
    // before a repaint loses neither.
    TPoint to = itsScrollPending ? itsScrollTarget : itsZoom.Scroll();
    (bar == SB_VERT ? to.y : to.x) = pos;
    ScrollLater(to);
}

void ArenaNavigator::ShowCell(TCoordLong cell)
{
    if (TakePendingScroll())
        Changed();
    // Following ends only if the view really had to move; a cell already in sight leaves it on.
    if (itsZoom.ShowCell(*itsView.Doc()->TheArenaManager(), Client(), cell))
    {
        itsFollowing = false;
        Changed();
    }
}

void ArenaNavigator::PointerAt(TPoint point)
{
    itsPointerInside = true;
    itsPointer = point;
}

bool ArenaNavigator::ScrollAtEdge()
{
    if (itsZoom.Side() == 0)
        return false;
    const TSize client = Client();
    // A sixth of the view at most, so that a small window keeps a middle where the pointer scrolls
    // nothing: 300 pixels allow an edge of 50.
    const int edge = std::min({kEdge, client.cx / 6, client.cy / 6});
    // A step of half a tile a tick (at least a few pixels): a run laid along the edge grows
    // by about nine tiles a second.
    const int step = std::max(4, itsZoom.Side() / 2);
    auto towards = [&](int at, int size) {
        // With an edge of 20 in a view of 300, position 19 scrolls back, 20 to 279 rest and 280
        // scrolls on. Positions outside the view scroll too.
        return at < edge ? -step : at >= size - edge ? step : 0;
    };
    const TPoint by(towards(itsPointer.x, client.cx), towards(itsPointer.y, client.cy));
    if (by.x == 0 && by.y == 0)
        return false;
    TakePendingScroll();
    if (!itsZoom.ScrollBy(*itsView.Doc()->TheArenaManager(), client, by))
        return false;
    itsFollowing = false;
    Changed();
    return true;
}

// Three tiles, but no more than a quarter of the view, so the two margins leave at least half of
// it free. A view of 800 with tiles of 32 gives 96; a view of 300 gives 75.
int ArenaNavigator::FollowMargin(int view, int side)
{
    return std::max(0, std::min(3 * side, view / 4));
}

bool ArenaNavigator::FollowBall()
{
    if (!itsFollowing || itsPanning || itsZoom.Side() == 0)
        return false;
    ArenaManager& manager = *itsView.Doc()->TheArenaManager();
    const Ball& ball = *manager.GetBall();
    const TPoint at = manager.ArenaToPixel(ball.Tile().x, ball.Tile().y, long(ball.OffsetX()),
                                           long(ball.OffsetY()));
    const TSize client = Client();
    const bool inSight = at.x >= 0 && at.x < client.cx && at.y >= 0 && at.y < client.cy;
    auto by = [&](int pos, int view)
    {
        // Out of sight on either axis centres the ball on both.
        if (!inSight)
            return pos - view / 2;
        const int margin = FollowMargin(view, itsZoom.Side());
        if (pos < margin)
            return pos - margin;
        // In a view of 800 with margin 96, a ball at 710 scrolls by 710 - 704 + 1 = 7 and lands on
        // 703, the last pixel before the margin. One at 50 scrolls by -46 and lands on 96.
        if (pos >= view - margin)
            return pos - (view - margin) + 1;
        return 0;
    };
    const TPoint delta(by(at.x, client.cx), by(at.y, client.cy));
    if (delta.x == 0 && delta.y == 0)
        return false;
    TakePendingScroll();
    if (!itsZoom.ScrollBy(manager, client, delta))
        return false;
    Changed();
    return true;
}
