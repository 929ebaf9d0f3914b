#include "tiles/GravityTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "tiles/TileDialogs.h"

#include <cmath>
#include <istream>
#include <ostream>

std::int16_t GravityTile::theirInstanceCount = 0;
Image* GravityTile::pTheirImage = nullptr;

GravityTile::GravityTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound)
{
    ++theirInstanceCount;
}

GravityTile::~GravityTile()
{
    if (--theirInstanceCount <= 0)
    {
        delete pTheirImage;
        pTheirImage = nullptr;
    }
}

void GravityTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, "IDD_GRAVITY_TILE_PROPERTIES", parent, x, y);
}

void GravityTile::SaveThySelf(std::ostream& os)
{
    Tile::SaveThySelf(os);
    os << ' ' << static_cast<long double>(itsStrength) << ' '
       << static_cast<long double>(itsRange);
}

void GravityTile::LoadThySelf(std::istream& is)
{
    Tile::LoadThySelf(is);
    is >> itsStrength >> itsRange;
}

void GravityTile::Process(Ball* ball) { Tile::Process(ball); }

void GravityTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImage)
    {
        pTheirImage = new Image(dc, QVFuncs::ArtPath("Gravity8.bmp").c_str(),
                                QVFuncs::ArtPath("Gravity1.bmp").c_str());
        pTheirImage->Resize(itsPixelRect.Size());
    }
    pTheirImage->Draw(dc, topLeft, nullptr);
}

void GravityTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImage)
        pTheirImage->Resize(rect.Size());
}

void GravityTile::ApplyGravity()
{
    Ball* ball = pItsSite->GetBall();

    // Seen from this tile the ball's offsets are whole units and may lie far outside the
    // tile. The ball's own offsets may lie outside its tile too (after a chain of wall
    // bounces), so normalising it back would move it to another tile: restore both the
    // tile and the offsets exactly instead.
    TCoordLong ownTile = ball->Tile();
    TCoord ownOffset = ball->Offset();
    ball->NormalizeOnTile(itsArenaPosition);
    double relX = ball->OffsetX();
    double relY = ball->OffsetY();
    ball->SetTile(ownTile);
    ball->SetOffset(ownOffset.x, ownOffset.y);

    TCoord d(5000.0 - relX, 5000.0 - relY);
    double dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (itsRange < dist)
        return;
    dist = dist / 10000.0;
    if (dist < 0.25)
        dist = 0.25;
    d.SetMagnitude(itsStrength / dist);
    ball->SpeedX(ball->SpeedX() + d.x);
    ball->SpeedY(ball->SpeedY() + d.y);
}
