/*
 * Gives the mixer tests known input and a measure for the output: WriteTone makes a sine of fixed
 * rate and strength, and Amplitude tells how strong one frequency is in a stretch of samples.
 * TempDir holds the files and deletes them when it goes out of scope.
 */
#pragma once

// Small PCM wave files and a temporary folder for the mixer tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace wavfiles
{
constexpr int kRate = 22050;
constexpr int kAmplitude = 8000;

/// A mono 16-bit sine of `hz` lasting `seconds`.
inline void WriteTone(const std::filesystem::path& path, double hz, double seconds)
{
    const int n = int(seconds * kRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[std::size_t(i)] =
            std::int16_t(std::lround(kAmplitude * std::sin(2 * M_PI * hz * i / kRate)));
    auto put32 = [](std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto put16 = [](std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite("RIFF", 1, 4, f);
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(f, 36 + 2 * std::uint32_t(n));
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, 2 * std::uint32_t(n));
    std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
}

/// Amplitude of the `hz` component in samples [from, from + n), by the Goertzel filter.
inline double Amplitude(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n,
                        double hz, int rate)
{
    const double k = 2 * std::cos(2 * M_PI * hz / rate);
    double a = 0, b = 0;
    for (std::size_t i = from; i < from + n && i < s.size(); ++i)
    {
        double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    double power = a * a + b * b - k * a * b;
    // A sine of amplitude 8000 gives a magnitude of 8000 * n / 2, which this scales back to 8000.
    // A window running past the end still divides by n and so reads low.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(n);
}

class TempDir
{
public:
    TempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvin-sdl-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        itsPath = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(itsPath); }
    const std::filesystem::path& Path() const { return itsPath; }

private:
    std::filesystem::path itsPath;
};
} // namespace wavfiles
