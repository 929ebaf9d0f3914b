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
    ~StraightTile() override;
    /// Steps the booster animation; redraws the tile when its frame changes.
    void Timer(TDC& dc) override;
    void ProcessNewContact(Ball* ball, int side) override;
    /// The lip sound, then the boost of a held ball and "Booster.wav" when powered.
    void BallEntry(TDC& dc) override;
    /// The straight trough's dialog: booster power and rotate-after-pass.
    void PropertiesDialog(TWindow* parent, int x, int y) override;
    /// The tile fields, then the power.
    void SaveThySelf(std::ostream& os) override;
    void LoadThySelf(std::istream& is) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kStraightTile; }
    const char* TypeName() override { return "Straight Trough"; }
    int TroughExit(int side) override;
    /// Stores the rectangle and resizes the class's pictures, once they exist.
    void SetPixelRect(TRect rect) override;

    // The trough shape.
    void ProcessInTrough(Ball* ball) override;
    void TopTroughFromRight(Ball* ball) override;
    void TopTroughFromLeft(Ball* ball) override;
    void BottomTroughFromRight(Ball* ball) override;
    void BottomTroughFromLeft(Ball* ball) override;
    void LeftTroughFromTop(Ball* ball) override;
    void LeftTroughFromBottom(Ball* ball) override;
    void RightTroughFromTop(Ball* ball) override;
    void RightTroughFromBottom(Ball* ball) override;
    /// A half turn is not reported; the other turns are.
    void SendRotateEvent() override;

    /// Booster power in offset units per update (100 % in the dialog is 925).
    double Power() const { return itsPower; }
    void Power(double power) { itsPower = power; }
    /// Animation tick counter (1–15 while animating) and the frame on show (0–3).
    int AnimationTick() const { return itsAnimationTick; }
    void AnimationTick(int tick) { itsAnimationTick = std::int16_t(tick); }
    int ImageID() const { return itsImageID; }
    void ImageID(int id) { itsImageID = std::int16_t(id); }

    static int InstanceCount() { return theirInstanceCount; }
    /// The picture of orientation `o` (0 up … 3 left) and frame `frame` (0–3), or null
    /// before the first drawing.
    static Image* Picture(int o, int frame);

private:
    /// The sixteen class-wide picture pointers: up 0–3, right 0–3, down 0–3, left 0–3.
    static Image** const* Images();

    std::int16_t itsAnimationTick = 0;
    std::int16_t itsImageID = 0;
    double itsPower = 0.0;

    static std::int16_t theirInstanceCount;
    static Image* pTheirImageUp0;
    static Image* pTheirImageUp1;
    static Image* pTheirImageUp2;
    static Image* pTheirImageUp3;
    static Image* pTheirImageRight0;
    static Image* pTheirImageRight1;
    static Image* pTheirImageRight2;
    static Image* pTheirImageRight3;
    static Image* pTheirImageDown0;
    static Image* pTheirImageDown1;
    static Image* pTheirImageDown2;
    static Image* pTheirImageDown3;
    static Image* pTheirImageLeft0;
    static Image* pTheirImageLeft1;
    static Image* pTheirImageLeft2;
    static Image* pTheirImageLeft3;
};
