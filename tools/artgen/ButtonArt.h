#pragma once

#include "Raster.h"

/// The bitmaps of the control bar and tile bar buttons, and the program icon.
class ButtonArt
{
public:
    /// Whether `id` is a button that has a bitmap.
    static bool Exists(int id);
    /// The bitmap of button `id` on the button face colour: tile buttons
    /// (300-313) are 22 × 22, the diagnostic ones (411, 412) 20 × 20, the other
    /// command buttons 24 × 20.
    static Raster Button(int id);
    /// The program icon at `size` × `size`; with `opaque` its corners are
    /// filled with the arena's dark blue, else they are transparent.
    static Raster Icon(int size, bool opaque);
};
