#include "tiles/WormHoleTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "platform/MessageBox.h"
#include "scoring/Stats.h"
#include "tiles/TileDialogs.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

WormHoleTile* WormHoleTile::pTheirFirstWormHole = nullptr;
std::int16_t WormHoleTile::theirInstanceCount = 0;
Image* WormHoleTile::pTheirImageFrame1 = nullptr;
Image* WormHoleTile::pTheirImageFrame2 = nullptr;
Image* WormHoleTile::pTheirImageFrame3 = nullptr;

WormHoleTile::WormHoleTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound)
{
    ++theirInstanceCount;
    AppendToEndOfList();
}

WormHoleTile::~WormHoleTile()
{
    RemoveFromList();
    if (--theirInstanceCount <= 0)
    {
        delete pTheirImageFrame1;
        delete pTheirImageFrame2;
        delete pTheirImageFrame3;
        pTheirImageFrame1 = nullptr;
        pTheirImageFrame2 = nullptr;
        pTheirImageFrame3 = nullptr;
    }
}

void WormHoleTile::Reset()
{
    Tile::Reset();
    itsAnimating = 0;
    itsImageID = 1;
}

void WormHoleTile::Timer(TDC& dc)
{
    if (!itsAnimating)
        return;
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
    RedrawUnderBall(dc);
}

void WormHoleTile::BallExit(TDC&) {}

void WormHoleTile::LButtonDown()
{
    RemoveFromList();
    AppendToEndOfList();
}

void WormHoleTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, "IDD_WORM_HOLE_PROPERTIES", parent, x, y);
}

void WormHoleTile::SaveThySelf(std::ostream& os)
{
    Tile::SaveThySelf(os);
    os << ' ' << long(itsSequenceNumber);
}

void WormHoleTile::LoadThySelf(std::istream& is)
{
    Tile::LoadThySelf(is);
    is >> itsSequenceNumber;
    SortWormHoles();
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

Image* WormHoleTile::Picture(int imageID)
{
    switch (imageID)
    {
    case 1:
        return pTheirImageFrame1;
    case 2:
        return pTheirImageFrame2;
    case 3:
        return pTheirImageFrame3;
    default:
        return nullptr;
    }
}

void WormHoleTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageFrame1)
    {
        TSize size = itsPixelRect.Size();
        pTheirImageFrame1 = new Image(dc, QVFuncs::ArtPath("WormHo18.bmp").c_str(),
                                      QVFuncs::ArtPath("WormHo11.bmp").c_str());
        pTheirImageFrame1->Resize(size);
        pTheirImageFrame2 = new Image(dc, QVFuncs::ArtPath("WormHo28.bmp").c_str(),
                                      QVFuncs::ArtPath("WormHo21.bmp").c_str());
        pTheirImageFrame2->Resize(size);
        pTheirImageFrame3 = new Image(dc, QVFuncs::ArtPath("WormHo38.bmp").c_str(),
                                      QVFuncs::ArtPath("WormHo31.bmp").c_str());
        pTheirImageFrame3->Resize(size);
    }
    Image* picture = Picture(itsImageID);
    if (!picture)
    {
        MessageBox(nullptr, "Invalid image ID in WormHoleTile::LoadAndDrawImage()", "Hey", MB_OK);
        return;
    }
    picture->Draw(dc, topLeft, nullptr);
}

void WormHoleTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageFrame1)
    {
        pTheirImageFrame1->Resize(rect.Size());
        pTheirImageFrame2->Resize(rect.Size());
        pTheirImageFrame3->Resize(rect.Size());
    }
}

void WormHoleTile::AppendToEndOfList()
{
    // A new last wormhole gets the number after its manager's last one, so that every
    // manager's wormholes stay in order of their numbers and a sort after loading moves
    // only wormholes whose numbers were just read.
    std::int16_t number = 1;
    WormHoleTile* last = nullptr;
    for (WormHoleTile* w = pTheirFirstWormHole; w; w = w->pItsNextWormHole)
    {
        if (SameSequence(w))
            number = w->itsSequenceNumber == std::numeric_limits<std::int16_t>::max()
                         ? w->itsSequenceNumber
                         : std::int16_t(w->itsSequenceNumber + 1);
        last = w;
    }
    itsSequenceNumber = number;
    pItsNextWormHole = nullptr;
    if (last)
        last->pItsNextWormHole = this;
    else
        pTheirFirstWormHole = this;
}

void WormHoleTile::RemoveFromList()
{
    // Told apart by identity, not by arena position: while an arena is being read, or when
    // two arenas are alive, two wormholes can share a position.
    WormHoleTile** link = &pTheirFirstWormHole;
    while (*link && *link != this)
        link = &(*link)->pItsNextWormHole;
    if (*link)
        *link = pItsNextWormHole;
    pItsNextWormHole = nullptr;
}

int WormHoleTile::GetListNumber()
{
    int number = 0;
    for (WormHoleTile* w = pTheirFirstWormHole; w; w = w->pItsNextWormHole)
    {
        if (SameSequence(w))
            ++number;
        if (w == this)
            return number;
    }
    return 0;
}

void WormHoleTile::NumberWormHoles()
{
    std::vector<std::pair<const TileSite*, std::int16_t>> counts;
    for (WormHoleTile* w = pTheirFirstWormHole; w; w = w->pItsNextWormHole)
    {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [w](const auto& c) { return c.first == w->pItsSite; });
        if (it == counts.end())
        {
            counts.emplace_back(w->pItsSite, 0);
            it = counts.end() - 1;
        }
        w->itsSequenceNumber = ++it->second;
    }
}

void WormHoleTile::SortWormHoles()
{
    auto before = [](const WormHoleTile* a, const WormHoleTile* b) {
        return a->itsSequenceNumber < b->itsSequenceNumber;
    };
    std::vector<WormHoleTile*> list;
    for (WormHoleTile* w = pTheirFirstWormHole; w; w = w->pItsNextWormHole)
        list.push_back(w);
    if (std::is_sorted(list.begin(), list.end(), before))
        return;
    if (std::is_sorted(list.begin(), list.end() - 1, before))
    {
        // Only the wormhole just read is out of place: it goes after every other one
        // whose number is not greater.
        auto at = std::upper_bound(list.begin(), list.end() - 1, list.back(), before);
        std::rotate(at, list.end() - 1, list.end());
    }
    else
        std::stable_sort(list.begin(), list.end(), before);
    pTheirFirstWormHole = list.front();
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        list[i]->pItsNextWormHole = list[i + 1];
    list.back()->pItsNextWormHole = nullptr;
}

WormHoleTile* WormHoleTile::Destination()
{
    for (WormHoleTile* w = pItsNextWormHole; w; w = w->pItsNextWormHole)
        if (SameSequence(w))
            return w;
    for (WormHoleTile* w = pTheirFirstWormHole; w; w = w->pItsNextWormHole)
        if (SameSequence(w))
            return w;
    return this;
}

void WormHoleTile::TransportBall(Ball* ball)
{
    WormHoleTile* destination = Destination();
    ball->SetTile(destination->itsArenaPosition);
    ball->SetOffset(10000.0 - ball->OffsetX(), 10000.0 - ball->OffsetY());
    destination->RunAnimation();
}

void WormHoleTile::RunAnimation()
{
    itsAnimationTick = 0;
    itsAnimating = 1;
    pItsSound->Play("WormHole.wav", 2, 0);
}
