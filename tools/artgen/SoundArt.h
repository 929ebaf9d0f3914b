#pragma once

#include <string>
#include <vector>

/// Synthesises the game's sound effects as mono samples in -1 .. 1.
class SoundArt
{
public:
    /// Samples per second of every sound.
    static constexpr int kRate = 22050;

    /// Whether `name` (a wave file name, exact case) is one of the sounds.
    static bool Exists(const std::string& name);
    /// The samples of `name`, normalised so that no sound is much louder than
    /// another; empty for an unknown name.
    static std::vector<double> Samples(const std::string& name);
};
