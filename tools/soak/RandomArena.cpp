#include "RandomArena.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "tiles/BumperTile.h"
#include "tiles/GravityTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/Tile.h"

const int RandomArena::kTypes[] = {
    kEmptyTile,       kBlockTile,  kElbowTile,    kStraightTile, kTeeTile,    kCrossTile,
    kDoubleElbowTile, kRampUpTile, kRampDownTile, kGravityTile,  kBumperTile, kWormHoleTile,
};
const int RandomArena::kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

ArenaManager* RandomArena::Make(QV_Sound* sound)
{
    // Mostly arenas of a playable size, now and then a strip one tile wide or high.
    int width = Between(1, 10) == 1 ? Between(1, 3) : Between(3, 40);
    int height = Between(1, 10) == 1 ? Between(1, 3) : Between(3, 30);
    if (width * height < 2)
        width = 2;
    auto* manager = new ArenaManager(width, height, sound, nullptr);
    // Empty tiles weigh more, so that the ball has room to travel.
    const int emptyShare = Between(20, 70);
    // Most arenas keep the ball in with a wall of blocks, as the new arena does.
    const bool walled = Between(0, 4) != 0 && (width - 2) * (height - 2) >= 2;
    itsWalled = walled;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            int type = walled && edge                ? int(kBlockTile)
                       : Between(0, 99) < emptyShare ? int(kEmptyTile)
                                                     : kTypes[Between(0, kTypeCount - 1)];
            Tile* tile = manager->NewTile(type);
            SetProperties(tile);
            manager->AddTile(x, y, tile);
        }
    // Start and finish in two different cells, inside the wall when there is one.
    const int inset = walled ? 1 : 0;
    const int innerWidth = width - 2 * inset;
    const int cells = innerWidth * (height - 2 * inset);
    const int start = Between(0, cells - 1);
    int finish = Between(0, cells - 2);
    if (finish >= start)
        ++finish;
    for (auto [cell, type] :
         {std::pair{start, int(kStartTile)}, std::pair{finish, int(kFinishTile)}})
    {
        Tile* tile = manager->NewTile(type);
        SetProperties(tile);
        manager->AddTile(inset + cell % innerWidth, inset + cell / innerWidth, tile);
    }
    manager->GravityOn(Between(0, 9) != 0);
    manager->Reset();
    return manager;
}

void RandomArena::SetProperties(Tile* tile)
{
    const int orientation = Between(0, 3);
    tile->StartOrientation(orientation);
    tile->CurrentOrientation(orientation);
    tile->RotationMode(Between(0, 3));
    switch (tile->Type())
    {
    case kStraightTile:
        // Booster power: 0–100 % of 925 offset units per update; half of them unpowered.
        static_cast<StraightTile*>(tile)->Power(Between(0, 1) ? 0.0 : Real(0, 925));
        break;
    case kBumperTile:
        static_cast<BumperTile*>(tile)->Power(Real(0, 925));
        break;
    case kGravityTile:
        // Strength −100 … 100 % of 50; range 0–18 tiles.
        static_cast<GravityTile*>(tile)->Strength(Real(-50, 50));
        static_cast<GravityTile*>(tile)->Range(Real(0, 180000));
        break;
    case kStartTile:
        // Launch speed: 0 to a little above 6 tiles per second.
        static_cast<StartTile*>(tile)->StartSpeed(Real(0, 1144.33));
        break;
    default:
        break;
    }
}
