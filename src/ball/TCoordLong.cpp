/*
 * Turns an integer pair by quarter turns, asserting on other angles.
 */
#include "ball/TCoordLong.h"

#include "ball/QuarterTurn.h"
#include "platform/Assert.h"

void TCoordLong::Rotate(int degrees)
{
    if (!QuarterTurn(x, y, degrees))
        QV_ASSERT(0, "TCOORDL");
}
