#pragma once

#include "tiles/Tile.h"

class Image;

/// A solid square that kicks the ball away: every contact reflects the ball off the
/// touched side at full speed, adds the bumper's power away from that side, lights the
/// bumper for two timer ticks and plays "bumper.wav".
class BumperTile : public Tile
{
public:
    /// Power of a new bumper, offset units per update.
    static constexpr double kDefaultPower = 200.0;

    /// A tile of the default properties; neither pointer is owned.
    BumperTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    ~BumperTile() override;
    /// Lights the bumper on the tick after a hit, keeps it lit one more tick, then puts
    /// the light out; redraws the tile (ball hidden meanwhile) whenever the light changes.
    void Timer(TDC& dc) override;
    /// Bounces the ball off `side` (0–3) and kicks it by the power; a corner (4–7) does
    /// both of its sides, the vertical one first. Any other side is reported to the player
    /// and changes no speed. Every contact lights the bumper and starts a free fall.
    void ProcessNewContact(Ball* ball, int side) override;
    /// Opens "IDD_BUMPER_TILE_PROPERTIES".
    void PropertiesDialog(TWindow* parent, int x, int y) override;
    /// Writes the tile fields and the power.
    void SaveThySelf(std::ostream& os) override;
    /// Reads the tile fields and the power.
    void LoadThySelf(std::istream& is) override;
    /// The ball never moves inside a bumper.
    void Process(Ball* ball) override;
    /// Draws the lit ("out") or the idle ("in") picture, loading both on first use.
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    /// The type code and the name the properties dialog shows.
    int Type() override { return kBumperTile; }
    const char* TypeName() override { return "Bumper Tile"; }
    /// Stores the rectangle and resizes the pictures when they exist.
    void SetPixelRect(TRect rect) override;
    /// Plays "bumper.wav" on channel 3, whatever the speed.
    void BounceSound(double speed) override;

    /// Speed added to each bounce, offset units per update.
    double Power() const { return itsPower; }
    void Power(double power) { itsPower = power; }
    /// The lit picture is shown.
    bool BumperOut() const { return itsBumperOut != 0; }
    /// A contact happened since the last timer tick.
    bool Hit() const { return itsHit != 0; }
    int OutTicks() const { return itsOutTicks; }

    static int InstanceCount() { return theirInstanceCount; }
    static Image* PictureIn() { return pTheirImageIn; }
    static Image* PictureOut() { return pTheirImageOut; }

private:

    std::int16_t itsBumperOut = 0;
    std::int16_t itsHit = 0;
    std::int16_t itsOutTicks = 0;
    double itsPower = kDefaultPower;

    static std::int16_t theirInstanceCount;
    static Image* pTheirImageIn;
    static Image* pTheirImageOut;
};
