#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

#include <initializer_list>

class Image;
class TDC;

/// Helpers for a tile class's class-wide pictures: a set of Image pointers that are loaded
/// together on first drawing, resized together and freed with the last instance.
namespace OrientedPictures
{
/// A picture to load: where its pointer lives and its file name.
struct Entry
{
    Image** image;
    const char* fileName;
};

/// Loads every picture of `entries` with the shared mask `maskName` (null: each picture
/// has no mask), sized to `size`; files are found beside the executable.
void Load(TDC& dc, const char* maskName, std::initializer_list<Entry> entries, TSize size);
/// Resizes every picture that exists.
void Resize(std::initializer_list<Image*> images, TSize size);
/// Draws at `topLeft` the one of the four pictures (up, right, down, left) that shows the
/// tile at `orientation`; an orientation outside 0–3 draws nothing.
void DrawTurned(TDC& dc, TPoint topLeft, int orientation, Image* up, Image* right, Image* down,
                Image* left);
/// Deletes every picture and clears its pointer.
void Free(std::initializer_list<Image**> images);
} // namespace OrientedPictures
