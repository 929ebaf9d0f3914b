/*
 * Chooses a screen area for a window and fits the window into it. Fit keeps a wanted place if
 * enough of its title bar shows on one area, and Centred puts a window over another; both leave
 * the final shrinking and moving to Within.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>

namespace
{
/// `r` no larger than `area` and moved into it.
TRect Within(TRect r, const TRect& area)
{
    // The size is cut first, which keeps the upper bounds below from falling under the lower ones,
    // as std::clamp requires. With an area from 0 to 1920, a window from 1800 to 2600 keeps its
    // width of 800 and moves to x = 1120.
    const int w = std::min(r.Width(), area.Width());
    const int h = std::min(r.Height(), area.Height());
    const int x = std::clamp(r.left, area.left, area.right - w);
    const int y = std::clamp(r.top, area.top, area.bottom - h);
    return TRect(x, y, x + w, y + h);
}

/// How wide a grip on the title bar of `r` the area gives; 0 when the bar is not on it.
long long Grip(const TRect& r, const TRect& area)
{
    // Widen to 64 bits: a damaged setting may put the edges near the int limits.
    const long long top = r.top;
    // The full height of the strip must fit: in an area from 0 to 1080 the top may lie from 0 to
    // 1048.
    if (top < area.top || top + WindowPlacement::kTitleHeight > area.bottom)
        return 0;
    const long long left = std::max<long long>(r.left, area.left);
    const long long right = std::min<long long>(r.right, area.right);
    // Negative when the two do not overlap sideways; Fit starts from 0 and so never picks such an
    // area.
    return right - left;
}
} // namespace

TRect WindowPlacement::Fit(const TRect& wanted, const std::vector<TRect>& areas,
                           const TRect& fallback)
{
    const TRect* best = nullptr;
    long long bestGrip = 0;
    if (!wanted.IsEmpty())
        for (const TRect& area : areas)
        {
            const long long grip = Grip(wanted, area);
            if (grip > bestGrip)
            {
                bestGrip = grip;
                best = &area;
            }
        }
    // A window narrower than kGrabWidth must show its whole width. One from 1900 to 2700 on an
    // area ending at 1920 shows 20 of the 100 needed, so the fallback is used.
    const long long needed = std::min<long long>(kGrabWidth, (long long)wanted.right - wanted.left);
    if (best && bestGrip >= needed)
        return Within(wanted, *best);
    return Within(fallback, areas.front());
}

TRect WindowPlacement::Centred(const TRect& over, TSize size, const std::vector<TRect>& areas)
{
    const TPoint centre(over.left + over.Width() / 2, over.top + over.Height() / 2);
    const TRect* area = &areas.front();
    long long shown = 0;
    for (const TRect& a : areas)
    {
        // An area holding the centre wins at once, even if an earlier one shows more pixels.
        if (a.Contains(centre))
        {
            area = &a;
            break;
        }
        const TRect common = a.Intersection(over);
        const long long pixels =
            common.IsEmpty() ? 0 : (long long)common.Width() * (long long)common.Height();
        if (pixels > shown)
        {
            shown = pixels;
            area = &a;
        }
    }
    const int x = centre.x - size.cx / 2;
    const int y = centre.y - size.cy / 2;
    // The allowance is added before fitting and taken off after, so the frame fits as well. It
    // shifts neither the left nor the top edge.
    const TRect outer = Within(
        TRect(x, y, x + size.cx + kFrameAllowance.cx, y + size.cy + kFrameAllowance.cy), *area);
    return TRect(outer.left, outer.top, outer.right - kFrameAllowance.cx,
                 outer.bottom - kFrameAllowance.cy);
}
