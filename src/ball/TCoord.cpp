/*
 * Turns a pair of doubles by quarter turns, asserting on other angles.
 */
#include "ball/TCoord.h"

#include "ball/QuarterTurn.h"
#include "platform/Assert.h"

void TCoord::Rotate(int degrees)
{
    if (!QuarterTurn(x, y, degrees))
        QV_ASSERT(0, "TCOORD");
}
