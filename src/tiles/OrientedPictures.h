#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

class Image;
class TDC;

/// Helpers for a tile class's class-wide pictures: a set of Image pointers (given as the
/// addresses of the class's statics) that are loaded together on first drawing, resized
/// together and freed with the last instance.
namespace OrientedPictures
{
/// Loads picture i from the pair files[i] (colour picture, mask) beside the executable into
/// *images[i], sized to `size`, for i below `count`.
void Load(TDC& dc, Image** const* images, const char* const (*files)[2], int count, TSize size);
/// Resizes the pictures that exist.
void Resize(Image** const* images, int count, TSize size);
/// Deletes the pictures and clears their pointers.
void Free(Image** const* images, int count);
/// Draws at `topLeft` the one of the four pictures (up, right, down, left) that shows the
/// tile at `orientation`; an orientation outside 0–3 draws nothing.
void DrawTurned(TDC& dc, TPoint topLeft, int orientation, Image* up, Image* right, Image* down,
                Image* left);
} // namespace OrientedPictures
