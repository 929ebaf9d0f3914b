#pragma once

#include "ball/BallSprite.h"
#include "ball/QuarterTurn.h"
#include "ball/TCoord.h"
#include "ball/TCoordLong.h"
#include "platform/Assert.h"
#include "platform/TPoint.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TDC;

/// The one ball of an arena: its speed and its position as a tile plus an offset inside
/// that tile (offset units, 0 … 10000 on each axis), with copies taken at the start of
/// every update. Every speed component written is limited to −1296 … 1296, so the speed
/// always lies in that range (or is not a number): the range being symmetric about zero,
/// the speed negated, swapped with the other component, damped or slowed toward zero lies
/// in it too, and is stored without a limit (SetLimitedSpeedX and Y).
class Ball
{
public:
    static constexpr double kSpeedLimit = 1296.0;

    /// Speeds in offset units per update, tile as column and row, offsets in offset units.
    /// `sound` is the run's sound driver, which the arena manager hands to every part of the
    /// run; the ball makes no sound and keeps nothing of it (the sounds live a layer above
    /// the ball, which names none of their classes).
    Ball(double speedX, double speedY, long tileX, long tileY, double offsetX, double offsetY,
         const void* sound);
    ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    /// Length of the speed vector.
    double TrueSpeed() const
    {
        return std::sqrt(itsSpeed.x * itsSpeed.x + itsSpeed.y * itsSpeed.y);
    }
    /// Copies speed, tile and offset into the stored copies.
    void StorePosition()
    {
        itsOldTile = itsTile;
        itsOldOffset = itsOffset;
        itsOldSpeed = itsSpeed;
    }
    /// Moves the ball by its speed, then NormalizePosition.
    void UpdatePosition()
    {
        itsOffset.x += itsSpeed.x;
        itsOffset.y += itsSpeed.y;
        NormalizePosition();
    }
    /// Moves the ball to another tile when an offset has left 0 … 10000.
    void NormalizePosition()
    {
        // Taken as unsigned integers, the doubles from +0 up to but not including 10000 are
        // those below 10000's bits; every negative number, NaN and −0.0 lie above. −0.0 lies
        // in the tile: MoveToOffsetsTile tests each axis again and leaves it where it is.
        constexpr std::uint64_t kEdge = std::bit_cast<std::uint64_t>(10000.0);
        if (!(std::bit_cast<std::uint64_t>(itsOffset.x) < kEdge &&
              std::bit_cast<std::uint64_t>(itsOffset.y) < kEdge))
            MoveToOffsetsTile();
    }
    /// Re-expresses the position relative to `tile` (offsets may then lie outside the tile).
    /// The position is taken in whole offset units: the fractions are dropped.
    void NormalizeOnTile(TCoordLong tile)
    {
        NormalizeAxisOn(itsTile.x, itsOffset.x, tile.x);
        NormalizeAxisOn(itsTile.y, itsOffset.y, tile.y);
    }
    /// 1 when the tile differs from the stored tile, else 0.
    int NewTile() const { return (itsTile.x != itsOldTile.x || itsTile.y != itsOldTile.y) ? 1 : 0; }
    /// 1 and the touched tile in `tile` when the ball, moving in `direction` (0–7), touches
    /// or has just entered a tile; else 0 with `tile` unchanged.
    int NewContact(int direction, TCoordLong& tile) const
    {
        if (direction >= 0 && direction < 4)
            return StraightContact(direction, tile);
        if (direction < 4 || direction > 7)
            BadDirection();
        // Both straight contacts must hold, the vertical one asked first; the column comes
        // from the horizontal one and the row from the vertical one.
        TCoordLong v;
        if (!StraightContact(direction == 4 || direction == 5 ? 0 : 2, v))
            return 0;
        TCoordLong h;
        if (!StraightContact(direction == 4 || direction == 6 ? 1 : 3, h))
            return 0;
        tile = TCoordLong(h.x, v.y);
        return 1;
    }
    /// What NewContact reports now for every direction, found at once.
    struct Contacts
    {
        /// The straight directions (0–3) with a contact, as the bits 1 << direction. A
        /// diagonal contact needs both of its straight ones, so with no bit set there is none.
        unsigned straight;
        /// The tiles NewContact gives for the vertical (0 or 2) and the horizontal (1 or 3)
        /// contact that holds; a diagonal one gives (horizontal.x, vertical.y).
        TCoordLong vertical;
        TCoordLong horizontal;
    };
    /// NewContact for all directions at once. Up and down, as left and right, ask for
    /// opposite signs of one speed component, so one sign test picks the one to test.
    [[gnu::always_inline]] Contacts ContactsNow() const
    {
        Contacts k{0, itsTile, itsTile};
        if (itsSpeed.y > 0)
            k.straight = ReachesEdge(2, k.vertical) ? 0x4 : 0;
        else if (itsSpeed.y < 0)
            k.straight = ReachesEdge(0, k.vertical) ? 0x1 : 0;
        if (itsSpeed.x > 0)
            k.straight |= ReachesEdge(1, k.horizontal) ? 0x2 : 0;
        else if (itsSpeed.x < 0)
            k.straight |= ReachesEdge(3, k.horizontal) ? 0x8 : 0;
        return k;
    }
    /// Brings one speed component f closer to zero without passing it.
    void ApplyFrictionX(double f) { itsSpeed.x = Friction(itsSpeed.x, f); }
    void ApplyFrictionY(double f) { itsSpeed.y = Friction(itsSpeed.y, f); }
    /// Turns the ball into the frame of a tile with that orientation at `tile`, and back.
    void Rotate(int orientation, TCoordLong tile)
    {
        RotateCurrent(orientation, tile);
        RotateStored(orientation);
    }
    void UnRotate(int orientation, TCoordLong tile)
    {
        UnRotateCurrent(orientation, tile);
        UnRotateStored(orientation);
    }
    /// Rotate and UnRotate split: the position and speed, then the stored copies. A tile that
    /// does not read the stored copies in its frame may leave them as they are: they are
    /// read only in a tile's frame and taken anew at the start of every update.
    [[gnu::always_inline]] void RotateCurrent(int orientation, TCoordLong tile)
    {
        switch (orientation)
        {
        case 0:
            return;
        case 1:
            return TurnCurrent<-90>(tile);
        case 2:
            return TurnCurrent<180>(tile);
        case 3:
            return TurnCurrent<90>(tile);
        default:
            QV_ASSERT(0, "BALL");
        }
    }
    /// RotateCurrent for a ball that lies in `tile` already: the same numbers, the tile's
    /// place in whole units taken once for both the position and its re-expression.
    [[gnu::always_inline]] void RotateCurrentInOwnTile(int orientation)
    {
        switch (orientation)
        {
        case 0:
            return;
        case 1:
            return TurnCurrent<-90, kOwnTile>(itsTile);
        case 2:
            return TurnCurrent<180, kOwnTile>(itsTile);
        case 3:
            return TurnCurrent<90, kOwnTile>(itsTile);
        default:
            QV_ASSERT(0, "BALL");
        }
    }
    /// UnRotateCurrent for a ball that lies in `tile` with whole offsets, as RotateCurrent
    /// leaves it: re-expressing such a position on its own tile gives the same numbers, so
    /// the turn alone is made.
    [[gnu::always_inline]] void UnRotateWholeCurrent(int orientation)
    {
        switch (Opposite(orientation))
        {
        case 0:
            return;
        case 1:
            return TurnCurrent<-90, kWholeInTile>(itsTile);
        case 2:
            return TurnCurrent<180, kWholeInTile>(itsTile);
        case 3:
            return TurnCurrent<90, kWholeInTile>(itsTile);
        default:
            QV_ASSERT(0, "BALL");
        }
    }
    [[gnu::always_inline]] void RotateStored(int orientation)
    {
        switch (orientation)
        {
        case 0:
            return;
        case 1:
            return TurnStored<-90>();
        case 2:
            return TurnStored<180>();
        case 3:
            return TurnStored<90>();
        default:
            QV_ASSERT(0, "BALL");
        }
    }
    /// The turns back: the turn of the opposite orientation.
    [[gnu::always_inline]] void UnRotateCurrent(int orientation, TCoordLong tile)
    {
        RotateCurrent(Opposite(orientation), tile);
    }
    [[gnu::always_inline]] void UnRotateStored(int orientation)
    {
        RotateStored(Opposite(orientation));
    }

    /// How the ball's sprite is made when the ball is first drawn; without a maker the
    /// ball is never drawn.
    void SetSpriteMaker(BallSpriteMaker maker) { itsSpriteMaker = maker; }
    /// Picture size in pixels; resizes the sprite if it exists.
    void SetPixelDimensions(TPoint size);
    TPoint PixelDimensions() const { return itsPixelDimensions; }
    /// Draws the ball centred on `point` (or at its last place when null), creating the
    /// sprite on first use. Does not remove a picture drawn earlier elsewhere.
    /// Show, Move and Hide do nothing on a context with no surface (nothing would be seen).
    void Show(TDC& dc, TPoint* point = nullptr);
    /// Moves the drawn ball so that it is centred on `point`.
    void Move(TDC& dc, TPoint point);
    /// Erases the drawn ball, if it has been drawn.
    void Hide(TDC& dc);
    /// Writes the ball's state to the diagnostic file.
    void BugMe(const char* title) const;

    // Read access.
    const TCoord& Speed() const { return itsSpeed; }
    const TCoordLong& Tile() const { return itsTile; }
    const TCoord& Offset() const { return itsOffset; }
    const TCoord& OldSpeed() const { return itsOldSpeed; }
    const TCoordLong& OldTile() const { return itsOldTile; }
    const TCoord& OldOffset() const { return itsOldOffset; }
    double SpeedX() const { return itsSpeed.x; }
    double SpeedY() const { return itsSpeed.y; }
    double OffsetX() const { return itsOffset.x; }
    double OffsetY() const { return itsOffset.y; }

    // Write access; speeds are limited to −1296 … 1296.
    void SpeedX(double v) { itsSpeed.x = Limit(v); }
    void SpeedY(double v) { itsSpeed.y = Limit(v); }
    void SetSpeed(double vx, double vy)
    {
        SpeedX(vx);
        SpeedY(vy);
    }
    /// Stores a speed whose components are limited already (as read, or as Limit gave them).
    void SetLimitedSpeed(double vx, double vy) { itsSpeed = {vx, vy}; }
#if defined(__SSE2__)
    /// The speed as one pair, x in the low half, and SetLimitedSpeed for such a pair.
    __m128d SpeedPair() const
    {
        return _mm_loadu_pd(&itsSpeed.x);
    }
    void SetLimitedSpeed(__m128d v)
    {
        _mm_storeu_pd(&itsSpeed.x, v);
    }
#endif
    void SetLimitedSpeedX(double v)
    {
        itsSpeed.x = v;
    }
    void SetLimitedSpeedY(double v)
    {
        itsSpeed.y = v;
    }
    void OffsetX(double v)
    {
        itsOffset.x = v;
    }
    void OffsetY(double v)
    {
        itsOffset.y = v;
    }
    void SetOffset(double x, double y)
    {
        itsOffset = {x, y};
    }
    void SetTile(TCoordLong tile)
    {
        itsTile = tile;
    }

    /// v limited to the speed range; NaN becomes the top of the range, so that no value
    /// written makes the ball's speed, and through it its position, undefined.
    static double Limit(double v)
    {
        // Each comparison keeps v only when it holds, which NaN never does; for any other
        // value these are the plain bounds.
        v = v < kSpeedLimit ? v : kSpeedLimit;
        return v > -kSpeedLimit ? v : -kSpeedLimit;
    }

    /// `v` in whole offset units, the fraction dropped, when that lies in the range of a
    /// 32-bit integer; the lowest such integer for anything else (NaN, an infinity, a
    /// number too large either way), on every machine. Every position the ball is given
    /// as an integer goes through here.
    static std::int32_t WholeUnits(double v)
    {
#if defined(__SSE2__)
        // The processor's own truncation gives the lowest integer for what it cannot hold,
        // at no cost beyond the conversion itself (a C++ conversion would be undefined).
        return _mm_cvttsd_si32(_mm_set_sd(v));
#else
        return v > -2147483649.0 && v < 2147483648.0 ? std::int32_t(v) : INT32_MIN;
#endif
    }

    /// Limit for a v that cannot lie below the range: the upper bound alone.
    static double LimitAbove(double v)
    {
        return v > kSpeedLimit ? kSpeedLimit : v;
    }

private:
    /// NewContact for the straight directions 0–3 (up, right, down, left).
    int StraightContact(int direction, TCoordLong& tile) const
    {
        const bool vertical = direction == 0 || direction == 2;
        const bool forward = direction == 1 || direction == 2;
        const double speed = vertical ? itsSpeed.y : itsSpeed.x;
        if (forward ? !(speed > 0) : !(speed < 0))
            return 0;
        return ReachesEdge(direction, tile);
    }
    /// The rest of StraightContact, for a ball that moves in `direction`: 1 and the touched
    /// tile in `tile` when it has entered a new tile that way or lies within a tenth of a
    /// tile of the edge ahead; else 0 with `tile` unchanged.
    [[gnu::always_inline]] int ReachesEdge(int direction, TCoordLong& tile) const
    {
        // The axis, the sign of motion along it, and the edge threshold for each direction.
        const bool vertical = direction == 0 || direction == 2;
        const bool forward = direction == 1 || direction == 2;
        const std::int32_t now = vertical ? itsTile.y : itsTile.x;
        const std::int32_t before = vertical ? itsOldTile.y : itsOldTile.x;
        if (forward ? now > before : now < before)
        {
            tile = itsTile;
            return 1;
        }
        const double offset = vertical ? itsOffset.y : itsOffset.x;
        if (forward ? offset > 9000 : offset < 1000)
        {
            tile = itsTile;
            (vertical ? tile.y : tile.x) += forward ? 1 : -1;
            return 1;
        }
        return 0;
    }
    /// A speed component slowed by the friction f, limited.
    static double Friction(double v, double f)
    {
        if (v > f)
            v -= f;
        else if (v < -f)
            v += f;
        else
            v = 0;
        // A friction of 0 or more only brings the ball's speed, limited already, closer to
        // zero: the limit has nothing to do (the frictions used are constants).
        return f >= 0 ? v : Limit(v);
    }
    /// One axis of NormalizeOnTile: the whole-unit position along the axis, re-expressed
    /// relative to `target`.
    static void NormalizeAxisOn(std::int32_t& tile, double& offset, std::int32_t target)
    {
        auto total = WholeUnits(double(tile) * 10000 + offset);
        tile = target;
        offset = double(total) - double(target) * 10000;
    }
    /// Turns a point about the centre of a tile.
    template <int Degrees> static void TurnAboutCentre(TCoord& offset)
    {
        offset.x -= 5000;
        offset.y -= 5000;
        QuarterTurn(offset.x, offset.y, Degrees);
        offset.x += 5000;
        offset.y += 5000;
    }
    /// What TurnCurrent knows of the ball's position: nothing, that it lies in `tile`, or
    /// that it lies there with whole offsets.
    enum Known
    {
        kAnywhere,
        kOwnTile,
        kWholeInTile,
    };
    /// Turns the ball's position and speed about the centre of `tile`.
    template <int Degrees, Known known = kAnywhere> void TurnCurrent(TCoordLong tile)
    {
        if constexpr (known == kAnywhere)
            NormalizeOnTile(tile);
        else if constexpr (known == kOwnTile)
        {
            // NormalizeAxisOn with the tile and the target the same.
            const double x = double(tile.x) * 10000;
            const double y = double(tile.y) * 10000;
            itsOffset.x = double(WholeUnits(x + itsOffset.x)) - x;
            itsOffset.y = double(WholeUnits(y + itsOffset.y)) - y;
        }
        // The offsets are whole numbers now, far inside the doubles' exact range, so the
        // turn about the centre (take 5000, turn, add 5000) is one subtraction from 10000
        // for each component it negates, with the same results.
        const double x = itsOffset.x;
        const double y = itsOffset.y;
        if constexpr (Degrees == 90)
            itsOffset = {10000 - y, x};
        else if constexpr (Degrees == 180)
            itsOffset = {10000 - x, 10000 - y};
        else
        {
            static_assert(Degrees == -90);
            itsOffset = {y, 10000 - x};
        }
        QuarterTurn(itsSpeed.x, itsSpeed.y, Degrees);
        NormalizePosition();
    }
    /// Turns the stored copies about the centre of the tile their offsets lie in.
    template <int Degrees> void TurnStored()
    {
        TurnAboutCentre<Degrees>(itsOldOffset);
        QuarterTurn(itsOldSpeed.x, itsOldSpeed.y, Degrees);
    }
    /// The part of NormalizePosition that moves the ball to another tile.
    void MoveToOffsetsTile();
    /// The orientation whose turn undoes that of `orientation`; outside 0–3 a programming
    /// error.
    [[gnu::always_inline]] static int Opposite(int orientation)
    {
        if (unsigned(orientation) > 3)
            QV_ASSERT(0, "BALL");
        return (4 - orientation) & 3;
    }
    /// A direction outside 0–7 is a programming error.
    [[noreturn]] static void BadDirection();
    void CreateSprite(TDC& dc, TPoint point);
    static TPoint CornerFor(TPoint centre, TPoint size);

    TCoord itsSpeed;
    TCoordLong itsTile;
    TCoord itsOffset;
    TCoord itsOldSpeed;
    TCoordLong itsOldTile;
    TCoord itsOldOffset;
    TPoint itsPixelDimensions;
    std::unique_ptr<BallSprite> pItsSprite;
    BallSpriteMaker itsSpriteMaker = nullptr;
};
