#pragma once

#include <cstdint>
#include <vector>

/// RIFF/WAVE files of 16-bit PCM mono samples.
class WavFile
{
public:
    /// The file for `samples` (each -1 .. 1, clipped) at `rate` samples per second.
    static std::vector<std::uint8_t> Pcm16Mono(const std::vector<double>& samples, int rate);
};
