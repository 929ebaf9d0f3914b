#pragma once

#include "tiles/Tile.h"

/// Open floor with a hole in its middle: a ball that comes within 1666 offset units of
/// the centre is moved at once to the next wormhole of the arena's sequence, its offsets
/// reflected through the centre and its speed kept, and both ends play a swirl.
///
/// The live wormholes of each arena form one sequence, a list kept in order of their
/// sequence numbers whose two ends the arena (the TileSite) holds; travel, numbering and the
/// place shown in the dialog look only at the wormholes of the same arena, so two arenas
/// alive at once (a half-read arena next to the open one, or arenas rolled in other
/// threads) never share a sequence. A wormhole made without an arena joins none. Joining,
/// leaving, travelling and numbering take constant time a wormhole, sorting linear time in
/// the count.
class WormHoleTile : public Tile
{
public:
    /// Closer than this to the centre (offset units), the ball is captured.
    static constexpr double kCaptureRadius = 1666.0;

    /// Appends the new wormhole to the end of its arena's sequence.
    WormHoleTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// Takes the wormhole out of the sequence, closing the sequence around it.
    ~WormHoleTile() override;
    /// Stops the animation; the sequence is kept.
    void Reset() override;
    /// Advances the swirl animation while it runs and notes the tile's redraw.
    bool Timer() override;
    /// Nothing: the ball rolls off a wormhole freely.
    void BallExit() override;
    /// A click with the wormhole type selected makes this wormhole the last of the sequence.
    void LButtonDown() override;
    /// The tile fields and the sequence number (fresh after NumberWormHoles).
    void SaveThySelf(TileRecord& record) override;
    /// The tile fields and the sequence number; the sequence is not sorted (SortWormHoles).
    void LoadThySelf(const TileRecord& record) override;
    /// Moves the ball; captures and transports it when it comes near the centre.
    void Process(Ball* ball) override;
    /// Draws the swirl picture 1, 2 or 3.
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    /// The swirl picture on show; -1 for an image number outside 1–3.
    int PictureIndex() override { return itsImageID >= 1 && itsImageID <= 3 ? itsImageID - 1 : -1; }
    int Type() override { return kWormHoleTile; }

    // The sequence.
    /// Links this wormhole after the last one of its arena's sequence, numbered one more
    /// than that one (at most 32767), or 1 as the first.
    void AppendToEndOfList();
    /// Unlinks this wormhole; nothing happens when it is not in its sequence.
    void RemoveFromList();
    /// 1-based place of this wormhole in its arena's sequence (0 when it is not in it).
    int GetListNumber();
    /// Numbers the sequence of `site` 1, 2, 3, … in order (as 16-bit numbers); call before
    /// saving.
    static void NumberWormHoles(const TileSite* site);
    /// Orders the sequence of `site` by sequence number, keeping the order among equal
    /// numbers; call after loading.
    static void SortWormHoles(TileSite* site);
    /// The wormhole the ball leaves through: the next of the sequence, after the last the
    /// first (with a single wormhole, this one).
    WormHoleTile* Destination();

    /// Moves the ball to the destination, reflecting its offsets through the centre, and
    /// starts the destination's animation.
    void TransportBall(Ball* ball);
    /// Starts the swirl and plays "WormHole.wav" on channel 2.
    void RunAnimation();

    /// The next wormhole of the sequence, or null after the last.
    WormHoleTile* NextWormHole() const { return pItsNextWormHole; }
    int SequenceNumber() const { return itsSequenceNumber; }
    void SequenceNumber(int number) { itsSequenceNumber = std::int16_t(number); }
    bool Animating() const { return itsAnimating != 0; }
    int AnimationTick() const { return itsAnimationTick; }
    int ImageID() const { return itsImageID; }

    /// The first wormhole of the sequence of `site`, or null when it has none.
    static WormHoleTile* FirstWormHole(const TileSite* site);

private:
    WormHoleTile* pItsPreviousWormHole = nullptr;
    WormHoleTile* pItsNextWormHole = nullptr;
    bool itsListed = false;
    std::int16_t itsSequenceNumber = 0;
    std::int16_t itsAnimationTick = 0;
    std::int16_t itsAnimating = 0;
    std::int16_t itsImageID = 1;
};
