/*
 * Holds the one wave-mixing interface that callers reach through WaveMix(). It starts as the
 * silent object, so calls work before SetWaveMix installs another.
 */
#include "platform/WaveMix.h"

namespace
{
/// Accepts everything and plays nothing: the state before a backend is installed.
class SilentWaveMix : public WaveMixApi
{
public:
    // Not 0, which would mean no session.
    HANDLE Init() override { return 1; }
    HANDLE ConfigureInit(const MIXCONFIG*) override { return 1; }
    unsigned Activate(HANDLE, int) override { return 0; }
    unsigned OpenChannel(HANDLE, int, std::uint32_t) override { return 0; }
    unsigned CloseChannel(HANDLE, int, std::uint32_t) override { return 0; }
    LPMIXWAVE OpenWave(HANDLE, const char*, unsigned, std::uint32_t) override { return 0; }
    unsigned FreeWave(HANDLE, LPMIXWAVE) override { return 0; }
    unsigned Play(const std::uint8_t*) override { return 0; }
    unsigned FlushChannel(HANDLE, int, std::uint32_t) override { return 0; }
    unsigned CloseSession(HANDLE) override { return 0; }
    void Pump() override {}
    unsigned GetInfo(WAVEMIXINFO*) override { return 0; }
};

SilentWaveMix sgSilent;
WaveMixApi* sgApi = &sgSilent;
} // namespace

void SetWaveMix(WaveMixApi* api)
{
    // Null brings the silent object back, so WaveMix() can always dereference sgApi. Only the
    // pointer is kept: the installed object must outlive its use.
    sgApi = api ? api : &sgSilent;
}

WaveMixApi& WaveMix()
{
    return *sgApi;
}
