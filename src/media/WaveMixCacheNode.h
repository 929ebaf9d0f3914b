#pragma once

#include "platform/WaveMix.h"

#include <string>

/// One opened wave of the cache, under its upper-cased file name.
class WaveMixCacheNode
{
public:
    /// Opens `fileName` in `session`; the wave is 0 when the file could not be opened.
    WaveMixCacheNode(const char* fileName, HANDLE session);
    /// Frees the wave.
    ~WaveMixCacheNode();
    WaveMixCacheNode(const WaveMixCacheNode&) = delete;
    WaveMixCacheNode& operator=(const WaveMixCacheNode&) = delete;

    LPMIXWAVE Wave() const { return pItsWave; }
    const char* Name() const { return itsName.c_str(); }

private:
    LPMIXWAVE pItsWave;
    std::string itsName;
    HANDLE itsSession;
};
