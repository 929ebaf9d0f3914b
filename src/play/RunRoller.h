#pragma once

#include "play/RunPath.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Rolls arenas into RunPaths on a thread of its own, so that the window never waits for a
/// run: a job is the arenas' texts and a tick limit; a new job cancels the one rolling (its
/// answer would be out of date), and the answer of the newest job is taken when it is ready.
/// Every operation may be called from one thread (the window's) while the worker rolls.
class RunRoller
{
public:
    /// The paths of one job, in the order of its arenas; an arena that was refused gives an
    /// empty path.
    struct Answer
    {
        unsigned long job = 0;
        std::vector<RunPath> paths;
    };

    RunRoller();
    /// Cancels the job rolling and waits for the worker to stop (a run stops within a tick).
    ~RunRoller();
    RunRoller(const RunRoller&) = delete;
    RunRoller& operator=(const RunRoller&) = delete;

    /// Rolls `arenas` to `tickLimit` ticks each (see RunPath::Roll); the job's number, which
    /// its answer carries. The job before, rolling or waiting, is dropped.
    unsigned long Submit(std::vector<std::string> arenas, long tickLimit);
    /// Drops the job rolling or waiting, and an answer not yet taken.
    void Cancel();
    /// Takes the answer of the newest job once it is ready: true then, once.
    bool Take(Answer& answer);
    /// Whether a job is rolling or waiting.
    bool Busy() const;

private:
    void Work();

    mutable std::mutex itsMutex;
    std::condition_variable itsWake;
    std::vector<std::string> itsArenas;
    long itsTickLimit = 0;
    unsigned long itsNewest = 0;  ///< the newest job submitted
    unsigned long itsWaiting = 0; ///< a job not yet begun, or 0
    bool itsRolling = false;
    bool itsReady = false;
    bool itsQuit = false;
    Answer itsAnswer;
    std::atomic<bool> itsCancel{false};
    std::thread itsThread;
};
