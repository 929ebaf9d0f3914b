/*
 * Turns a challenge session and its run into two lines of text and paints them pixel by pixel onto
 * the view's surface. Place stores the band and letter scale that Paint uses later; an empty band
 * sends the panel to the arena's corner instead. Paint remembers the lines it drew in itsDrawn,
 * and Due compares fresh lines with them, so Tick repaints a resting challenge only when its text
 * has changed. Clearing itsDrawn is therefore how a further paint is asked for.
 */
#include "shell/ChallengeOverlay.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/Translate.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "shell/PixelFont.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kPanel = 0x141C2Cu;
constexpr std::uint32_t kRim = 0xE8B840u;
constexpr std::uint32_t kLetter = 0xF4F4F0u;
constexpr std::uint32_t kStar = 0xF2C230u;
// The band is grey like the timeline, not the arena's blue: what finds the arena in a picture
// of the window tells them apart.
constexpr std::uint32_t kBand = 0x2C2C32u;
/// Padding inside the rim, and between lines, in dots of the letters' scale.
constexpr int kPad = 2;
constexpr int kLineGap = 2;

/// The stars ahead of a target, "★★ 700".
std::string Target(int stars, long score)
{
    std::string s;
    for (int i = 0; i < stars; ++i)
        s += "\u2605";
    return s + " " + std::to_string(score);
}
} // namespace

std::vector<std::string> ChallengeOverlay::Lines(const ChallengeSession& session,
                                                 const PlaySession& play)
{
    const Challenge& c = session.GetChallenge();
    std::string first = Target(2, c.twoStarScore) + "   " + Target(3, c.threeStarScore) + "   ";
    const long ticks = play.Result().ticks;
    // A run that has stopped still shows its ticks as long as its result holds more than 0;
    // otherwise the limit alone is shown.
    const bool rolled = play.IsRunning() || ticks > 0;
    // A limit of 0 or less means none. With a limit the count is capped at it, so 503 ticks under
    // a limit of 500 read as 500 of 500.
    if (c.tickLimit <= 0)
        first += rolled ? TrArgs("tick %1", {std::to_string(ticks)}) : Tr("no tick limit");
    else
        first += rolled ? TrArgs("tick %1 of %2", {std::to_string(std::min(ticks, c.tickLimit)),
                                                   std::to_string(c.tickLimit)})
                        : TrArgs("limit %1 ticks", {std::to_string(c.tickLimit)});
    // Kinds with nothing left are passed over, so a string still empty after the loop means no
    // listed kind has a piece left.
    std::string pieces;
    for (const TileKind& kind : TileKinds())
        if (const int left = session.PiecesLeft(kind.type); left > 0)
            pieces += (pieces.empty() ? "" : ", ") +
                      TrArgs("%1 %2", {std::to_string(left), Tr(kind.editName)});
    return {first, pieces.empty() ? std::string(Tr("no pieces left: roll the ball (F5)"))
                                  : TrArgs("pieces left: %1", {pieces})};
}

int ChallengeOverlay::Scale(double textZoom)
{
    // Rounds to the nearest step: 1.25 gives 1, 1.5 gives 2, and a zoom under a half is raised
    // from 0 to 1.
    return std::max(1, int(std::lround(textZoom)));
}

int ChallengeOverlay::CornerScale(int tileHeight)
{
    // The height of a two-line panel at scale 2: padding, glyphs and gap doubled, plus two rim
    // pixels that do not scale, or 4 * kGlyphHeight + 14.
    const int two = 2 * (2 * kPad + 2 * PixelFont::kGlyphHeight + kLineGap) + 2;
    return tileHeight >= two ? 2 : 1;
}

int ChallengeOverlay::BandHeight(int scale)
{
    // These are the parts DrawPanel steps through for two lines, so a change to its spacing has to
    // be made here and in the corner's Place as well.
    return 2 * PixelFont::Height(scale) + kLineGap * scale + 2 * kPad * scale + 2;
}

TSize ChallengeOverlay::ArenaSize(TSize area, int scale)
{
    const int band = BandHeight(scale);
    // With a band of 30 pixels, a view 120 high leaves 90 to the arena, while one 119 high keeps
    // its whole height and gets no band.
    if (area.cy < 4 * band)
        return area;
    return TSize(area.cx, area.cy - band);
}

void ChallengeOverlay::Place(const TRect& band, int scale)
{
    itsBand = band;
    itsScale = std::max(1, scale);
}

TRect ChallengeOverlay::Place(const TRect& corner, int arenaWidth,
                              const std::vector<std::string>& lines, int scale)
{
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, PixelFont::Width(line, scale));
    width += 2 * kPad * scale + 2;
    const int height = int(lines.size()) * PixelFont::Height(scale) +
                       (int(lines.size()) - 1) * kLineGap * scale + 2 * kPad * scale + 2;
    return TRect(corner.left, corner.top, corner.left + std::min(width, std::max(arenaWidth, 1)),
                 corner.top + height);
}

void ChallengeOverlay::DrawPanel(TBitmap& surface, const TRect& r,
                                 const std::vector<std::string>& lines, int scale, bool band)
{
    // A panel framed in gold; the band has a gold line along its top, under the arena.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, surface.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, surface.Width()); ++x)
        {
            const bool rim =
                band ? y == r.top
                     : y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1;
            surface.SetPixel(x, y, rim ? kRim : band ? kBand : kPanel);
        }
    int y = r.top + 1 + kPad * scale;
    for (const std::string& line : lines)
    {
        // The stars in gold, every other character in the letters' colour; the band's lines
        // start as far in as the timeline's.
        int x = r.left + 1 + (band ? 3 : 1) * kPad * scale;
        std::size_t at = 0;
        while (at < line.size())
        {
            // The star takes three bytes in UTF-8, so it is cut out whole and moves x on by a
            // single letter's width.
            const bool star = line.compare(at, 3, "\u2605") == 0;
            const std::size_t length = star ? 3 : 1;
            PixelFont::Draw(surface, x, y, line.substr(at, length), scale, star ? kStar : kLetter);
            x += (PixelFont::kGlyphWidth + 1) * scale;
            at += length;
        }
        y += PixelFont::Height(scale) + kLineGap * scale;
    }
}

void ChallengeOverlay::Paint(TDC& dc, const PlaySession& play, const TRect* shown)
{
    // Cleared before the early return, so that outside a challenge nothing counts as drawn.
    itsDrawn.clear();
    const ChallengeSession* session = play.CurrentChallenge();
    TBitmap* surface = dc.Surface();
    ArenaManager& manager = play.Manager();
    Arena* arena = manager.GetArena();
    if (!session || !surface || !arena)
        return;
    itsDrawn = Lines(*session, play);
    TRect r = itsBand;
    if (r.IsEmpty())
    {
        // No room for the band: over the corner, in the arena's wall where it fits.
        const TRect first = manager.TileRect(0, 0);
        const int arenaWidth = manager.TileRect(arena->Width() - 1, 0).right - first.left;
        const int scale = CornerScale(first.Height()) * itsScale;
        r = Place(first, arenaWidth, itsDrawn, scale);
        DrawPanel(*surface, r, itsDrawn, scale, false);
    }
    else
        DrawPanel(*surface, r, itsDrawn, itsScale, true);
    dc.Invalidate(r);
    // Lines gives two entries at a time, so an emptied itsDrawn differs from them and Due answers
    // true at the next Tick, which paints without a shown part.
    if (shown && !(shown->left <= r.left && shown->top <= r.top && shown->right >= r.right &&
                   shown->bottom >= r.bottom))
        itsDrawn.clear();
}

bool ChallengeOverlay::Due(const PlaySession& play) const
{
    const ChallengeSession* session = play.CurrentChallenge();
    return session && (play.IsRunning() || Lines(*session, play) != itsDrawn);
}

void ChallengeOverlay::Tick(TDC& dc, const PlaySession& play)
{
    // Forgetting the old lines here makes the next challenge paint at its first Tick, even if its
    // text is the same.
    if (!play.CurrentChallenge())
        itsDrawn.clear();
    else if (Due(play))
        Paint(dc, play);
}
