#pragma once

// Every number the shell gives a command, a button or a dialog control, in one place. The
// buttons of the bars carry the number of their command (and show the picture of that
// number); the string table holds each command's status text under the same number.
//
// The File menu's commands (CM_FILENEW, CM_FILEOPEN, CM_FILESAVE, CM_FILESAVEAS,
// CM_FILEREVERT and CM_EXIT) are the document manager's and the frame's; they are defined
// with them in platform/TDocManager.h and included here.

#include "platform/TDocManager.h"
#include "tiles/TileKinds.h"

/// The program's own commands.
enum ShellCommand : unsigned
{
    // Help menu and control bar.
    CM_ABOUT = 205,
    CM_HELPCONTENTS = 206,

    // Tile bar: the tile kind that a left click places. The numbers are the table of tile
    // kinds' (TileKind::buttonId); these names only spell them.
    CM_TILE_EMPTY = TileKinds::ButtonOf(kEmptyTile),
    CM_TILE_BLOCK = TileKinds::ButtonOf(kBlockTile),
    CM_TILE_ELBOW = TileKinds::ButtonOf(kElbowTile),
    CM_TILE_TEE = TileKinds::ButtonOf(kTeeTile),
    CM_TILE_CROSS = TileKinds::ButtonOf(kCrossTile),
    CM_TILE_STRAIGHT = TileKinds::ButtonOf(kStraightTile),
    CM_TILE_START = TileKinds::ButtonOf(kStartTile),
    CM_TILE_FINISH = TileKinds::ButtonOf(kFinishTile),
    CM_TILE_GRAVITY = TileKinds::ButtonOf(kGravityTile),
    CM_TILE_BUMPER = TileKinds::ButtonOf(kBumperTile),
    CM_TILE_DOUBLE_ELBOW = TileKinds::ButtonOf(kDoubleElbowTile),
    CM_TILE_WORMHOLE = TileKinds::ButtonOf(kWormHoleTile),
    CM_TILE_RAMP_UP = TileKinds::ButtonOf(kRampUpTile),
    CM_TILE_RAMP_DOWN = TileKinds::ButtonOf(kRampDownTile),
    CM_TILE_FIRST = TileKinds::FirstButton(),
    CM_TILE_LAST = TileKinds::LastButton(),

    // Control bar and Arena menu: the run, the arena and the switches.
    CM_RESET = 400,
    CM_PLAY = 401,
    CM_SINGLE_STEP = 402,
    CM_STOP = 403,
    CM_FAST_FORWARD = 404,
    CM_STATISTICS = 405,
    CM_NOTES = 406,
    CM_GRAVITY = 407,      ///< toggle button
    CM_SOUND = 408,        ///< toggle button
    CM_TRAILS = 409,       ///< toggle button
    CM_SQUARE_TILES = 430, ///< menu switch: square tiles centred, or the grid stretched
    CM_TIPS = 410,
    // Arena menu: watching a run, slow motion and a step back.
    CM_SLOW_HALF = 431,
    CM_SLOW_QUARTER = 432,
    CM_STEP_BACK = 433,
    // 411 and 412 were diagnostic commands that no build offered.
    // The view: the brush's way, the zoom and the grid.
    CM_TURN_BRUSH = 450,
    CM_TURN_BRUSH_BACK = 451,
    CM_ZOOM_IN = 452,
    CM_ZOOM_IN_ALT = 453, ///< Zoom In's second key, no menu item
    CM_ZOOM_OUT = 454,
    CM_ZOOM_FIT = 455,
    CM_GRID = 456, ///< menu switch: the faint grid on the empty cells

    // Arena menu: what is drawn beside a run, each a menu switch.
    CM_CALLOUTS = 470, // a label where a bonus was earned
    CM_GHOST = 471,    // the best run's trail beside the ball

    // Edit menu and control bar: the history of changes.
    CM_UNDO = 413,
    CM_REDO = 414,
    CM_REDO_ALT =
        415, ///< Redo's second key, no menu item
             // The arena's size: a new arena of a size (File menu), resizing the open one (Arena).
    CM_NEW_OF_SIZE = 416,
    CM_RESIZE = 417,
    // Edit menu: the selection and the clipboard.
    CM_CUT = 422,
    CM_COPY = 423,
    CM_PASTE = 424,
    CM_CLEAR = 425,
    CM_TURN_SELECTION = 426,
    CM_SELECT_ALL = 427,
    // Edit menu: codes, an arena, a challenge or a solution as one line of text.
    CM_COPY_SOLUTION_CODE = 440,
    CM_COPY_ARENA_CODE = 441,
    CM_COPY_CHALLENGE_CODE = 442,
    CM_PASTE_CODE = 443,
    // Challenges: the browser (File menu) and making one of the open arena (Arena menu).
    CM_CHALLENGES = 420,
    CM_MAKE_CHALLENGE = 421,
    // File menu: a challenge pack copied into the player's packs.
    CM_INSTALL_PACK = 444,
    // File menu: the challenges as a loop (490-509).
    CM_OPEN_CHALLENGE = 490,
    // Help in a challenge, and the challenge of the day.
    CM_CHALLENGE_HINT = 510,
    CM_SKIP_CHALLENGE = 511,
    CM_CHALLENGE_OF_THE_DAY = 512,
    // Options menu.
    CM_KEYBOARD_SHORTCUTS = 530,
    // Options menu: the text size, CM_TEXT_SIZE_FIRST + 0 (100 %) … + 4 (200 %).
    CM_TEXT_SIZE_FIRST = 531,
    CM_TEXT_SIZE_LAST = 535,
    // Options menu: the language, CM_LANGUAGE_FIRST + 0 (the system's) … + 3, in the order
    // of LanguageChoice::kCodes.
    CM_LANGUAGE_FIRST = 540,
    CM_LANGUAGE_LAST = 543,

    // File menu: the run as an animated picture.
    CM_EXPORT_RUN = 24336,
    // File menu: the recently opened arenas, CM_RECENT_FIRST + 0 … + 3.
    CM_RECENT_FIRST = 24350,
};

// The tile bar's commands lie between the Help menu's and the run's, apart from every other.
static_assert(CM_TILE_FIRST > CM_HELPCONTENTS && CM_TILE_LAST < CM_RESET,
              "the tile bar's commands overlap other commands");

/// Controls of "IDD_STATISTICS".
enum StatisticsControl : int
{
    IDC_STATS_MESSAGES = 102,
    IDC_STATS_CATCHES = 103,
    IDC_STATS_SPEED = 105,
    IDC_STATS_DISTANCE = 106,
    IDC_STATS_TIME = 107,
    IDC_STATS_SCORE = 108,
    IDC_STATS_MAX_FREE_FALL = 109,
    IDC_STATS_MAX_ROTATIONS = 110,
    IDC_STATS_MULTIPLIER = 111,
    IDC_STATS_BONUS = 112,
    IDC_STATS_GHOST = 113, ///< ahead of or behind the ghost, in score
};

/// Controls of the tile property dialogs (each dialog has the ones of its tile kind).
enum TilePropertiesControl : int
{
    IDC_TILE_TYPE = 103,
    IDC_WORMHOLE_NUMBER = 104,
    IDC_START_SPEED = 105,
    IDC_START_SPEED_LABEL = 106,
    IDC_BUMPER_POWER = 107,
    IDC_BUMPER_POWER_LABEL = 108,
    IDC_BOOSTER_POWER = 109,
    IDC_BOOSTER_POWER_LABEL = 111,
    IDC_GRAVITY_STRENGTH = 112,
    IDC_GRAVITY_RANGE = 113,
    IDC_GRAVITY_RANGE_LABEL = 114,
    IDC_GRAVITY_STRENGTH_LABEL = 115,
    IDC_DEFAULTS = 116,
    // The rotate-after-pass group of the trough dialogs.
    IDC_NO_ROTATION = 117,
    IDC_CLOCKWISE = 118,
    IDC_COUNTER_CLOCKWISE = 119,
    IDC_HALF_TURN = 120,
};

/// Controls of "IDD_HINT_DIALOG".
enum HintControl : int
{
    IDC_SHOW_TIPS = 101,
    IDC_TIP_TEXT = 102,
    IDC_NEXT_TIP = 103,
};

/// Controls of "IDD_NOTES".
enum NotesControl : int
{
    IDC_NOTES_TEXT = 221,
};

/// Controls of "IDD_RESIZE" and "IDD_NEW_SIZE".
enum ArenaSizeControl : int
{
    IDC_SIZE_COLUMNS = 101,
    IDC_SIZE_ROWS = 102,
    IDC_SIZE_TOP_LEFT = 103,
    IDC_SIZE_CENTRED = 104,
};

/// Controls of "IDD_FINISH".
enum FinishControl : int
{
    IDC_FINISH_HEADLINE = 101,
    IDC_FINISH_STARS = 102,
    IDC_FINISH_SCORE = 103,
    IDC_FINISH_BEST = 104,
    IDC_FINISH_BONUSES = 105,
    IDC_FINISH_AGAIN = 106,
    IDC_FINISH_BEST_LABEL = 107, ///< "Best for this arena:" or "... challenge:"
    IDC_FINISH_STAR_PICTURE = 108,
    IDC_FINISH_IMPROVED = 109,
    IDC_FINISH_HISTOGRAM = 110,
    IDC_FINISH_RANK = 111,
    IDC_FINISH_NEXT = 112,
    IDC_FINISH_BACK = 113,
};

/// Controls of "IDD_CHALLENGES".
enum ChallengeBrowserControl : int
{
    IDC_CHALLENGE_LIST = 101,
    IDC_CHALLENGE_LESSON = 102,
    IDC_CHALLENGE_INTRO = 103,
    IDC_CHALLENGE_PICTURE = 104,
    IDC_CHALLENGE_STAR_PICTURE = 105,
    IDC_CHALLENGE_DETAILS = 106,
    IDC_CHALLENGE_SANDBOX = 107,
};

/// Controls of "IDD_MAKE_CHALLENGE".
enum MakeChallengeControl : int
{
    IDC_MAKE_CELLS = 101,
    IDC_MAKE_TOGGLE = 102,
    IDC_MAKE_TITLE = 103,
    IDC_MAKE_CHAPTER = 104,
    IDC_MAKE_CHAPTER_TITLE = 105,
    IDC_MAKE_LESSON = 106,
    IDC_MAKE_TWO_STARS = 107,
    IDC_MAKE_THREE_STARS = 108,
    IDC_MAKE_TICKS = 109,
    IDC_MAKE_SCORE = 110,
    IDC_MAKE_BOARD = 111,
    IDC_MAKE_PIECES = 112,
    IDC_MAKE_SOLVE = 113,
    IDC_MAKE_SOLVE_RESULT = 114,
};

/// Controls of "IDD_EXPORT": the size buttons, the view's first, then the common sizes.
enum ExportControl : int
{
    IDC_EXPORT_FIRST_SIZE = 101,
    IDC_EXPORT_TRAILS = 110,
};

/// Controls of "IDD_KEYS".
enum KeyboardShortcutsControl : int
{
    IDC_KEYS_LIST = 101,
    IDC_KEYS_EDIT = 102,
    IDC_KEYS_SET = 103,
    IDC_KEYS_CLEAR = 104,
    IDC_KEYS_DEFAULTS = 105,
};

/// Controls of "IDD_EXPORT_PROGRESS".
enum ExportProgressControl : int
{
    IDC_EXPORT_TEXT = 120,
    IDC_EXPORT_BAR = 121,
};

/// Controls of "IDD_SOLVE_PROGRESS".
enum SolveProgressControl : int
{
    IDC_SOLVE_TEXT = 101,
    IDC_SOLVE_BAR = 102,
};
