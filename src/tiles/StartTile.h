#pragma once

#include "tiles/BlockTile.h"

/// Holds the ball before a run and launches it out of its open side (the top of its tile
/// frame) at the start speed; to a ball outside it is a block on every side.
class StartTile : public BlockTile
{
public:
    static constexpr double kDefaultStartSpeed = 370.0;

    StartTile(TileSite* arenaManager, QV_Sound* sound);
    ~StartTile() override;

    void Reset() override;
    void Timer(TDC& dc) override;
    void BallExit(TDC& dc) override;
    void PropertiesDialog(TWindow* parent, int x, int y) override;
    void SaveThySelf(std::ostream& os) override;
    void LoadThySelf(std::istream& is) override;
    void Process(Ball* ball) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kStartTile; }
    const char* TypeName() override { return "Start Block"; }
    void SetPixelRect(TRect rect) override;
    void BounceSound(double speed) override;

    void ProcessInStartTrough(Ball* ball);
    /// Puts the ball in this tile, on the centre line 1000 units in from the open side, at rest.
    void PositionBall(Ball* ball);

    /// Launch speed in offset units per update.
    double StartSpeed() const { return itsStartSpeed; }
    void StartSpeed(double v) { itsStartSpeed = v; }
    bool Launched() const { return itsLaunched != 0; }
    int LaunchDelay() const { return itsLaunchDelay; }

private:
    std::int16_t itsLaunched = 0;
    std::int16_t itsRedrawNeeded = 0;
    std::int16_t itsLaunchDelay = 0;
    double itsStartSpeed = kDefaultStartSpeed;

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
