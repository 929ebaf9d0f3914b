#include "ball/TCoord.h"

#include "ball/QuarterTurn.h"
#include "platform/Assert.h"

#include <cmath>

void TCoord::Rotate(int degrees)
{
    if (!QuarterTurn(x, y, degrees))
        QV_ASSERT(0, "TCOORD", 44);
}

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
