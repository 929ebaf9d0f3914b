#include "TileArt.h"

#include "DetMath.h"

#include <algorithm>
#include <cmath>

using DetMath::Clamp;
using DetMath::SmoothStep;

namespace
{
// Channel sizes in tile widths. A ball centre is caught within 0.075 of the
// channel's centre line, knocked by the lips out to 0.175 and passes beside
// the arm beyond that; the ball's radius is 0.1. So the floor reaches 0.165
// from the centre line and the walls' outer faces lie at 0.275.
constexpr double kFloorHalf = 0.165;
constexpr double kWallOuter = 0.275;
constexpr double kLipLength = 0.085;

const Rgb kRail{0.93, 0.86, 0.72};
const Rgb kBrass{0.96, 0.70, 0.24};
const Rgb kFloor{0.09, 0.38, 0.43};
const Rgb kStone{0.60, 0.56, 0.50};

double SegmentDistance(double u, double v, double ax, double ay, double bx, double by)
{
    double dx = bx - ax;
    double dy = by - ay;
    double t = Clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    double ex = u - (ax + t * dx);
    double ey = v - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double Radius(double u, double v)
{
    double x = u - 0.5;
    double y = v - 0.5;
    return std::sqrt(x * x + y * y);
}

// Distance from the tile's edge, 0 on the border, 0.5 at the centre.
double EdgeDistance(double u, double v)
{
    return std::min(std::min(u, v), std::min(1.0 - u, 1.0 - v));
}

// A chevron "^" centred at (cx, cy), pointing up, half width w.
double ChevronDistance(double u, double v, double cx, double cy, double w)
{
    double a = SegmentDistance(u, v, cx - w, cy + 0.6 * w, cx, cy - 0.45 * w);
    double b = SegmentDistance(u, v, cx, cy - 0.45 * w, cx + w, cy + 0.6 * w);
    return std::min(a, b);
}

// Arms run from the centre to side k (0 top, 1 right, 2 bottom, 3 left),
// reaching past the edge so that the channel is cut off square there.
const double kArmEnd[4][2] = {{0.5, -0.3}, {1.3, 0.5}, {0.5, 1.3}, {-0.3, 0.5}};

struct Channel
{
    double distance; // from the nearest arm's centre line
    int arm;         // that arm
};

Channel NearestArm(double u, double v, const bool open[4])
{
    Channel c{1e9, -1};
    for (int k = 0; k < 4; ++k)
        if (open[k])
        {
            double d = SegmentDistance(u, v, 0.5, 0.5, kArmEnd[k][0], kArmEnd[k][1]);
            if (d < c.distance)
                c = {d, k};
        }
    return c;
}

double DistanceToSide(double u, double v, int side)
{
    switch (side)
    {
    case 0:
        return v;
    case 1:
        return 1.0 - u;
    case 2:
        return 1.0 - v;
    default:
        return u;
    }
}

double FloorHeight(double d)
{
    return 0.012 + 0.026 * (d / kFloorHalf) * (d / kFloorHalf);
}

// The trough cross-section at distance d from the centre line.
Surface TroughAt(double u, double v, double d, const bool open[4])
{
    Surface s;
    if (d >= kWallOuter)
        return s;
    s.solid = true;
    if (d < kFloorHalf)
    {
        double t = d / kFloorHalf;
        s.height = FloorHeight(d);
        double grain = 0.94 + 0.06 * DetMath::ValueNoise(u * 40.0, v * 40.0, 7);
        s.albedo = kFloor * grain;
        s.gloss = 0.12;
        s.shine = 14.0;
        s.occlusion = 1.0 - 0.45 * t * t * t * t;
        return s;
    }
    double t = (d - kFloorHalf) / (kWallOuter - kFloorHalf);
    double arc = 1.0 - (2.0 * t - 1.0) * (2.0 * t - 1.0);
    s.height = FloorHeight(kFloorHalf) + 0.05 * std::sqrt(arc < 0.0 ? 0.0 : arc);
    s.albedo = kRail;
    s.gloss = 0.45;
    s.shine = 40.0;
    // The wall ends at an open side are capped in brass: the lips.
    for (int k = 0; k < 4; ++k)
    {
        if (!open[k] || DistanceToSide(u, v, k) >= kLipLength)
            continue;
        double across = (k % 2 == 0) ? std::fabs(u - 0.5) : std::fabs(v - 0.5);
        if (across < kWallOuter)
        {
            s.albedo = kBrass;
            s.gloss = 0.9;
            s.shine = 55.0;
            s.height += 0.006;
        }
    }
    return s;
}

Design TroughDesign(bool top, bool right, bool bottom, bool left)
{
    bool open[4] = {top, right, bottom, left};
    return [=](double u, double v)
    {
        Channel c = NearestArm(u, v, open);
        return TroughAt(u, v, c.distance, open);
    };
}

Design StraightDesign(int frame)
{
    Design base = TroughDesign(true, false, true, false);
    if (frame == 0)
        return base;
    return [=](double u, double v)
    {
        Surface s = base(u, v);
        if (!s.solid || std::fabs(u - 0.5) >= kFloorHalf)
            return s;
        // Three lamps push toward the top side; they light one after another,
        // upward, frame by frame.
        const double centres[3] = {0.74, 0.50, 0.26};
        for (int k = 0; k < 3; ++k)
        {
            double d = ChevronDistance(u, v, 0.5, centres[k], 0.10);
            bool lit = (k + 1 == frame);
            if (d < 0.024)
            {
                s.height += 0.01;
                s.albedo = lit ? Rgb{1.0, 0.93, 0.55} : Rgb{0.55, 0.30, 0.08};
                s.emit = lit ? Rgb{0.75, 0.55, 0.15} : Rgb{0.06, 0.03, 0.0};
                s.gloss = 0.5;
            }
            else if (lit)
            {
                double g = DetMath::Exp(-(d * d) / (0.05 * 0.05));
                s.emit += Rgb{0.85, 0.55, 0.10} * (0.6 * g);
            }
        }
        return s;
    };
}

Design RampDesign(bool up)
{
    Design base = TroughDesign(false, true, false, true);
    return [=](double u, double v)
    {
        Surface s = base(u, v);
        if (!s.solid)
            return s;
        double d = std::fabs(v - 0.5);
        if (d >= kFloorHalf || u < 0.56)
            return s;
        // The kicker: the floor rises toward the right-hand end, painted with
        // the direction in which it throws the ball.
        double rise = SmoothStep(0.56, 1.0, u);
        s.height += 0.03 * rise;
        s.albedo = Lerp(kFloor, Rgb{0.95, 0.50, 0.12}, SmoothStep(0.56, 0.62, u));
        s.gloss = 0.3;
        double y = up ? v : 1.0 - v;
        double tipU = 0.82;
        double tipV = 0.40;
        double arrow = std::min({SegmentDistance(u, y, tipU, tipV, tipU - 0.125, tipV + 0.125),
                                 SegmentDistance(u, y, tipU, tipV, tipU - 0.085, tipV),
                                 SegmentDistance(u, y, tipU, tipV, tipU, tipV + 0.085)});
        if (arrow < 0.022)
        {
            s.albedo = Rgb{0.99, 0.97, 0.90};
            s.height += 0.004;
            s.gloss = 0.4;
        }
        return s;
    };
}

Design DoubleElbowDesign()
{
    Design base = TroughDesign(true, true, true, true);
    return [=](double u, double v)
    {
        Surface s = base(u, v);
        // A deflector along the diagonal from top right to bottom left parts
        // the two channels: top with left, bottom with right.
        double d = SegmentDistance(u, v, 0.5 + kFloorHalf + 0.03, 0.5 - kFloorHalf - 0.03,
                                   0.5 - kFloorHalf - 0.03, 0.5 + kFloorHalf + 0.03);
        if (d < 0.038)
        {
            s.solid = true;
            double t = d / 0.038;
            s.height = FloorHeight(kFloorHalf) + 0.045 * std::sqrt(1.0 - t * t);
            s.albedo = kBrass;
            s.gloss = 0.9;
            s.shine = 55.0;
            s.occlusion = 1.0;
        }
        return s;
    };
}

// A bevelled square that fills the whole tile; `panel` adds an engraved border.
Surface BlockBody(double u, double v, const Rgb& colour, bool panel, std::uint32_t seed)
{
    Surface s;
    s.solid = true;
    double e = EdgeDistance(u, v);
    double b = Clamp(e / 0.075, 0.0, 1.0);
    s.height = 0.015 + 0.085 * std::sqrt(1.0 - (1.0 - b) * (1.0 - b));
    double mottle = 0.82 + 0.22 * DetMath::ValueNoise(u * 7.0, v * 7.0, seed) +
                    0.08 * DetMath::ValueNoise(u * 45.0, v * 45.0, seed + 1);
    s.albedo = colour * mottle;
    s.gloss = 0.18;
    s.shine = 18.0;
    if (panel)
    {
        double groove = std::fabs(e - 0.2);
        if (groove < 0.014)
        {
            s.height -= 0.012 * (1.0 - groove / 0.014);
            s.occlusion = 0.6;
        }
    }
    return s;
}

Design BlockDesign()
{
    return [](double u, double v) { return BlockBody(u, v, kStone, true, 21); };
}

// The slot of the start and finish tiles: from the open top side down to
// `bottom`, the floor sunk into the body.
void CutSlot(Surface& s, double u, double v, double bottom, const Rgb& floor)
{
    double d = SegmentDistance(u, v, 0.5, -0.3, 0.5, bottom);
    const double half = 0.19;
    if (d >= half + 0.03)
        return;
    double rim = Clamp((d - half) / 0.03, 0.0, 1.0);
    double sunk = 0.02 + 0.02 * (d / half) * (d / half);
    s.height = DetMath::Mix(sunk, s.height, rim);
    if (d < half)
    {
        s.albedo = floor;
        s.gloss = 0.15;
        s.occlusion = 1.0 - 0.4 * (d / half) * (d / half);
    }
    else if (v < kLipLength)
    {
        s.albedo = kBrass;
        s.gloss = 0.9;
        s.shine = 55.0;
    }
}

Design StartDesign(bool out)
{
    return [=](double u, double v)
    {
        Surface s = BlockBody(u, v, Rgb{0.30, 0.60, 0.36}, false, 31);
        CutSlot(s, u, v, 0.47, Rgb{0.08, 0.26, 0.22});
        double across = std::fabs(u - 0.5);
        // The plunger: at rest low in the slot, thrown up once the ball is launched.
        double headTop = out ? 0.30 : 0.52;
        if (across < 0.15 && v > headTop && v < headTop + 0.08)
        {
            s.height = 0.07;
            s.albedo = Rgb{0.86, 0.18, 0.12};
            s.gloss = 0.7;
            s.shine = 40.0;
        }
        else if (out && across < 0.12 && v >= 0.38 && v < 0.64)
        {
            // The spring below the thrown plunger.
            double phase = (v - 0.38) / 0.052;
            double zig = std::fabs(phase - std::floor(phase) - 0.5) * 2.0;
            double x = (zig - 0.5) * 0.2;
            if (std::fabs((u - 0.5) - x) < 0.022)
            {
                s.height = 0.05;
                s.albedo = Rgb{0.78, 0.80, 0.84};
                s.gloss = 0.8;
            }
        }
        // The launch arrow in the slot, lit once launched.
        double chevron = ChevronDistance(u, v, 0.5, out ? 0.16 : 0.30, 0.11);
        if (chevron < 0.025 && v < headTop)
        {
            s.albedo = out ? Rgb{0.75, 1.0, 0.65} : Rgb{0.25, 0.45, 0.30};
            s.emit = out ? Rgb{0.35, 0.75, 0.30} : Rgb{};
            s.height += 0.004;
        }
        else if (out && v < headTop && across < 0.19)
            s.emit += Rgb{0.15, 0.55, 0.18} * (0.6 * DetMath::Exp(-chevron * chevron / 0.004));
        // The lamp: dark red while waiting, bright green once launched.
        double r = SegmentDistance(u, v, 0.5, 0.8, 0.5, 0.8);
        if (r < 0.075)
        {
            double t = r / 0.075;
            s.height = 0.10 + 0.03 * std::sqrt(1.0 - t * t);
            s.albedo = out ? Rgb{0.55, 1.0, 0.55} : Rgb{0.32, 0.07, 0.05};
            s.emit = out ? Rgb{0.35, 0.85, 0.35} : Rgb{};
            s.gloss = 0.9;
            s.shine = 60.0;
        }
        else if (out && r < 0.16)
            s.emit += Rgb{0.2, 0.7, 0.25} * (0.5 * (1.0 - (r - 0.075) / 0.085));
        return s;
    };
}

Design FinishDesign(bool out)
{
    return [=](double u, double v)
    {
        Surface s = BlockBody(u, v, Rgb{0.24, 0.25, 0.30}, false, 41);
        // A chequered border: the finish line.
        double e = EdgeDistance(u, v);
        if (e < 0.11)
        {
            int cx = int(std::floor(u * 10.0));
            int cy = int(std::floor(v * 10.0));
            bool white = ((cx + cy) & 1) != 0;
            s.albedo = white ? Rgb{0.90, 0.90, 0.88} : Rgb{0.08, 0.08, 0.10};
        }
        CutSlot(s, u, v, 0.5, Rgb{0.10, 0.11, 0.14});
        double r = Radius(u, v);
        if (r < 0.15)
        {
            // The cup where the ball comes to rest.
            s.height = 0.01 - 0.02 * (1.0 - r / 0.15);
            s.albedo = out ? Rgb{1.0, 0.85, 0.40} : Rgb{0.04, 0.04, 0.06};
            s.emit = out ? Rgb{0.80, 0.55, 0.15} * (1.0 - 0.5 * r / 0.15) : Rgb{};
            s.gloss = 0.3;
        }
        else if (r < 0.185)
        {
            s.height = 0.06;
            s.albedo = out ? Rgb{1.0, 0.90, 0.50} : kBrass;
            s.emit = out ? Rgb{0.55, 0.40, 0.10} : Rgb{};
            s.gloss = 0.9;
            s.shine = 55.0;
        }
        else if (out)
        {
            // Rays of light around the lit cup.
            double a = DetMath::Atan2(v - 0.5, u - 0.5);
            double ray = 0.5 + 0.5 * DetMath::Cos(8.0 * a);
            double fall = Clamp(1.0 - (r - 0.185) / 0.25, 0.0, 1.0);
            s.emit += Rgb{0.85, 0.65, 0.15} * (ray * ray * fall * 0.7);
        }
        return s;
    };
}

Design BumperDesign(bool out)
{
    return [=](double u, double v)
    {
        Surface s = BlockBody(u, v, Rgb{0.24, 0.24, 0.32}, false, 51);
        double r = Radius(u, v);
        const double cap = 0.39;
        if (r < cap)
        {
            double t = r / cap;
            s.height = 0.10 + 0.09 * std::sqrt(1.0 - t * t);
            s.occlusion = 1.0;
            if (r > 0.27)
            {
                s.albedo = out ? Rgb{1.0, 0.50, 0.78} : Rgb{0.72, 0.10, 0.40};
                s.emit = out ? Rgb{0.55, 0.15, 0.35} : Rgb{};
                s.gloss = 0.5;
                s.shine = 25.0;
            }
            else
            {
                s.albedo = out ? Rgb{1.0, 0.95, 0.98} : Rgb{0.40, 0.40, 0.48};
                s.emit = out ? Rgb{0.60, 0.45, 0.55} * (1.0 - r / 0.27) : Rgb{};
                s.gloss = 0.95;
                s.shine = 70.0;
            }
        }
        else if (out)
        {
            double g = DetMath::Exp(-((r - cap) / 0.06) * ((r - cap) / 0.06));
            s.emit += Rgb{0.95, 0.30, 0.60} * (0.7 * g);
        }
        return s;
    };
}

// A pulling tile's arrows point to the centre from a dashed ring; a pushing one's point out
// from a whole ring, so that the two differ in shape, not only in colour.
Design GravityDesign(bool pushes)
{
    return [=](double u, double v)
    {
        Surface s;
        const Rgb violet{0.70, 0.52, 1.0};
        double r = Radius(u, v);
        if (r < 0.12)
        {
            double t = r / 0.12;
            s.solid = true;
            s.height = 0.02 + 0.10 * std::sqrt(1.0 - t * t);
            s.albedo = Rgb{0.55, 0.30, 0.95};
            s.emit = Rgb{0.18, 0.06, 0.35};
            s.gloss = 1.0;
            s.shine = 60.0;
            return s;
        }
        double a = DetMath::Atan2(v - 0.5, u - 0.5);
        double dash = a / (2.0 * DetMath::kPi) * 12.0 + 0.25;
        if (std::fabs(r - 0.29) < 0.022 && (pushes || dash - std::floor(dash) < 0.62))
        {
            s.solid = true;
            s.height = 0.02;
            s.albedo = violet;
            s.emit = Rgb{0.10, 0.05, 0.20};
            s.gloss = 0.4;
            return s;
        }
        // Four arrows at the sides point to the centre, or away from it.
        for (int k = 0; k < 4; ++k)
        {
            // Turn the point so that each arrow is drawn as the top one, pointing down.
            double x = u;
            double y = v;
            for (int q = 0; q < k; ++q)
            {
                double t = x;
                x = y;
                y = 1.0 - t;
            }
            double d = pushes ? ChevronDistance(x, y, 0.5, 0.1, 0.09)
                              : ChevronDistance(x, 1.0 - y, 0.5, 0.9, 0.09);
            if (d < 0.022)
            {
                s.solid = true;
                s.height = 0.02;
                s.albedo = violet;
                s.emit = Rgb{0.10, 0.05, 0.20};
                s.gloss = 0.4;
                return s;
            }
        }
        return s;
    };
}

Design WormHoleDesign(int frame)
{
    return [=](double u, double v)
    {
        Surface s;
        double r = Radius(u, v);
        if (r >= 0.44)
            return s;
        s.solid = true;
        if (r >= 0.38)
        {
            double t = (r - 0.41) / 0.03;
            s.height = 0.03 + 0.04 * std::sqrt(Clamp(1.0 - t * t, 0.0, 1.0));
            s.albedo = Rgb{0.30, 0.72, 0.80};
            s.gloss = 0.8;
            s.shine = 45.0;
            return s;
        }
        const double glow = 0.10 + 0.32 * (frame - 1);
        if (r < 0.167)
        {
            // The hole the ball falls into.
            s.height = -0.04 * (1.0 - r / 0.167);
            s.albedo = Rgb{0.02, 0.01, 0.04};
            double edge = DetMath::Exp(-((r - 0.167) / 0.025) * ((r - 0.167) / 0.025));
            s.emit = Rgb{0.35, 0.85, 1.0} * (edge * (0.3 + glow));
            return s;
        }
        double a = DetMath::Atan2(v - 0.5, u - 0.5);
        double phase = 3.0 * (a + 9.0 * r) - 2.0 * (frame - 1);
        double arm = SmoothStep(0.2, 0.9, DetMath::Cos(phase));
        s.height = 0.01 + 0.02 * (r - 0.167) / 0.213;
        s.albedo = Lerp(Rgb{0.14, 0.09, 0.30}, Rgb{0.45, 0.58, 1.0} * (0.9 + 0.1 * frame), arm);
        s.emit = Rgb{0.30, 0.45, 1.0} * (arm * glow);
        s.gloss = 0.3;
        s.occlusion = 0.7 + 0.3 * (r - 0.167) / 0.213;
        return s;
    };
}

// The turn mark's badge: a raised dark disc in the top right corner, clear of
// every channel, with a bright arrow running round it. One arrow turning
// clockwise or anticlockwise for a quarter turn, two arrows chasing each other
// for a half turn.
constexpr double kMarkU = 0.868;
constexpr double kMarkV = 0.132;
constexpr double kMarkRadius = 0.105;

// Whether (r, a), polar about the badge's centre with a growing clockwise on
// the screen, lies on an arrow whose shaft runs clockwise from angle `from`
// to angle `to` (radians, to > from) and whose head points on past `to`.
bool OnArrow(double r, double a, double from, double to)
{
    const double ring = 0.060;
    const double shaft = 0.011;
    const double head = 0.026;
    const double headLength = 0.75; // radians
    const double turn = 2.0 * DetMath::kPi;
    double along = a - from;
    while (along < 0.0)
        along += turn;
    while (along >= turn)
        along -= turn;
    double span = to - from;
    if (along <= span)
        return std::fabs(r - ring) <= shaft;
    double past = along - span;
    return past <= headLength && std::fabs(r - ring) <= head * (1.0 - past / headLength);
}

Design TurnMarkDesign(int mode)
{
    return [=](double u, double v)
    {
        Surface s;
        double du = u - kMarkU;
        double dv = v - kMarkV;
        double r = std::sqrt(du * du + dv * dv);
        if (r >= kMarkRadius)
            return s;
        s.solid = true;
        double t = r / kMarkRadius;
        s.height = 0.10 + 0.02 * std::sqrt(1.0 - t * t);
        s.albedo = Rgb{0.10, 0.11, 0.16};
        s.gloss = 0.5;
        s.shine = 30.0;
        if (r > kMarkRadius * 0.86)
        {
            s.albedo = kBrass * 0.8; // a brass rim, like the troughs' lips
            s.gloss = 0.8;
            s.shine = 50.0;
        }
        // An anticlockwise arrow is the clockwise one seen in a mirror.
        double a = DetMath::Atan2(dv, mode == 3 ? -du : du);
        const double pi = DetMath::kPi;
        bool arrow =
            mode == 1 ? OnArrow(r, a, -0.85 * pi, -0.15 * pi) || OnArrow(r, a, 0.15 * pi, 0.85 * pi)
                      : OnArrow(r, a, -0.95 * pi, 0.35 * pi);
        if (arrow)
        {
            s.height += 0.008;
            s.albedo = Rgb{1.0, 0.80, 0.30};
            s.emit = Rgb{0.30, 0.20, 0.04};
            s.gloss = 0.6;
        }
        return s;
    };
}

Design BallDesign()
{
    return [](double u, double v)
    {
        Surface s;
        double r = Radius(u, v);
        const double radius = 0.48;
        if (r >= radius)
            return s;
        s.solid = true;
        s.height = std::sqrt(radius * radius - r * r);
        s.albedo = Rgb{1.0, 0.22, 0.08};
        s.emit = Rgb{0.14, 0.03, 0.0};
        s.gloss = 1.0;
        s.shine = 45.0;
        return s;
    };
}
} // namespace

Design TileArt::DesignOf(Kind kind, int frame)
{
    switch (kind)
    {
    case Kind::Block:
        return BlockDesign();
    case Kind::Straight:
        return StraightDesign(frame);
    case Kind::Elbow:
        return TroughDesign(true, false, false, true);
    case Kind::DoubleElbow:
        return DoubleElbowDesign();
    case Kind::Tee:
        return TroughDesign(false, true, true, true);
    case Kind::Cross:
        return TroughDesign(true, true, true, true);
    case Kind::RampUp:
        return RampDesign(true);
    case Kind::RampDown:
        return RampDesign(false);
    case Kind::Start:
        return StartDesign(frame != 0);
    case Kind::Finish:
        return FinishDesign(frame != 0);
    case Kind::Bumper:
        return BumperDesign(frame != 0);
    case Kind::Gravity:
        return GravityDesign(frame != 0);
    case Kind::WormHole:
        return WormHoleDesign(frame);
    case Kind::Ball:
        return BallDesign();
    case Kind::TurnMark:
        return TurnMarkDesign(frame);
    }
    return BlockDesign();
}

Raster TileArt::Picture(Kind kind, int orientation, int frame)
{
    int size = kind == Kind::Ball ? kBallSize : kTileSize;
    int samples = kind == Kind::Ball ? 6 : 3;
    Raster r = SurfaceRenderer::Render(DesignOf(kind, frame), size, orientation, samples);
    r.Binarise();
    return r;
}

Raster TileArt::Background(int width, int height)
{
    Raster r(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            double u = double(x) / width;
            double v = double(y) / height;
            Rgb top{0.16, 0.19, 0.28};
            Rgb bottom{0.08, 0.10, 0.16};
            Rgb c = Lerp(top, bottom, v);
            // A soft pool of light from above and a faint cloudy texture.
            double dx = (u - 0.5) * 1.3;
            double dy = v + 0.25;
            double pool = DetMath::Exp(-(dx * dx + dy * dy) * 1.6);
            c += Rgb{0.05, 0.06, 0.08} * pool;
            double cloud = DetMath::ValueNoise(u * 5.0, v * 4.0, 3) * 0.6 +
                           DetMath::ValueNoise(u * 13.0, v * 10.0, 4) * 0.4;
            c = c * (0.92 + 0.12 * cloud);
            r.Colour(x, y) = c;
            r.Alpha(x, y) = 1.0;
        }
    return r;
}
