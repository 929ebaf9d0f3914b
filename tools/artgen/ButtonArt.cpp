/*
 * Draws the button bitmaps and the program icon from signed-distance shapes. A button id goes
 * either to the tile path, which shrinks a finished tile picture onto a dark panel, or to the
 * command path, where a switch paints a symbol by hand. Both start from an opaque grey raster and
 * paint through an IconPainter that holds a reference to it, so the raster must outlive the
 * painter. Paint order is layer order: what is drawn later covers what came before. The icon
 * follows the same scheme but starts from a transparent raster and scales its coordinates to the
 * requested size.
 */
#include "ButtonArt.h"

#include "IconPainter.h"
#include "TileArt.h"

#include <cmath>

namespace
{
using P = IconPainter;

const Rgb kFace{192.0 / 255.0, 192.0 / 255.0, 192.0 / 255.0};
const Rgb kInk{0.10, 0.10, 0.14};
const Rgb kGreen{0.15, 0.62, 0.22};
const Rgb kBlue{0.16, 0.34, 0.78};
const Rgb kRed{0.85, 0.16, 0.12};
const Rgb kYellow{0.98, 0.82, 0.25};
const Rgb kWhite{0.98, 0.98, 0.96};
const Rgb kNavy{0.12, 0.15, 0.24};

// A new raster is transparent black, so both colour and alpha have to be set here; without the
// alpha the button face would count as masked out.
Raster Blank(int w, int h)
{
    Raster r(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            r.Colour(x, y) = kFace;
            r.Alpha(x, y) = 1.0;
        }
    return r;
}

// The outline goes on after the fill so that the fill cannot cover its inner half. Overlapping
// parts of a symbol therefore have to be passed from back to front.
void Solid(P& p, const P::Shape& s, const Rgb& c)
{
    p.Fill(s, c, 0.25);
    p.Stroke(s, kInk, 0.9);
}

// Which tile each tile bar button shows.
bool TileOfButton(int id, TileArt::Kind& kind, int& frame)
{
    using K = TileArt::Kind;
    // Set before the switch so that each case but the worm hole can leave it alone. On a false
    // return `kind` stays unassigned, and the caller must not read it.
    frame = 0;
    switch (id)
    {
    case 301:
        kind = K::Block;
        return true;
    case 302:
        kind = K::Elbow;
        return true;
    case 303:
        kind = K::Tee;
        return true;
    case 304:
        kind = K::Cross;
        return true;
    case 305:
        kind = K::Straight;
        return true;
    case 306:
        kind = K::Start;
        return true;
    case 307:
        kind = K::Finish;
        return true;
    case 308:
        kind = K::Gravity;
        return true;
    case 309:
        kind = K::Bumper;
        return true;
    case 310:
        kind = K::DoubleElbow;
        return true;
    case 311:
        kind = K::WormHole;
        // Worm hole frames count from 1: the design's glow is 0.10 + 0.32 * (frame - 1), which is
        // 0.10 here but would be -0.22 for frame 0.
        frame = 1;
        return true;
    case 312:
        kind = K::RampUp;
        return true;
    case 313:
        kind = K::RampDown;
        return true;
    default:
        return false;
    }
}

Raster TileButton(int id)
{
    Raster r = Blank(22, 22);
    P p(r);
    p.Fill(P::Box(1.5, 1.5, 20.5, 20.5), kNavy);
    TileArt::Kind kind;
    int frame = 0;
    if (TileOfButton(id, kind, frame))
    {
        Raster tile = TileArt::Picture(kind, 0, frame);
        // The tile covers pixels 2 to 19 each way. Its alpha acts as coverage, so the navy panel
        // shows through wherever the tile is transparent.
        r.DrawScaled(tile, 2, 2, 18);
        if (kind == TileArt::Kind::RampUp || kind == TileArt::Kind::RampDown)
        {
            // At this size the painted arrow is lost; draw the throw large.
            double s = kind == TileArt::Kind::RampUp ? -1.0 : 1.0;
            // y grows downward, so s = -1 throws upward: the shaft runs from (10, 13) to its tip
            // at (16.5, 6.5), and the barbs end at (12.5, 6.5) and (16.5, 10.5). With s = 1 the
            // picture is mirrored about y = 11.
            auto arrow = [&](const Rgb& c, double w)
            {
                p.Fill(P::Line(10, 11 - 2 * s, 16.5, 11 + 4.5 * s, w), c);
                p.Fill(P::Line(16.5, 11 + 4.5 * s, 12.5, 11 + 4.5 * s, w), c);
                p.Fill(P::Line(16.5, 11 + 4.5 * s, 16.5, 11 + 0.5 * s, w), c);
            };
            // The wide dark pass must come first; the white one on top leaves a dark edge of (3.4
            // - 1.6) / 2 = 0.9 pixels on either side.
            arrow(kInk, 3.4);
            arrow(kWhite, 1.6);
        }
    }
    else
    {
        // The empty tile: just the arena floor, with a faint dashed outline.
        for (int k = 3; k < 19; k += 3)
        {
            // k takes 3, 6, 9, 12, 15 and 18, giving six dashes per side, each 1.5 pixels long
            // with gaps of 1.5.
            p.Fill(P::Box(k, 3, k + 1.5, 4), Rgb{0.45, 0.50, 0.62});
            p.Fill(P::Box(k, 18, k + 1.5, 19), Rgb{0.45, 0.50, 0.62});
            p.Fill(P::Box(3, k, 4, k + 1.5), Rgb{0.45, 0.50, 0.62});
            p.Fill(P::Box(18, k, 19, k + 1.5), Rgb{0.45, 0.50, 0.62});
        }
    }
    // Drawn last so that the frame stays on top of the tile's outermost pixels.
    p.Stroke(P::Box(1.5, 1.5, 20.5, 20.5), kInk, 1.0);
    return r;
}

// The ring segment of a sound wave: part of a circle's outline right of x0.
P::Shape Arc(double cx, double cy, double radius, double width, double x0)
{
    // Captures by value, because the returned shape is called after the parameters are gone.
    return [=](double x, double y)
    {
        double d =
            std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - radius) - width / 2.0;
        // The larger of two distances is their intersection. For radius 3.5, width 1.4 and x0 =
        // 14.2 about (12.5, 10), the point (16, 10) gives max(-0.7, -1.8), inside, while (9, 10)
        // gives max(-0.7, 5.2), outside.
        return std::max(d, x0 - x);
    };
}

// An id without a case comes back as a plain grey button, with no error. A new command needs both
// a case here and its id in Exists.
Raster CommandButton(int id)
{
    bool small = (id == 411 || id == 412);
    Raster r = Blank(small ? 20 : 24, 20);
    P p(r);
    switch (id)
    {
    case 24331: // new arena: a blank page
        Solid(p, P::Polygon({7, 2, 14, 2, 18, 6, 18, 18, 7, 18}), kWhite);
        Solid(p, P::Polygon({14, 2, 14, 6, 18, 6}), Rgb{0.75, 0.75, 0.78});
        break;
    case 24332: // open: a folder
        Solid(p, P::Polygon({3, 5, 9, 5, 11, 7, 19, 7, 19, 16, 3, 16}), Rgb{0.85, 0.62, 0.15});
        Solid(p, P::Polygon({5.5, 10, 22, 10, 19, 16, 3, 16}), kYellow);
        break;
    case 24333: // save: a disk
        Solid(p, P::Box(5, 2, 19, 18, 1.0), kBlue);
        Solid(p, P::Box(8, 2, 16, 7), Rgb{0.80, 0.82, 0.86});
        Solid(p, P::Box(7.5, 10.5, 16.5, 18), kWhite);
        break;
    case 400: // reset: back to the start
        Solid(p, P::Box(5, 5, 7.5, 15), kBlue);
        Solid(p, P::Polygon({13.5, 5, 13.5, 15, 8, 10}), kBlue);
        Solid(p, P::Polygon({19.5, 5, 19.5, 15, 14, 10}), kBlue);
        break;
    case 401: // play
        Solid(p, P::Polygon({8, 3.5, 8, 16.5, 18.5, 10}), kGreen);
        break;
    case 402: // single step
        Solid(p, P::Polygon({6, 4, 6, 16, 14, 10}), kGreen);
        Solid(p, P::Box(15, 4, 18, 16), kGreen);
        break;
    case 403: // stop
        Solid(p, P::Box(6.5, 4.5, 17.5, 15.5, 1.5), kRed);
        break;
    case 404: // fast forward
        Solid(p, P::Polygon({4, 4.5, 4, 15.5, 12, 10}), kGreen);
        Solid(p, P::Polygon({12, 4.5, 12, 15.5, 20, 10}), kGreen);
        break;
    case 431: // half speed: play, and a clock face half swept
    case 432: // a quarter speed: the same, a quarter swept
    {
        Solid(p, P::Polygon({2.5, 4.5, 2.5, 15.5, 10.5, 10}), kGreen);
        p.Fill(P::Circle(17, 10, 5.6), kWhite);
        const double bottom = id == 431 ? 16 : 10;
        // The box starts at the clock's centre line, x = 17. Down to y = 16 it takes in the whole
        // right half of the disc; down to y = 10 it keeps just the upper right quarter.
        p.Fill(P::Intersect(P::Circle(17, 10, 5.6), P::Box(17, 3.5, 23.5, bottom)), kBlue);
        p.Stroke(P::Circle(17, 10, 5.6), kInk, 0.9);
        break;
    }
    case 433: // step back: single step, mirrored
        Solid(p, P::Box(6, 4, 9, 16), kGreen);
        Solid(p, P::Polygon({18, 4, 18, 16, 10, 10}), kGreen);
        break;
    case 405: // statistics: a bar chart
        Solid(p, P::Box(5, 11, 8.5, 17), kBlue);
        Solid(p, P::Box(10.5, 5, 14, 17), kRed);
        Solid(p, P::Box(16, 8, 19.5, 17), kGreen);
        p.Fill(P::Box(3, 17, 21, 18.2), kInk);
        break;
    case 406: // notes: a note pad
        Solid(p, P::Box(6, 3, 18, 18), Rgb{1.0, 0.95, 0.62});
        for (double y = 7; y < 17; y += 3)
            p.Fill(P::Box(8, y, 16, y + 1), Rgb{0.35, 0.45, 0.70});
        for (double x = 8; x < 17; x += 3)
            p.Fill(P::Circle(x, 3.2, 1.1), kInk);
        break;
    case 407: // gravity: the ball falls to the ground
        Solid(p, P::Intersect(P::Circle(12, 31, 14), P::Box(0, 0, 24, 20)), Rgb{0.20, 0.55, 0.35});
        // Joined into one shape so that the outline runs round the whole arrow and not across the
        // seam between shaft and head.
        Solid(p, P::Union(P::Box(10.8, 1.5, 13.2, 9.5), P::Polygon({7, 8.5, 17, 8.5, 12, 14})),
              Rgb{0.55, 0.30, 0.90});
        break;
    case 408: // sound: a loudspeaker
        Solid(p, P::Polygon({4, 8, 8, 8, 12.5, 3.5, 12.5, 16.5, 8, 12, 4, 12}),
              Rgb{0.30, 0.30, 0.36});
        p.Fill(Arc(12.5, 10, 3.5, 1.4, 14.2), kInk);
        p.Fill(Arc(12.5, 10, 6.5, 1.4, 15.5), kInk);
        break;
    case 409: // trails: the ball with a trail behind it
        p.Fill(P::Circle(5, 15, 1.4), Rgb{0.95, 0.70, 0.65});
        p.Fill(P::Circle(8.5, 13, 2.0), Rgb{0.95, 0.55, 0.48});
        p.Fill(P::Circle(12.5, 10.5, 2.6), Rgb{0.92, 0.38, 0.30});
        Solid(p, P::Circle(17, 7.5, 3.5), kRed);
        break;
    case 410: // tip of the day: a light bulb
        Solid(p, P::Circle(12, 8, 5), kYellow);
        Solid(p, P::Box(9.8, 12.5, 14.2, 17), Rgb{0.62, 0.62, 0.66});
        p.Fill(P::Line(12, 5.5, 12, 10, 1.0), Rgb{0.80, 0.55, 0.05});
        break;
    case 206: // help
    {
        Solid(p, P::Circle(12, 10, 8.2), kBlue);
        P::Shape hook = [](double x, double y)
        {
            double d =
                std::fabs(std::sqrt((x - 12) * (x - 12) + (y - 7.5) * (y - 7.5)) - 2.8) - 1.1;
            // A positive value cuts away the ring's lower left quarter: (10, 9.5) lies on the band
            // but returns 1.0. What remains ends at the bottom centre, where the stem below takes
            // over.
            return (x < 12 && y > 7.5) ? 1.0 : d;
        };
        p.Fill(hook, kWhite);
        p.Fill(P::Line(12, 10.2, 12, 12, 2.2), kWhite);
        p.Fill(P::Circle(12, 14.7, 1.3), kWhite);
        break;
    }
    case 413: // undo: an arrow that bends back to the left
    case 414: // redo: the same arrow, to the right
    {
        const double m = id == 413 ? 1.0 : -1.0;
        // Mirrors about x = 12 when m is -1, so the arrowhead's tip at x = 7 moves to 17 for redo.
        auto x = [m](double v) { return 12 + m * (v - 12); };
        // The upper half of a ring and its far side down to the middle.
        P::Shape hook = [=](double px, double py)
        {
            double d =
                std::fabs(std::sqrt((px - 12) * (px - 12) + (py - 11) * (py - 11)) - 5.5) - 1.3;
            // Cuts out the lower quarter on the arrowhead's side, left for undo and right for
            // redo. Elsewhere the -1.0 leaves the sign of d unchanged.
            return std::max(d, m * (12 - px) > 0 && py > 11 ? 1.0 : -1.0);
        };
        Solid(p, hook, kBlue);
        Solid(p, P::Polygon({x(3.5), 11, x(10.5), 11, x(7), 16.5}), kBlue);
        break;
    }
    case 411:
    case 412:
    {
        Solid(p, P::Box(2.5, 2.5, 17.5, 17.5, 2.0), Rgb{0.35, 0.38, 0.45});
        if (id == 411)
        {
            p.Fill(P::Line(10.5, 5.5, 10.5, 14.5, 2.0), kWhite);
            p.Fill(P::Line(8, 7.5, 10.5, 5.5, 2.0), kWhite);
        }
        else
        {
            // Five strokes trace the digit 2, each starting where the previous one ended; their
            // round ends close the joints.
            p.Fill(P::Line(7, 7, 8.5, 5, 2.0), kWhite);
            p.Fill(P::Line(8.5, 5, 11.5, 5, 2.0), kWhite);
            p.Fill(P::Line(11.5, 5, 13, 7, 2.0), kWhite);
            p.Fill(P::Line(13, 7, 7, 14.5, 2.0), kWhite);
            p.Fill(P::Line(7, 14.5, 13, 14.5, 2.0), kWhite);
        }
        break;
    }
    default:
        break;
    }
    return r;
}
} // namespace

// Must stay in step with the switches above. 300 belongs here although TileOfButton refuses it,
// since that refusal is what draws the empty tile.
bool ButtonArt::Exists(int id)
{
    return (id >= 300 && id <= 313) || id == 206 || (id >= 400 && id <= 414) ||
           (id >= 431 && id <= 433) || (id >= 24331 && id <= 24333);
}

Raster ButtonArt::Button(int id)
{
    return id >= 300 && id <= 313 ? TileButton(id) : CommandButton(id);
}

Raster ButtonArt::Icon(int size, bool opaque)
{
    Raster r(size, size);
    // All positions below are on a 16-unit grid; at size 32, s is 2 and the marble's radius of 2.7
    // becomes 5.4 pixels.
    double s = size / 16.0;
    P p(r);
    if (opaque)
        p.Fill(P::Box(0, 0, size, size), kNavy);
    else
        p.Fill(P::Box(0.4 * s, 0.4 * s, 15.6 * s, 15.6 * s, 3.0 * s), kNavy);
    // A trough bowl with the marble resting at its bottom.
    auto bowl = [s](double width)
    {
        return [=](double x, double y)
        {
            double cx = 8.0 * s;
            double cy = 2.5 * s;
            double d = std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - 9.0 * s) -
                       width * s / 2.0;
            // Keeps the part of the ring below y = 5 on the grid, which leaves an open bowl whose
            // centre line bottoms out at 2.5 + 9 = 11.5.
            return std::max(d, 5.0 * s - y);
        };
    };
    // The wide pale band goes first and the narrower floor over it, leaving walls 0.9 units thick.
    // These colours and the marble's repeat values from TileArt.cpp, so a change there does not
    // reach the icon.
    p.Fill(bowl(4.2), Rgb{0.93, 0.86, 0.72}, 0.3);
    p.Fill(bowl(2.4), Rgb{0.09, 0.38, 0.43});
    p.Fill(P::Circle(8.0 * s, 9.8 * s, 2.7 * s), Rgb{1.0, 0.22, 0.08}, 0.4);
    p.Fill(P::Circle(7.2 * s, 9.0 * s, 0.9 * s), Rgb{1.0, 0.85, 0.75});
    return r;
}
