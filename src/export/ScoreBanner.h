#pragma once

#include "platform/TRect.h"

#include <string>

class TBitmap;

/// The panel with the run's score that the last frame of an exported run shows: light
/// block letters on a dark panel with a gold rim, in solid colours (no blending, so an
/// animation's palette gains three colours and no more).
class ScoreBanner
{
public:
    /// Draws "SCORE <score>" centred across `picture`, near its top when the middle of
    /// `avoid` (the finish tile, in pixels) lies in the lower half, else near its bottom.
    /// The letters grow with the picture and shrink to fit its width; digits, '-', space
    /// and the letters of SCORE are drawn, anything else is left blank.
    static void Draw(TBitmap& picture, const std::string& score, const TRect& avoid);

    /// The rectangle that Draw fills on a picture of `width` × `height` pixels.
    static TRect Place(int width, int height, const std::string& score, const TRect& avoid);
};
