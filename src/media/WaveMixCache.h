#pragma once

#include "platform/WaveMix.h"

#include <memory>
#include <string>
#include <vector>

class SoundName;
class WaveMixCacheNode;

/// Opens each wave file once, on its first use, and keeps it open until flushed.
/// Names are compared upper-cased; a SoundName finds its wave by its number, without
/// comparing names, once it has been played.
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
    /// The same for a resolved name.
    LPMIXWAVE Load(const SoundName& name);
    /// Frees the wave of `fileName` (any letter case), or every wave when null.
    void Flush(const char* fileName);
    int Count() const { return int(pItsNodes.size()); }

private:
    /// The node filed under `cacheName`, opened if there is none.
    WaveMixCacheNode* Node(const std::string& cacheName);

    HANDLE itsSession;
    std::vector<std::unique_ptr<WaveMixCacheNode>> pItsNodes;
    /// The node of each SoundName number played so far (null: not looked up yet).
    std::vector<WaveMixCacheNode*> pItsNodesById;
};
