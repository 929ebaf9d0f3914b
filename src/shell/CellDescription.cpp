/*
 * Turns a cell of the arena into words in two stages. Of gathers plain facts from the manager and
 * the session, and Text, Tile and Openings make phrases from those facts without touching the
 * arena. Text wraps the tile's own phrase from Tile with the position, the lock and the ball,
 * while the openings are left to the caller to ask for separately. The helpers at the top format
 * numbers and join phrases, with an empty phrase standing for nothing to say.
 */
#include "shell/CellDescription.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/Translate.h"
#include "play/ChallengeSession.h"
#include "tiles/TileKinds.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace
{
/// `value` with at most one decimal, none when it is whole: "16", "21.6". The same digits in
/// every locale, as the dialogs' fields show them.
std::string Figure(double value)
{
    if (!std::isfinite(value))
        return "?";
    // Rounded before the test for a whole number, so 15.96 gives "16" and not "16.0", while 21.64
    // gives "21.6".
    const double rounded = std::round(value * 10.0) / 10.0;
    char buffer[64];
    const bool whole = rounded == std::floor(rounded);
    auto [end, error] =
        whole ? std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    // In fixed notation a huge value can need more than the buffer's 64 characters; to_chars then
    // reports an error.
    if (error != std::errc())
        return "?";
    std::string text(buffer, end);
    // A small negative value such as -0.04 rounds to negative zero, which to_chars writes with its
    // sign.
    return text == "-0" ? "0" : text;
}

/// How a trough stands, by its clockwise quarter turns from the way the tile bar first
/// shows it.
std::string Turned(int orientation)
{
    // The mask counts any number round to 0–3: 5 reads as 1 and -1 as 3.
    switch (orientation & 3)
    {
    case 1:
        return Tr("turned right");
    case 2:
        return Tr("upside down");
    case 3:
        return Tr("turned left");
    default:
        return Tr("upright");
    }
}

/// The arena side a channel at the top of the tile frame faces after `orientation` turns.
std::string Facing(int orientation)
{
    switch (orientation & 3)
    {
    case 1:
        return Tr("facing right");
    case 2:
        return Tr("facing down");
    case 3:
        return Tr("facing left");
    default:
        return Tr("facing up");
    }
}

/// What a trough does after the ball has passed, as its properties dialog sets it.
std::string AfterPass(int rotationMode)
{
    switch (rotationMode)
    {
    case 1:
        return Tr("turns a half turn after each pass");
    case 2:
        return Tr("turns clockwise after each pass");
    case 3:
        return Tr("turns counter-clockwise after each pass");
    // Any other mode adds nothing; Joined drops the empty phrase together with its comma.
    default:
        return {};
    }
}

/// A real of the record as its properties dialog shows it: per cent of `full`.
std::string Percent(double value, double full)
{
    // `full` must not be zero. A value of 30 with a full value of 80 gives "37.5 %".
    return TrArgs(Tr("%1 %"), {Figure(value * 100.0 / full)});
}

std::string Joined(const std::string& first, const std::string& second)
{
    return second.empty() ? first : TrArgs(Tr("%1, %2"), {first, second});
}
/// The words for a gravity tile's reach of `tiles` tiles, one or more.
const char* RangePattern(const std::string& tiles)
{
    // The formatted figure is compared, not the number behind it, so the noun agrees with what is
    // read out: 1.04 tiles is shown as "1" and takes the singular.
    return tiles == "1" ? QV_TR_MARK("range %1 tile") : QV_TR_MARK("range %1 tiles");
}
} // namespace

CellFacts CellDescription::Of(ArenaManager& manager, TCoordLong cell,
                              const ChallengeSession* session)
{
    CellFacts facts;
    facts.cell = cell;
    ::Tile* tile = manager.GetArena()->GetTile(cell.x, cell.y);
    // A cell with no tile returns the facts with only its position filled in.
    if (!tile)
        return facts;
    TileRecord record;
    tile->SaveThySelf(record);
    // Set after SaveThySelf, so the type and the orientation are those the tile reports now,
    // whatever the saved record held.
    record.type = std::int16_t(tile->Type());
    record.orientation = std::int16_t(tile->CurrentOrientation());
    facts.tile = record;
    // One bit for each side, in the order Openings reads them: a tile open on sides 0 and 3 gives
    // 1 + 8 = 9.
    for (int side = 0; side < 4; ++side)
        if (tile->TroughExit(side))
            facts.openSides |= 1u << side;
    // Without a session no cell counts as locked.
    facts.locked = session && !session->IsFree(int(cell.x), int(cell.y));
    if (const Ball* ball = manager.GetBall())
        facts.ballHere = ball->Tile().x == cell.x && ball->Tile().y == cell.y;
    return facts;
}

// The type decides what the record's numbers mean: reals[0] is the power of a bumper, the booster
// of a straight trough or the strength of a gravity tile, and `integer` is the number of a
// wormhole. A field must therefore be read only under its own case.
std::string CellDescription::Tile(const TileRecord& tile)
{
    const int o = tile.orientation;
    const std::string afterPass = AfterPass(tile.rotationMode);
    switch (tile.type)
    {
    case kEmptyTile:
        return Tr("empty");
    case kBlockTile:
        return Tr("solid block");
    case kStartTile:
        return Joined(Tr("start tile"), Facing(o));
    case kFinishTile:
        return Joined(Tr("finish tile"), Facing(o));
    case kBumperTile:
        return TrArgs(Tr("bumper, power %1"), {Percent(tile.reals[0], BumperTile::kFullPower)});
    case kElbowTile:
        return Joined(Joined(Tr("elbow trough"), Turned(o)), afterPass);
    case kDoubleElbowTile:
        return Joined(Joined(Tr("double elbow trough"), Turned(o)), afterPass);
    case kRampUpTile:
        return Joined(Joined(Tr("ramp up trough"), Turned(o)), afterPass);
    case kRampDownTile:
        return Joined(Joined(Tr("ramp down trough"), Turned(o)), afterPass);
    case kTeeTile:
        return Joined(Joined(Tr("tee trough"), Turned(o)), afterPass);
    case kCrossTile:
        // Open on every side, the same whichever way it is turned.
        return Joined(Tr("cross trough"), afterPass);
    case kStraightTile:
    {
        // Half a turn leaves a straight trough lying the same way, so only the lowest bit matters:
        // 0 and 2 are "up and down", 1 and 3 "across".
        std::string text =
            Joined(Tr("straight trough"), (o & 1) ? Tr("across") : Tr("up and down"));
        if (tile.reals[0] != 0.0)
            text = TrArgs(Tr("%1, booster %2"),
                          {text, Percent(tile.reals[0], StraightTile::kFullPower)});
        return Joined(text, afterPass);
    }
    case kGravityTile:
    {
        const double strength = tile.reals[0];
        // The reach is stored in ten-thousandths of a tile: 25000 reads as "2.5".
        const std::string tiles = Figure(tile.reals[1] / 10000.0);
        const std::string range = TrArgs(RangePattern(tiles), {tiles});
        if (strength == 0.0)
            return TrArgs(Tr("gravity tile, off, %1"), {range});
        // The sign is told by the word, pulling or pushing, so the percentage is taken from the
        // absolute value; minus half the full strength reads as pushing at "50 %".
        return TrArgs(strength > 0.0 ? Tr("gravity tile, pulling, strength %1, %2")
                                     : Tr("gravity tile, pushing, strength %1, %2"),
                      {Percent(std::fabs(strength), GravityTile::kFullStrength), range});
    }
    case kWormHoleTile:
        return TrArgs(Tr("wormhole %1"), {std::to_string(tile.integer)});
    default:
        return Tr("unknown tile");
    }
}

std::string CellDescription::Openings(unsigned openSides)
{
    // The order must match the bits set in Of. The names are only marked here and go through Tr
    // when used.
    static const char* const kSides[4] = {QV_TR_MARK("the top"), QV_TR_MARK("the right"),
                                          QV_TR_MARK("the bottom"), QV_TR_MARK("the left")};
    std::vector<std::string> sides;
    for (int side = 0; side < 4; ++side)
        if (openSides & (1u << side))
            sides.emplace_back(Tr(kSides[side]));
    // Each count has a whole pattern of its own, so a translation can word and order each phrase
    // freely.
    switch (sides.size())
    {
    case 0:
        return {};
    case 1:
        return TrArgs(Tr("open at %1"), {sides[0]});
    case 2:
        return TrArgs(Tr("open at %1 and %2"), {sides[0], sides[1]});
    case 3:
        return TrArgs(Tr("open at %1, %2 and %3"), {sides[0], sides[1], sides[2]});
    default:
        return Tr("open on every side");
    }
}

std::string CellDescription::Text(const CellFacts& facts)
{
    // Cells count from 0 but are spoken from 1: cell (0, 4) is "column 1, row 5".
    std::string text =
        TrArgs(Tr("column %1, row %2: %3"), {std::to_string(facts.cell.x + 1),
                                             std::to_string(facts.cell.y + 1), Tile(facts.tile)});
    // Each addition wraps the text so far, so the order is fixed: "column 1, row 5: empty, locked;
    // the ball is here".
    if (facts.locked)
        text = TrArgs(Tr("%1, locked"), {text});
    if (facts.ballHere)
        text = TrArgs(Tr("%1; the ball is here"), {text});
    return text;
}
