#pragma once

#include "Raster.h"
#include "Rgb.h"

#include <functional>
#include <vector>

/// Paints small flat pictures (buttons, the program icon) from shapes given as
/// signed distances, anti-aliased by supersampling. Coordinates are pixels of
/// the picture, (0, 0) its top-left corner.
class IconPainter
{
public:
    /// Negative inside the shape, positive outside, in pixels.
    using Shape = std::function<double(double x, double y)>;

    /// A painter on `raster`, which keeps its size and existing content.
    explicit IconPainter(Raster& raster) : itsRaster(raster) {}

    /// Covers the shape with `colour`; `shade` darkens it toward the bottom
    /// right by that fraction, for a little depth.
    void Fill(const Shape& shape, const Rgb& colour, double shade = 0.0);
    /// Draws the shape's outline, `width` pixels wide.
    void Stroke(const Shape& shape, const Rgb& colour, double width);

    static Shape Circle(double cx, double cy, double r);
    static Shape Box(double x0, double y0, double x1, double y1, double corner = 0.0);
    /// A line from (ax, ay) to (bx, by) with round ends, `width` wide.
    static Shape Line(double ax, double ay, double bx, double by, double width);
    /// A polygon, convex or not, from its corners as x, y pairs.
    static Shape Polygon(std::vector<double> xy);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);

private:
    void Cover(const Shape& inside, const Rgb& colour, double shade);

    Raster& itsRaster;
};
