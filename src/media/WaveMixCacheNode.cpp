/*
 * Ties a wave handle to the node's lifetime, so that destroying the node frees it.
 */
#include "media/WaveMixCacheNode.h"

WaveMixCacheNode::WaveMixCacheNode(const char* fileName, HANDLE session)
    : itsName(fileName), itsSession(session)
{
    pItsWave = WaveMix().OpenWave(itsSession, fileName, 0, 1);
}

WaveMixCacheNode::~WaveMixCacheNode()
{
    WaveMix().FreeWave(itsSession, pItsWave);
}
