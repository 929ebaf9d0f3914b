/*
 * Builds a whole WAV file in memory, a header sized from the sample count and then the samples,
 * appending every field low byte first.
 */
#include "WavFile.h"

#include "DetMath.h"

namespace
{
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Tag(std::vector<std::uint8_t>& b, const char* t)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(t[i]));
}
} // namespace

std::vector<std::uint8_t> WavFile::Pcm16Mono(const std::vector<double>& samples, int rate)
{
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> b;
    Tag(b, "RIFF");
    // Counts what follows this field: the 44 header bytes less these first 8, plus the samples.
    Put32(b, 36 + dataBytes);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, std::uint32_t(rate));
    // Bytes per second, two per sample: a rate of 44100 gives 88200.
    Put32(b, std::uint32_t(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    Tag(b, "data");
    Put32(b, dataBytes);
    for (double s : samples)
    {
        double v = DetMath::Clamp(s, -1.0, 1.0) * 32767.0;
        // The cast drops the fraction, so half is added away from zero first: -0.5 scales to
        // -16383.5 and becomes -16384.
        auto i = std::int16_t(v < 0 ? v - 0.5 : v + 0.5);
        Put16(b, std::uint16_t(i));
    }
    return b;
}
