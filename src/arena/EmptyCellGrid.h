#pragma once

#include "platform/TPoint.h"
#include "platform/TRect.h"

#include <cstdint>

class ArenaManager;
class TDC;

/// The faint grid on the floor of an arena: a line of a pixel round every empty cell, so that
/// the player sees where the cells of an open field lie. It is part of
/// the floor: whatever draws the background of a cell draws it, so a tile redrawn, the ball
/// moving and the composed arena all keep it.
class EmptyCellGrid
{
public:
    /// Tiles smaller than this many pixels show no grid: it would only grey the floor.
    static constexpr int kSmallestTile = 8;

    /// Draws the grid of `manager`'s empty cells into `dc` where it meets `rect` (in the
    /// context's pixels), for a floor drawn with view pixel (0, 0) at `point` of the context,
    /// as ArenaManager::DrawBackground places the background.
    static void Draw(ArenaManager& manager, TDC& dc, const TRect& rect, TPoint point);
    /// A floor pixel `rgb` (0x00RRGGBB) under the grid's line: a little lighter.
    static std::uint32_t Lighten(std::uint32_t rgb);
};
