#pragma once

#include "ball/Ball.h"
#include "ball/TCoordLong.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "tiles/TileStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

class BlockTile;
class TBitmap;
class TileSite;
struct TileKind;
struct TileRecord;
class Ball;
class QV_Sound;
class TDC;
class TWindow;

/// Tile type codes, as stored in arena files and selected on the tile bar.
enum TileType
{
    kEmptyTile = 2,
    kBlockTile = 3,
    kElbowTile = 4,
    kStraightTile = 5,
    kStartTile = 6,
    kFinishTile = 7,
    kGravityTile = 8,
    kTeeTile = 9,
    kCrossTile = 10,
    kBumperTile = 11,
    kWormHoleTile = 12,
    kDoubleElbowTile = 13,
    kRampUpTile = 14,
    kRampDownTile = 15,
};

/// The base of every tile: the hooks through which the arena manager drives a tile
/// (simulation, animation, drawing, editing, properties, saving and loading), and what all
/// tiles share: arena position, pixel rectangle, orientation, rotate-after-pass setting and
/// counter, the four edge bounces of a solid tile, and what the table of tile kinds
/// (TileKinds) says of the tile's kind: its name, properties dialog and pictures.
///
/// Positions and speeds are in offset units and updates; sides and directions are the
/// codes 0–7 (0 top, 1 right, 2 bottom, 3 left, 4 top-right, 5 top-left, 6 bottom-right,
/// 7 bottom-left); orientations are clockwise quarter turns 0–3.
class Tile
{
public:
    /// `sound` must not be null; neither pointer is owned.
    Tile(TileSite* arenaManager, QV_Sound* sound);

    /// A tile made with new has memory of its own; one that TileKinds made in a TileStore
    /// shares its store's, and delete gives back either (TileStore::Free).
    static void* operator new(std::size_t size) { return TileStore::Allocate(size); }
    static void operator delete(void* tile) noexcept { TileStore::Free(tile); }

    // The tile interface, in its slot order.
    virtual ~Tile();
    /// Current orientation := start orientation; rotation count := 0.
    virtual void Reset();
    /// Draws the tile if its rectangle overlaps `rect` (the background is drawn already).
    virtual void Paint(TDC& dc, int erase, TRect& rect);
    /// Redraws the tile alone, composed over the background off screen. A tile of a kind
    /// that animates keeps what it composed for each picture, so that redrawing a picture
    /// again (a bumper lit and put out) is one transfer.
    virtual void DrawThySelf(TDC& dc);
    /// A timer tick (running or not) for a tile that asked for ticks (TileSite::StartTicking)
    /// or, for a kind animated by the clock (TileKind::clockAnimated), a tick that changes
    /// the clock's frame while the arena is drawn. Nothing is drawn: a changed picture is
    /// noted (NoteRedraw) for the arena's next drawing pass. True while the tile wants the
    /// next tick as well.
    virtual bool Timer();
    /// The ball touches this tile on `side` (arena terms) from a neighbouring cell.
    virtual void ProcessNewContact(Ball* ball, int side);
    /// The ball has left this tile, or entered it, in the update that has just run; as
    /// Timer, these draw nothing.
    virtual void BallExit();
    virtual void BallEntry();
    /// One quarter turn clockwise of the current orientation.
    virtual void RotateClockwise();
    /// A hook for a left click on a tile of the selected type, after its turn.
    virtual void LButtonDown();
    /// Opens the properties dialog of the tile's kind near (x, y) and returns when it is
    /// closed.
    virtual void PropertiesDialog(TWindow* parent, int x, int y);
    /// Puts what the arena file keeps of the tile into `record` (all but the type code):
    /// the start orientation, the rotation mode and the values of its kind.
    virtual void SaveThySelf(TileRecord& record);
    /// Takes the start orientation (also made current), the rotation mode and the values of
    /// its kind from `record`, which holds checked values.
    virtual void LoadThySelf(const TileRecord& record);
    /// Moves the ball by its speed; tiles then guide it.
    virtual void Process(Ball* ball) { ball->UpdatePosition(); }
    /// Draws the tile's picture with its top-left corner at `topLeft`: the picture
    /// PictureIndex() of its kind, or nothing for a kind without pictures.
    virtual void LoadAndDrawImage(TDC& dc, TPoint topLeft);
    /// Which of its kind's pictures the tile shows now: by default the first; -1 for none.
    virtual int PictureIndex();
    /// What decides the tile's looks besides its kind, place and size: two tiles of one kind
    /// with the same appearance draw the same pixels. By default PictureIndex(); -1 when it
    /// draws nothing.
    virtual int Appearance() { return PictureIndex(); }
    virtual int Type() = 0;
    /// 1 when the tile has a trough opening on `side` (arena terms 0–3), else 0.
    virtual int TroughExit(int side);
    virtual void SetPixelRect(TRect rect);
    virtual void CurrentOrientation(int o);
    virtual int CurrentOrientation();
    virtual void StartOrientation(int o);
    virtual int StartOrientation();
    /// The four edge bounces of a solid tile, for a ball arriving from that side: the ball
    /// is reflected off the tile's edge (seen from its own cell or from this one), moved
    /// into the cell it then lies in, its speed across the edge made to point away, and the
    /// bounce sound played with that speed.
    virtual void BounceUpOffTileEdge(Ball* ball);
    virtual void BounceLeftOffTileEdge(Ball* ball);
    virtual void BounceDownOffTileEdge(Ball* ball);
    virtual void BounceRightOffTileEdge(Ball* ball);
    /// Plays "boing.wav" when `speed` > 50.
    virtual void BounceSound(double speed);

    /// The hooks of the tile interface that a tile's class leaves as Tile has them (its plain
    /// hooks), as bits, so that an update can do what they do without calling them: Process
    /// moves the ball by its speed (kPlainMotion); ProcessNewContact, BallExit and BallEntry
    /// do nothing (kNoContact, kNoExit, kNoEntry). One more bit says that ProcessNewContact
    /// is the block's (kBlockContact: BlockTile::TakeBlockContact does it).
    static constexpr unsigned kPlainMotion = 1;
    static constexpr unsigned kNoContact = 2;
    static constexpr unsigned kNoExit = 4;
    static constexpr unsigned kNoEntry = 8;
    static constexpr unsigned kBlockContact = 16;
    /// The plain-hook bits of class T, found from the class itself: a hook that T or a class
    /// between it and Tile declares again is not plain, whatever it does.
    template <class T> static constexpr unsigned PlainHooksOf()
    {
        static_assert(std::is_base_of_v<Tile, T>);
        return (std::is_same_v<decltype(&T::Process), void (Tile::*)(Ball*)> ? kPlainMotion : 0) |
               (std::is_same_v<decltype(&T::ProcessNewContact), void (Tile::*)(Ball*, int)>
                    ? kNoContact
                    : 0) |
               (std::is_same_v<decltype(&T::ProcessNewContact), void (BlockTile::*)(Ball*, int)>
                    ? kBlockContact
                    : 0) |
               (std::is_same_v<decltype(&T::BallExit), void (Tile::*)()> ? kNoExit : 0) |
               (std::is_same_v<decltype(&T::BallEntry), void (Tile::*)()> ? kNoEntry : 0);
    }
    /// The plain-hook bits of this tile: those of its class when it was made through the
    /// table of tile kinds (TileKinds, which notes them), else none (every hook is then
    /// called).
    unsigned PlainHooks() const { return itsPlainHooks; }

    /// The entry of the tile's kind in the table of tile kinds.
    const TileKind& Kind();
    /// The name of the tile's kind, as the properties dialogs show it.
    const char* TypeName();

    /// The two sides that meet at corner `corner` (4–7), the vertical one first; false for
    /// any other code.
    static bool CornerSides(int corner, int& vertical, int& horizontal)
    {
        static constexpr int kSides[4][2] = {{0, 1}, {0, 3}, {2, 1}, {2, 3}};
        if (corner < 4 || corner > 7)
            return false;
        vertical = kSides[corner - 4][0];
        horizontal = kSides[corner - 4][1];
        return true;
    }
    /// The edge bounce off side `side` (0–3) of this tile, for a ball arriving from there.
    void BounceOffSide(Ball* ball, int side)
    {
        static constexpr void (Tile::*kBounces[4])(Ball*) = {
            &Tile::BounceUpOffTileEdge, &Tile::BounceRightOffTileEdge, &Tile::BounceDownOffTileEdge,
            &Tile::BounceLeftOffTileEdge};
        (this->*kBounces[side])(ball);
    }
    /// Maps an arena side to the side of the tile frame of a tile at `orientation`.
    static int UnRotateDirection(int orientation, int direction)
    {
        int result = direction - orientation;
        if (result < 0)
            result += 4;
        return result;
    }
    /// Redraws the tile at once with the arena's ball kept on top: the ball is hidden, the
    /// tile drawn, the ball shown again where it was.
    void RedrawUnderBall(TDC& dc);
    /// The ticket of the tile's latest redraw noted with its arena (TileSite::NoteRedraw
    /// keeps it); 0 when none has been.
    unsigned RedrawTicket() const { return itsRedrawTicket; }
    void RedrawTicket(unsigned ticket) { itsRedrawTicket = ticket; }
    /// The neighbour's TroughExit towards this tile on `side` (0–3); 0 outside the grid.
    int AdjacentTileTrough(int side);
    /// Puts the ball on the vertical centre line of the tile frame, x = 5000 with no speed
    /// across it (`vertical`), or else on the horizontal one, y = 5000.
    static void PutOnCentreLine(Ball* ball, bool vertical);
    /// Keeps a held ball on a centre line (PutOnCentreLine), then a friction of 1 on both
    /// components.
    static void GuideAlongCentreLine(Ball* ball, bool vertical);

    /// One axis of the ball's motion: its offset and speed along x (`x`) or y.
    struct Axis
    {
        bool x;
        double Offset(const Ball* b) const { return x ? b->OffsetX() : b->OffsetY(); }
        double Speed(const Ball* b) const { return x ? b->SpeedX() : b->SpeedY(); }
        void Offset(Ball* b, double v) const { x ? b->OffsetX(v) : b->OffsetY(v); }
        void Speed(Ball* b, double v) const { x ? b->SpeedX(v) : b->SpeedY(v); }
        /// A speed in the range already (Ball::SetLimitedSpeedX).
        void LimitedSpeed(Ball* b, double v) const
        {
            x ? b->SetLimitedSpeedX(v) : b->SetLimitedSpeedY(v);
        }
    };

    // State shared by every tile.
    TCoordLong ArenaPosition() const { return itsArenaPosition; }
    void ArenaPosition(TCoordLong pos) { itsArenaPosition = pos; }
    const TRect& PixelRect() const { return itsPixelRect; }
    int RotationMode() const { return itsRotationMode; }
    void RotationMode(int mode) { itsRotationMode = std::int16_t(mode); }
    long RotationCount() const { return itsRotationCount; }
    QV_Sound* Sound() const { return pItsSound; }
    TileSite* GetSite() const { return pItsSite; }

protected:
    /// The edge bounce without its sound, across x (`AcrossX`) or y, off the top or left edge
    /// (`LowEdge`) or the other: the ball is reflected off the edge (seen from its own cell
    /// or from this one), moved into the cell it then lies in and its speed across the edge
    /// made to point away. Returns that speed, which the sound is given.
    template <bool AcrossX, bool LowEdge> double ReflectOffEdge(Ball* ball) const
    {
        // The ball may still lie in the neighbouring cell or already in this one.
        const bool sameLine =
            AcrossX ? ball->Tile().x == itsArenaPosition.x : ball->Tile().y == itsArenaPosition.y;
        const double at = AcrossX ? ball->OffsetX() : ball->OffsetY();
        double to;
        if (LowEdge)
            to = sameLine ? -1000 - at : 18000 - at;
        else
            to = sameLine ? at + 2 * ((10000 - at) + 2000) : 2000 - at;
        if (AcrossX)
            ball->OffsetX(to);
        else
            ball->OffsetY(to);
        ball->NormalizePosition();
        const double speed = AcrossX ? ball->SpeedX() : ball->SpeedY();
        if (!(LowEdge ? speed > 0 : speed < 0))
            return speed;
        if (AcrossX)
            ball->SetLimitedSpeedX(-speed);
        else
            ball->SetLimitedSpeedY(-speed);
        return AcrossX ? ball->SpeedX() : ball->SpeedY();
    }
    /// Draws picture `index` of the tile's kind at `topLeft`, at the size of the tile.
    void DrawPicture(TDC& dc, TPoint topLeft, int index);
    /// The frame of a solid tile's contact: a side 0–3 is handed to `onSide`, a corner 4–7
    /// is taken as its two sides, the vertical one first, each through ProcessNewContact
    /// again, and any other code is shown to the player as an impossible side of the class
    /// `className`.
    template <class OnSide>
    void TakeSolidContact(Ball* ball, int side, const char* className, OnSide&& onSide)
    {
        int vertical;
        int horizontal;
        if (side >= 0 && side <= 3)
            onSide(side);
        else if (CornerSides(side, vertical, horizontal))
        {
            ProcessNewContact(ball, vertical);
            ProcessNewContact(ball, horizontal);
        }
        else
            ReportImpossibleSide(className, side);
    }
    /// Shows "Invalid Direction in <className>::ProcessNewContact <side>" (caption "Hey").
    static void ReportImpossibleSide(const char* className, int side);
    /// The tile's picture has changed: the arena draws it again in its next drawing pass,
    /// with the ball kept on top (RedrawUnderBall) or, without `underBall`, alone over
    /// whatever it covers (DrawThySelf). Nothing happens for a tile outside an arena.
    void NoteRedraw(bool underBall = true);

    QV_Sound* pItsSound;
    TileSite* pItsSite;
    std::int16_t itsCurrentOrientation = 0;
    std::int16_t itsStartOrientation = 0;
    TRect itsPixelRect;
    TCoordLong itsArenaPosition;
    std::int16_t itsRotationMode = 0;
    std::int32_t itsRotationCount = 0;

private:
    template <class T> friend struct TileMakerOf;

    unsigned itsRedrawTicket = 0;
    std::uint8_t itsPlainHooks = 0;
    struct ComposedPictures;
    /// The tile of appearance `appearance` as DrawThySelf composed it over the background
    /// at the tile's place and size now, or null.
    const TBitmap* Composed(int appearance) const;
    /// Keeps `bitmap` as the composition of appearance `appearance`, while the pictures
    /// kept by all tiles stay within their budget.
    void KeepComposed(int appearance, TBitmap&& bitmap);
    /// Forgets the compositions (the tile's place or size changed).
    void ForgetComposed();

    std::unique_ptr<ComposedPictures> pItsComposed;
};
