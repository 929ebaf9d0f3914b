#pragma once

#include "tiles/Tile.h"

class Image;

/// Open floor with a hole in its middle: a ball that comes within 1666 offset units of
/// the centre is moved at once to the next wormhole of the arena's sequence, its offsets
/// reflected through the centre and its speed kept, and both ends play a swirl.
///
/// Every live wormhole is in one class-wide list; the sequence of an arena is the part of
/// that list whose tiles belong to the arena's manager. Travel, numbering and the place
/// shown in the dialog only ever look at wormholes of the same manager, so two arenas
/// alive at once (or a half-read arena next to the open one) never share a sequence. The
/// wormholes of each manager are always kept in order of their sequence numbers, so
/// sorting the list after a load reorders only the wormholes that were just read.
class WormHoleTile : public Tile
{
public:
    /// Closer than this to the centre (offset units), the ball is captured.
    static constexpr double kCaptureRadius = 1666.0;

    /// Appends the new wormhole to the end of its manager's sequence.
    WormHoleTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// Takes the wormhole out of the sequence, closing the sequence around it.
    ~WormHoleTile() override;
    /// Stops the animation; the sequence is kept.
    void Reset() override;
    /// Advances the swirl animation while it runs and redraws the tile.
    void Timer(TDC& dc) override;
    /// Nothing: the ball rolls off a wormhole freely.
    void BallExit(TDC& dc) override;
    /// A click with the wormhole type selected makes this wormhole the last of the sequence.
    void LButtonDown() override;
    /// Opens "IDD_WORM_HOLE_PROPERTIES".
    void PropertiesDialog(TWindow* parent, int x, int y) override;
    /// Writes the tile fields and the sequence number (fresh after NumberWormHoles).
    void SaveThySelf(std::ostream& os) override;
    /// Reads the tile fields and the sequence number, then sorts the list.
    void LoadThySelf(std::istream& is) override;
    /// Moves the ball; captures and transports it when it comes near the centre.
    void Process(Ball* ball) override;
    /// Draws the swirl picture 1, 2 or 3, loading all three on first use.
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    /// The type code and the name the properties dialog shows.
    int Type() override { return kWormHoleTile; }
    const char* TypeName() override { return "Worm-Hole Tile"; }
    /// Stores the rectangle and resizes the pictures when they exist.
    void SetPixelRect(TRect rect) override;

    // The sequence.
    /// Links this wormhole after the last one of its manager's sequence.
    void AppendToEndOfList();
    /// Unlinks this wormhole; the list is unchanged when it is not in it.
    void RemoveFromList();
    /// 1-based place of this wormhole in its manager's sequence.
    int GetListNumber();
    /// Numbers every sequence 1, 2, 3, … in order; call before saving.
    static void NumberWormHoles();
    /// Orders the list by sequence number, keeping the order among equal numbers; call
    /// after loading.
    static void SortWormHoles();
    /// The wormhole the ball leaves through: the next of the sequence, after the last the
    /// first (with a single wormhole, this one).
    WormHoleTile* Destination();

    /// Moves the ball to the destination, reflecting its offsets through the centre, and
    /// starts the destination's animation.
    void TransportBall(Ball* ball);
    /// Starts the swirl and plays "WormHole.wav" on channel 2.
    void RunAnimation();

    WormHoleTile* NextWormHole() const { return pItsNextWormHole; }
    int SequenceNumber() const { return itsSequenceNumber; }
    void SequenceNumber(int number) { itsSequenceNumber = std::int16_t(number); }
    bool Animating() const { return itsAnimating != 0; }
    int AnimationTick() const { return itsAnimationTick; }
    int ImageID() const { return itsImageID; }

    static WormHoleTile* FirstWormHole() { return pTheirFirstWormHole; }
    static int InstanceCount() { return theirInstanceCount; }
    /// The shared picture for `imageID` (1–3), or null.
    static Image* Picture(int imageID);

private:
    bool SameSequence(const WormHoleTile* other) const
    {
        return other->pItsSite == pItsSite;
    }

    WormHoleTile* pItsNextWormHole = nullptr;
    std::int16_t itsSequenceNumber = 0;
    std::int16_t itsAnimationTick = 0;
    std::int16_t itsAnimating = 0;
    std::int16_t itsImageID = 1;

    static WormHoleTile* pTheirFirstWormHole;
    static std::int16_t theirInstanceCount;
    static Image* pTheirImageFrame1;
    static Image* pTheirImageFrame2;
    static Image* pTheirImageFrame3;
};
