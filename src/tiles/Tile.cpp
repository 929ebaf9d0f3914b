/*
 * Gives tiles their shared behaviour: orientation, drawing, edge bounces, channel guidance and
 * defaults for the events that a kind may override. What differs by kind comes from the TileKind
 * looked up through the virtual Type(). DrawThySelf composes background and picture off screen and
 * copies the result in one step; for animated kinds the composition is kept under its appearance
 * index and reused until the size or the picture set changes. These kept bitmaps count against one
 * process-wide budget, so each path that drops one must give its bytes back.
 */
#include "tiles/Tile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "tiles/PictureSet.h"
#include "tiles/TileDialogs.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <atomic>
#include <string>
#include <vector>

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgBoing("boing.wav");
} // namespace

Tile::Tile(TileSite* arenaManager, QV_Sound* sound)
{
    QV_ASSERT(sound, "TILE");
    pItsSound = sound;
    pItsSite = arenaManager;
    StartOrientation(0);
    CurrentOrientation(StartOrientation());
    itsRotationMode = 0;
    itsRotationCount = 0;
}

/// What DrawThySelf composed, by appearance, with the decoding of the pictures it used.
struct Tile::ComposedPictures
{
    // Valid only while the set's generation is still the one noted here; the bitmap's own size
    // serves as the check against the pixel rectangle.
    struct Entry
    {
        int index;
        unsigned generation;
        TBitmap bitmap;
    };
    std::vector<Entry> entries;
};

namespace
{
/// Bytes of composed pictures all tiles keep, and the most they may keep (a dozen
/// animated tiles on a 4K screen, many more in a window). A budget of the process's memory,
/// shared by the arenas of every thread; it decides only what is kept, never what is drawn.
std::atomic<std::size_t> sgComposedBytes{0};
constexpr std::size_t kComposedBudget = std::size_t(32) << 20;

// Counts four bytes a pixel, so a 100 by 100 bitmap is 40000 bytes. Adding and subtracting must
// both use this figure, or the shared total drifts.
std::size_t BytesOf(const TBitmap& b)
{
    return std::size_t(b.Width()) * b.Height() * 4;
}
} // namespace

Tile::~Tile()
{
    ForgetComposed();
}

// The pointer leads into the entries vector, so it holds only until KeepComposed or ForgetComposed
// next runs. The background is part of the bitmap but is not compared here: a changed background
// needs ForgetComposed.
const TBitmap* Tile::Composed(int index) const
{
    if (!pItsComposed)
        return nullptr;
    const PictureSet* pictures = const_cast<Tile*>(this)->Kind().pictures;
    // The generation alone is not enough: it moves only when the set is read again, while
    // IsCurrent already notices that the folder has changed.
    if (!pictures || !pictures->IsCurrent())
        return nullptr;
    for (const auto& e : pItsComposed->entries)
        if (e.index == index && e.generation == pictures->Generation() &&
            e.bitmap.Size() == itsPixelRect.Size())
            return &e.bitmap;
    return nullptr;
}

void Tile::KeepComposed(int index, TBitmap&& bitmap)
{
    const PictureSet* pictures = Kind().pictures;
    if (!pictures)
        return;
    if (!pItsComposed)
        pItsComposed = std::make_unique<ComposedPictures>();
    auto& entries = pItsComposed->entries;
    // Out-of-date compositions of this tile make room first.
    for (auto it = entries.begin(); it != entries.end();)
        if (it->index == index || it->generation != pictures->Generation())
        {
            sgComposedBytes -= BytesOf(it->bitmap);
            it = entries.erase(it);
        }
        else
            ++it;
    const std::size_t bytes = BytesOf(bitmap);
    // The bytes are claimed before the test, so that two threads cannot both take the last free
    // space. fetch_add returns the old total, hence the second addition: 30 MiB held plus 3 MiB
    // exceeds 32, so the claim is undone and the bitmap is dropped, to be composed again at the
    // next drawing.
    if (sgComposedBytes.fetch_add(bytes) + bytes > kComposedBudget)
    {
        sgComposedBytes -= bytes;
        return;
    }
    entries.push_back({index, pictures->Generation(), std::move(bitmap)});
}

// Gives the bytes back before the bitmaps go; otherwise the budget would shrink for the tiles of
// every arena. It calls no virtual method, which lets the destructor use it.
void Tile::ForgetComposed()
{
    if (!pItsComposed)
        return;
    for (const auto& e : pItsComposed->entries)
        sgComposedBytes -= BytesOf(e.bitmap);
    pItsComposed.reset();
}

void Tile::Reset()
{
    CurrentOrientation(StartOrientation());
    itsRotationCount = 0;
}

// Draws the picture straight onto the context and, unlike DrawThySelf, paints no background
// beneath it.
void Tile::Paint(TDC& dc, int, TRect& rect)
{
    if (itsPixelRect.Touches(rect))
        LoadAndDrawImage(dc, TPoint(itsPixelRect.left, itsPixelRect.top));
}

void Tile::DrawThySelf(TDC& dc)
{
    int w = itsPixelRect.Width();
    int h = itsPixelRect.Height();
    if (w <= 0 || h <= 0 || !dc.Surface())
        return; // nothing would be seen (a context with no surface draws nothing)
    // -1 marks a drawing that is neither looked up nor kept, as for kinds that do not animate.
    const int index = Kind().animates ? Appearance() : -1;
    if (const TBitmap* composed = index >= 0 ? Composed(index) : nullptr)
    {
        TMemoryDC memory(dc);
        memory.SelectObject(const_cast<TBitmap&>(*composed));
        dc.BitBlt(itsPixelRect.left, itsPixelRect.top, w, h, memory, 0, 0, SRCCOPY);
        dc.Invalidate(itsPixelRect);
        memory.RestoreBitmap();
        return;
    }
    TBitmap bitmap(w, h);
    TMemoryDC memory(dc);
    memory.SelectObject(bitmap);
    TSize arenaSize = pItsSite->PixelSize();
    TRect whole(0, 0, arenaSize.cx, arenaSize.cy);
    // Shifts the arena's background so that the part under this tile lands at the bitmap's (0, 0):
    // a tile at (200, 100) uses the origin (-200, -100).
    TPoint origin(-itsPixelRect.left, -itsPixelRect.top);
    pItsSite->DrawBackground(memory, whole, origin);
    LoadAndDrawImage(memory, TPoint(0, 0));
    dc.BitBlt(itsPixelRect.left, itsPixelRect.top, w, h, memory, 0, 0, SRCCOPY);
    dc.Invalidate(itsPixelRect);
    // The bitmap has to leave the memory context before it is moved into the store below.
    memory.RestoreBitmap();
    // Kept only after the drawing, because the first drawing may read the picture set and so
    // change the generation the entry is stored with.
    if (index >= 0)
        KeepComposed(index, std::move(bitmap));
}

void Tile::RedrawUnderBall(TDC& dc)
{
    Ball* ball = pItsSite->GetBall();
    // The ball is taken off first and shown last, so that the new tile picture neither covers it
    // nor mixes with what its hiding puts back.
    ball->Hide(dc);
    DrawThySelf(dc);
    ball->Show(dc);
}

void Tile::NoteRedraw(bool underBall)
{
    if (pItsSite)
        pItsSite->NoteRedraw(this, underBall);
}

bool Tile::Timer()
{
    return false;
}

void Tile::ProcessNewContact(Ball*, int) {}

void Tile::BallExit() {}

void Tile::BallEntry() {}

void Tile::RotateClockwise()
{
    switch (CurrentOrientation())
    {
    case 0:
        CurrentOrientation(1);
        break;
    case 1:
        CurrentOrientation(2);
        break;
    case 2:
        CurrentOrientation(3);
        break;
    case 3:
        CurrentOrientation(0);
        break;
    default:
        QV_ASSERT(0, "TILE");
    }
}

void Tile::LButtonDown() {}

void Tile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, Kind().dialog, parent, x, y);
}

void Tile::SaveThySelf(TileRecord& record)
{
    record.orientation = itsStartOrientation;
    record.rotationMode = itsRotationMode;
}

void Tile::LoadThySelf(const TileRecord& record)
{
    itsStartOrientation = record.orientation;
    // The saved orientation is the starting one; the current one follows it, so a loaded tile
    // shows as it would after Reset.
    CurrentOrientation(itsStartOrientation);
    itsRotationMode = record.rotationMode;
}

// Depends on the virtual Type(), so it must not be called from this class's constructor or
// destructor, where the derived override is not in effect.
const TileKind& Tile::Kind()
{
    return TileKinds::Of(Type());
}

const char* Tile::TypeName()
{
    return Kind().name;
}

void Tile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    DrawPicture(dc, topLeft, PictureIndex());
}

int Tile::PictureIndex()
{
    return 0;
}

void Tile::DrawPicture(TDC& dc, TPoint topLeft, int index)
{
    PictureSet* pictures = Kind().pictures;
    if (pictures && index >= 0)
        pictures->Draw(dc, index, topLeft, itsPixelRect.Size());
}

void Tile::ReportImpossibleSide(const char* className, int side)
{
    MessageBox(nullptr,
               std::string("Invalid Direction in ") + className + "::ProcessNewContact " +
                   std::to_string(side) + "\n",
               "Hey", MB_OK);
}

// Pins only the coordinate across the channel, x for a vertical one, to the middle of the tile and
// stops movement that way. Position and speed along the channel stay as they are.
void Tile::PutOnCentreLine(Ball* ball, bool vertical)
{
    const Axis across{vertical};
    across.Offset(ball, 5000.0);
    across.Speed(ball, 0.0);
}

void Tile::GuideAlongCentreLine(Ball* ball, bool vertical)
{
    PutOnCentreLine(ball, vertical);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

int Tile::TroughExit(int)
{
    return 0;
}

// Kept compositions were made for the old rectangle, with the background found there. A move
// without a change of size would pass the size test in Composed, so they are dropped here.
void Tile::SetPixelRect(TRect rect)
{
    itsPixelRect = rect;
    ForgetComposed();
}

void Tile::CurrentOrientation(int o)
{
    itsCurrentOrientation = std::int16_t(o);
}

int Tile::CurrentOrientation()
{
    return itsCurrentOrientation;
}

void Tile::StartOrientation(int o)
{
    itsStartOrientation = std::int16_t(o);
}

int Tile::StartOrientation()
{
    return itsStartOrientation;
}

void Tile::BounceUpOffTileEdge(Ball* ball)
{
    BounceSound(ReflectOffEdge<false, true>(ball));
}

void Tile::BounceLeftOffTileEdge(Ball* ball)
{
    BounceSound(ReflectOffEdge<true, true>(ball));
}

void Tile::BounceDownOffTileEdge(Ball* ball)
{
    BounceSound(ReflectOffEdge<false, false>(ball));
}

void Tile::BounceRightOffTileEdge(Ball* ball)
{
    BounceSound(ReflectOffEdge<true, false>(ball));
}

// Gentle contacts stay silent: a speed of exactly 50 makes no sound, 51 does.
void Tile::BounceSound(double speed)
{
    if (speed > 50)
        pItsSound->Play(sgBoing, 0, 0);
}

int Tile::AdjacentTileTrough(int side)
{
    // For each side 0 to 3 (up, right, down, left): the step in x, the step in y, and the
    // neighbour's side that faces back. From (4, 2), side 1 leads to the tile at (5, 2), which is
    // asked about its side 3.
    static constexpr int kNeighbour[4][3] = {{0, -1, 2}, {1, 0, 3}, {0, 1, 0}, {-1, 0, 1}};
    if (side < 0 || side > 3)
        QV_ASSERT(0, "TILE");
    Tile* t = pItsSite->TileAt(itsArenaPosition.x + kNeighbour[side][0],
                               itsArenaPosition.y + kNeighbour[side][1]);
    // A place without a tile answers 0, the same as a tile with the default TroughExit.
    return t ? t->TroughExit(kNeighbour[side][2]) : 0;
}
