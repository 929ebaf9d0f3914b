/*
 * Holds the program's user commands as one constant array of rows, each tying an id to its texts,
 * its key, the scope that answers it and, where the row names one, the member function that runs.
 * The array is private to this source; other code reaches it as a whole through All, or one row at
 * a time through Find. Register passes the status texts and keys on to Resources, so it has to run
 * before anything looks them up there. Nothing here changes a row, so All and Find can be called
 * in any order, before or after Register.
 */
#include "shell/CommandTable.h"

#include "platform/Resources.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameView.h"

namespace
{
using S = CommandScope;
using A = QuorvinApp;
using V = TGameView;

// Rows are filled by position, so a view handler needs a nullptr in the onApp place before it; the
// member pointer types make the compiler reject a handler in the wrong place. The Documents and
// Frame rows, and the Application rows for text sizes and languages, leave both handlers null, so
// test a pointer before calling through it. A row holds one key, so a second key takes a second id
// with a null menu text: Ctrl+Y reaches CmRedo through CM_REDO_ALT. Turn Brush lists no key
// because EditTools::Key reads plain R itself.
const Command sgCommands[] = {
    // File
    {CM_FILENEW, QV_TR_MARK("&New"), QV_TR_MARK("Creates a new arena"), "Ctrl+N", S::Documents},
    {CM_NEW_OF_SIZE, QV_TR_MARK("New Arena of Si&ze..."),
     QV_TR_MARK("Creates a new arena of the size you give"), "Ctrl+Shift+N", S::Application,
     &A::CmNewArenaOfSize},
    {CM_FILEOPEN, QV_TR_MARK("&Open..."),
     QV_TR_MARK("Opens an existing arena, or plays a challenge file"), "Ctrl+O", S::Documents},
    {CM_FILESAVE, QV_TR_MARK("&Save"), QV_TR_MARK("Saves this arena"), "Ctrl+S", S::Documents},
    {CM_FILESAVEAS, QV_TR_MARK("Save &As..."), QV_TR_MARK("Saves this arena with a new name"),
     "Ctrl+Shift+S", S::Documents},
    {CM_FILEREVERT, QV_TR_MARK("&Revert To Saved"),
     QV_TR_MARK("Reverts changes to last arena save"), nullptr, S::Documents},
    {CM_EXPORT_RUN, QV_TR_MARK("&Export Run Animation..."),
     QV_TR_MARK("Saves the run of this arena as an animated picture (GIF or WebP)"), nullptr,
     S::Arena, nullptr, &V::CmExportRun},
    {CM_CHALLENGES, QV_TR_MARK("&Challenges..."),
     QV_TR_MARK("Plays the challenges: arenas with pieces to place and goals"), "Ctrl+L",
     S::Application, &A::CmChallenges},
    {CM_OPEN_CHALLENGE, QV_TR_MARK("Open C&hallenge..."),
     QV_TR_MARK("Plays a challenge file (.qvc)"), nullptr, S::Application, &A::CmOpenChallenge},
    {CM_CHALLENGE_OF_THE_DAY, QV_TR_MARK("Challenge of the &Day"),
     QV_TR_MARK("Builds today's challenge from the date and plays it"), "Ctrl+Shift+D",
     S::Application, &A::CmChallengeOfTheDay},
    {CM_INSTALL_PACK, QV_TR_MARK("&Install Challenge Pack..."),
     QV_TR_MARK("Copies a challenge pack (a .qvp file or a folder's pack.txt) into your packs"),
     nullptr, S::Application, &A::CmInstallPack},
    {CM_EXIT, QV_TR_MARK("E&xit"), QV_TR_MARK("Quits Quorvin"), "Ctrl+Q", S::Frame},

    // Edit
    {CM_UNDO, QV_TR_MARK("&Undo"), QV_TR_MARK("Takes back the last change to the arena"), "Ctrl+Z",
     S::Arena, nullptr, &V::CmUndo},
    {CM_REDO, QV_TR_MARK("&Redo"), QV_TR_MARK("Does the last undone change again"), "Ctrl+Shift+Z",
     S::Arena, nullptr, &V::CmRedo},
    {CM_REDO_ALT, nullptr, QV_TR_MARK("Does the last undone change again"), "Ctrl+Y", S::Arena,
     nullptr, &V::CmRedo},
    {CM_CUT, QV_TR_MARK("Cu&t"),
     QV_TR_MARK("Puts the selected tiles on the clipboard and empties their cells"), "Ctrl+X",
     S::Arena, nullptr, &V::CmCut},
    {CM_COPY, QV_TR_MARK("&Copy"), QV_TR_MARK("Puts the selected tiles on the clipboard"), "Ctrl+C",
     S::Arena, nullptr, &V::CmCopy},
    {CM_PASTE, QV_TR_MARK("&Paste"),
     QV_TR_MARK("Puts the tiles of the clipboard where you click next"), "Ctrl+V", S::Arena,
     nullptr, &V::CmPaste},
    {CM_CLEAR, QV_TR_MARK("&Delete"), QV_TR_MARK("Empties the selected cells"), "Del", S::Arena,
     nullptr, &V::CmClear},
    {CM_TURN_SELECTION, QV_TR_MARK("T&urn Selection"),
     QV_TR_MARK("Turns the selected tiles a quarter turn clockwise"), "Ctrl+E", S::Arena, nullptr,
     &V::CmTurnSelection},
    {CM_SELECT_ALL, QV_TR_MARK("Select &All"), QV_TR_MARK("Selects every cell of the arena"),
     "Ctrl+A", S::Arena, nullptr, &V::CmSelectAll},
    {CM_TURN_BRUSH, QV_TR_MARK("Turn &Brush"),
     QV_TR_MARK(
         "Turns the tiles you place a quarter turn clockwise (R in the arena); the tile bar shows "
         "them so"),
     nullptr, S::Arena, nullptr, &V::CmTurnBrush},
    {CM_TURN_BRUSH_BACK, QV_TR_MARK("Turn Brush Bac&k"),
     QV_TR_MARK(
         "Turns the tiles you place a quarter turn counter-clockwise (Shift+R in the arena)"),
     nullptr, S::Arena, nullptr, &V::CmTurnBrushBack},
    {CM_COPY_SOLUTION_CODE, QV_TR_MARK("Copy S&olution Code"),
     QV_TR_MARK(
         "Puts the code of your solution on the clipboard, for others to verify (after a finish)"),
     nullptr, S::Arena, nullptr, &V::CmCopySolutionCode},
    {CM_COPY_ARENA_CODE, QV_TR_MARK("Copy Arena Co&de"),
     QV_TR_MARK("Puts the whole arena on the clipboard as one line "
                "of text"),
     nullptr, S::Arena, nullptr, &V::CmCopyArenaCode},
    {CM_COPY_CHALLENGE_CODE, QV_TR_MARK("Copy C&hallenge Code"),
     QV_TR_MARK("Puts the challenge being played on the clipboard as one line of text"), nullptr,
     S::Arena, nullptr, &V::CmCopyChallengeCode},
    {CM_PASTE_CODE, QV_TR_MARK("Paste Cod&e"),
     QV_TR_MARK(
         "Opens the arena or challenge of a code on the clipboard, or verifies a solution's code"),
     "Ctrl+Shift+V", S::Application, &A::CmPasteCode},

    // Arena: the run
    {CM_PLAY, QV_TR_MARK("&Roll The Ball"), QV_TR_MARK("Roll The Ball"), "F5", S::Arena, nullptr,
     &V::CmPlay},
    {CM_FAST_FORWARD, QV_TR_MARK("&Fast Forward"), QV_TR_MARK("Fast Forward"), "F6", S::Arena,
     nullptr, &V::CmFastForward},
    {CM_SINGLE_STEP, QV_TR_MARK("Single S&tep"), QV_TR_MARK("Single Step"), "F7", S::Arena, nullptr,
     &V::CmSingleStep},
    {CM_SLOW_HALF, QV_TR_MARK("Slow Motion &1/2"),
     QV_TR_MARK("Rolls the ball at half speed: the same run, slower"), "Shift+F5", S::Arena,
     nullptr, &V::CmSlowHalf},
    {CM_SLOW_QUARTER, QV_TR_MARK("Slow Motion 1/&4"),
     QV_TR_MARK("Rolls the ball at a quarter speed: the same run, slower"), "Ctrl+F5", S::Arena,
     nullptr, &V::CmSlowQuarter},
    {CM_STEP_BACK, QV_TR_MARK("Step &Back"),
     QV_TR_MARK("Shows the arena one tick earlier in the run"), "Shift+F7", S::Arena, nullptr,
     &V::CmStepBack},
    {CM_STOP, QV_TR_MARK("&Stop"), QV_TR_MARK("Stop"), "F8", S::Arena, nullptr, &V::CmStop},
    {CM_RESET, QV_TR_MARK("R&eset The Arena"), QV_TR_MARK("Reset The Arena"), "Ctrl+R", S::Arena,
     nullptr, &V::CmRewind},
    // Arena: help in a challenge
    {CM_CHALLENGE_HINT, QV_TR_MARK("&Hint"),
     QV_TR_MARK("Shows the challenge's next hint: where to look, the key piece, "
                "then one piece placed"),
     "Ctrl+H", S::Arena, nullptr, &V::CmChallengeHint},
    {CM_SKIP_CHALLENGE, QV_TR_MARK("S&kip Challenge"),
     QV_TR_MARK("Opens the next challenge (after three runs without a star or five minutes)"),
     nullptr, S::Arena, nullptr, &V::CmSkipChallenge},
    // Arena: its windows
    {CM_STATISTICS, QV_TR_MARK("Arena Stat&istics"), QV_TR_MARK("Arena Statistics"), nullptr,
     S::Arena, nullptr, &V::CmStatus},
    {CM_NOTES, QV_TR_MARK("Quorvin &Notes..."), QV_TR_MARK("Quorvin Notes"), nullptr, S::Arena,
     nullptr, &V::CmNotes},
    {CM_RESIZE, QV_TR_MARK("Resi&ze Arena..."),
     QV_TR_MARK("Changes the number of columns and rows of this arena, keeping the tiles that fit"),
     nullptr, S::Arena, nullptr, &V::CmResize},
    {CM_MAKE_CHALLENGE, QV_TR_MARK("&Make Challenge..."),
     QV_TR_MARK("Makes a challenge of this arena: the tiles you pick become the player's pieces"),
     nullptr, S::Arena, nullptr, &V::CmMakeChallenge},
    {CM_TIPS, QV_TR_MARK("Tip of the &Day..."), QV_TR_MARK("Display \"Tip of the Day\" dialog"),
     nullptr, S::Application, &A::CmHints},
    // The switches: toggle buttons of the control bar
    {CM_GRAVITY, QV_TR_MARK("&Gravity"), QV_TR_MARK("Toggle Gravity On/Off"), "Ctrl+G", S::Arena,
     nullptr, &V::CmGravity},
    {CM_SOUND, QV_TR_MARK("So&und"), QV_TR_MARK("Toggle Sound On/Off"), "Ctrl+M", S::Application,
     &A::CmSound},
    {CM_TRAILS, QV_TR_MARK("Ball Tr&ails"), QV_TR_MARK("Toggle Ball Trails On/Off"), "Ctrl+T",
     S::Application, &A::CmTrails},
    {CM_CALLOUTS, QV_TR_MARK("Ca&llouts"),
     QV_TR_MARK("Shows a short label where a bonus was earned, fading away"), nullptr, S::Arena,
     nullptr, &V::CmCallouts},
    {CM_GHOST, QV_TR_MARK("G&host"),
     QV_TR_MARK(
         "Draws the trail of your best run faintly beside the ball, and compares the scores"),
     nullptr, S::Arena, nullptr, &V::CmGhost},
    {CM_SQUARE_TILES, QV_TR_MARK("S&quare Tiles"),
     QV_TR_MARK("Square tiles centred in the window, or the arena stretched to the window's shape"),
     nullptr, S::Arena, nullptr, &V::CmSquareTiles},
    {CM_GRID, QV_TR_MARK("Grid"), QV_TR_MARK("A faint grid on the empty cells"), nullptr, S::Arena,
     nullptr, &V::CmGrid},
    // The view's size
    {CM_ZOOM_IN, QV_TR_MARK("Z&oom In"),
     QV_TR_MARK("Shows the tiles larger (Ctrl+wheel zooms about the pointer)"), "Ctrl++", S::Arena,
     nullptr, &V::CmZoomIn},
    {CM_ZOOM_IN_ALT, nullptr, QV_TR_MARK("Shows the tiles larger"), "Ctrl+=", S::Arena, nullptr,
     &V::CmZoomIn},
    {CM_ZOOM_OUT, QV_TR_MARK("Zoom Out"), QV_TR_MARK("Shows the tiles smaller"), "Ctrl+-", S::Arena,
     nullptr, &V::CmZoomOut},
    {CM_ZOOM_FIT, QV_TR_MARK("Zoom to Fit"), QV_TR_MARK("Shows the whole arena in the window"),
     "Ctrl+0", S::Arena, nullptr, &V::CmZoomFit},

    // Options
    {CM_KEYBOARD_SHORTCUTS, QV_TR_MARK("&Keyboard Shortcuts..."),
     QV_TR_MARK("Shows every command's key and lets you choose your own"), nullptr, S::Application,
     &A::CmKeyboardShortcuts},
    {CM_TEXT_SIZE_FIRST, QV_TR_MARK("Text Size &100 %"),
     QV_TR_MARK("Menus and dialogs at the desktop's text size"), nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 1, QV_TR_MARK("Text Size 1&25 %"),
     QV_TR_MARK("Menus and dialogs at 125 % of the text size"), nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 2, QV_TR_MARK("Text Size 1&50 %"),
     QV_TR_MARK("Menus and dialogs at 150 % of the text size"), nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 3, QV_TR_MARK("Text Size 1&75 %"),
     QV_TR_MARK("Menus and dialogs at 175 % of the text size"), nullptr, S::Application},
    {CM_TEXT_SIZE_LAST, QV_TR_MARK("Text Size &200 %"),
     QV_TR_MARK("Menus and dialogs at twice the text size"), nullptr, S::Application},

    // The languages are named in their own language, whichever is in use.
    {CM_LANGUAGE_FIRST, QV_TR_MARK("&System Default"),
     QV_TR_MARK("The texts in the desktop's language (LANGUAGE, LC_MESSAGES)"), nullptr,
     S::Application},
    {CM_LANGUAGE_FIRST + 1, "&English", QV_TR_MARK("The texts in English"), nullptr,
     S::Application},
    {CM_LANGUAGE_FIRST + 2, "&Deutsch", QV_TR_MARK("The texts in German"), nullptr, S::Application},
    {CM_LANGUAGE_LAST, "&Français", QV_TR_MARK("The texts in French"), nullptr, S::Application},

    // Help
    {CM_HELPCONTENTS, QV_TR_MARK("&Contents"), QV_TR_MARK("Help on Quorvin"), "F1", S::Application,
     &A::CmHelpContents},
    {CM_ABOUT, QV_TR_MARK("&About"), QV_TR_MARK("About Quorvin"), nullptr, S::Application,
     &A::CmAbout},
};
} // namespace

// Gives the whole table without copying it. The order of the rows above is the order every caller
// sees, so moving a row moves it for all of them. Rows with a null menuText, such as CM_REDO_ALT,
// are included, and a caller that reads menu texts has to allow for them.
std::span<const Command> CommandTable::All()
{
    // The array converts to a span that takes its length from the array's type, so a new row is
    // counted without a number to update. The span only points at the rows; they have static
    // storage, so it and pointers taken from it stay valid until the program ends.
    return sgCommands;
}

// Compares the id with one row after another and stops at the first match, so ids have to be
// unique: a second row with the same id would still be listed by All but never be found here. The
// ids written as sums need care: CM_TEXT_SIZE_FIRST + 1 to + 3 are in use, so CM_TEXT_SIZE_LAST
// has to be none of these.
const Command* CommandTable::Find(unsigned id)
{
    // The loop variable is a reference so that &c is the address of the row in the table. With a
    // copy, the returned pointer would refer to a local that is gone on return. The caller does
    // not own the row and must not delete it.
    for (const Command& c : sgCommands)
        if (c.id == id)
            return &c;
    // An id without a row is an ordinary answer, not an error: the tile bar's commands and those
    // of the recently opened arenas are not in this table. A caller with an id from elsewhere has
    // to test for null before it reads a field.
    return nullptr;
}

// Walks the table once and hands the status text and the key of a command to Resources under the
// same id. Menu texts, scopes and handlers are not passed on and stay in the rows. No call is
// remembered, so a second call hands over every row again.
void CommandTable::Register()
{
    // No two rows have the same shortcut. The loop does not compare keys, so whoever adds a row
    // has to keep it that way.
    for (const Command& c : sgCommands)
    {
        // statusText goes in untested, so a row must have one, even a row with no menu text. The
        // shortcut may be null and is then left out: CM_FILENEW adds its text and Ctrl+N, while
        // CM_FILEREVERT adds its text alone.
        Resources::AddString(c.id, c.statusText);
        if (c.shortcut)
            Resources::AddAccelerator(c.id, c.shortcut);
    }
}
