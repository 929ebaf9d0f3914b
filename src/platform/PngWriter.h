#pragma once

#include <string>

class TBitmap;

/// Writes `bitmap` as a PNG file at `path`, encoded by the installed PictureCodec; false
/// with the reason in `whyNot` when it cannot be encoded or the file cannot be written (no
/// part of the file is left then).
bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot);
