#include "play/PlaySession.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "scoring/Stats.h"

#include <algorithm>
#include <sstream>

PlaySession::PlaySession(QV_Sound* sound, ArenaHost* host)
{
    if (!sound)
    {
        pItsOwnSound = std::make_unique<QV_Sound>();
        sound = pItsOwnSound.get();
    }
    pItsManager = std::make_unique<ArenaManager>(13, 9, sound, host);
    pItsManager->onUpdate = [this]
    {
        ++itsUpdates;
        if (itsFinishUpdate == 0 && !pItsManager->IsRunning())
            itsFinishUpdate = itsUpdates;
        if (onUpdate)
            onUpdate();
    };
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
    pItsManager->Step();
    if (!wasRunning || itsEnded)
        return false;
    if (!pItsManager->IsRunning() && ChallengeCheck::Finished(*pItsManager))
    {
        // The finish came in one of this tick's updates. A fast-forward tick rolls the
        // normal speed's ticks one after the other, so the limit is held to the update in
        // which the ball dropped in, and both speeds give one answer.
        const long finishTick =
            (itsFinishUpdate + kNormalUpdatesPerTick - 1) / kNormalUpdatesPerTick;
        itsOutOfTime = itsTickLimit > 0 && finishTick > itsTickLimit;
        itsEnded = true;
        return true;
    }
    itsFinishUpdate = 0;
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
    // A run that ended counts its ticks to its end: a fast-forward tick rolls on past it.
    const long updates = itsEnded && !itsOutOfTime ? itsFinishUpdate : itsUpdates;
    r.ticks = (updates + kNormalUpdatesPerTick - 1) / kNormalUpdatesPerTick;
    if (itsOutOfTime && itsTickLimit > 0)
        r.ticks = std::min(r.ticks, itsTickLimit);
    return r;
}
