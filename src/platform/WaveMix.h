#pragma once

#include <cstdint>

/// Session and wave handles of the wave-mixing library. A session is a small number
/// (0 means none); a wave is a 32-bit handle that the library hands out (0 when a file
/// could not be opened), so that it fits the play record.
using HANDLE = std::uint16_t;
using LPMIXWAVE = std::uint32_t;

/// Configuration record for a mixing session; zero-initialised means the defaults.
struct MIXCONFIG
{
    std::uint16_t wSize = sizeof(MIXCONFIG);
    std::uint32_t dwFlags = 0;
    std::uint16_t wChannels = 0;     ///< 1 mono, 2 stereo; 0 default
    std::uint16_t wSamplingRate = 0; ///< 11, 22 or 44 (kHz); 0 default
};

/// What the library tells about itself.
struct WAVEMIXINFO
{
    std::uint16_t wSize = sizeof(WAVEMIXINFO);
    std::uint8_t bVersionMajor = 0;
    std::uint8_t bVersionMinor = 0;
    char szDate[12] = {};
    std::uint32_t dwFormats = 0;
};

/// Size in bytes of the packed play record that WaveMixPlay takes.
inline constexpr int kMixPlayParamsSize = 18;

/// The wave-mixing library's calls. The SDL2_mixer backend plays sound; the null backend
/// records every call. Results are returned as the library gives them; the program never
/// tests them.
class WaveMixApi
{
public:
    virtual ~WaveMixApi() = default;
    virtual HANDLE Init() = 0;
    virtual HANDLE ConfigureInit(const MIXCONFIG* config) = 0;
    virtual unsigned Activate(HANDLE session, int activate) = 0;
    virtual unsigned OpenChannel(HANDLE session, int channel, std::uint32_t flags) = 0;
    virtual unsigned CloseChannel(HANDLE session, int channel, std::uint32_t flags) = 0;
    /// Opens the wave file `fileName`; returns 0 when it cannot be read.
    virtual LPMIXWAVE OpenWave(HANDLE session, const char* fileName, unsigned instance,
                               std::uint32_t flags) = 0;
    virtual unsigned FreeWave(HANDLE session, LPMIXWAVE wave) = 0;
    /// Plays from the packed 18-byte play record (size, session, channel, wave, window,
    /// flags, loops; little-endian).
    virtual unsigned Play(const std::uint8_t* playParams) = 0;
    virtual unsigned FlushChannel(HANDLE session, int channel, std::uint32_t flags) = 0;
    virtual unsigned CloseSession(HANDLE session) = 0;
    virtual void Pump() = 0;
    virtual unsigned GetInfo(WAVEMIXINFO* info) = 0;
};

/// Installs the library in use (not owned). Before any is installed a silent one that
/// accepts every call is in place.
void SetWaveMix(WaveMixApi* api);
WaveMixApi& WaveMix();
