#pragma once

#include "platform/TPoint.h"
#include "shell/ArenaZoom.h"

#include <string>

class TGameView;

/// How the player looks round the arena of a view: the zoom (Ctrl+wheel, Ctrl+plus and
/// minus, Ctrl+0 to fit), the scroll bars, a drag with the middle button, the view following
/// the cell cursor, and the faint grid on the empty cells (Arena > Grid). The wanted tile side
/// and the grid switch are kept in the settings ([View] ZoomTile and Grid); a value there that
/// is not one of ours is taken as the default. The wheel without Ctrl turns the brush.
class ArenaNavigator
{
public:
    /// The settings' section and keys.
    static constexpr const char* kSection = "View";
    static constexpr const char* kZoomKey = "ZoomTile";
    static constexpr const char* kGridKey = "Grid";
    /// The wheel's travel for one step (a notch of most wheels).
    static constexpr int kWheelStep = 120;

    /// Reads the settings for `view` (not owned; it owns this object).
    explicit ArenaNavigator(TGameView& view);

    /// The zoom setting's text as the wanted tile side: 0 (fit) for anything but a number of
    /// digits from 0 to ArenaZoom::kLargestSide, a side between those of the table taken as
    /// the nearest.
    static int ZoomFromSetting(const std::string& text);
    /// The grid setting's text: "0" is off, "1" on, anything else the default, on.
    static bool GridFromSetting(const std::string& text);

    const ArenaZoom& Zoom() const { return itsZoom; }
    bool GridOn() const { return itsGrid; }

    /// Lays the arena out for the view as it is now (a new arena, another size, the view
    /// resized) and shows the scroll bars. True when the layout changed: the whole view is
    /// to be painted.
    bool Follow();
    /// Zooms in or out about `anchor` (a view pixel), or fits the grid to the view.
    void ZoomIn(TPoint anchor);
    void ZoomOut(TPoint anchor);
    void Fit();
    /// Where a zoom by a key keeps its place: the cell cursor while it is shown, else the
    /// pointer while over the view, else the view's middle.
    TPoint KeyAnchor() const;
    /// Arena > Grid.
    void ToggleGrid();
    /// The wheel turned by `delta` with `keys` at `point`: with Ctrl it zooms about the
    /// point, a step for each notch; without, the answer is the quarter turns the brush
    /// takes (a notch towards the player turns it clockwise).
    int Wheel(unsigned keys, int delta, TPoint point);
    /// A drag with the middle button moves the grid with the pointer. The moves of the
    /// pointer and of a scroll bar between two paints are laid out once, at the paint.
    void StartPan(TPoint point);
    bool Panning() const { return itsPanning; }
    void Pan(TPoint point);
    void EndPan();
    /// The player moved a scroll bar.
    void Scroll(int bar, int pos);
    /// The view follows the cell cursor.
    void ShowCell(TCoordLong cell);
    /// While a stroke is painted with the pointer near an edge of a zoomed view (or past it),
    /// a tick of the timer moves the grid a step that way. True when it moved.
    bool ScrollAtEdge();
    /// How near an edge the pointer starts the grid moving, in pixels.
    static constexpr int kEdge = 24;

    /// While the ball rolls in a zoomed view, the view follows it: a ball nearer an edge than
    /// FollowMargin is kept that far inside, the grid moving with it as far as it went past
    /// (never in leaps while it is in sight), and a ball out of sight is brought to the
    /// middle. Not once the player has moved the grid by hand (a scroll bar, a middle drag, a
    /// stroke at the edge, the cell cursor) until ResumeFollowing. True when the grid moved.
    bool FollowBall();
    /// The next run begins: the view follows the ball again.
    void ResumeFollowing() { itsFollowing = true; }
    bool Following() const { return itsFollowing; }
    /// How far inside an edge of a view `view` pixels long the ball is kept, for tiles of
    /// `side` pixels: three tiles, but no more than a quarter of the view.
    static int FollowMargin(int view, int side);
    /// Where the pointer was last over the view, if it is.
    void PointerAt(TPoint point);
    void PointerLeft() { itsPointerInside = false; }
    /// Where the pointer was last seen over the view (or, in a drag, past its edge).
    TPoint Pointer() const { return itsPointer; }

private:
    /// After the layout changed: the scroll bars, the whole view painted again, the cell
    /// under the pointer highlighted anew.
    void Changed();
    /// Lays out the scroll asked for since the last paint, if any; true when the layout
    /// changed.
    bool TakePendingScroll();
    /// Asks for the grid to be shown from `scroll` on at the next paint.
    void ScrollLater(TPoint scroll);
    /// Writes the wanted side to the settings when it has changed.
    void KeepZoom();
    TSize Client() const;

    TGameView& itsView;
    ArenaZoom itsZoom;
    bool itsGrid = true;
    int itsKeptZoom = 0;
    int itsWheelZoom = 0;  ///< the wheel's travel with Ctrl not yet a step
    int itsWheelBrush = 0; ///< the wheel's travel without Ctrl not yet a turn
    bool itsPanning = false;
    TPoint itsPanAt;
    bool itsPointerInside = false;
    TPoint itsPointer;
    bool itsScrollPending = false;
    TPoint itsScrollTarget;
    bool itsFollowing = true;
};
