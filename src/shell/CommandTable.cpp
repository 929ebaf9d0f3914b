#include "shell/CommandTable.h"

#include "platform/Resources.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameView.h"

namespace
{
using S = CommandScope;
using A = QuorvinApp;
using V = TGameView;

const Command sgCommands[] = {
    // File
    {CM_FILENEW, "&New", "Creates a new arena", "Ctrl+N", S::Documents},
    {CM_NEW_OF_SIZE, "New Arena of Si&ze...", "Creates a new arena of the size you give",
     "Ctrl+Shift+N", S::Application, &A::CmNewArenaOfSize},
    {CM_FILEOPEN, "&Open...", "Opens an existing arena, or plays a challenge file", "Ctrl+O",
     S::Documents},
    {CM_FILESAVE, "&Save", "Saves this arena", "Ctrl+S", S::Documents},
    {CM_FILESAVEAS, "Save &As...", "Saves this arena with a new name", "Ctrl+Shift+S",
     S::Documents},
    {CM_FILEREVERT, "&Revert To Saved", "Reverts changes to last arena save", nullptr,
     S::Documents},
    {CM_EXPORT_RUN, "&Export Run Animation...",
     "Saves the run of this arena as an animated picture (GIF or WebP)", nullptr, S::Arena, nullptr,
     &V::CmExportRun},
    {CM_CHALLENGES, "&Challenges...", "Plays the challenges: arenas with pieces to place and goals",
     "Ctrl+L", S::Application, &A::CmChallenges},
    {CM_OPEN_CHALLENGE, "Open C&hallenge...", "Plays a challenge file (.qvc)", nullptr,
     S::Application, &A::CmOpenChallenge},
    {CM_CHALLENGE_OF_THE_DAY, "Challenge of the &Day",
     "Builds today's challenge from the date and plays it", "Ctrl+Shift+D", S::Application,
     &A::CmChallengeOfTheDay},
    {CM_INSTALL_PACK, "&Install Challenge Pack...",
     "Copies a challenge pack (a .qvp file or a folder's pack.txt) into your packs", nullptr,
     S::Application, &A::CmInstallPack},
    {CM_EXIT, "E&xit", "Quits Quorvin", "Ctrl+Q", S::Frame},

    // Edit
    {CM_UNDO, "&Undo", "Takes back the last change to the arena", "Ctrl+Z", S::Arena, nullptr,
     &V::CmUndo},
    {CM_REDO, "&Redo", "Does the last undone change again", "Ctrl+Shift+Z", S::Arena, nullptr,
     &V::CmRedo},
    {CM_REDO_ALT, nullptr, "Does the last undone change again", "Ctrl+Y", S::Arena, nullptr,
     &V::CmRedo},
    {CM_CUT, "Cu&t", "Puts the selected tiles on the clipboard and empties their cells", "Ctrl+X",
     S::Arena, nullptr, &V::CmCut},
    {CM_COPY, "&Copy", "Puts the selected tiles on the clipboard", "Ctrl+C", S::Arena, nullptr,
     &V::CmCopy},
    {CM_PASTE, "&Paste", "Puts the tiles of the clipboard where you click next", "Ctrl+V", S::Arena,
     nullptr, &V::CmPaste},
    {CM_CLEAR, "&Delete", "Empties the selected cells", "Del", S::Arena, nullptr, &V::CmClear},
    {CM_TURN_SELECTION, "T&urn Selection", "Turns the selected tiles a quarter turn clockwise",
     "Ctrl+E", S::Arena, nullptr, &V::CmTurnSelection},
    {CM_SELECT_ALL, "Select &All", "Selects every cell of the arena", "Ctrl+A", S::Arena, nullptr,
     &V::CmSelectAll},
    {CM_TURN_BRUSH, "Turn &Brush",
     "Turns the tiles you place a quarter turn clockwise (R in the arena); the tile bar shows "
     "them so",
     nullptr, S::Arena, nullptr, &V::CmTurnBrush},
    {CM_TURN_BRUSH_BACK, "Turn Brush Bac&k",
     "Turns the tiles you place a quarter turn counter-clockwise (Shift+R in the arena)", nullptr,
     S::Arena, nullptr, &V::CmTurnBrushBack},
    {CM_COPY_SOLUTION_CODE, "Copy S&olution Code",
     "Puts the code of your solution on the clipboard, for others to verify (after a finish)",
     nullptr, S::Arena, nullptr, &V::CmCopySolutionCode},
    {CM_COPY_ARENA_CODE, "Copy Arena Co&de",
     "Puts the whole arena on the clipboard as one line "
     "of text",
     nullptr, S::Arena, nullptr, &V::CmCopyArenaCode},
    {CM_COPY_CHALLENGE_CODE, "Copy C&hallenge Code",
     "Puts the challenge being played on the clipboard as one line of text", nullptr, S::Arena,
     nullptr, &V::CmCopyChallengeCode},
    {CM_PASTE_CODE, "Paste Cod&e",
     "Opens the arena or challenge of a code on the clipboard, or verifies a solution's code",
     "Ctrl+Shift+V", S::Application, &A::CmPasteCode},

    // Arena: the run
    {CM_PLAY, "&Roll The Ball", "Roll The Ball", "F5", S::Arena, nullptr, &V::CmPlay},
    {CM_FAST_FORWARD, "&Fast Forward", "Fast Forward", "F6", S::Arena, nullptr, &V::CmFastForward},
    {CM_SINGLE_STEP, "Single S&tep", "Single Step", "F7", S::Arena, nullptr, &V::CmSingleStep},
    {CM_SLOW_HALF, "Slow Motion &1/2", "Rolls the ball at half speed: the same run, slower",
     "Shift+F5", S::Arena, nullptr, &V::CmSlowHalf},
    {CM_SLOW_QUARTER, "Slow Motion 1/&4", "Rolls the ball at a quarter speed: the same run, slower",
     "Ctrl+F5", S::Arena, nullptr, &V::CmSlowQuarter},
    {CM_STEP_BACK, "Step &Back", "Shows the arena one tick earlier in the run", "Shift+F7",
     S::Arena, nullptr, &V::CmStepBack},
    {CM_STOP, "&Stop", "Stop", "F8", S::Arena, nullptr, &V::CmStop},
    {CM_RESET, "R&eset The Arena", "Reset The Arena", "Ctrl+R", S::Arena, nullptr, &V::CmRewind},
    // Arena: help in a challenge
    {CM_CHALLENGE_HINT, "&Hint",
     "Shows the challenge's next hint: where to look, the key piece, "
     "then one piece placed",
     "Ctrl+H", S::Arena, nullptr, &V::CmChallengeHint},
    {CM_SKIP_CHALLENGE, "S&kip Challenge",
     "Opens the next challenge (after three runs without a star or five minutes)", nullptr,
     S::Arena, nullptr, &V::CmSkipChallenge},
    // Arena: its windows
    {CM_STATISTICS, "Arena Stat&istics", "Arena Statistics", nullptr, S::Arena, nullptr,
     &V::CmStatus},
    {CM_NOTES, "Quorvin &Notes...", "Quorvin Notes", nullptr, S::Arena, nullptr, &V::CmNotes},
    {CM_RESIZE, "Resi&ze Arena...",
     "Changes the number of columns and rows of this arena, keeping the tiles that fit", nullptr,
     S::Arena, nullptr, &V::CmResize},
    {CM_MAKE_CHALLENGE, "&Make Challenge...",
     "Makes a challenge of this arena: the tiles you pick become the player's pieces", nullptr,
     S::Arena, nullptr, &V::CmMakeChallenge},
    {CM_TIPS, "Tip of the &Day...", "Display \"Tip of the Day\" dialog", nullptr, S::Application,
     &A::CmHints},
    // The switches: toggle buttons of the control bar
    {CM_GRAVITY, "&Gravity", "Toggle Gravity On/Off", "Ctrl+G", S::Arena, nullptr, &V::CmGravity},
    {CM_SOUND, "So&und", "Toggle Sound On/Off", "Ctrl+M", S::Application, &A::CmSound},
    {CM_TRAILS, "Ball Tr&ails", "Toggle Ball Trails On/Off", "Ctrl+T", S::Application,
     &A::CmTrails},
    {CM_CALLOUTS, "Ca&llouts", "Shows a short label where a bonus was earned, fading away", nullptr,
     S::Arena, nullptr, &V::CmCallouts},
    {CM_GHOST, "G&host",
     "Draws the trail of your best run faintly beside the ball, and compares the scores", nullptr,
     S::Arena, nullptr, &V::CmGhost},
    {CM_SQUARE_TILES, "S&quare Tiles",
     "Square tiles centred in the window, or the arena stretched to the window's shape", nullptr,
     S::Arena, nullptr, &V::CmSquareTiles},
    {CM_GRID, "Grid", "A faint grid on the empty cells", nullptr, S::Arena, nullptr, &V::CmGrid},
    // The view's size
    {CM_ZOOM_IN, "Z&oom In", "Shows the tiles larger (Ctrl+wheel zooms about the pointer)",
     "Ctrl++", S::Arena, nullptr, &V::CmZoomIn},
    {CM_ZOOM_IN_ALT, nullptr, "Shows the tiles larger", "Ctrl+=", S::Arena, nullptr, &V::CmZoomIn},
    {CM_ZOOM_OUT, "Zoom Out", "Shows the tiles smaller", "Ctrl+-", S::Arena, nullptr,
     &V::CmZoomOut},
    {CM_ZOOM_FIT, "Zoom to Fit", "Shows the whole arena in the window", "Ctrl+0", S::Arena, nullptr,
     &V::CmZoomFit},

    // Options
    {CM_KEYBOARD_SHORTCUTS, "&Keyboard Shortcuts...",
     "Shows every command's key and lets you choose your own", nullptr, S::Application,
     &A::CmKeyboardShortcuts},
    {CM_TEXT_SIZE_FIRST, "Text Size &100 %", "Menus and dialogs at the desktop's text size",
     nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 1, "Text Size 1&25 %", "Menus and dialogs at 125 % of the text size",
     nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 2, "Text Size 1&50 %", "Menus and dialogs at 150 % of the text size",
     nullptr, S::Application},
    {CM_TEXT_SIZE_FIRST + 3, "Text Size 1&75 %", "Menus and dialogs at 175 % of the text size",
     nullptr, S::Application},
    {CM_TEXT_SIZE_LAST, "Text Size &200 %", "Menus and dialogs at twice the text size", nullptr,
     S::Application},

    // Help
    {CM_HELPCONTENTS, "&Contents", "Help on Quorvin", "F1", S::Application, &A::CmHelpContents},
    {CM_ABOUT, "&About", "About Quorvin", nullptr, S::Application, &A::CmAbout},
};
} // namespace

std::span<const Command> CommandTable::All()
{
    return sgCommands;
}

const Command* CommandTable::Find(unsigned id)
{
    for (const Command& c : sgCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

void CommandTable::Register()
{
    for (const Command& c : sgCommands)
    {
        Resources::AddString(c.id, c.statusText);
        if (c.shortcut)
            Resources::AddAccelerator(c.id, c.shortcut);
    }
}
