#pragma once

#include <string>

/// A wave file's name resolved once to a small number that every sound driver shares, so
/// that playing it finds its wave without comparing names. Names that differ only in letter
/// case (or beyond their 128th character) are the same sound. Make one for each sound a
/// class plays, once (a `static const` beside the code that plays it).
class SoundName
{
public:
    /// `fileName` as the player's files name it, e.g. "Bell.wav".
    explicit SoundName(const char* fileName);

    /// The name as given (what traces show).
    const char* FileName() const { return itsFileName.c_str(); }
    /// The same number for every SoundName of the same cache name, from 0 up.
    int Id() const { return itsId; }

    /// The name the wave cache files a wave under: at most 128 characters, upper-cased.
    static std::string CacheName(const char* fileName);

private:
    std::string itsFileName;
    int itsId;
};
