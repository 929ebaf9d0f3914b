#pragma once

#include "tiles/TroughTile.h"

/// A straight channel from the top side to the bottom side of its tile frame, along
/// x = 5000. With a non-zero power it is a booster: every ball it holds gets its speed
/// changed by the power, towards the top side of the tile frame, as it enters; a powered
/// booster shows a four-frame animation.
class StraightTile : public TroughTile
{
public:
    StraightTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// Steps the booster animation; redraws the tile when its frame changes.
    void Timer(TDC& dc) override;
    /// The lip sound, then the boost of a held ball and "Booster.wav" when powered.
    void BallEntry(TDC& dc) override;
    /// The tile fields, then the power.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    /// The current orientation's picture of the animation frame on show.
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kStraightTile; }

    /// Keeps a held ball on the centre line.
    void ProcessInTrough(Ball* ball) override;

    /// Booster power in offset units per update (100 % in the dialog is 925).
    double Power() const { return itsPower; }
    void Power(double power) { itsPower = power; }
    /// Animation tick counter (1–15 while animating) and the frame on show (0–3).
    int AnimationTick() const { return itsAnimationTick; }
    void AnimationTick(int tick) { itsAnimationTick = std::int16_t(tick); }
    int ImageID() const { return itsImageID; }
    void ImageID(int id) { itsImageID = std::int16_t(id); }

private:
    std::int16_t itsAnimationTick = 0;
    std::int16_t itsImageID = 0;
    double itsPower = 0.0;
};
