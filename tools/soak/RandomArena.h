#pragma once

#include <cstdint>
#include <random>

class ArenaManager;
class QV_Sound;

/// Builds random arenas from a seed: random size, every tile kind the arena manager
/// creates, random orientations, rotate-after-pass modes and properties within the
/// ranges the property dialogs accept, exactly one start and one finish tile.
class RandomArena
{
public:
    explicit RandomArena(std::uint64_t seed) : itsRandom(seed) {}

    /// A new arena (owned by the caller), reset with the ball in its start tile.
    ArenaManager* Make(QV_Sound* sound);
    /// Whether the arena Make returned last has a wall of blocks all round (which keeps the
    /// ball on the grid); false before the first.
    bool Walled() const { return itsWalled; }

    /// The tile type codes used, in the order they are drawn from.
    static const int kTypes[];
    static const int kTypeCount;

private:
    int Between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(itsRandom);
    }
    double Real(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(itsRandom);
    }
    void SetProperties(class Tile* tile);

    std::mt19937_64 itsRandom;
    bool itsWalled = false;
};
