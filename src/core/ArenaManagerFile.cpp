/*
 * Writes an arena to a text stream and rebuilds it from one, so both methods must keep the same
 * field order. Each tile's type number precedes its own data, because loading needs it to create
 * the tile that then reads the rest.
 */
#include "core/ArenaManager.h"

#include "core/Arena.h"
#include "tiles/Tile.h"

#include <istream>
#include <ostream>

// The plain arena layout: grid size, the cells in column order, the gravity switch.

void ArenaManager::SaveThySelf(std::ostream& os)
{
    os << pItsArena->Width() << ' ' << pItsArena->Height() << '\n';
    for (int x = 0; x < pItsArena->Width(); ++x)
        for (int y = 0; y < pItsArena->Height(); ++y)
        {
            Tile* t = pItsArena->GetTile(x, y);
            os << "\n " << t->Type();
            t->SaveThySelf(os);
        }
    os << '\n' << itsGravityOn;
}

void ArenaManager::LoadThySelf(std::istream& is)
{
    short width = 0;
    short height = 0;
    is >> width >> height;
    // Checked before the old arena is deleted: a refused size leaves it in place, with the reason
    // in itsLoadError and the stream failed.
    if (!is || width <= 0 || height <= 0)
    {
        itsLoadError = "The arena's size is damaged.";
        is.setstate(std::ios::failbit);
        return;
    }
    delete pItsArena;
    pItsArena = new Arena(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            short type = 0;
            is >> type;
            Tile* t = NewTile(type);
            t->LoadThySelf(is);
            AddTile(x, y, t);
        }
    short gravity = 1;
    is >> gravity;
    itsGravityOn = gravity;
    itsLoadError.clear();
    Reset();
}
