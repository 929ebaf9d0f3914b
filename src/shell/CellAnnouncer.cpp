/*
 * Passes the words for the cell under the keyboard cursor to the view's window peer. Update builds
 * the text, the openings and the rectangle afresh, compares them with what was told last, and
 * speaks to the peer only when one of them differs, so it can be called often.
 */
#include "shell/CellAnnouncer.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/Translate.h"
#include "platform/WindowSystem.h"
#include "shell/CellDescription.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"

CellAnnouncer::CellAnnouncer(TGameView& view) : itsView(view) {}

void CellAnnouncer::Introduce()
{
    if (WindowPeer* peer = itsView.Peer())
        peer->SetAccessibleName(Tr("Arena"),
                                Tr("The arrow keys move the cell cursor; Space or Enter places "
                                   "the chosen tile in its cell, Shift+F10 opens its properties"));
}

void CellAnnouncer::Update()
{
    std::string text;
    std::string description;
    TRect rect;
    TGameDocument* doc = itsView.Doc();
    ArenaManager* manager = doc ? doc->TheArenaManager() : nullptr;
    const EditTools& tools = itsView.Tools();
    // Without a manager, a shown cursor or a tile, all three stay empty; that differs from the
    // last cell told, so its disappearance is passed on once.
    if (manager && tools.CursorShown())
    {
        const TCoordLong cell = tools.Cursor();
        const Arena* arena = manager->GetArena();
        if (Tile* tile = arena->GetTile(cell.x, cell.y))
        {
            const CellFacts facts = CellDescription::Of(*manager, cell, doc->Session());
            text = CellDescription::Text(facts);
            description = CellDescription::Openings(facts.openSides);
            rect = tile->PixelRect();
        }
    }
    // The rectangle counts too: scrolling or zooming moves the cell on screen while its words stay
    // the same.
    if (text == itsTold && description == itsToldDescription && rect == itsToldRect)
        return;
    itsTold = text;
    itsToldDescription = description;
    itsToldRect = rect;
    if (WindowPeer* peer = itsView.Peer())
        peer->SetAccessibleItem(text, description, rect);
}
