/*
 * Maps names to open waves through two tables: pItsNodes owns the nodes and is searched by name,
 * while pItsNodesById borrows pointers to them for direct lookup by number. Any node removed from
 * the first must also leave the second.
 */
#include "media/WaveMixCache.h"

#include "media/SoundName.h"
#include "media/WaveMixCacheNode.h"

#include <algorithm>

WaveMixCache::WaveMixCache(HANDLE session) : itsSession(session)
{
    pItsNodes.reserve(6);
}

WaveMixCache::~WaveMixCache()
{
    Flush(nullptr);
}

WaveMixCacheNode* WaveMixCache::Node(const std::string& cacheName)
{
    for (const std::unique_ptr<WaveMixCacheNode>& node : pItsNodes)
        if (cacheName == node->Name())
            return node.get();
    // Nodes are allocated separately, so the borrowed pointers stay good when this vector grows.
    pItsNodes.push_back(std::make_unique<WaveMixCacheNode>(cacheName.c_str(), itsSession));
    return pItsNodes.back().get();
}

LPMIXWAVE WaveMixCache::Load(const char* fileName)
{
    return Node(SoundName::CacheName(fileName))->Wave();
}

LPMIXWAVE WaveMixCache::Load(const SoundName& name)
{
    auto id = std::size_t(name.Id());
    if (id < pItsNodesById.size() && pItsNodesById[id])
        return pItsNodesById[id]->Wave();
    // Numbers are shared by the whole process, so one may lie well past the end: number 5 on an
    // empty table makes six entries, all null.
    if (id >= pItsNodesById.size())
        pItsNodesById.resize(id + 1, nullptr);
    pItsNodesById[id] = Node(SoundName::CacheName(name.FileName()));
    return pItsNodesById[id]->Wave();
}

void WaveMixCache::Flush(const char* fileName)
{
    if (!fileName)
    {
        // In the order they were opened.
        for (std::unique_ptr<WaveMixCacheNode>& node : pItsNodes)
            node.reset();
        pItsNodes.clear();
        pItsNodesById.clear();
        return;
    }
    std::string name = SoundName::CacheName(fileName);
    for (auto it = pItsNodes.begin(); it != pItsNodes.end(); ++it)
        if (name == (*it)->Name())
        {
            // Clears the borrowed pointers while the node still exists; otherwise a later Load by
            // number would use a freed node.
            std::replace(pItsNodesById.begin(), pItsNodesById.end(), it->get(),
                         static_cast<WaveMixCacheNode*>(nullptr));
            pItsNodes.erase(it);
            return;
        }
}
