#pragma once

#include "platform/WaveMix.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// A wave-mixing library for tests and the headless runner: records every call in order
/// and plays nothing. Waves "open" when `opens` says so (every name by default).
/// Installs itself on construction and restores the previous library on destruction.
class RecordingWaveMix : public WaveMixApi
{
public:
    struct Call
    {
        std::string name; ///< "Init", "OpenWave", "Play", "FlushChannel", ...
        int channel = -1; ///< channel argument, where there is one
        std::uint32_t flags = 0;
        std::string file; ///< OpenWave's file name; Play's wave's file name
        int loops = -1;   ///< Play's loops
        LPMIXWAVE wave = 0;

        Call(std::string n, int ch = -1, std::uint32_t f = 0, std::string fileName = {})
            : name(std::move(n)), channel(ch), flags(f), file(std::move(fileName))
        {
        }
    };

    RecordingWaveMix();
    ~RecordingWaveMix() override;

    HANDLE Init() override;
    HANDLE ConfigureInit(const MIXCONFIG* config) override;
    unsigned Activate(HANDLE session, int activate) override;
    unsigned OpenChannel(HANDLE session, int channel, std::uint32_t flags) override;
    unsigned CloseChannel(HANDLE session, int channel, std::uint32_t flags) override;
    LPMIXWAVE OpenWave(HANDLE session, const char* fileName, unsigned instance,
                       std::uint32_t flags) override;
    unsigned FreeWave(HANDLE session, LPMIXWAVE wave) override;
    unsigned Play(const std::uint8_t* playParams) override;
    unsigned FlushChannel(HANDLE session, int channel, std::uint32_t flags) override;
    unsigned CloseSession(HANDLE session) override;
    void Pump() override;
    unsigned GetInfo(WAVEMIXINFO* info) override;

    /// Calls named `name`, in order.
    std::vector<Call> CallsNamed(const std::string& name) const;
    /// "file channel" of every Play, in order; a convenient form for comparing sequences.
    std::vector<std::string> Plays() const;

    /// Waves opened and not yet freed.
    int OpenWaveCount() const { return int(itsWaves.size()); }

    std::vector<Call> calls;
    /// Decides whether a wave file opens; null means every one does.
    std::function<bool(const std::string&)> opens;
    /// Called after every Play with the file name and channel (for traces).
    std::function<void(const std::string&, int)> onPlay;

private:
    std::map<LPMIXWAVE, std::string> itsWaves; ///< open waves by handle
    LPMIXWAVE itsNextWave = 1;
    WaveMixApi* pItsPrevious;
};
