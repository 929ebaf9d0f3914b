#pragma once

#include "platform/WaveMix.h"

#include <vector>

class WaveMixCacheNode;

/// Opens each wave file once, on its first use, and keeps it open until flushed.
/// Names are compared upper-cased.
class WaveMixCache
{
public:
    explicit WaveMixCache(HANDLE session);
    /// Frees every cached wave.
    ~WaveMixCache();
    WaveMixCache(const WaveMixCache&) = delete;
    WaveMixCache& operator=(const WaveMixCache&) = delete;

    /// The wave of `fileName`, opened on the first request; 0 when it could not be opened
    /// (and it is not tried again).
    LPMIXWAVE Load(const char* fileName);
    /// Frees the wave of `fileName` (any letter case), or every wave when null.
    void Flush(const char* fileName);
    int Count() const { return int(pItsNodes.size()); }

private:
    HANDLE itsSession;
    std::vector<WaveMixCacheNode*> pItsNodes;
};
