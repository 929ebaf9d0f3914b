/*
 * Ties an open wave to the node's lifetime and keeps a private copy of the name, since the
 * caller's string may be temporary.
 */
#include "media/WaveMixCacheNode.h"

#include <cstring>

WaveMixCacheNode::WaveMixCacheNode(const char* fileName, HANDLE session) : itsSession(session)
{
    pItsWave = WaveMix().OpenWave(itsSession, fileName, 0, 1);
    std::size_t n = std::strlen(fileName);
    pItsName = new char[n + 1];
    std::memcpy(pItsName, fileName, n + 1);
}

WaveMixCacheNode::~WaveMixCacheNode()
{
    delete[] pItsName;
    WaveMix().FreeWave(itsSession, pItsWave);
}
