#pragma once

#include "media/SoundMix.h"

#include <functional>
#include <memory>

class SoundName;
class WaveMixCache;

/// The program's sound driver: plays named wave files on channels 0–4. Every play first
/// cuts off what its channel is playing; waves are opened once and kept.
class QV_Sound : public SoundMix
{
public:
    QV_Sound();
    /// A sound that plays into nothing: no mixer session, no wave read; while enabled each
    /// play is still told to onPlay (for traces). For reading, proving and solving arenas.
    struct Silent
    {
    };
    explicit QV_Sound(Silent);
    /// Frees every wave, then closes the channels and the session.
    ~QV_Sound();
    /// Whether this sound plays into nothing (QV_Sound(Silent)).
    bool IsSilent() const { return !pItsCache; }

    /// Plays `fileName` on `channel` (loops 0 plays it once); does nothing and returns 0
    /// while sound is disabled.
    int Play(const char* fileName, int channel, int loops)
    {
        return Heard() ? PlayFile(fileName, channel, loops) : 0;
    }
    /// The same for a name resolved once: the wave is found without comparing names.
    int Play(const SoundName& name, int channel, int loops)
    {
        return Heard() ? PlayName(name, channel, loops) : 0;
    }
    /// Stops whatever `channel` is playing.
    void Silence(int channel);

    void Enable(int on) { itsEnabled = std::int16_t(on); }
    int Enabled() const { return itsEnabled; }

    /// Called for every play while enabled, before it reaches the mixer (for traces).
    std::function<void(const char* fileName, int channel)> onPlay;

private:
    /// Whether a play does anything: sound is enabled, and it reaches a mixer or the trace
    /// hook. (A silent sound that nobody listens to plays without a call, as a bounce in
    /// every other update of a headless run would.)
    bool Heard() const { return itsEnabled && (pItsCache || onPlay); }
    /// The plays once heard.
    int PlayFile(const char* fileName, int channel, int loops);
    int PlayName(const SoundName& name, int channel, int loops);
    /// What every play does before its wave is looked up: the trace hook, then the
    /// channel cut off.
    void BeginPlay(const char* fileName, int channel);

    std::unique_ptr<WaveMixCache> pItsCache;
    std::int16_t itsEnabled = 0;
};
