#pragma once

#include "ball/TCoordLong.h"

#include <vector>

/// Which way the tiles that a click or a drag lays down face, and how a drag lays a run of
/// troughs: the brush has an orientation (0–3, a quarter turn clockwise each), which the tile
/// bar shows and R, Shift+R and the wheel turn. A straight or ramp trough is laid along the
/// drag, and where the drag turns a corner an elbow joins the two runs. Sides and directions
/// are the arena's: 0 up, 1 right, 2 down, 3 left.
class Brush
{
public:
    /// The orientation a new tile is given.
    int Orientation() const { return itsOrientation; }
    /// Any number, counted round to 0–3.
    void SetOrientation(int orientation);
    /// Turns the brush `quarters` quarter turns clockwise (negative: the other way).
    void Turn(int quarters) { SetOrientation(itsOrientation + quarters); }

    /// Whether the way a tile of kind `type` faces matters (the troughs, the start and the
    /// finish tile): only those kinds take the brush's orientation.
    static bool Turns(int type);
    /// Whether tiles of kind `type` are laid along a drag (the straight and the ramp troughs).
    static bool Runs(int type);
    /// The orientation of a tile of run kind `type` laid by a drag going `direction`: the
    /// straight trough's booster and the ramp's throw point the way the drag went.
    static int AlongDrag(int type, int direction);
    /// The orientation of the elbow trough that takes a run going `in` round into `out`
    /// (open on the side it comes in by and the side it leaves by); -1 when the two do not
    /// make a corner.
    static int ElbowJoining(int in, int out);
    /// The direction of the step from `from` to the neighbouring cell `to`; -1 for a cell that
    /// is no neighbour.
    static int StepDirection(TCoordLong from, TCoordLong to);
    /// The cells after `from` up to `to` that a run goes through when the pointer jumps from
    /// one to the other: each a neighbour of the one before, along the run's `direction`
    /// first (-1: none yet, the longer way first), then round one corner.
    static std::vector<TCoordLong> RunPath(TCoordLong from, TCoordLong to, int direction);

private:
    int itsOrientation = 0;
};
