#pragma once

#include "platform/TRect.h"

#include <string>
#include <vector>

class ChallengeSession;
class PlaySession;
class TBitmap;
class TDC;

/// The panel of a challenge during play: the targets for two and three stars, the tick limit
/// (while the ball rolls, the ticks gone of it) and the pieces left. It has a band of the view
/// to itself, under the arena and over the timeline, so that it covers no cell; a view too low
/// for the band has it over the arena's top left corner. It is drawn opaque in block letters,
/// so that drawing it again after each tick gives the same pixels.
class ChallengeOverlay
{
public:
    /// The panel's lines for `session` played in `play`.
    static std::vector<std::string> Lines(const ChallengeSession& session, const PlaySession& play);
    /// The letters' scale in a view that draws its own letters `textZoom` times larger than at
    /// first (TGameView::TextZoom): whole steps, at least 1.
    static int Scale(double textZoom);
    /// The letters' scale of a panel over the corner, for tiles `tileHeight` pixels high: 2
    /// when two lines of it fit in a tile's height, else 1 (times the text's scale).
    static int CornerScale(int tileHeight);
    /// The band's height for letters of `scale`.
    static int BandHeight(int scale);
    /// The part of `area` (the view above the timeline) left to a challenge's arena: all but
    /// the band at its bottom, or all of it when the band would leave the arena less than
    /// three times its height.
    static TSize ArenaSize(TSize area, int scale);
    /// Where the panel goes from now on: the band `band` of the view (empty: over the arena's
    /// corner), in letters of `scale`.
    void Place(const TRect& band, int scale);
    /// Where the panel of `lines` in letters of `scale` goes over an arena whose top left
    /// tile is `corner` and whose width is `arenaWidth` pixels: at the corner, as wide as its
    /// longest line (but no wider than the arena).
    static TRect Place(const TRect& corner, int arenaWidth, const std::vector<std::string>& lines,
                       int scale);

    /// Draws the panel of `play`'s challenge onto `dc` (nothing outside a challenge) and
    /// keeps what it drew. When `shown` is given (a paint of that part of the window only)
    /// and leaves part of the panel out, the window shows the panel as it was: it is then
    /// kept as not drawn, so that the next Tick draws it where it is seen.
    void Paint(TDC& dc, const PlaySession& play, const TRect* shown = nullptr);
    /// After a timer tick: draws the panel again when its lines changed or the ball rolls
    /// (which may have drawn over it).
    void Tick(TDC& dc, const PlaySession& play);
    /// Whether Tick would draw: in a challenge, while the ball rolls or when the lines changed.
    bool Due(const PlaySession& play) const;
    /// The lines last drawn (empty outside a challenge).
    const std::vector<std::string>& Drawn() const { return itsDrawn; }

private:
    /// Draws the panel of `lines` in `r`, its letters of `scale`: the band, or the panel over
    /// the corner.
    static void DrawPanel(TBitmap& surface, const TRect& r, const std::vector<std::string>& lines,
                          int scale, bool band);

    std::vector<std::string> itsDrawn;
    TRect itsBand;
    int itsScale = 1;
};
