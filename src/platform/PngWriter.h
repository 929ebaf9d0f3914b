#pragma once

#include <string>

class TBitmap;

/// Writes `bitmap` as a PNG file at `path`; false with the reason in `whyNot` when the file
/// cannot be written.
bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot);
