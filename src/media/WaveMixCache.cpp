#include "media/WaveMixCache.h"

#include "media/WaveMixCacheNode.h"

#include <cctype>
#include <string>

namespace
{
/// At most 128 characters of the name, upper-cased.
std::string CacheName(const char* fileName)
{
    std::string name(fileName ? fileName : "");
    if (name.size() > 128)
        name.resize(128);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
} // namespace

WaveMixCache::WaveMixCache(HANDLE session) : itsSession(session)
{
    pItsNodes.reserve(6);
}

WaveMixCache::~WaveMixCache()
{
    Flush(nullptr);
}

LPMIXWAVE WaveMixCache::Load(const char* fileName)
{
    std::string name = CacheName(fileName);
    for (WaveMixCacheNode* node : pItsNodes)
        if (name == node->Name())
            return node->Wave();
    pItsNodes.push_back(new WaveMixCacheNode(name.c_str(), itsSession));
    return pItsNodes.back()->Wave();
}

void WaveMixCache::Flush(const char* fileName)
{
    if (!fileName)
    {
        for (WaveMixCacheNode* node : pItsNodes)
            delete node;
        pItsNodes.clear();
        return;
    }
    std::string name = CacheName(fileName);
    for (auto it = pItsNodes.begin(); it != pItsNodes.end(); ++it)
        if (name == (*it)->Name())
        {
            delete *it;
            pItsNodes.erase(it);
            return;
        }
}
