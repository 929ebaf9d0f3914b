#pragma once

#include "Raster.h"
#include "Rgb.h"

#include <functional>

/// What a drawing shows at one point of a tile: whether anything is there, how
/// high it stands and what it is made of.
struct Surface
{
    bool solid = false;
    double height = 0.0;    ///< in tile widths, 0 the arena floor
    Rgb albedo;             ///< base colour
    double gloss = 0.0;     ///< strength of the highlight
    double shine = 30.0;    ///< sharpness of the highlight
    Rgb emit;               ///< light of its own (lamps, glows)
    double occlusion = 1.0; ///< 1 open, toward 0 in crevices
};

/// A drawing in its own frame: (u, v) from (0, 0) top left to (1, 1) bottom
/// right, v growing downward.
using Design = std::function<Surface(double u, double v)>;

/// Renders a height-field drawing with shading, cast shadows and supersampling.
/// The light always comes from the top left of the screen, also when the
/// drawing is turned.
class SurfaceRenderer
{
public:
    /// `design` rendered at `size` × `size` pixels, turned `quarterTurns`
    /// clockwise, `samples` × `samples` samples per pixel. Pixels less than half
    /// covered are transparent.
    static Raster Render(const Design& design, int size, int quarterTurns, int samples = 3);
};
