#pragma once

#include "ball/TCoord.h"
#include "platform/TSize.h"
#include "tiles/Tile.h"

class Image;
class Stats;

/// The base of the seven trough kinds: a channel that catches the ball at an open side,
/// holds it and leads it to another open side. It owns what they share: the in-trough
/// flag with its statistics, the per-update dispatch between guiding a held ball and
/// testing a free ball against the channel walls, the four wall bounces, the catch, lip
/// and miss of a ball arriving at an open side, the release and the rotate-after-pass.
///
/// All trough logic runs in the tile frame: the ball is turned into it with
/// `Ball::Rotate(CurrentOrientation(), itsArenaPosition)` and back with `Ball::UnRotate`.
/// In that frame a channel runs along x = 5000 (vertical arm) or y = 5000 (horizontal
/// arm); its outer wall faces lie 1750 units either side, its lips between 750 and 1750.
class TroughTile : public Tile
{
public:
    /// Neither pointer is owned; `sound` must not be null.
    TroughTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    ~TroughTile() override;
    /// Start orientation and rotation count back, then the ball is let go.
    void Reset() override;
    /// A held ball is released (a free fall starts) and the tile makes its rotate-after-pass.
    void BallExit(TDC& dc) override;
    /// The lip sound for a ball that was caught at the mouth before it crossed the edge.
    void BallEntry(TDC& dc) override;
    /// The trough dialog: type name and rotate-after-pass.
    void PropertiesDialog(TWindow* parent, int x, int y) override;
    void SaveThySelf(std::ostream& os) override;
    void LoadThySelf(std::istream& is) override;
    /// Moves the ball, then, while it is still in this tile, guides it (held) or tests it
    /// against the walls (free), in the tile frame.
    void Process(Ball* ball) override;
    /// Plays "troubnc.wav" on channel 0 when |speed| truncated is greater than 50.
    void BounceSound(double speed) override;

    // What each trough kind adds, in its slot order. All are called in the tile frame.
    /// Plays "troulip.wav" on channel 0 when |speed| truncated is greater than 50.
    virtual void LipSound(double speed);
    /// Keeps a held ball on the channel; called once per update while it lies in the tile.
    virtual void ProcessInTrough(Ball* ball) = 0;
    /// A free ball reaching the wall of the arm that leads to the named side, from the
    /// named direction. Each either bounces the ball or does nothing.
    virtual void TopTroughFromRight(Ball* ball) = 0;
    virtual void TopTroughFromLeft(Ball* ball) = 0;
    virtual void BottomTroughFromRight(Ball* ball) = 0;
    virtual void BottomTroughFromLeft(Ball* ball) = 0;
    virtual void LeftTroughFromTop(Ball* ball) = 0;
    virtual void LeftTroughFromBottom(Ball* ball) = 0;
    virtual void RightTroughFromTop(Ball* ball) = 0;
    virtual void RightTroughFromBottom(Ball* ball) = 0;
    /// Tests a free ball inside the tile against the walls, by the big quadrants of its
    /// position at the start of the update.
    virtual void CheckTroughContact(Ball* ball);
    /// A ball arriving at an open side from the neighbouring cell: caught at the mouth,
    /// knocked aside at a lip, or passing beside the channel.
    virtual void ProcessNewTroughContactFromTop(Ball* ball);
    virtual void ProcessNewTroughContactFromBottom(Ball* ball);
    virtual void ProcessNewTroughContactFromLeft(Ball* ball);
    virtual void ProcessNewTroughContactFromRight(Ball* ball);
    /// Reports a rotate-after-pass to the statistics with the rotation count.
    virtual void SendRotateEvent();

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
    /// Turns the tile as its rotation mode says, redraws it and reports the turn.
    void RotateTrough(TDC& dc);

    /// The four wall bounces: the ball's centre is reflected off the wall face
    /// (x = 6750, 3250 or y = 3250, 6750), its speed across the wall reversed, damped to
    /// 80 % and both components slowed by a friction of 4. Each does nothing unless the
    /// truncated offset lies on the near side of its face.
    void BounceOffTroughToRight(Ball* ball);
    void BounceOffTroughToLeft(Ball* ball);
    void BounceOffTroughUp(Ball* ball);
    void BounceOffTroughDown(Ball* ball);

protected:
    /// Open sides of the tile frame, as bits 1 << side.
    enum OpenSides : unsigned
    {
        kOpenTop = 1u << 0,
        kOpenRight = 1u << 1,
        kOpenBottom = 1u << 2,
        kOpenLeft = 1u << 3,
        kOpenAll = 0xFu,
    };

    /// The shared body of a trough's ProcessNewContact: turns the ball into the tile frame,
    /// calls the arriving-ball handler of an open local side and turns it back. A local
    /// side above 7 shows `invalidFormat` (with the arena side filled in) instead.
    void DispatchNewContact(Ball* ball, int side, unsigned openSides, const char* invalidFormat);
    /// The shared body of TroughExit: 1 when arena side `side` is open; a local side above
    /// 3 fails the assertion of `module`, `line`.
    int OpenTroughExit(int side, unsigned openSides, const char* module, int line);
    /// The wall tests of CheckTroughContact for the quadrants whose flag is set, in their
    /// fixed order.
    void TestTroughWalls(Ball* ball, int lowerRight, int lowerLeft, int upperRight, int upperLeft);
    Stats* GetStats() const;
    /// A ball arriving at open side `side` of the tile frame (0 top, 1 right, 2 bottom,
    /// 3 left): caught at the mouth, knocked aside at a lip, or let pass beside the channel.
    void ArriveAtOpenSide(Ball* ball, int side);

    // The class-wide pictures of a trough kind are handled through pointers to its statics
    // (OrientedPictures).
    /// Draws the picture of the current orientation (up, right, down, left) at `topLeft`;
    /// another orientation fails the assertion of `module`, `line`.
    void DrawOrientedImage(TDC& dc, TPoint topLeft, Image** const* images, const char* module,
                           int line);

    std::int16_t itsBallInTrough = 0;
};
