/*
 * Turns an integer vector in place by exact quarter turns, from -360 to 360 degrees; 90 takes (3,
 * 1) to (-1, 3), and other angles assert.
 */
#include "core/TCoordLong.h"

#include "platform/Assert.h"

void TCoordLong::Rotate(int degrees)
{
    std::int32_t ox = x;
    std::int32_t oy = y;
    switch (degrees)
    {
    case 0:
    case 360:
    case -360:
        break;
    case 90:
    case -270:
        x = -oy;
        y = ox;
        break;
    case 180:
    case -180:
        x = -ox;
        y = -oy;
        break;
    case 270:
    case -90:
        x = oy;
        y = -ox;
        break;
    default:
        QV_ASSERT(0, "TCOORDL", 44);
    }
}
