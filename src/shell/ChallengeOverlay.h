#pragma once

#include "platform/TRect.h"

#include <string>
#include <vector>

class ChallengeSession;
class PlaySession;
class TDC;

/// The panel over a challenge's arena during play: the targets for two and three stars, the
/// tick limit (while the ball rolls, the ticks gone of it) and the pieces left. It lies over
/// the arena's top left corner, within the top row where it fits (the arena's wall), drawn
/// opaque in block letters so that drawing it again after each tick gives the same pixels.
class ChallengeOverlay
{
public:
    /// The panel's lines for `session` played in `play`.
    static std::vector<std::string> Lines(const ChallengeSession& session, const PlaySession& play);
    /// The letters' scale for tiles `tileHeight` pixels high: 2 when two lines of it fit in
    /// a tile's height, else 1.
    static int Scale(int tileHeight);
    /// Where the panel of `lines` goes for an arena whose top left tile is `corner` and whose
    /// width is `arenaWidth` pixels: at the corner, as wide as its longest line (but no wider
    /// than the arena).
    static TRect Place(const TRect& corner, int arenaWidth, const std::vector<std::string>& lines);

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
    std::vector<std::string> itsDrawn;
};
