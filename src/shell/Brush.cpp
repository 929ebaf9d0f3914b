#include "shell/Brush.h"

#include "tiles/Tile.h"

#include <cstdlib>

void Brush::SetOrientation(int orientation)
{
    itsOrientation = ((orientation % 4) + 4) % 4;
}

bool Brush::Turns(int type)
{
    switch (type)
    {
    case kElbowTile:
    case kStraightTile:
    case kStartTile:
    case kFinishTile:
    case kTeeTile:
    case kCrossTile:
    case kDoubleElbowTile:
    case kRampUpTile:
    case kRampDownTile:
        return true;
    default:
        return false;
    }
}

bool Brush::Runs(int type)
{
    return type == kStraightTile || type == kRampUpTile || type == kRampDownTile;
}

int Brush::AlongDrag(int type, int direction)
{
    // The side of the tile frame the run leaves by: a straight trough's booster pushes
    // towards its top side, a ramp throws the ball out of its right-hand end.
    const int forward = type == kStraightTile ? 0 : 1;
    return ((direction - forward) % 4 + 4) % 4;
}

int Brush::ElbowJoining(int in, int out)
{
    // An elbow at orientation o is open on the sides o and o + 3 (its frame's top and left).
    const int entry = (in + 2) % 4;
    for (int o = 0; o < 4; ++o)
    {
        const int a = o, b = (o + 3) % 4;
        if ((a == entry && b == out) || (a == out && b == entry))
            return o;
    }
    return -1;
}

int Brush::StepDirection(TCoordLong from, TCoordLong to)
{
    const long dx = long(to.x) - from.x, dy = long(to.y) - from.y;
    if (dx == 0 && dy == -1)
        return 0;
    if (dx == 1 && dy == 0)
        return 1;
    if (dx == 0 && dy == 1)
        return 2;
    if (dx == -1 && dy == 0)
        return 3;
    return -1;
}

std::vector<TCoordLong> Brush::RunPath(TCoordLong from, TCoordLong to, int direction)
{
    std::vector<TCoordLong> path;
    const long dx = long(to.x) - from.x, dy = long(to.y) - from.y;
    bool acrossFirst = std::labs(dx) >= std::labs(dy);
    if (direction == 1 || direction == 3)
        acrossFirst = dx != 0;
    else if (direction == 0 || direction == 2)
        acrossFirst = dy == 0;
    TCoordLong at = from;
    auto walk = [&](bool across)
    {
        const long steps = across ? std::labs(dx) : std::labs(dy);
        const int step = (across ? dx : dy) < 0 ? -1 : 1;
        for (long i = 0; i < steps; ++i)
        {
            (across ? at.x : at.y) += step;
            path.push_back(at);
        }
    };
    walk(acrossFirst);
    walk(!acrossFirst);
    return path;
}
