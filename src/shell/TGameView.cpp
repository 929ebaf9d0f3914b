/*
 * Turns window messages and menu commands into work on one game document and on a set of helper
 * objects that each own part of the view's behaviour. The constructor binds commands and their
 * enabled or checked state; mouse and key events are offered to the run display or navigator
 * before the edit tools where they compete for the same input. The timer drives the run: when the
 * pace says a tick is due, the document advances and draws, and the helpers then draw or scroll to
 * match. Painting works from the same client size split, first the timeline's part, then the
 * challenge panel's, then the arena's. Commands that change the arena or restart a run go through
 * the document first, then tell the helpers, then invalidate the window.
 */
#include "shell/TGameView.h"

#include "arena/ArenaManager.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/TClientDC.h"
#include "platform/TMessageBar.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/RunExport.h"
#include "shell/ShellDialogs.h"
#include "shell/TGameDocument.h"
#include "tiles/TileKinds.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "ball/Ball.h"
#include "platform/WindowSystem.h"
#include "play/ChallengeSession.h"
#include "play/ShareCode.h"
#include "shell/ArenaSizeDialog.h"
#include "shell/ChallengeHelp.h"
#include "shell/MakeChallengeDialog.h"

namespace
{
/// An edit's name in the player's language: the edits keep their English names (the
/// commands compare them), made of a verb and the kind of tile or of one of these.
std::string EditNameShown(const std::string& english)
{
    // Whole names are tried before the verb prefixes below, because "Turn Selection" and "Place
    // Solution" also begin with a prefix and would otherwise be split into a verb and a tile kind.
    static const char* const kWhole[] = {
        QV_TR_MARK("Erase"),          QV_TR_MARK("Cut"),
        QV_TR_MARK("Clear"),          QV_TR_MARK("Paste"),
        QV_TR_MARK("Turn Selection"), QV_TR_MARK("Resize Arena"),
        QV_TR_MARK("Edit Notes"),     QV_TR_MARK("Add Start Tile"),
        QV_TR_MARK("Place Solution"),
    };
    for (const char* whole : kWhole)
        if (english == whole)
            return Tr(whole);
    // A string_view into the middle of a name need not end in a null, so it is copied into a
    // string before its c_str() is looked up.
    const auto kind = [](std::string_view name)
    { return std::string(Tr(std::string(name).c_str())); };
    std::string_view rest = english;
    // Cuts the 7 characters of "Change " and the 11 of " Properties". "Change Ramp Properties" has
    // 22 characters, so 22 - 7 - 11 leaves the 4 of "Ramp". The numbers passed to substr here and
    // below must stay equal to the lengths of the literals tested.
    if (rest.starts_with("Change ") && rest.ends_with(" Properties"))
        return TrArgs("Change %1 Properties", {kind(rest.substr(7, rest.size() - 7 - 11))});
    if (rest.starts_with("Place "))
        return TrArgs("Place %1", {kind(rest.substr(6))});
    if (rest.starts_with("Paint "))
        return TrArgs("Paint %1", {kind(rest.substr(6))});
    if (rest.starts_with("Turn "))
        return TrArgs("Turn %1", {kind(rest.substr(5))});
    if (rest.starts_with("Take Back "))
        return TrArgs("Take Back %1", {kind(rest.substr(10))});
    // A name that fits no pattern is shown in English, so a new kind of edit needs an entry above
    // to be translated.
    return english;
}
} // namespace

// The document pointer is declared before the helper members, so it is already set when they are
// constructed with *this. The handlers registered here capture `this` and look the document up at
// each call instead of keeping its state.
TGameView::TGameView(TGameDocument& doc, TWindow* parent)
    : TWindowView(doc, parent), pItsDocument(&doc)
{
    // The command table holds a pointer to a member function for each command of this scope. It is
    // copied into the handler, so the handler does not refer to the loop variable after the loop
    // has ended.
    for (const Command& c : CommandTable::All())
        if (c.scope == CommandScope::Arena)
            OnCommand(c.id, [this, run = c.onView] { (this->*run)(); });
    OnCommandRange(CM_TILE_FIRST, CM_TILE_LAST, [this](unsigned id) { CmTileButton(id); });
    // The tile bar shows the kind chosen; in a challenge it offers only the pieces left.
    for (const TileKind& kind : TileKinds())
        OnCommandEnable(unsigned(kind.buttonId),
                        [this, type = kind.type](TCommandEnabler& ce)
                        {
                            ChallengeSession* session = Doc()->Session();
                            const bool chosen = Doc()->Play().ChosenKind() == type;
                            // A kind with no pieces left stays enabled while it is the chosen one:
                            // with 0 left it is greyed only if another kind is chosen. Outside a
                            // challenge there is no count, so every kind is enabled.
                            ce.Enable(!session || session->PiecesLeft(type) > 0 || chosen);
                            ce.SetCheck(chosen ? 1 : 0);
                            itsTools.ShowBrush(type);
                        });
    // Undo and Redo name what they would do, and are offered while there is something to do.
    OnCommandEnable(CM_UNDO,
                    [this](TCommandEnabler& ce)
                    {
                        ce.Enable(Doc()->CanUndo());
                        // With no name the plain item is shown; with one, the translated edit name
                        // is put in, as in "Undo Erase".
                        ce.SetText(Doc()->UndoName().empty()
                                       ? std::string(Tr("&Undo"))
                                       : TrArgs("&Undo %1", {EditNameShown(Doc()->UndoName())}));
                    });
    // The clipboard's commands build arenas; a challenge is played a piece at a time.
    for (unsigned id :
         {unsigned(CM_CUT), unsigned(CM_COPY), unsigned(CM_CLEAR), unsigned(CM_TURN_SELECTION)})
        OnCommandEnable(id, [this](TCommandEnabler& ce)
                        { ce.Enable(!Doc()->Session() && itsTools.Selection().has_value()); });
    for (unsigned id : {unsigned(CM_PASTE), unsigned(CM_SELECT_ALL), unsigned(CM_RESIZE)})
        OnCommandEnable(id, [this](TCommandEnabler& ce) { ce.Enable(!Doc()->Session()); });
    OnCommandEnable(CM_GRAVITY, [this](TCommandEnabler& ce)
                    { ce.SetCheck(Doc()->TheArenaManager()->GravityOn() ? 1 : 0); });
    // The speed the ball rolls at is checked while it rolls.
    for (auto [id, divisor] :
         {std::pair{unsigned(CM_SLOW_HALF), 2}, {unsigned(CM_SLOW_QUARTER), 4}})
        OnCommandEnable(id,
                        [this, divisor = divisor](TCommandEnabler& ce) {
                            // The divisor keeps its value after a run stops, so it alone would
                            // leave the item checked while the ball is at rest.
                            ce.SetCheck(Doc()->Play().IsRunning() && itsPace.Divisor() == divisor);
                        });
    OnCommandEnable(CM_CALLOUTS,
                    [this](TCommandEnabler& ce) { ce.SetCheck(itsWatch.CalloutsOn()); });
    OnCommandEnable(CM_GHOST, [this](TCommandEnabler& ce) { ce.SetCheck(itsWatch.GhostOn()); });
    OnCommandEnable(CM_STEP_BACK, [this](TCommandEnabler& ce) { ce.Enable(Doc()->CanStepBack()); });
    OnCommandEnable(CM_SQUARE_TILES, [this](TCommandEnabler& ce)
                    { ce.SetCheck(Doc()->Services().SquareTilesAreOn() ? 1 : 0); });
    OnCommandEnable(CM_GRID, [this](TCommandEnabler& ce) { ce.SetCheck(itsNav.GridOn() ? 1 : 0); });
    // The codes of what there is: the arena, a challenge played, a solution that finished.
    OnCommandEnable(CM_COPY_CHALLENGE_CODE,
                    [this](TCommandEnabler& ce) { ce.Enable(Doc()->Session() != nullptr); });
    OnCommandEnable(CM_CHALLENGE_HINT,
                    [this](TCommandEnabler& ce) { ce.Enable(Doc()->Session() != nullptr); });
    OnCommandEnable(CM_SKIP_CHALLENGE,
                    [this](TCommandEnabler& ce) { ce.Enable(ChallengeHelp::MaySkip(*Doc())); });
    OnCommandEnable(CM_COPY_SOLUTION_CODE,
                    [this](TCommandEnabler& ce)
                    {
                        // Finishing is not enough: the finish must also have been made in a
                        // challenge, and a challenge must still be open.
                        ce.Enable(Doc()->Session() && Doc()->LastFinish().finished &&
                                  Doc()->LastFinish().inChallenge);
                    });
    // Redo has two command ids, and both need the same state and text.
    for (unsigned id : {unsigned(CM_REDO), unsigned(CM_REDO_ALT)})
        OnCommandEnable(id,
                        [this](TCommandEnabler& ce)
                        {
                            ce.Enable(Doc()->CanRedo());
                            ce.SetText(
                                Doc()->RedoName().empty()
                                    ? std::string(Tr("&Redo"))
                                    : TrArgs("&Redo %1", {EditNameShown(Doc()->RedoName())}));
                        });
}

TGameView::~TGameView()
{
    KillTimer(kTimerId);
}

void TGameView::SetupWindow()
{
    TWindowView::SetupWindow();
    itsTools.ShowBrush();
    itsAnnouncer.Introduce();
    // Without the timer EvTimer is not called and a run does not advance by itself, but the view
    // still opens; Single Step ticks the document directly.
    if (!SetTimer(kTimerId, kTimerPeriod))
        MessageBox(this, Tr("Out of Timers"), "Quorvin", MB_OK | MB_ICONEXCLAMATION);
}

// Works from the size passed in instead of the window's own, so that EvSize can use the size it is
// given. The timeline's share comes off first, and the challenge panel's is taken from what
// remains only while a session exists.
TSize TGameView::ArenaAreaOf(TSize client) const
{
    const TSize above = itsWatch.ArenaSize(client);
    if (!pItsDocument || !pItsDocument->Session())
        return above;
    return ChallengeOverlay::ArenaSize(above, ChallengeOverlay::Scale(TextZoom()));
}

// For example, a pixel ratio of 1.5 with text at 120 percent gives 1.8. Without a window system
// the text counts as 100 percent.
double TGameView::TextZoom() const
{
    const int percent = HasWindowSystem() ? GetWindowSystem().TextScale() : 100;
    return PixelRatio() * percent / 100.0;
}

// The panel gets the band between the arena's bottom and the timeline's top, across the full
// client width. If the timeline leaves 560 pixels and the arena takes 500, the band runs from y =
// 500 to 560. With no panel the two heights are equal and an empty rectangle is passed.
void TGameView::PlaceOverlay()
{
    const TSize client = GetClientRect().Size();
    const TSize above = itsWatch.ArenaSize(client);
    const TSize arena = ArenaArea();
    itsOverlay.Place(arena.cy < above.cy ? TRect(0, arena.cy, client.cx, above.cy) : TRect(),
                     ChallengeOverlay::Scale(TextZoom()));
}

// Layout is settled before anything is drawn: the arena's size, then the panel's place, then the
// zoom. Each of these steps may widen `rect`, or change what the later drawing relies on, so the
// drawing calls must stay below them.
void TGameView::Paint(TDC& dc, bool erase, TRect& rect)
{
    QV_ASSERT(Doc(), "QUORVIEW");
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW");
    // The timeline or the challenge's panel has taken another height (the text size, a
    // challenge begun or left): the arena is laid out again.
    if (const TSize area = ArenaArea(); Doc()->TheArenaManager()->PixelSize() != area)
    {
        TSize size = area;
        Doc()->ChangeSize(SIZE_RESTORED, size);
        rect = GetClientRect();
    }
    PlaceOverlay();
    // A new arena or another size: laid out for the zoom first, then painted whole.
    if (itsNav.Follow())
        rect = GetClientRect();
    // A paint of a cell beside the ball that reaches into its picture takes in all of it, so
    // that the ball is drawn whole again (a highlight moving past a ball at rest).
    ArenaManager* manager = Doc()->TheArenaManager();
    // The ball's position is taken only now, because the layout steps above can change where a
    // cell lies in pixels.
    const Ball& ball = *manager->GetBall();
    const TPoint at = manager->ArenaToPixel(ball.Tile().x, ball.Tile().y, long(ball.OffsetX()),
                                            long(ball.OffsetY()));
    const TPoint size = manager->CalculateBallPixelDimensions();
    // The box reaches one whole picture size from `at` in each direction, with 1 added because the
    // right and bottom edges are exclusive. With `at` (100, 80) and a 10 by 10 picture it is (90,
    // 70, 111, 91). The union is clipped to the client area.
    if (const TRect around(at.x - size.x, at.y - size.y, at.x + size.x + 1, at.y + size.y + 1);
        around.Touches(rect))
        rect = rect.Union(around).Intersection(GetClientRect());
    Doc()->TheArenaManager()->Paint(dc, erase, rect);
    // Zoomed in, the ball may lie outside the view, where the paint does not draw it: its
    // picture is put there all the same, so that a tile drawn again under it later (an
    // animation) does not bring it back where it was before the view moved.
    if (const TRect client = GetClientRect();
        at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom)
    {
        TPoint there = at;
        manager->GetBall()->Show(dc, &there);
    }
    // From here each layer is drawn over the ones before it, so the order decides what covers
    // what: fixed cells, hint, challenge panel, edit marks, then the run display on top.
    Doc()->PaintFixedCells(dc);
    ChallengeHelp::DrawHintArea(*Doc(), dc, rect);
    itsOverlay.Paint(dc, Doc()->Play(), &rect);
    itsTools.DrawMarks(dc, rect);
    itsWatch.Paint(dc, rect);
    SetPalette(dc);
}

// The document is given the reduced arena area, not the full client size. The result of Follow is
// not needed here, since the whole window is invalidated anyway.
void TGameView::EvSize(unsigned sizeType, TSize& size)
{
    TSize arena = ArenaAreaOf(size);
    Doc()->ChangeSize(sizeType, arena);
    itsNav.Follow();
    Invalidate(true);
}

// Pulse and the announcer run on each timer message, whatever the pace. The run itself moves only
// when a tick is due: with a divisor of 4 that is every fourth message, or about 220 ms apart.
void TGameView::EvTimer(unsigned)
{
    itsWatch.Pulse();
    itsAnnouncer.Update();
    // The overlay follows the pieces placed between runs too, when no tick is due.
    const bool due = itsPace.Due();
    if (!due && !itsOverlay.Due(Doc()->Play()))
        return;
    TClientDC dc(*this);
    if (due)
    {
        // The document draws its tick first; the helpers that draw or account for it come after,
        // and scrolling comes last so that it starts from a finished tick.
        Doc()->Timer(dc);
        itsWatch.AfterTick(dc);
        itsTools.TickDrawn();
        if (Doc()->Play().IsRunning())
            itsNav.FollowBall();
        // A stroke or a selection held at the edge of a zoomed view goes on into the part the
        // view moves to.
        if ((itsTools.Stroking() || itsTools.Selecting()) && itsNav.ScrollAtEdge())
        {
            TPoint at = itsNav.Pointer();
            // A pointer held still sends no mouse messages, so a move with the left button down is
            // made up here at the last known point.
            itsTools.Move(MK_LBUTTON, at);
        }
    }
    // The panel is placed again before it draws, since its band may have changed since the last
    // paint.
    PlaceOverlay();
    itsOverlay.Tick(dc, Doc()->Play());
}

// The run display has the first claim on a press. When it returns true the press is used up and
// must not reach the tools, or it would also edit the cell under it.
void TGameView::EvLButtonDown(unsigned modKeys, TPoint& point)
{
    if (itsWatch.Press(point))
        return;
    itsTools.Press(modKeys, point);
}

// The second press of a quick pair arrives as a double click; handling it as an ordinary press
// keeps fast clicking from losing every other click.
void TGameView::EvLButtonDblClk(unsigned modKeys, TPoint& point)
{
    EvLButtonDown(modKeys, point);
}

void TGameView::EvRButtonDown(unsigned, TPoint& point)
{
    itsTools.Properties(point);
}

void TGameView::EvRButtonDblClk(unsigned modKeys, TPoint& point)
{
    EvRButtonDown(modKeys, point);
}

void TGameView::EvMouseMove(unsigned modKeys, TPoint& point)
{
    // Recorded before the early returns below, because the timer's edge scrolling uses this point
    // even when the move itself goes elsewhere.
    itsNav.PointerAt(point);
    if (itsNav.Panning())
    {
        if (modKeys & MK_MBUTTON)
        {
            itsNav.Pan(point);
            return;
        }
        // The middle button is up although the pan was still on, as when it was released without
        // this window being told. The pan ends and the move is handled as an ordinary one.
        itsNav.EndPan();
    }
    if (itsWatch.Move(point))
        return;
    itsTools.Move(modKeys, point);
}

void TGameView::EvMButtonDown(unsigned, TPoint& point)
{
    itsNav.StartPan(point);
}

void TGameView::EvMButtonUp(unsigned, TPoint& point)
{
    // One last pan to the point of release, so that the view ends where the pointer does.
    itsNav.Pan(point);
    itsNav.EndPan();
}

void TGameView::EvMouseWheel(unsigned modKeys, int delta, TPoint& point)
{
    // A result other than zero is the number of turns meant for the brush; zero leaves the brush
    // as it is.
    if (const int turns = itsNav.Wheel(modKeys, delta, point))
        itsTools.TurnBrush(turns);
}

void TGameView::EvMouseLeave()
{
    itsNav.PointerLeft();
    itsTools.PointerLeft();
}

void TGameView::EvScroll(int bar, int pos)
{
    itsNav.Scroll(bar, pos);
}

void TGameView::EvLButtonUp(unsigned, TPoint&)
{
    // Mirrors EvLButtonDown: a release that the run display claims is not passed to the tools.
    if (itsWatch.Release())
        return;
    itsTools.Release();
}

bool TGameView::EvKeyDown(unsigned key, unsigned modKeys)
{
    const bool used = itsTools.Key(key, modKeys);
    // Zoomed in, the view follows the cell cursor.
    if (used && itsTools.CursorShown())
        itsNav.ShowCell(itsTools.Cursor());
    // The cell is announced at once instead of at the next timer message, up to 55 ms later.
    itsAnnouncer.Update();
    return used;
}

void TGameView::EvSetFocus()
{
    SetPalette();
}

// The rewind has to come before Start, since it resets the play session. Setting the divisor to 1
// ends any slow motion left from an earlier run.
void TGameView::CmPlay()
{
    RollAgainIfEnded();
    itsPace.SetDivisor(1);
    Doc()->Play().Start();
}

void TGameView::CmFastForward()
{
    RollAgainIfEnded();
    itsPace.SetDivisor(1);
    Doc()->Play().FastForward();
}

void TGameView::CmSlowHalf()
{
    RollAgainIfEnded();
    // Every second timer message is a tick, so ticks come about 110 ms apart; the quarter speed
    // below uses 4 in the same way.
    itsPace.SetDivisor(2);
    Doc()->Play().Start();
}

void TGameView::CmSlowQuarter()
{
    RollAgainIfEnded();
    itsPace.SetDivisor(4);
    Doc()->Play().Start();
}

// A stroke or drag still held is ended before the document goes back, so that it does not carry on
// over an earlier state of the arena. The run display is told last, once the document has stepped.
void TGameView::CmStepBack()
{
    itsTools.Release();
    Doc()->StepBack();
    itsWatch.WentBack();
}

void TGameView::CmCallouts()
{
    itsWatch.ToggleCallouts();
}

void TGameView::CmGhost()
{
    itsWatch.ToggleGhost();
}

// A run that was only stopped has not ended, so it is left alone and Play carries on from where it
// halted.
void TGameView::RollAgainIfEnded()
{
    // A run that has ended (the ball in the finish, or out of time) starts again from the
    // start tile: the ball would only lie still where it ended.
    if (Doc()->Play().Ended())
        CmRewind();
}

void TGameView::CmStop()
{
    Doc()->Play().Stop();
}

void TGameView::CmRewind()
{
    ArenaManager* manager = Doc()->TheArenaManager();
    // An arena without a start tile gets one: a change of the arena, so a step that Undo
    // takes back (unless the ball rolls in that cell, where no edit may go).
    const TCoordLong cell = manager->DefaultStartCell();
    std::string why;
    // The reset runs inside EditCells so that the start tile it adds is recorded as an edit of
    // that one cell. In the other cases nothing needs recording and the reset runs directly; the
    // reason in `why` is not shown.
    if (!manager->GetStartTile() && Doc()->CanEdit(cell.x, cell.y, why))
        Doc()->EditCells("Add Start Tile", {cell}, [&] { Doc()->Play().Reset(); });
    else
        Doc()->Play().Reset();
    // Needed on both paths: the document, the run display and the navigator each keep state of the
    // old run.
    Doc()->RunReset();
    itsWatch.RunReset();
    itsNav.ResumeFollowing();
    Invalidate(true);
}

// Ticks the document directly, without asking the pace, so a step takes effect at once even if
// slow motion was set before. The inner block releases the device context before the view may
// scroll to the ball.
void TGameView::CmSingleStep()
{
    RollAgainIfEnded();
    PlaySession& play = Doc()->Play();
    play.Start();
    {
        TClientDC dc(*this);
        Doc()->Timer(dc);
        PlaceOverlay();
        itsOverlay.Tick(dc, Doc()->Play());
    }
    itsNav.FollowBall();
    play.Stop();
}

void TGameView::CmStatus()
{
    QV_ASSERT(Doc(), "QUORVIEW");
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW");
    Doc()->TheArenaManager()->DisplayStatusDialog(this);
}

void TGameView::CmNotes()
{
    QV_ASSERT(Doc(), "QUORVIEW");
    ShellDialogs* dialogs = Doc()->Services().Dialogs();
    // Tested before EditNotes is called, so that no edit is begun when there is no dialog to show.
    if (!dialogs)
        return;
    // The document calls this function to have the notes edited, and its result says whether they
    // changed. The dialog works on the document's own notes, with a limit one below their size.
    Doc()->EditNotes(
        [&]
        {
            int changed = 0;
            dialogs->RunNotesDialog(this, Doc()->Notes(), TGameDocument::kNotesSize - 1, &changed);
            return changed != 0;
        });
}

void TGameView::CmGravity()
{
    QV_ASSERT(Doc(), "QUORVIEW");
    QV_ASSERT(Doc()->TheArenaManager(), "QUORVIEW");
    // GravityOn gives a number, so comparing it with 0 flips it: 0 turns gravity on, and any other
    // value turns it off.
    Doc()->SetGravity(Doc()->TheArenaManager()->GravityOn() == 0);
}

// The setting is turned over before ApplyLayout, so that the arena is laid out with the new value.
void TGameView::CmSquareTiles()
{
    GameServices& services = Doc()->Services();
    services.SquareTilesOn(!services.SquareTilesAreOn());
    Doc()->ApplyLayout();
    Invalidate(true);
}

void TGameView::CmExportRun()
{
    RunExport::Run(*Doc(), *this);
}

void TGameView::CmTileButton(unsigned id)
{
    // Stays null when the id belongs to no tile kind; the chosen kind is then left as it was, and
    // a beep and an untranslated message take the name's place.
    const char* name = nullptr;
    if (const TileKind* kind = TileKinds::ForButton(int(id)))
    {
        Doc()->ChooseKind(kind->type);
        name = Tr(kind->buttonName);
    }
    if (!name)
    {
        MessageBeep(0);
        name = "Invalid Tile Button ID in TGameView::CmTileButton()";
    }
    if (TMessageBar* bar = Doc()->Services().MessageBar())
    {
        std::string text = TrArgs("Selected Tile:     %1", {name});
        // In a challenge the count is added after the name, as in "(3 left)". An unknown id has no
        // kind to count, so the kind is tested again.
        if (ChallengeSession* session = Doc()->Session())
            if (const TileKind* kind = TileKinds::ForButton(int(id)))
                text +=
                    "   " + TrArgs("(%1 left)", {std::to_string(session->PiecesLeft(kind->type))});
        bar->SetText(text);
    }
    itsTools.RefreshHover();
}

// `what` goes into the sentence as it is, so callers pass it already translated and worded as a
// subject, such as "The arena's code".
void TGameView::CopyCode(const std::string& code, const std::string& what)
{
    if (HasWindowSystem())
        GetWindowSystem().SetClipboardText(code);
    if (TMessageBar* bar = Doc()->Services().MessageBar())
        bar->SetText(TrArgs("%1 is on the clipboard: paste it anywhere, and Paste Code "
                            "(Ctrl+Shift+V) opens it again.",
                            {what}));
}

void TGameView::CmCopyArenaCode()
{
    std::string code;
    std::string why;
    // On failure `why` holds the reason for the player, and the clipboard keeps what it had.
    if (!ShareCode::OfArena(Doc()->Play().Text(), code, why))
    {
        MessageBox(this, TrArgs("The arena has no code: %1", {why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CopyCode(code, Tr("The arena's code"));
}

void TGameView::CmCopyChallengeCode()
{
    TGameDocument* doc = Doc();
    ChallengeSession* session = doc->Session();
    std::string code;
    std::string why;
    if (!session)
        return;
    // The code is made from the challenge's own definition, not from the arena with the pieces the
    // player has placed.
    if (!ShareCode::OfChallenge(session->GetChallenge().Format(), code, why))
    {
        MessageBox(this, TrArgs("The challenge has no code: %1", {why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CopyCode(code, Tr("The challenge's code"));
}

void TGameView::CmChallengeHint()
{
    ChallengeHelp::AskHint(*Doc());
    // The hint area is drawn in Paint, so the window must be painted again for it to appear or
    // change.
    Invalidate(true);
}

void TGameView::CmSkipChallenge()
{
    ChallengeHelp::Skip(*Doc());
}

void TGameView::CmCopySolutionCode()
{
    TGameDocument* doc = Doc();
    ChallengeSession* session = doc->Session();
    std::string code;
    std::string why;
    if (!session || !doc->LastFinish().finished)
        return;
    // Needs both the challenge and the arena's text as it stands now, which includes the player's
    // pieces.
    if (!ShareCode::OfSolution(session->GetChallenge(), doc->Play().Text(), code, why))
    {
        MessageBox(this, TrArgs("Your solution has no code: %1", {why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CopyCode(code, Tr("Your solution's code"));
}

void TGameView::CmMakeChallenge()
{
    if (Doc()->Session())
    {
        MessageBeep(0);
        return;
    }
    // The dialog is given the arena and its notes as text, formatted as for an arena file.
    MakeChallengeDialog dialog(this, ArenaFile::Format(*Doc()->TheArenaManager(), Doc()->Notes()));
    if (dialog.Execute() == IDOK)
        if (TMessageBar* bar = Doc()->Services().MessageBar())
            bar->SetText(TrArgs("The challenge was saved to %1.", {dialog.SavedPath()}));
}

void TGameView::CmUndo()
{
    // Ends a stroke still held before the name is read, so that the name belongs to the step about
    // to be taken back.
    itsTools.Release();
    // Read before Undo, because afterwards UndoName speaks of the step before this one. CmRedo
    // keeps the same order for the same reason.
    const std::string name = Doc()->UndoName();
    // When nothing was taken back, the tools and the window are left as they are.
    if (Doc()->Undo())
    {
        itsTools.StepTakenBackOrRedone(name);
        itsTools.ArenaChanged();
        Invalidate(true);
    }
}

void TGameView::CmRedo()
{
    itsTools.Release();
    const std::string name = Doc()->RedoName();
    if (Doc()->Redo())
    {
        itsTools.StepTakenBackOrRedone(name);
        itsTools.ArenaChanged();
        Invalidate(true);
    }
}

void TGameView::CmResize()
{
    itsTools.Release();
    const Arena* arena = Doc()->TheArenaManager()->GetArena();
    ArenaSizeDialog dialog(this, true, arena->Width(), arena->Height());
    // The document is asked to resize only after OK, and the view is refreshed only if it accepts
    // the new size.
    if (dialog.Execute() == IDOK &&
        Doc()->ResizeArena(dialog.Columns(), dialog.Rows(), dialog.Centred()))
    {
        itsTools.ArenaChanged();
        Invalidate(true);
    }
}

void TGameView::CmTurnBrush()
{
    itsTools.TurnBrush(1);
}

void TGameView::CmTurnBrushBack()
{
    itsTools.TurnBrush(-1);
}

void TGameView::CmZoomIn()
{
    // A zoom command carries no mouse position of its own, so the navigator supplies the point to
    // zoom about.
    itsNav.ZoomIn(itsNav.KeyAnchor());
}

void TGameView::CmZoomOut()
{
    itsNav.ZoomOut(itsNav.KeyAnchor());
}

void TGameView::CmZoomFit()
{
    itsNav.Fit();
}

void TGameView::CmGrid()
{
    itsNav.ToggleGrid();
}

void TGameView::CmCut()
{
    itsTools.Cut();
}

void TGameView::CmCopy()
{
    itsTools.Copy();
}

void TGameView::CmPaste()
{
    itsTools.Paste();
}

void TGameView::CmClear()
{
    itsTools.Clear();
}

void TGameView::CmTurnSelection()
{
    itsTools.TurnSelection();
}

void TGameView::CmSelectAll()
{
    const Arena* arena = Doc()->TheArenaManager()->GetArena();
    // The rectangle is in cells, not pixels, and its right and bottom edges are exclusive: a 20 by
    // 15 arena gives (0, 0, 20, 15), which covers columns 0 to 19 and rows 0 to 14.
    itsTools.Select(TRect(0, 0, arena->Width(), arena->Height()));
}

// Succeeds whatever the argument, as the view has no entries of its own to write back: its edits
// go to the document as they are made.
bool TGameView::VnCommit(bool)
{
    return true;
}

bool TGameView::VnRevert(bool)
{
    // Reverting changes nothing in the view itself; it only paints again from the document.
    Invalidate(true);
    return true;
}

void TGameView::SetPalette(TDC&) {}

void TGameView::SetPalette() {}
