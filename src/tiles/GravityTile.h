#pragma once

#include "ball/Ball.h"
#include "tiles/Tile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// Open space that pulls the ball toward its centre (pushes it away for a negative
/// strength) wherever the ball is within range, walls and other tiles notwithstanding.
/// The pull falls off as the inverse of the distance, is capped at a quarter tile from
/// the centre and ends sharply at the range.
class GravityTile : public Tile
{
public:
    /// Strength of a new tile: speed change per update at one tile from the centre.
    static constexpr double kDefaultStrength = 8.0;
    /// Range of a new tile in offset units (18 tiles).
    static constexpr double kDefaultRange = 180000.0;
    /// The strongest pull (100 % in the properties dialog); strengths lie between
    /// -kFullStrength (a push) and kFullStrength.
    static constexpr double kFullStrength = 50.0;
    /// The widest range, in tiles; ranges lie between 0 and this many tiles.
    static constexpr int kMaxRangeTiles = 18;

    /// A tile of the default properties; neither pointer is owned.
    GravityTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// The tile fields, the strength and the range.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    int Type() override { return kGravityTile; }

    // Added after the tile interface.
    /// Adds this tile's pull to the arena's ball, once per update. The ball's position
    /// (tile and offsets) is left exactly as it was.
    virtual void ApplyGravity();
    /// The same for a ball whose position, in whole offset units from the corner of the
    /// grid, is (x, y): BallPosition() gives it, once for every gravity tile of an update.
    void ApplyGravityAt(std::int32_t x, std::int32_t y);
    /// The ball's position as ApplyGravityAt takes it: each axis's tile × 10000 plus its
    /// offset, the fraction dropped.
    static void BallPosition(const Ball& ball, std::int32_t& x, std::int32_t& y)
    {
        // As Ball::NormalizeOnTile takes it.
        x = Ball::WholeUnits(double(ball.Tile().x) * 10000 + ball.OffsetX());
        y = Ball::WholeUnits(double(ball.Tile().y) * 10000 + ball.OffsetY());
    }
    /// What a tile's pull needs, gathered where an update reads it: the arena's gravity
    /// field keeps these, in its lists, for the tiles that can reach each square.
#if defined(__SSE2__)
    /// A pair of constants the pairs' arithmetic uses. They are defined out of line, so
    /// that each is one aligned load (the compiler builds a pair it can see from a scalar,
    /// in two instructions).
    struct alignas(16) PairConstant
    {
        double low;
        double high;
        __m128d Load() const { return _mm_load_pd(&low); }
    };
    static const PairConstant kSignBits;
    static const PairConstant kLimits;
    static const PairConstant kLowLimits;
    static const PairConstant kTileUnits;
#endif
    struct Pull
    {
        /// The tile's centre in whole offset units from the corner of the grid (a pair that
        /// one aligned load takes).
        alignas(16) double centreX;
        double centreY;
        /// The squared distance beyond which the ball is out of reach (OutOfReach).
        double outOfReach;
        double range;
        double strength;

        /// Adds the pull on a ball at (x, y), whole offset units from the corner of the
        /// grid, to the speed (vx, vy), each component limited.
        [[gnu::always_inline]] void AddTo(double x, double y, double& vx, double& vy) const
        {
            // Seen from the tile the ball's offsets are whole units and may lie far outside
            // the tile (Ball::NormalizeOnTile re-expresses them so); the ball itself is not
            // moved. Every term here is a whole number far inside the doubles' exact range,
            // so the centre's sum is taken once, not every update.
            TCoord d(centreX - x, centreY - y);
            const double squared = d.x * d.x + d.y * d.y;
            if (squared > outOfReach)
                return;
            double dist = std::sqrt(squared);
            if (range < dist)
                return;
            dist = dist / 10000.0;
            if (dist < 0.25)
                dist = 0.25;
            d.SetMagnitude(strength / dist);
            vx = Ball::Limit(vx + d.x);
            vy = Ball::Limit(vy + d.y);
        }
#if defined(__SSE2__)
        /// AddTo with the position and the speed each held as a pair (x in the low half):
        /// the same operations on the same numbers, each axis's taken together where they
        /// are alike, so the results are the same to the bit.
        [[gnu::always_inline]] void AddTo(__m128d position, __m128d& speed) const
        {
            const __m128d d = _mm_sub_pd(_mm_load_pd(&centreX), position);
            const __m128d dd = _mm_mul_pd(d, d);
            const double squared = _mm_cvtsd_f64(_mm_add_sd(dd, _mm_unpackhi_pd(dd, dd)));
            if (squared > outOfReach)
                return;
            double dist = std::sqrt(squared);
            if (range < dist)
                return;
            dist = dist / 10000.0;
            if (dist < 0.25)
                dist = 0.25;
            const double m = strength / dist;
            // TCoord::SetMagnitude: the lengths first, then the signs.
            const double x = _mm_cvtsd_f64(d);
            const double y = _mm_cvtsd_f64(_mm_unpackhi_pd(d, d));
            double nx;
            double ny;
            if (x != 0)
            {
                double r = std::fabs(y / x);
                nx = std::sqrt(m * m / (r * r + 1));
                ny = nx * r;
            }
            else
            {
                nx = 0;
                ny = std::fabs(m);
            }
            // Each component is negated for a negative component of d, and both for a
            // negative m. d's components are whole numbers that are never −0, so a sign bit
            // says "negative"; m may be −0 (a strength of −0, or one so small that the
            // quotient is), which is not negative, so m is compared.
            const __m128d sign = kSignBits.Load();
            const __m128d negative =
                _mm_and_pd(_mm_cmplt_pd(_mm_set1_pd(m), _mm_setzero_pd()), sign);
            const __m128d flip = _mm_xor_pd(_mm_and_pd(d, sign), negative);
            const __m128d n = _mm_xor_pd(_mm_set_pd(ny, nx), flip);
            // Ball::Limit on each: v < limit ? v : limit, then v > −limit ? v : −limit, which
            // are the processor's minimum and maximum as their operands stand (NaN included).
            speed = _mm_max_pd(_mm_min_pd(_mm_add_pd(speed, n), kLimits.Load()), kLowLimits.Load());
        }
#endif
    };
    /// The tile's pull as its place, reach and strength are now.
    Pull PullNow() const;
    /// Each of `pulls` in their order on the speed (vx, vy) of a ball at (x, y) as
    /// BallPosition gives it. Inlined into the update that calls it, so that the speed stays
    /// in registers from the global gravity through every tile: each pull still adds to the
    /// speed the one before left, and limits it, in the same order.
    [[gnu::always_inline]] static void ApplyPulls(const std::vector<Pull>& pulls, std::int32_t x,
                                                  std::int32_t y, double& vx, double& vy)
    {
        const double bx = double(x);
        const double by = double(y);
        for (const Pull& pull : pulls)
            pull.AddTo(bx, by, vx, vy);
    }
#if defined(__SSE2__)
    /// BallPosition, giving the position as a pair of doubles as well, as ApplyPulls takes it.
    [[gnu::always_inline]] static __m128d BallPositionPair(const Ball& ball, std::int32_t& x,
                                                           std::int32_t& y)
    {
        // Both axes at once: the same products, sums and truncations (Ball::WholeUnits: the
        // lowest integer for what no int holds).
        static_assert(sizeof(TCoordLong) == 8 && sizeof(TCoord) == 16);
        const __m128d tile = _mm_cvtepi32_pd(_mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(static_cast<const void*>(&ball.Tile()))));
        const __m128i whole = _mm_cvttpd_epi32(
            _mm_add_pd(_mm_mul_pd(tile, kTileUnits.Load()), _mm_loadu_pd(&ball.Offset().x)));
        x = _mm_cvtsi128_si32(whole);
        y = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1));
        return _mm_cvtepi32_pd(whole);
    }
    /// ApplyPulls for a position and a speed held as pairs.
    [[gnu::always_inline]] static void ApplyPulls(const std::vector<Pull>& pulls, __m128d position,
                                                  __m128d& speed)
    {
        // One tile alone, the most common, takes its constants where it uses them rather
        // than in registers made ready for a loop.
        if (pulls.size() == 1)
            return pulls.front().AddTo(position, speed);
        for (const Pull& pull : pulls)
            pull.AddTo(position, speed);
    }
#endif

    /// A pushing tile (negative strength) shows its own picture, arrows pointing out.
    int PictureIndex() override
    {
        return itsStrength < 0 ? 1 : 0;
    }

    /// Offset units per update, per update, at one tile from the centre; negative pushes.
    double Strength() const
    {
        return itsStrength;
    }
    void Strength(double strength);
    /// Reach in offset units from the centre. A change is told to the arena, as one of the
    /// strength is.
    double Range() const
    {
        return itsRange;
    }
    void Range(double range);

private:
    /// A squared distance beyond which the ball is out of reach: the root of anything
    /// larger exceeds the reach whatever its rounding (−1 for a negative reach, which never
    /// pulls; infinity where no such bound is taken).
    static double OutOfReach(double range);

    double itsStrength = kDefaultStrength;
    double itsRange = kDefaultRange;
    double itsOutOfReach = OutOfReach(kDefaultRange);
};
