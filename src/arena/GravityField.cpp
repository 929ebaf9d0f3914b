#include "arena/GravityField.h"

#include "tiles/GravityTile.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The squares a tile's reach touches, as a range of columns and rows of squares, and a
/// test for each square in it.
struct Reach
{
    double cx;
    double cy;
    double limit; ///< squared distance, from the centre to a square, within which it counts
    bool everywhere;
    bool nowhere;

    Reach(const GravityTile::Pull& pull)
    {
        cx = pull.centreX;
        cy = pull.centreY;
        double r = pull.range;
        // A reach that is not a number never ends; a negative one never pulls. Two units
        // more than the reach cover the rounding of the distance many times over.
        everywhere = !(r < 0x1p40);
        nowhere = r < 0;
        limit = (r + 2) * (r + 2);
    }

    /// The square of distance from the centre to the box [x0, x1] × [y0, y1].
    double DistanceSquared(double x0, double x1, double y0, double y1) const
    {
        double dx = cx < x0 ? x0 - cx : (cx > x1 ? cx - x1 : 0);
        double dy = cy < y0 ? y0 - cy : (cy > y1 ? cy - y1 : 0);
        return dx * dx + dy * dy;
    }
};
} // namespace

void GravityField::Build(const TileList& tiles, int width, int height)
{
    itsValid = true;
    pItsLast = nullptr;
    itsAll.clear();
    itsSquares.clear();
    for (const auto& entry : tiles)
        itsAll.push_back(static_cast<const GravityTile*>(entry.second)->PullNow());

    // First the range of squares of each tile, to see whether the lists stay small: the
    // smallest squares whose lists stay within a small budget, else the largest within a
    // larger one, else none.
    struct Span
    {
        int c0, c1, r0, r1;
    };
    std::vector<Span> spans;
    for (int cells = 1;; cells *= 2)
    {
        const std::int32_t units = cells * 10000;
        itsSquareUnits = units;
        itsColumns = (width + cells - 1) / cells;
        itsRows = (height + cells - 1) / cells;
        itsExtentX = itsColumns * units;
        itsExtentY = itsRows * units;
        spans.clear();
        std::size_t entries = 0;
        for (const GravityTile::Pull& pull : itsAll)
        {
            Reach reach(pull);
            Span s{0, itsColumns - 1, 0, itsRows - 1};
            if (reach.nowhere)
                s = {0, -1, 0, -1};
            else if (!reach.everywhere)
            {
                double r = std::sqrt(reach.limit);
                auto first = [units](double v)
                { return int(std::max(0.0, std::floor(v / units))); };
                s.c0 = first(reach.cx - r);
                s.c1 = std::min(itsColumns - 1, int(std::floor((reach.cx + r) / units)));
                s.r0 = first(reach.cy - r);
                s.r1 = std::min(itsRows - 1, int(std::floor((reach.cy + r) / units)));
            }
            spans.push_back(s);
            if (s.c1 >= s.c0 && s.r1 >= s.r0)
                entries += std::size_t(s.c1 - s.c0 + 1) * std::size_t(s.r1 - s.r0 + 1);
        }
        const std::size_t squares = std::size_t(itsColumns) * std::size_t(itsRows);
        if (cells < kSquareCells && entries + squares <= kMaxSmallEntries)
            break;
        if (cells == kSquareCells)
        {
            if (entries > kMaxEntries)
                return;
            break;
        }
    }
    const std::int32_t units = itsSquareUnits;

    itsSquares.resize(std::size_t(itsColumns) * std::size_t(itsRows));
    for (std::size_t i = 0; i < itsAll.size(); ++i)
    {
        const GravityTile::Pull& pull = itsAll[i];
        Reach reach(pull);
        const Span& s = spans[i];
        for (int c = s.c0; c <= s.c1; ++c)
            for (int r = s.r0; r <= s.r1; ++r)
            {
                // The whole units of the square: [c × units, c × units + units − 1].
                double x0 = double(c) * units, y0 = double(r) * units;
                if (reach.everywhere ||
                    reach.DistanceSquared(x0, x0 + units - 1, y0, y0 + units - 1) <= reach.limit)
                    itsSquares[std::size_t(c) * std::size_t(itsRows) + std::size_t(r)].push_back(
                        pull);
            }
    }
}
