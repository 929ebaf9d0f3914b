#include "shell/QuorvinDialogs.h"

#include "platform/Assert.h"
#include "shell/HintDialog.h"
#include "shell/NotesDialog.h"
#include "shell/PropertiesBumperDialog.h"
#include "shell/PropertiesGravityDialog.h"
#include "shell/PropertiesStartDialog.h"
#include "shell/PropertiesStraightDialog.h"
#include "shell/PropertiesTroughDialog.h"
#include "shell/PropertiesWormHoleDialog.h"
#include "tiles/BumperTile.h"
#include "tiles/GravityTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TroughTile.h"
#include "tiles/WormHoleTile.h"

#include <cstring>
#include <memory>

namespace
{
/// The dialog of `Dialog` for `tile` when it is a `TileClass`, else null.
template <class Dialog, class TileClass>
std::unique_ptr<PropertiesTileDialog> Make(Tile& tile, TWindow* parent, int x, int y)
{
    auto* typed = dynamic_cast<TileClass*>(&tile);
    return typed ? std::make_unique<Dialog>(parent, typed, x, y) : nullptr;
}
} // namespace

QuorvinDialogs& QuorvinDialogs::Instance()
{
    static QuorvinDialogs theDialogs;
    return theDialogs;
}

void QuorvinDialogs::Install()
{
    SetTileDialogs(&Instance());
    SetShellDialogs(&Instance());
}

int QuorvinDialogs::Execute(Tile& tile, const char* dialogName, TWindow* parent, int x, int y)
{
    std::unique_ptr<PropertiesTileDialog> dialog;
    if (std::strcmp(dialogName, "IDD_TROUGH_PROPERTIES") == 0)
        dialog = Make<PropertiesTroughDialog, TroughTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_STRAIGHT_TILE_PROPERTIES") == 0)
        dialog = Make<PropertiesStraightDialog, StraightTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_BUMPER_TILE_PROPERTIES") == 0)
        dialog = Make<PropertiesBumperDialog, BumperTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_GRAVITY_TILE_PROPERTIES") == 0)
        dialog = Make<PropertiesGravityDialog, GravityTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_START_TILE_PROPERTIES") == 0)
        dialog = Make<PropertiesStartDialog, StartTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_WORM_HOLE_PROPERTIES") == 0)
        dialog = Make<PropertiesWormHoleDialog, WormHoleTile>(tile, parent, x, y);
    else if (std::strcmp(dialogName, "IDD_TILE_PROPERTIES") == 0)
        dialog = std::make_unique<PropertiesTileDialog>(parent, &tile, x, y, dialogName);
    // A tile asking for another kind's dialog is a programming error.
    QV_ASSERT(dialog, "PROPTIAL");
    return dialog->Execute();
}

TDialog* QuorvinDialogs::NewHintDialog(TWindow* parent)
{
    return new HintDialog(parent);
}

int QuorvinDialogs::SkipHintsAtStartup()
{
    return HintDialog::SkipAtStartup();
}

void QuorvinDialogs::RunNotesDialog(TWindow* parent, char* notes, int maxLength, int* changed)
{
    NotesDialog dialog(parent, notes, maxLength, changed);
    dialog.Execute();
}
