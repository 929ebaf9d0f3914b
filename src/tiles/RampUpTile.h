#pragma once

#include "tiles/TroughTile.h"

/// A straight channel along the horizontal centre line of its tile frame that throws a held
/// ball leaving through its right-hand end 45 degrees upward.
class RampUpTile : public TroughTile
{
public:
    RampUpTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    ~RampUpTile() override;
    void ProcessNewContact(Ball* ball, int side) override;
    /// A held ball leaving while it moves towards the right-hand end of the tile frame is
    /// thrown out at 45 degrees, its speed unchanged in magnitude; then it is released.
    void BallExit(TDC& dc) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kRampUpTile; }
    const char* TypeName() override { return "Ramp Up Trough"; }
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

    static int InstanceCount() { return theirInstanceCount; }
    /// The picture of orientation `o` (0 up … 3 left), or null before the first drawing.
    static Image* Picture(int o);

private:
    /// The four class-wide picture pointers, up, right, down, left.
    static Image** const* Images();

    static std::int16_t theirInstanceCount;
    static Image* pTheirImageUp;
    static Image* pTheirImageRight;
    static Image* pTheirImageDown;
    static Image* pTheirImageLeft;
};
