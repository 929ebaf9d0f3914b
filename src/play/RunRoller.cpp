/*
 * Hands jobs to one worker thread and keeps at most one waiting job and one answer. The mutex
 * guards the job, the answer and the flags, and is released while a run rolls; the atomic cancel
 * flag reaches into that run. Job numbers decide whether a finished answer still counts.
 */
#include "play/RunRoller.h"

RunRoller::RunRoller() : itsThread([this] { Work(); }) {}

RunRoller::~RunRoller()
{
    {
        std::lock_guard lock(itsMutex);
        itsQuit = true;
        itsCancel = true;
    }
    itsWake.notify_all();
    itsThread.join();
}

unsigned long RunRoller::Submit(std::vector<std::string> arenas, long tickLimit)
{
    unsigned long job;
    {
        std::lock_guard lock(itsMutex);
        job = ++itsNewest;
        itsArenas = std::move(arenas);
        itsTickLimit = tickLimit;
        itsWaiting = job;
        itsReady = false;
        itsAnswer = Answer();
        // The job rolling is out of date.
        itsCancel = true;
    }
    itsWake.notify_all();
    return job;
}

void RunRoller::Cancel()
{
    std::lock_guard lock(itsMutex);
    // A new number makes a roll that finishes despite the flag stale, so Work drops its answer.
    ++itsNewest;
    itsWaiting = 0;
    itsReady = false;
    itsAnswer = Answer();
    itsCancel = true;
}

bool RunRoller::Take(Answer& answer)
{
    std::lock_guard lock(itsMutex);
    if (!itsReady)
        return false;
    answer = std::move(itsAnswer);
    itsAnswer = Answer();
    itsReady = false;
    return true;
}

bool RunRoller::Busy() const
{
    std::lock_guard lock(itsMutex);
    return itsRolling || itsWaiting != 0;
}

void RunRoller::Work()
{
    std::unique_lock lock(itsMutex);
    for (;;)
    {
        itsWake.wait(lock, [this] { return itsQuit || itsWaiting != 0; });
        if (itsQuit)
            return;
        const unsigned long job = itsWaiting;
        itsWaiting = 0;
        std::vector<std::string> arenas = std::move(itsArenas);
        const long limit = itsTickLimit;
        itsRolling = true;
        // Cleared under the lock that took the job: a Submit or Cancel after the unlock sets it
        // again and is not lost. The destructor's flag is not cleared, as itsQuit is tested first.
        itsCancel = false;
        lock.unlock();

        Answer answer;
        answer.job = job;
        bool cancelled = false;
        for (const std::string& arena : arenas)
        {
            RunPath path;
            std::string why;
            // A refused arena still adds its path, which keeps paths in step with arenas.
            if (!RunPath::Roll(arena, limit, path, why, &itsCancel) && itsCancel)
            {
                cancelled = true;
                break;
            }
            answer.paths.push_back(std::move(path));
        }

        lock.lock();
        itsRolling = false;
        // Only the newest job's answer is kept: one submitted meanwhile makes this one stale.
        if (!cancelled && job == itsNewest)
        {
            itsAnswer = std::move(answer);
            itsReady = true;
        }
    }
}
