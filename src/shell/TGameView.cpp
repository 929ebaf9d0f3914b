#include "shell/TGameView.h"

#include "arena/ArenaManager.h"
#include "ball/Debug.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/TClientDC.h"
#include "platform/TMessageBar.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/QuorvinApp.h"
#include "shell/ShellDialogs.h"
#include "shell/TGameDocument.h"
#include "tiles/TileKinds.h"

TGameView::TGameView(TGameDocument& doc, TWindow* parent)
    : TWindowView(doc, parent), pItsDocument(&doc)
{
    if (_DEBUG_BUTTONS)
        SetViewMenu(new TMenuDescr("212", 0, 1, 0, 0, 0, 0));

    for (const Command& c : CommandTable::All())
        if (c.scope == CommandScope::Arena)
            OnCommand(c.id, [this, run = c.onView] { (this->*run)(); });
    OnCommandRange(CM_TILE_FIRST, CM_TILE_LAST, [this](unsigned id) { CmTileButton(id); });
}

TGameView::~TGameView() { KillTimer(kTimerId); }

void TGameView::SetupWindow()
{
    TWindowView::SetupWindow();
    if (!SetTimer(kTimerId, kTimerPeriod))
        MessageBox(this, "Out of Timers", "Quorvin", MB_OK | MB_ICONEXCLAMATION);
}

void TGameView::Paint(TDC& dc, bool erase, TRect& rect)
{
    QV_ASSERT(Doc(), "QUORVIEW", __LINE__);
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW", __LINE__);
    Doc()->TheArenaManager()->Paint(dc, erase, rect);
    SetPalette(dc);
}

void TGameView::EvSize(unsigned sizeType, TSize& size)
{
    Doc()->ChangeSize(sizeType, size);
    Invalidate(true);
}

void TGameView::EvTimer(unsigned)
{
    TClientDC dc(*this);
    Doc()->Timer(dc);
}

void TGameView::EvLButtonDown(unsigned, TPoint& point)
{
    {
        TClientDC dc(*this);
        Doc()->TheArenaManager()->LButtonDown(point, dc);
    }
    Doc()->MarkChanged();
}

void TGameView::EvLButtonDblClk(unsigned modKeys, TPoint& point) { EvLButtonDown(modKeys, point); }

void TGameView::EvRButtonDown(unsigned, TPoint& point)
{
    Doc()->TheArenaManager()->RButtonDown(point, this);
    Doc()->MarkChanged();
}

void TGameView::EvRButtonDblClk(unsigned modKeys, TPoint& point) { EvRButtonDown(modKeys, point); }

void TGameView::EvMouseMove(unsigned, TPoint&) {}

void TGameView::EvLButtonUp(unsigned, TPoint&) {}

void TGameView::EvSetFocus() { SetPalette(); }

void TGameView::CmPlay() { Doc()->TheArenaManager()->Start(); }

void TGameView::CmFastForward() { Doc()->TheArenaManager()->FastForward(); }

void TGameView::CmStop() { Doc()->TheArenaManager()->Stop(); }

void TGameView::CmRewind()
{
    Doc()->TheArenaManager()->Reset();
    Doc()->RunReset();
    Invalidate(true);
}

void TGameView::CmSingleStep()
{
    ArenaManager* manager = Doc()->TheArenaManager();
    manager->Start();
    {
        TClientDC dc(*this);
        Doc()->Timer(dc);
    }
    manager->Stop();
}

void TGameView::CmStatus()
{
    QV_ASSERT(Doc(), "QUORVIEW", __LINE__);
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW", __LINE__);
    Doc()->TheArenaManager()->DisplayStatusDialog(this);
}

void TGameView::CmNotes()
{
    QV_ASSERT(Doc(), "QUORVIEW", __LINE__);
    ShellDialogs* dialogs = GetShellDialogs();
    if (!dialogs)
        return;
    int changed = 0;
    dialogs->RunNotesDialog(this, Doc()->Notes(), TGameDocument::kNotesSize - 1, &changed);
    if (changed)
        Doc()->MarkChanged();
}

void TGameView::CmGravity()
{
    QV_ASSERT(Doc(), "QUORVIEW", __LINE__);
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW", __LINE__);
    ArenaManager* manager = Doc()->TheArenaManager();
    manager->GravityOn(manager->GravityOn() == 0 ? 1 : 0);
    Doc()->MarkChanged();
}

void TGameView::CmTileButton(unsigned id)
{
    const char* name = nullptr;
    if (const TileKind* kind = TileKinds::ForButton(int(id)))
    {
        Doc()->TheArenaManager()->CurrentTileType(kind->type);
        name = kind->buttonName;
    }
    if (!name)
    {
        MessageBeep(0);
        name = "Invalid Tile Button ID in TGameView::CmTileButton()";
    }
    if (auto* app = dynamic_cast<QuorvinApp*>(GetApplication()); app && app->MessageBar())
        app->MessageBar()->SetText(std::string("Selected Tile:     ") + name);
}

void TGameView::CmMenuCommand1() { bugOn(); }

void TGameView::CmMenuCommand2() { bugOff(); }

bool TGameView::VnCommit(bool) { return true; }

bool TGameView::VnRevert(bool)
{
    Invalidate(true);
    return true;
}

void TGameView::SetPalette(TDC&) {}

void TGameView::SetPalette() {}
