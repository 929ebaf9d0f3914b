#pragma once

#include "arena/ArenaHost.h"
#include "platform/TFileDocument.h"
#include "platform/TPoint.h"
#include "platform/TSize.h"
#include "shell/BallRestWatch.h"

#include <string>
#include <vector>

class ArenaManager;
class QuorvinApp;
class TDC;

/// One arena as a document: owns the arena manager and the notes, reads and writes the
/// arena file, and keeps the changed flag. It is also what the arena manager asks for the
/// statistics window, the tile bar, the trails switch and the frame.
class TGameDocument : public TFileDocument, public ArenaHost
{
public:
    /// Size of the notes buffer, terminator included.
    static constexpr int kNotesSize = 2048;
    /// The number at the head of every arena file.

    /// A new 13 × 9 arena with the application's sound, empty notes, and the gravity
    /// button showing the arena's switch.
    explicit TGameDocument(TDocument* parent = nullptr);
    ~TGameDocument() override;

    // TDocument
    /// Reads the arena file (path given or the document's); a new document keeps its
    /// default arena. False when the file cannot be read or is refused as damaged: the
    /// arena is then as it was, and OpenError names the file, the line where a damaged file
    /// went wrong, and what is wrong.
    bool Open(int mode, const char* path = nullptr) override;
    bool Close() override;
    /// Writes the arena file when changed or forced; false when it could not be written
    /// (the old file stays, the changed flag stays set, the player is told why).
    bool Commit(bool force = false) override;
    /// Reads the file again unless `clear`; a file that can no longer be read is reported
    /// and leaves the arena as it was.
    bool Revert(bool clear = false) override;
    bool IsOpen() override;
    /// Connects the statistics window and the gravity button to this arena again.
    void Reactivate() override;

    /// Marks the arena changed (without telling the views) and shows it in the title.
    void MarkChanged();
    /// The main window's title: "Quorvin - <name>", with " *" while the arena has changes.
    void UpdateTitle();
    /// Sets the gravity button (CM_GRAVITY) from the arena's gravity switch.
    void InitializeGravityButton();
    void ChangeSize(unsigned sizeType, TSize& size);
    /// One timer tick of the arena. With trails on, the ball is drawn at every update of
    /// the tick, so that its trail is one line and not a row of balls. Then the message bar
    /// tells when the run will not end by
    /// itself: as a run starts in an arena without a finish tile, and when the ball has
    /// come to rest (BallRestWatch); both offer Reset.
    void Timer(TDC& dc);
    /// The arena was reset: a note about the run goes from the message bar, which shows
    /// again what it showed before.
    void RunReset();
    ArenaManager* TheArenaManager() const { return pItsArenaManager; }
    /// The notes, at most kNotesSize − 1 characters and a terminator.
    char* Notes() const { return pItsNotes; }

    // ArenaHost
    StatsView* GetStatsView() override;
    bool PressTileButton(int id) override;
    bool TrailsOn() override;
    TPoint FramePosition() override;
    bool FrameZoomed() override;
    void ShowStatsView(TWindow* parent) override;

private:
    QuorvinApp* App() const;
    bool HasFinishTile() const;
    /// Shows `note` on the message bar (remembering what it showed before).
    void ShowRunNote(const std::string& note);

    ArenaManager* pItsArenaManager;
    char* pItsNotes;
    /// Where the ball was drawn at each update of the tick, while trails are on.
    std::vector<TPoint> itsTrail;
    BallRestWatch itsRestWatch;
    bool itsWasRunning = false;
    std::string itsRunNote;        ///< the note on the message bar, or empty
    std::string itsTextBeforeNote; ///< what the message bar showed before it
};
