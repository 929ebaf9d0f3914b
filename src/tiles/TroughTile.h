#pragma once

#include "ball/TCoord.h"
#include "tiles/Tile.h"

class Stats;

/// The base of the seven trough kinds: a channel that catches the ball at an open side,
/// holds it and leads it to another open side. It owns what they share: the in-trough
/// flag with its statistics, the per-update dispatch between guiding a held ball and
/// testing a free ball against the channel walls, the four wall bounces, the catch, lip
/// and miss of a ball arriving at an open side, the release and the rotate-after-pass. A
/// kind gives its shape (TroughShape) and how it guides a held ball (ProcessInTrough).
///
/// All trough logic runs in the tile frame: the ball is turned into it with
/// `Ball::Rotate(CurrentOrientation(), itsArenaPosition)` and back with `Ball::UnRotate`.
/// In that frame a channel runs along x = 5000 (vertical arm) or y = 5000 (horizontal
/// arm); its outer wall faces lie 1750 units either side, its lips between 750 and 1750.
/// Every open side has an arm with walls; a closed side has none.
class TroughTile : public Tile
{
public:
    /// Open sides of the tile frame, as bits 1 << side.
    enum OpenSides : unsigned
    {
        kOpenTop = 1u << 0,
        kOpenRight = 1u << 1,
        kOpenBottom = 1u << 2,
        kOpenLeft = 1u << 3,
        kOpenAll = 0xFu,
    };

    /// Which walls a free ball in the tile is tested against, by the quadrants of its
    /// position at the start of the update.
    enum class WallReach
    {
        kBigQuadrants,   ///< those of every big quadrant it lies in
        kOutsideTheBend, ///< the same, but the upper left is out of reach from the true
                         ///< lower right (the bend's outer corner)
        kAboveTheBar,    ///< the same, but from the true upper half only the upper walls
        kTrueQuadrants,  ///< those of the true quadrant it lies in
    };

    /// What tells one trough kind from another besides how it guides a held ball.
    struct TroughShape
    {
        unsigned openSides;
        WallReach reach;
        /// A half turn after the ball has passed is not reported to the statistics.
        bool halfTurnSilent;
        /// Names for the message of an impossible contact side and for the assertions of
        /// TroughExit (side above 3) and of the picture (orientation outside 0–3).
        const char* className;
        const char* module;
        int exitLine;
        int pictureLine;
        /// ProcessInTrough reads the ball's stored copies (Ball::OldSpeed, Ball::OldOffset),
        /// so a held ball's are turned into the tile frame too.
        bool guideReadsStoredCopies = true;
    };

    /// Neither pointer is owned; `sound` must not be null. `shape` must outlive the tile.
    TroughTile(TileSite* arenaManager, QV_Sound* sound, const TroughShape& shape);

    // The tile interface.
    /// Start orientation and rotation count back, then the ball is let go.
    void Reset() override;
    /// A ball arriving at an open side of the tile frame is caught, knocked aside at a lip,
    /// or let pass; at a closed side or a corner nothing happens here.
    void ProcessNewContact(Ball* ball, int side) override;
    /// A held ball is released (a free fall starts) and the tile makes its rotate-after-pass.
    void BallExit() override;
    /// The lip sound for a ball that was caught at the mouth before it crossed the edge.
    void BallEntry() override;
    /// Moves the ball, then, while it is still in this tile, guides it (held) or tests it
    /// against the walls (free), in the tile frame.
    void Process(Ball* ball) override;
    /// The picture of the current orientation, with the turn mark of a trough that turns
    /// itself after each pass.
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    /// The picture of the current orientation.
    int PictureIndex() override;
    /// The picture and the turn mark.
    int Appearance() override;
    /// 1 when arena side `side` is open, else 0.
    int TroughExit(int side) override;
    /// Plays "troubnc.wav" on channel 0 when |speed| truncated is greater than 50.
    void BounceSound(double speed) override;
    /// The orientation as every tile keeps it; final, so that the trough's own code reads it
    /// without a virtual call.
    void CurrentOrientation(int o) final { Tile::CurrentOrientation(o); }
    int CurrentOrientation() final { return itsCurrentOrientation; }

    // What each trough kind adds.
    /// Plays "troulip.wav" on channel 0 when |speed| truncated is greater than 50.
    virtual void LipSound(double speed);
    /// Keeps a held ball on the channel; called in the tile frame once per update while
    /// the ball lies in the tile.
    virtual void ProcessInTrough(Ball* ball) = 0;

    /// Holds (non-zero) or lets go (0) of the arena's ball, reporting the catch and the end
    /// or start of a free fall to the statistics.
    void BallInTrough(int held);
    /// 1 while the channel holds the ball.
    int BallInTrough() const { return itsBallInTrough; }

    /// Each flag := 1 when `position` lies in that big quadrant (reaching 1750 units past
    /// the centre lines), else 0.
    static void SetBigQuadrantFlags(int& lowerRight, int& lowerLeft, int& upperRight,
                                    int& upperLeft, TCoord position);
    /// The same for the true quadrants, split exactly at the centre lines.
    static void SetTrueQuadrantFlags(int& lowerRight, int& lowerLeft, int& upperRight,
                                     int& upperLeft, TCoord position);
    /// Turns the tile as its rotation mode says, notes its redraw and reports the turn.
    void RotateTrough();

    /// The four wall bounces: the ball's centre is reflected off the wall face
    /// (x = 6750, 3250 or y = 3250, 6750), its speed across the wall reversed, damped to
    /// 80 % and both components slowed by a friction of 4. Each does nothing unless the
    /// truncated offset lies on the near side of its face and its reflection stays inside
    /// the tile (0 … 10000, 10000 excluded): a ball far behind the face is left alone.
    void BounceOffTroughToRight(Ball* ball);
    void BounceOffTroughToLeft(Ball* ball);
    void BounceOffTroughUp(Ball* ball);
    void BounceOffTroughDown(Ball* ball);

protected:
    /// True when `now` lies on the centre line (5000) or beyond it from `before`.
    static bool CrossedCentre(double now, double before)
    {
        return (now <= 5000 && before > 5000) || (now >= 5000 && before < 5000);
    }
    Stats* GetStats() const;
    /// Draws, over the trough's picture at `topLeft`, the mark of its rotate-after-pass
    /// mode (a half turn, a quarter clockwise or anticlockwise); nothing for mode 0.
    void DrawTurnMark(TDC& dc, TPoint topLeft);

    std::int16_t itsBallInTrough = 0;

private:
    /// The part of Process in the tile frame, for the orientation the tile has now.
    template <int Orientation> [[gnu::always_inline]] inline void ProcessInFrame(Ball* ball);
    /// The part of ProcessNewContact in the tile frame, for the orientation the tile has now.
    template <int Orientation>
    [[gnu::always_inline]] inline void ContactInFrame(Ball* ball, int side);
    /// Tests a free ball inside the tile, which was in it before the update too, against the
    /// walls its shape lets it reach.
    [[gnu::always_inline]] inline void CheckTroughContact(Ball* ball);
    /// The wall tests for the quadrants whose flag is set, in their fixed order.
    [[gnu::always_inline]] inline void TestTroughWalls(Ball* ball, int lowerRight, int lowerLeft,
                                                       int upperRight, int upperLeft);
    /// A ball arriving at open side `side` of the tile frame (0 top, 1 right, 2 bottom,
    /// 3 left): caught at the mouth, knocked aside at a lip, or let pass beside the channel.
    void ArriveAtOpenSide(Ball* ball, int side);
    bool Open(int side) const { return (itsShape.openSides & (1u << side)) != 0; }

    const TroughShape& itsShape;
};
