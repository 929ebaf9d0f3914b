#pragma once

#include <string>

class ArenaEditor;
class ArenaManager;

/// The arena of another size made from an open one. Tiles that still fit keep their place
/// (relative to the anchor) and every value; new cells are empty. A side of the old arena
/// that was a wall (only blocks, with the start or finish tile set into it) is a wall along
/// the new edge, and a start or finish tile set into it moves with it. A start or finish
/// tile that would fall outside goes to the nearest cell inside.
class ArenaResize
{
public:
    static constexpr int kMinSide = 3;
    static constexpr int kMaxSide = 512;

    /// The arena's part of an arena file ("W H", the cells in column order, the gravity
    /// switch) for `manager`'s arena resized to `width` × `height` (kMinSide…kMaxSide),
    /// anchored at the top left or, when `centred`, at the middle. `editor` gives the cells'
    /// text.
    static std::string Text(ArenaManager& manager, const ArenaEditor& editor, int width, int height,
                            bool centred);
};
