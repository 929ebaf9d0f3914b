#pragma once

// Ends the test program with a message when a step takes far longer than it ever can: a test
// of something that must not wait (a named pipe in a file's place) fails instead of hanging.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog
{
public:
    explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(20))
        : itsThread(
              [this, what, limit]
              {
                  std::unique_lock<std::mutex> lock(itsMutex);
                  if (!itsDone.wait_for(lock, limit, [this] { return itsFinished; }))
                  {
                      std::fprintf(stderr, "HUNG: %s did not return within %lld seconds\n", what,
                                   (long long)limit.count());
                      std::fflush(stderr);
                      std::_Exit(124);
                  }
              })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(itsMutex);
            itsFinished = true;
        }
        itsDone.notify_one();
        itsThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex itsMutex;
    std::condition_variable itsDone;
    bool itsFinished = false;
    std::thread itsThread; // last: it starts once the members above exist
};
