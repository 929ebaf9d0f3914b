/*
 * Forwards each request for a tile's dialog to one replaceable handler, which is never null: a
 * built-in refuser stands in.
 */
#include "tiles/TileDialogs.h"

#include "platform/MessageBox.h"

namespace
{
class NoTileDialogs : public TileDialogs
{
public:
    int Execute(Tile&, const char*, TWindow* parent, int, int) override
    {
        MessageBox(parent, "Tile properties cannot be edited here.", "Quorvin",
                   MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
};

NoTileDialogs sgNone;
TileDialogs* sgDialogs = &sgNone;
} // namespace

void SetTileDialogs(TileDialogs* dialogs)
{
    // Null falls back to the refuser, so ExecuteTileDialog can call through the pointer untested.
    sgDialogs = dialogs ? dialogs : &sgNone;
}

int ExecuteTileDialog(Tile& tile, const char* dialogName, TWindow* parent, int x, int y)
{
    return sgDialogs->Execute(tile, dialogName, parent, x, y);
}
