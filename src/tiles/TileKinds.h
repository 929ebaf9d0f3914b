#pragma once

class PictureSet;
class QV_Sound;
class Tile;
class TileSite;

/// What an arena file holds for a kind of tile after its type code, start orientation and
/// rotation mode: how many reals and integers, and their names for the player.
struct TileFileFields
{
    int reals;
    const char* realNames[2];
    int integers;
    const char* integerName;
};

/// Everything the program knows of one kind of tile outside its class.
struct TileKind
{
    /// The type code in files and in ArenaManager::NewTile, 2–15.
    int type;
    /// The name the properties dialogs show (Tile::TypeName).
    const char* name;
    /// The command of its tile-bar button and the name the message bar gives it.
    int buttonId;
    const char* buttonName;
    /// The short name an edit gives it in the Undo and Redo commands ("Place Elbow").
    const char* editName;
    /// Its picture changes while the ball rolls (lit, launched, a swirl, frames): the
    /// pictures its redraws compose are kept (Tile::DrawThySelf).
    bool animates;
    /// It shows a continuous animation whose frame the arena's tick count gives, changing
    /// every TileKinds::kTicksPerFrame ticks: its Timer runs on the ticks that change it.
    /// (Other kinds ask for ticks while an animation or a redraw is pending.)
    bool clockAnimated;
    TileFileFields file;
    /// The dialog resource of its properties.
    const char* dialog;
    /// Its class-wide pictures; null for a kind that draws nothing.
    PictureSet* pictures;
    /// A new tile of this kind, not yet placed; neither pointer is owned.
    Tile* (*make)(TileSite* site, QV_Sound* sound);
};

/// The table of the fourteen kinds of tile, in the order of the tile bar.
class TileKinds
{
public:
    static constexpr int kCount = 14;
    /// Ticks between the frames of a continuous animation.
    static constexpr int kTicksPerFrame = 5;

    /// The kinds in the order of the tile bar.
    static const TileKind* begin();
    static const TileKind* end() { return begin() + kCount; }
    /// The kind of type code `type`, or null for a code outside 2–15.
    static const TileKind* Find(int type);
    /// The kind of `type`, which must be a code 2–15 (anything else fails an assertion).
    static const TileKind& Of(int type);
    /// The kind whose tile-bar button sends command `id`, or null.
    static const TileKind* ForButton(int id);
};
