/*
 * Turns the ball between the arms of two bends by mirroring speed and offset together. An update
 * first holds a ball that ran straight on its centre line, then reflects it if it passed the
 * centre, then applies friction.
 */
#include "tiles/DoubleElbowTile.h"

#include "ball/Ball.h"

namespace
{
const TroughTile::TroughShape kShape = {
    TroughTile::kOpenAll,
    TroughTile::WallReach::kTrueQuadrants,
    true,
    "DoubleElbowTile",
    "TILEDELB",
    277,
    118,
};
} // namespace

DoubleElbowTile::DoubleElbowTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound, kShape)
{
}

void DoubleElbowTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x0 = ball->OffsetX();
    const double y0 = ball->OffsetY();
    bool crossedX = CrossedCentre(x0, oldOffset.x);
    bool crossedY = CrossedCentre(y0, oldOffset.y);
    if (old.y == 0 && oldOffset.y == 5000)
        PutOnCentreLine(ball, false);
    if (old.x == 0 && oldOffset.x == 5000)
        PutOnCentreLine(ball, true);
    // Crossing both lines in one update still reflects once; a second reflection would undo the
    // first.
    if (crossedX || crossedY)
    {
        // Reflection across the diagonal from the top-right to the bottom-left corner: the
        // overshoot along one arm becomes the distance travelled along the other.
        double vx = ball->SpeedX();
        double vy = ball->SpeedY();
        // A ball at (5000, 5200) moving down at 300 gets speed (-300, 0) and offset (4800, 5000),
        // 200 along the left arm.
        ball->SetSpeed(-vy, -vx);
        double x = ball->OffsetX();
        double y = ball->OffsetY();
        ball->SetOffset(10000 - y, 10000 - x);
        BounceSound(ball->SpeedY() + ball->SpeedX());
    }
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}
