#pragma once

#include "tiles/TroughTile.h"

/// A bar across the tile from the left side to the right side with a stem from the centre down
/// to the bottom side (tile frame); a ball on the bar drops into the stem when its speed along
/// the bar is small against the pull down the stem.
class TeeTile : public TroughTile
{
public:
    TeeTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    ~TeeTile() override;
    void ProcessNewContact(Ball* ball, int side) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kTeeTile; }
    const char* TypeName() override { return "Tee Trough"; }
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
    void CheckTroughContact(Ball* ball) override;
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
