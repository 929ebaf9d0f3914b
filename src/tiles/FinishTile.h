#pragma once

#include "tiles/BlockTile.h"

/// Catches a ball that drops into its open side and ends the run successfully; its other
/// sides are a block.
class FinishTile : public BlockTile
{
public:
    FinishTile(TileSite* arenaManager, QV_Sound* sound);
    ~FinishTile() override;

    void Reset() override;
    void Timer(TDC& dc) override;
    void ProcessNewContact(Ball* ball, int side) override;
    void BallExit(TDC& dc) override;
    void SaveThySelf(std::ostream& os) override;
    void LoadThySelf(std::istream& is) override;
    void Process(Ball* ball) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kFinishTile; }
    const char* TypeName() override { return "Finish Tile"; }
    void SetPixelRect(TRect rect) override;
    void BounceSound(double speed) override;

    void ProcessInFinishTrough(Ball* ball);
    bool Finished() const { return itsFinished != 0; }

private:
    /// A contact on one side of the tile frame: the rim of the open side or a closed side.
    void ProcessLocalSide(Ball* ball, int localSide);

    std::int16_t itsFinished = 0;
    std::int16_t itsRedrawNeeded = 0;

    /// The addresses of the eight pictures: in (up, right, down, left), then out.
    static Image** const* Images();

    static std::int16_t theirInstanceCount;
    static Image* pTheirImageInUp;
    static Image* pTheirImageInRight;
    static Image* pTheirImageInDown;
    static Image* pTheirImageInLeft;
    static Image* pTheirImageOutUp;
    static Image* pTheirImageOutRight;
    static Image* pTheirImageOutDown;
    static Image* pTheirImageOutLeft;
    static Image* pTheirImageUp;
    static Image* pTheirImageRight;
    static Image* pTheirImageDown;
    static Image* pTheirImageLeft;
};
