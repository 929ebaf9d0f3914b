#pragma once

#include "platform/TWindowView.h"
#include "play/RunPace.h"
#include "shell/ArenaNavigator.h"
#include "shell/CellAnnouncer.h"
#include "shell/ChallengeOverlay.h"
#include "shell/EditTools.h"
#include "shell/RunWatch.h"

class TGameDocument;

/// The window that shows the arena. Its 55 ms timer drives the document's play session;
/// clicks and keys go to its EditTools (building, selecting, a challenge's pieces), which
/// change the arena through the document; the control bar's and tile bar's commands go to
/// the document's session.
class TGameView : public TWindowView
{
public:
    /// The view's window timer.
    static constexpr unsigned kTimerId = 1;
    static constexpr unsigned kTimerPeriod = 55;

    explicit TGameView(TGameDocument& doc, TWindow* parent = nullptr);
    /// Stops the timer.
    ~TGameView() override;

    const char* GetViewName() override { return "Quorvin"; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    /// Starts the timer; "Out of Timers" when the system has none left.
    void SetupWindow() override;

    void EvSize(unsigned sizeType, TSize& size) override;
    void EvTimer(unsigned id) override;
    void EvLButtonDown(unsigned modKeys, TPoint& point) override;
    void EvLButtonDblClk(unsigned modKeys, TPoint& point) override;
    void EvRButtonDown(unsigned modKeys, TPoint& point) override;
    void EvRButtonDblClk(unsigned modKeys, TPoint& point) override;
    void EvMouseMove(unsigned modKeys, TPoint& point) override;
    void EvLButtonUp(unsigned modKeys, TPoint& point) override;
    bool EvKeyDown(unsigned key, unsigned modKeys) override;
    void EvMButtonDown(unsigned modKeys, TPoint& point) override;
    void EvMButtonUp(unsigned modKeys, TPoint& point) override;
    void EvMouseWheel(unsigned modKeys, int delta, TPoint& point) override;
    void EvMouseLeave() override;
    void EvScroll(int bar, int pos) override;
    const EditTools& Tools() const { return itsTools; }
    /// The zoom, the scrolling and the grid of this view.
    const ArenaNavigator& Navigator() const { return itsNav; }
    /// The part of the client area the arena is laid out in: the timeline takes its bottom,
    /// and a challenge's panel a band above that.
    TSize ArenaArea() const { return ArenaAreaOf(GetClientRect().Size()); }
    /// How much larger than at first the view draws its own letters, the timeline and the
    /// challenge's panel: the screen's density times Options > Text Size.
    double TextZoom() const;
    /// The grid has moved under the pointer at `point` (a zoom, a scroll).
    void PointerOverGridMoved(TPoint point) { itsTools.Hover(point); }
    void EvSetFocus() override;

    void CmPlay();
    void CmFastForward();
    void CmStop();
    void CmRewind();
    /// Start, one tick at once, Stop: three updates further, then halted.
    void CmSingleStep();
    /// Slow motion: the ball rolls as at the normal speed, on every second or fourth tick
    /// of the timer, so the run is the normal run tick for tick.
    void CmSlowHalf();
    void CmSlowQuarter();
    /// Halts the ball and shows the arena one tick earlier in the run, exactly as the run had
    /// it there (see RunTimeline); Single Step rolls on from there.
    void CmStepBack();
    /// Timer ticks per step of the play: 1, or 2 and 4 in slow motion.
    const RunPace& Pace() const { return itsPace; }
    /// Arena > Callouts and Arena > Ghost: switches kept in the settings (see RunWatch).
    void CmCallouts();
    void CmGhost();
    /// The timeline, callouts, ghost and edit difference drawn beside the run.
    RunWatch& Watch() { return itsWatch; }
    void CmStatus();
    void CmNotes();
    void CmGravity();
    /// Turns the Square Tiles setting over and lays the arena out again.
    void CmSquareTiles();
    /// File → Export Run Animation… for this view's arena (RunExport).
    void CmExportRun();
    /// Selects the tile type that a left click places and names it on the message bar.
    void CmTileButton(unsigned id);
    /// Arena > Make Challenge: the open arena as the solution of a new challenge file. Not
    /// offered while a challenge is played.
    void CmMakeChallenge();
    /// Edit menu: the codes of the solution just finished, the arena, the challenge played.
    void CmCopySolutionCode();
    void CmCopyArenaCode();
    void CmCopyChallengeCode();
    /// Challenge > Hint and Skip Challenge (ChallengeHelp).
    void CmChallengeHint();
    void CmSkipChallenge();
    /// Takes back the last change to the arena; Redo does it again.
    void CmUndo();
    /// Edit menu: the selection and the clipboard, offered outside challenges (Cut, Copy,
    /// Delete and Turn Selection while cells are selected).
    void CmCut();
    void CmCopy();
    void CmPaste();
    void CmClear();
    void CmTurnSelection();
    void CmSelectAll();
    /// Arena > Resize Arena: asks the new size and where the tiles stay; one undoable step.
    void CmResize();
    void CmRedo();
    /// The brush: R turns it a quarter turn clockwise, Shift+R back.
    void CmTurnBrush();
    void CmTurnBrushBack();
    /// Zoom In, Zoom Out and Zoom to Fit, about the cell cursor or the pointer; Arena > Grid.
    void CmZoomIn();
    void CmZoomOut();
    void CmZoomFit();
    void CmGrid();

    bool VnCommit(bool force) override;
    bool VnRevert(bool clear) override;

    /// The view's palette comes from the ball picture. Our surfaces hold 32-bit colour,
    /// so there is nothing to realise.
    void SetPalette(TDC& dc);
    void SetPalette();

    TGameDocument* Doc() const { return pItsDocument; }

private:
    /// ArenaArea for a client area of `client` pixels.
    TSize ArenaAreaOf(TSize client) const;
    /// Tells the challenge's panel where it lies and how large its letters are.
    void PlaceOverlay();
    /// Puts `code` on the clipboard and says `what` it is on the message bar.
    void CopyCode(const std::string& code, const std::string& what);
    /// Resets the arena when the run has ended, so that Play rolls it again.
    void RollAgainIfEnded();

    TGameDocument* pItsDocument;
    EditTools itsTools{*this};
    ArenaNavigator itsNav{*this};
    RunPace itsPace;
    RunWatch itsWatch{*this};
    /// A challenge's targets, tick limit and pieces left over the arena.
    ChallengeOverlay itsOverlay;
    /// The cell under the keyboard cursor, told to a screen reader.
    CellAnnouncer itsAnnouncer{*this};
};
