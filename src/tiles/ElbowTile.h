#pragma once

#include "tiles/TroughTile.h"

/// A channel that turns the ball through a right angle at the tile centre: in its tile frame
/// from the top side down to the centre and from there out to the left side.
class ElbowTile : public TroughTile
{
public:
    ElbowTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    ~ElbowTile() override;
    void ProcessNewContact(Ball* ball, int side) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kElbowTile; }
    const char* TypeName() override { return "Elbow Trough"; }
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
