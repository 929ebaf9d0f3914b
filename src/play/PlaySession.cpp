#include "play/PlaySession.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "platform/TDC.h"
#include "scoring/Stats.h"

#include <sstream>

PlaySession::PlaySession(QV_Sound* sound, ArenaHost* host)
{
    if (!sound)
    {
        pItsOwnSound = std::make_unique<QV_Sound>();
        sound = pItsOwnSound.get();
    }
    pItsManager = std::make_unique<ArenaManager>(13, 9, sound, host);
}

PlaySession::~PlaySession() = default;

bool PlaySession::Load(std::string_view arena, std::string& notes, std::string& whyNot)
{
    std::istringstream in{std::string(arena)};
    if (!ArenaFile::Read(in, *pItsManager, notes, whyNot))
        return false;
    Reset();
    return true;
}

void PlaySession::Start()
{
    pItsManager->Start();
}

void PlaySession::FastForward()
{
    pItsManager->FastForward();
}

void PlaySession::Stop()
{
    pItsManager->Stop();
}

void PlaySession::Reset()
{
    pItsManager->Stop();
    pItsManager->Reset();
    itsUpdates = 0;
    itsFinishUpdate = 0;
    itsEnded = false;
    itsOutOfTime = false;
}

bool PlaySession::IsRunning() const
{
    return pItsManager->IsRunning();
}

bool PlaySession::Tick()
{
    const bool wasRunning = pItsManager->IsRunning();
    const long first = itsUpdates;
    const long updates = pItsManager->UpdatesPerTick();
    TDC none; // nothing is drawn
    pItsManager->Timer(none);
    if (!wasRunning || itsEnded)
        return false;
    itsUpdates += updates;
    if (!pItsManager->IsRunning() && ChallengeCheck::Finished(*pItsManager))
    {
        // The finish came in one of this tick's updates; a fast-forward tick is the
        // normal speed's ticks one after the other, so the limit is held to the update.
        itsFinishUpdate = first + updates;
        if (itsTickLimit > 0 && first >= itsTickLimit * kNormalUpdatesPerTick)
            itsOutOfTime = true;
        itsEnded = true;
        return true;
    }
    if (itsTickLimit > 0 && itsUpdates >= itsTickLimit * kNormalUpdatesPerTick &&
        pItsManager->IsRunning())
    {
        pItsManager->Stop();
        itsOutOfTime = true;
        itsEnded = true;
        return true;
    }
    return false;
}

RunResult PlaySession::Result() const
{
    RunResult r;
    r.finished = itsEnded && !itsOutOfTime;
    r.outOfTime = itsOutOfTime;
    r.score = (long long)pItsManager->GetStats()->ScoreValue();
    r.updates = itsUpdates;
    r.ticks = (itsUpdates + kNormalUpdatesPerTick - 1) / kNormalUpdatesPerTick;
    return r;
}
