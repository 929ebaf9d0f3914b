#pragma once

#include "tiles/TroughTile.h"

/// A straight channel from the top side to the bottom side of its tile frame, along
/// x = 5000. With a non-zero power it is a booster: every ball it holds gets its speed
/// changed by the power, towards the top side of the tile frame, as it enters; a powered
/// booster shows an animation of three frames, five ticks each, whose frame the arena's
/// tick count gives (every booster shows the same frame).
class StraightTile : public TroughTile
{
public:
    /// The strongest boost, offset units per update (100 % in the properties dialog);
    /// powers lie between 0 and this.
    static constexpr double kFullPower = 925.0;

    StraightTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// Notes a redraw when the frame it should show is not the one on show: with the ball
    /// kept on top when the ball lies in this tile, else the tile alone.
    bool Timer() override;
    /// The lip sound, then the boost of a held ball and "Booster.wav" when powered.
    void BallEntry() override;
    /// The tile fields, then the power.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    /// The current orientation's picture of the frame the tile shows now (Frame()).
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int PictureIndex() override;
    int Type() override { return kStraightTile; }

    /// Keeps a held ball on the centre line.
    void ProcessInTrough(Ball* ball) override;

    /// Booster power in offset units per update (100 % in the dialog is 925). A change is
    /// shown on the next tick.
    double Power() const { return itsPower; }
    void Power(double power);
    /// The frame the tile should show now: 0 unpowered; powered, frame FrameAt(the arena's
    /// tick count).
    int Frame() const;
    /// The booster frame after `ticks` ticks: 0 for the first four, then 1, 2, 3, five ticks
    /// each, round and round.
    static int FrameAt(long ticks);
    /// The frame last drawn (0–3).
    int ImageID() const { return itsImageID; }

private:
    std::int16_t itsImageID = 0;
    double itsPower = 0.0;
};
