/*
 * Turns a play request into a fixed sequence: trace hook, channel cut off, cache lookup, then
 * SoundMix::Play with the wave found. A null pItsCache marks the silent sound, and each step that
 * needs the mixer tests it first.
 */
#include "media/QV_Sound.h"

#include "media/SoundName.h"
#include "media/WaveMixCache.h"

// The base is built before the members, so itsSession is already set when the cache receives it.
QV_Sound::QV_Sound()
    : SoundMix(0, 1, nullptr), pItsCache(std::make_unique<WaveMixCache>(itsSession))
{
}

QV_Sound::QV_Sound(Silent) : SoundMix(NoSession{}) {}

QV_Sound::~QV_Sound()
{
    // Waves are freed before the session closes (in ~SoundMix).
    pItsCache.reset();
}

void QV_Sound::BeginPlay(const char* fileName, int channel)
{
    if (onPlay)
        onPlay(fileName, channel);
    Silence(channel);
}

int QV_Sound::PlayFile(const char* fileName, int channel, int loops)
{
    BeginPlay(fileName, channel);
    if (!pItsCache)
        return 0;
    LPMIXWAVE wave = pItsCache->Load(fileName);
    return int(SoundMix::Play(wave, (unsigned short)loops, channel, 4, 0));
}

int QV_Sound::PlayName(const SoundName& name, int channel, int loops)
{
    BeginPlay(name.FileName(), channel);
    if (!pItsCache)
        return 0;
    LPMIXWAVE wave = pItsCache->Load(name);
    return int(SoundMix::Play(wave, (unsigned short)loops, channel, 4, 0));
}

void QV_Sound::Silence(int channel)
{
    if (!pItsCache)
        return;
    FlushChannel(channel, 4);
}
