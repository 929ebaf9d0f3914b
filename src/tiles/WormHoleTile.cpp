/*
 * Carries a ball from one wormhole to the next and keeps the arena's chain of wormholes in order.
 * Process moves the ball, measures its distance from the centre and on a capture animates this
 * end, transports the ball and animates the other; Timer then steps the picture that is drawn. The
 * chain's two ends live in the arena and its links in the tiles, so a change must update both.
 * LoadThySelf changes numbers but no links, so SortWormHoles has to follow it.
 */
#include "tiles/WormHoleTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "platform/MessageBox.h"
#include "scoring/Stats.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgWormHole("WormHole.wav");
} // namespace

WormHoleTile::WormHoleTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound)
{
    AppendToEndOfList();
}

WormHoleTile::~WormHoleTile()
{
    RemoveFromList();
}

void WormHoleTile::Reset()
{
    Tile::Reset();
    itsAnimating = 0;
    itsImageID = 1;
}

bool WormHoleTile::Timer()
{
    if (!itsAnimating)
        return false;
    // Ticks 0 to 3 show pictures 1, 2, 3, 2, and this repeats up to tick 15. The call that reads
    // tick 16 restores picture 1, still notes a redraw and returns false.
    int t = itsAnimationTick++;
    if (t >= 16)
    {
        itsImageID = 1;
        itsAnimating = 0;
    }
    else if (t % 2 == 1)
        itsImageID = 2;
    else if (t % 4 == 0)
        itsImageID = 1;
    else
        itsImageID = 3;
    NoteRedraw();
    return itsAnimating != 0;
}

void WormHoleTile::BallExit() {}

void WormHoleTile::LButtonDown()
{
    // Clicking the first of 1, 2, 3 leaves 2, 3 and the clicked one as 4: the numbers must rise
    // along the chain but need not start at 1.
    RemoveFromList();
    AppendToEndOfList();
}

void WormHoleTile::SaveThySelf(TileRecord& record)
{
    Tile::SaveThySelf(record);
    record.integer = itsSequenceNumber;
}

void WormHoleTile::LoadThySelf(const TileRecord& record)
{
    Tile::LoadThySelf(record);
    itsSequenceNumber = record.integer;
}

void WormHoleTile::Process(Ball* ball)
{
    Tile::Process(ball);
    double dx = ball->OffsetX() - 5000.0;
    double dy = ball->OffsetY() - 5000.0;
    if (std::sqrt(dx * dx + dy * dy) < kCaptureRadius)
    {
        RunAnimation();
        TransportBall(ball);
        pItsSite->GetStats()->EventStartFreeFall(ball);
    }
}

void WormHoleTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (itsImageID < 1 || itsImageID > 3)
    {
        MessageBox(nullptr, "Invalid image ID in WormHoleTile::LoadAndDrawImage()", "Hey", MB_OK);
        return;
    }
    Tile::LoadAndDrawImage(dc, topLeft);
}

void WormHoleTile::AppendToEndOfList()
{
    if (itsListed || !pItsSite)
        return;
    TileSite::WormHoles& sequence = pItsSite->WormHoleSequence();
    // One more than the last, so that the sequence stays in order of its numbers.
    std::int16_t number = 1;
    if (WormHoleTile* last = sequence.last)
        number = last->itsSequenceNumber == std::numeric_limits<std::int16_t>::max()
                     ? last->itsSequenceNumber
                     : std::int16_t(last->itsSequenceNumber + 1);
    itsSequenceNumber = number;
    pItsPreviousWormHole = sequence.last;
    pItsNextWormHole = nullptr;
    if (sequence.last)
        sequence.last->pItsNextWormHole = this;
    else
        sequence.first = this;
    sequence.last = this;
    itsListed = true;
}

void WormHoleTile::RemoveFromList()
{
    if (!itsListed)
        return;
    // Each conditional below selects the link to overwrite: the neighbour's, or the arena's end
    // pointer when that side has no neighbour. The arena must therefore still exist when a listed
    // wormhole is destroyed.
    TileSite::WormHoles& sequence = pItsSite->WormHoleSequence();
    (pItsPreviousWormHole ? pItsPreviousWormHole->pItsNextWormHole : sequence.first) =
        pItsNextWormHole;
    (pItsNextWormHole ? pItsNextWormHole->pItsPreviousWormHole : sequence.last) =
        pItsPreviousWormHole;
    pItsPreviousWormHole = pItsNextWormHole = nullptr;
    itsListed = false;
}

int WormHoleTile::GetListNumber()
{
    if (!itsListed)
        return 0;
    int number = 1;
    for (WormHoleTile* w = pItsPreviousWormHole; w; w = w->pItsPreviousWormHole)
        ++number;
    return number;
}

WormHoleTile* WormHoleTile::FirstWormHole(const TileSite* site)
{
    return site ? site->WormHoleSequence().first : nullptr;
}

void WormHoleTile::NumberWormHoles(const TileSite* site)
{
    // 16-bit numbers, as the file holds them: past 32767 they wrap to -32768.
    std::int16_t number = 0;
    for (WormHoleTile* w = FirstWormHole(site); w; w = w->pItsNextWormHole)
        w->itsSequenceNumber = ++number;
}

void WormHoleTile::SortWormHoles(TileSite* site)
{
    std::vector<WormHoleTile*> list;
    bool sorted = true;
    for (WormHoleTile* w = FirstWormHole(site); w; w = w->pItsNextWormHole)
    {
        sorted = sorted && (list.empty() || list.back()->itsSequenceNumber <= w->itsSequenceNumber);
        list.push_back(w);
    }
    // An empty sequence or a null site also leaves here, so the code below can use site and
    // list.front().
    if (sorted)
        return;
    // A stable radix sort on the 16-bit numbers, low byte first, then high byte.
    std::vector<WormHoleTile*> other(list.size());
    for (int shift : {0, 8})
    {
        // Flipping the top bit in digit puts negative numbers first: -1 becomes 0x7FFF and 1
        // becomes 0x8001. Counts are stored one slot up so that the running sum gives each digit
        // its first place: digits 2, 0, 2 give start[0] = 0 and start[2] = 1.
        std::size_t start[257] = {};
        auto digit = [shift](const WormHoleTile* w)
        { return (std::uint16_t(w->itsSequenceNumber) ^ 0x8000u) >> shift & 0xFFu; };
        for (const WormHoleTile* w : list)
            ++start[digit(w) + 1];
        for (int i = 0; i < 256; ++i)
            start[i + 1] += start[i];
        for (WormHoleTile* w : list)
            other[start[digit(w)]++] = w;
        list.swap(other);
    }
    TileSite::WormHoles& sequence = site->WormHoleSequence();
    sequence.first = list.front();
    sequence.last = list.back();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        list[i]->pItsPreviousWormHole = i > 0 ? list[i - 1] : nullptr;
        list[i]->pItsNextWormHole = i + 1 < list.size() ? list[i + 1] : nullptr;
    }
}

WormHoleTile* WormHoleTile::Destination()
{
    if (pItsNextWormHole)
        return pItsNextWormHole;
    WormHoleTile* first = FirstWormHole(pItsSite);
    return first ? first : this;
}

void WormHoleTile::TransportBall(Ball* ball)
{
    WormHoleTile* destination = Destination();
    ball->SetTile(destination->itsArenaPosition);
    // A ball captured at (4000, 5500) comes out at (6000, 4500), equally far from the centre. If
    // it was closing on the centre before, it now moves away from it.
    ball->SetOffset(10000.0 - ball->OffsetX(), 10000.0 - ball->OffsetY());
    destination->RunAnimation();
}

void WormHoleTile::RunAnimation()
{
    // A capture during a running swirl starts it again from tick 0. With a single wormhole both
    // ends are this tile, so this runs twice for one capture.
    itsAnimationTick = 0;
    itsAnimating = 1;
    pItsSite->StartTicking(this);
    pItsSound->Play(sgWormHole, 2, 0);
}
