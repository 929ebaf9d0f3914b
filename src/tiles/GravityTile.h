#pragma once

#include "tiles/Tile.h"

/// Open space that pulls the ball toward its centre (pushes it away for a negative
/// strength) wherever the ball is within range, walls and other tiles notwithstanding.
/// The pull falls off as the inverse of the distance, is capped at a quarter tile from
/// the centre and ends sharply at the range.
class GravityTile : public Tile
{
public:
    /// Strength of a new tile: speed change per update at one tile from the centre.
    static constexpr double kDefaultStrength = 8.0;
    /// Range of a new tile in offset units (18 tiles).
    static constexpr double kDefaultRange = 180000.0;

    /// A tile of the default properties; neither pointer is owned.
    GravityTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// The tile fields, the strength and the range.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    int Type() override { return kGravityTile; }

    // Added after the tile interface.
    /// Adds this tile's pull to the arena's ball, once per update. The ball's position
    /// (tile and offsets) is left exactly as it was.
    virtual void ApplyGravity();

    /// Offset units per update, per update, at one tile from the centre; negative pushes.
    double Strength() const { return itsStrength; }
    void Strength(double strength) { itsStrength = strength; }
    /// Reach in offset units from the centre.
    double Range() const { return itsRange; }
    void Range(double range) { itsRange = range; }

private:
    double itsStrength = kDefaultStrength;
    double itsRange = kDefaultRange;
};
