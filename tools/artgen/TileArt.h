#pragma once

#include "Raster.h"
#include "SurfaceRenderer.h"

/// The drawings of the tiles and the ball, each in its basic form (the tile's
/// orientation 0); turned pictures are the same drawing rendered turned.
class TileArt
{
public:
    enum class Kind
    {
        Block,
        Straight,
        Elbow,
        DoubleElbow,
        Tee,
        Cross,
        RampUp,
        RampDown,
        Start,
        Finish,
        Bumper,
        Gravity,
        WormHole,
        Ball,
        TurnMark
    };

    /// Edge length in pixels of every tile picture.
    static constexpr int kTileSize = 256;
    /// Edge length in pixels of the ball picture.
    static constexpr int kBallSize = 64;

    /// The drawing of `kind` in its tile frame. `frame` selects the booster
    /// frame (straight, 0-3), "in" 0 / "out" 1 (start, finish, bumper), the
    /// swirl frame (wormhole, 1-3) or the rotate-after-pass mode a turn mark
    /// stands for (1 half turn, 2 quarter clockwise, 3 quarter anticlockwise);
    /// other kinds ignore it. A turn mark is a badge in the tile's top right
    /// corner, drawn over a trough that turns itself after each pass.
    static Design DesignOf(Kind kind, int frame);

    /// The picture of `kind` turned `orientation` quarter turns clockwise.
    static Raster Picture(Kind kind, int orientation, int frame);

    /// The arena background: calm, dark, with a soft light from above.
    static Raster Background(int width, int height);
};
