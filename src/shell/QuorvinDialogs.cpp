/*
 * Creates and runs the concrete dialogs behind two registered interfaces, one for tiles and one
 * for the shell. Install passes the single shared object to both setters. After that, a tile's
 * request reaches Execute with a dialog name, which a table maps to a factory that checks the
 * tile's class and builds the matching dialog. The hint and notes calls go straight to their own
 * classes.
 */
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
#include "tiles/TileKinds.h"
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
    // The cast gives null for a tile of another class, so a name paired with the wrong tile yields
    // no dialog.
    auto* typed = dynamic_cast<TileClass*>(&tile);
    return typed ? std::make_unique<Dialog>(parent, typed, x, y) : nullptr;
}

std::unique_ptr<PropertiesTileDialog> MakePlain(Tile& tile, TWindow* parent, int x, int y)
{
    return std::make_unique<PropertiesTileDialog>(parent, &tile, x, y, TileDialogName::kPlain);
}

/// The class that runs each properties dialog the table of tile kinds names.
const struct
{
    // Each row ties a name to one dialog and tile class; a new named dialog needs a row here.
    const char* name;
    std::unique_ptr<PropertiesTileDialog> (*make)(Tile& tile, TWindow* parent, int x, int y);
} kDialogs[] = {
    {TileDialogName::kPlain, &MakePlain},
    {TileDialogName::kTrough, &Make<PropertiesTroughDialog, TroughTile>},
    {TileDialogName::kStraight, &Make<PropertiesStraightDialog, StraightTile>},
    {TileDialogName::kBumper, &Make<PropertiesBumperDialog, BumperTile>},
    {TileDialogName::kGravity, &Make<PropertiesGravityDialog, GravityTile>},
    {TileDialogName::kStart, &Make<PropertiesStartDialog, StartTile>},
    {TileDialogName::kWormHole, &Make<PropertiesWormHoleDialog, WormHoleTile>},
};
} // namespace

QuorvinDialogs& QuorvinDialogs::Instance()
{
    // Built on the first call and kept until program exit, so the address Install hands out stays
    // valid.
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
    // Names are compared by their characters, not by address: kTrough with a TroughTile gives a
    // PropertiesTroughDialog.
    for (const auto& d : kDialogs)
        if (std::strcmp(dialogName, d.name) == 0)
            dialog = d.make(tile, parent, x, y);
    // A tile asking for another kind's dialog is a programming error.
    QV_ASSERT(dialog, "PROPTIAL");
    return dialog->Execute();
}

TDialog* QuorvinDialogs::NewHintDialog(TWindow* parent)
{
    // Nothing here keeps or deletes this object; that is left to the caller.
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
