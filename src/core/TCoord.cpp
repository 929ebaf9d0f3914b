/*
 * Turns a vector by quarter turns and rescales it to a given length, in place.
 */
#include "core/TCoord.h"

#include "platform/Assert.h"

#include <cmath>

void TCoord::Rotate(int degrees)
{
    double ox = x;
    double oy = y;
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
        QV_ASSERT(0, "TCOORD", 44);
    }
}

// Finds the length of each part from the slope, then restores the signs: (3, -4) with m = 10 gives
// r = 4/3, then (6, -8). A negative m reverses the direction; a zero vector becomes (0, m).
void TCoord::SetMagnitude(double m)
{
    double nx;
    double ny;
    if (x != 0)
    {
        double r = std::fabs(y / x);
        nx = std::sqrt(m * m / (r * r + 1));
        ny = nx * r;
    }
    else
    {
        nx = 0;
        ny = std::fabs(m);
    }
    if (x < 0)
        nx = -nx;
    if (y < 0)
        ny = -ny;
    if (m < 0)
    {
        nx = -nx;
        ny = -ny;
    }
    x = nx;
    y = ny;
}
