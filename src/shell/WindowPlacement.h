#pragma once

#include "platform/TRect.h"

#include <vector>

/// Fits a window placement read from the settings to the screens that exist now: the
/// window must fit in one screen's work area and its title bar must be reachable there.
namespace WindowPlacement
{
/// Height of the strip at the top of a window that must lie on a screen (the title bar).
constexpr int kTitleHeight = 32;
/// How much of the title bar's width must lie on that screen to be grabbed.
constexpr int kGrabWidth = 100;

/// `wanted` (left, top, right, bottom) when a screen's work area shows its title bar, shrunk
/// to that area and moved into it; otherwise `fallback`, fitted the same way to the first
/// area. `areas` may not be empty.
TRect Fit(const TRect& wanted, const std::vector<TRect>& areas, const TRect& fallback);
/// Room kept round a window for the window manager's title bar and borders, which the sizes
/// of windows leave out (a window's place is its frame's top left corner, its size that of
/// what is inside).
constexpr TSize kFrameAllowance{8, kTitleHeight + 8};

/// Where a window of `size` goes to be seen over the window `over`: centred on it, then
/// moved (and, when larger, shrunk) into the work area that holds the centre of `over`, or
/// else the one that shows most of it, or else the first, with kFrameAllowance inside the
/// area too. Both are placed as windows are (see kFrameAllowance). `areas` may not be empty.
TRect Centred(const TRect& over, TSize size, const std::vector<TRect>& areas);
} // namespace WindowPlacement
