#pragma once

#include "tiles/Tile.h"

/// A solid square that kicks the ball away: every contact reflects the ball off the
/// touched side at full speed, adds the bumper's power away from that side, lights the
/// bumper for two timer ticks and plays "bumper.wav".
class BumperTile : public Tile
{
public:
    /// Power of a new bumper, offset units per update.
    static constexpr double kDefaultPower = 200.0;
    /// The strongest kick, offset units per update (100 % in the properties dialog);
    /// powers lie between 0 and this.
    static constexpr double kFullPower = 925.0;

    /// A tile of the default properties; neither pointer is owned.
    BumperTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// Lights the bumper on the tick after a hit, keeps it lit one more tick, then puts
    /// the light out; redraws the tile (ball hidden meanwhile) whenever the light changes.
    bool Timer() override;
    /// Bounces the ball off `side` (0–3) and kicks it by the power; a corner (4–7) does
    /// both of its sides, the vertical one first. Any other side is reported to the player
    /// and changes no speed. Every contact lights the bumper and starts a free fall.
    void ProcessNewContact(Ball* ball, int side) override;
    /// The tile fields and the power.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    /// The ball never moves inside a bumper.
    void Process(Ball* ball) override;
    /// The lit ("out") or the idle ("in") picture.
    int PictureIndex() override { return itsBumperOut ? 1 : 0; }
    int Type() override { return kBumperTile; }
    /// Plays "bumper.wav" on channel 3, whatever the speed.
    void BounceSound(double speed) override;

    /// Speed added to each bounce, offset units per update.
    double Power() const { return itsPower; }
    void Power(double power) { itsPower = power; }
    /// The lit picture is shown.
    bool BumperOut() const { return itsBumperOut != 0; }
    /// A contact happened since the last timer tick.
    bool Hit() const { return itsHit != 0; }

private:
    std::int16_t itsBumperOut = 0;
    std::int16_t itsHit = 0;
    std::int16_t itsOutTicks = 0;
    double itsPower = kDefaultPower;
};
