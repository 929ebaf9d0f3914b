/*
 * Reads pictures ahead on one background thread and hands each to the first reader that asks. The
 * constructor fills a shared list and starts the thread, which reads the entries in order, appends
 * the names its callback gives and marks each entry done; Take waits on sgDone for that mark and
 * moves the picture out. sgLock guards the shared state but is not held during file reads or the
 * callback.
 */
#include "platform/PicturePrefetch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
struct Entry
{
    std::string path;
    std::optional<TDib> picture;
    bool done = false;
    bool taken = false;
};

std::mutex sgLock;
std::condition_variable sgDone;
/// The living prefetch's pictures; empty when there is none.
std::vector<Entry> sgEntries;
std::thread sgThread;
const PicturePrefetch* sgOwner = nullptr;
/// The living prefetch's further files are still to be named.
bool sgMoreToCome = false;
} // namespace

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths)
    : PicturePrefetch(std::move(paths), nullptr)
{
}

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths,
                                 std::function<std::vector<std::string>()> more)
{
    std::lock_guard<std::mutex> lock(sgLock);
    // While another prefetch lives, this object stays inert: it starts no thread, and its
    // destructor leaves the shared state alone.
    if (sgOwner)
        return;
    sgOwner = this;
    for (std::string& path : paths)
        sgEntries.push_back({std::move(path), std::nullopt, false, false});
    sgMoreToCome = bool(more);
    // sgLock is still held here, so the thread cannot look at the list before sgThread is
    // assigned.
    sgThread = std::thread(
        [more = std::move(more)]
        {
            for (std::size_t i = 0;; ++i)
            {
                std::string path;
                bool ask = false;
                {
                    std::lock_guard<std::mutex> lock(sgLock);
                    ask = i >= sgEntries.size() && sgMoreToCome;
                    if (i >= sgEntries.size() && !ask)
                        return;
                    if (!ask)
                        path = sgEntries[i].path;
                }
                if (ask)
                {
                    std::vector<std::string> named;
                    // An exception leaving the thread function would end the program. Once caught,
                    // sgMoreToCome is still cleared below, without which Take would go on waiting.
                    try
                    {
                        named = more();
                    }
                    catch (...)
                    {
                        // Nothing more, then: the readers read for themselves.
                    }
                    std::lock_guard<std::mutex> lock(sgLock);
                    for (std::string& p : named)
                    {
                        bool listed = false;
                        for (const Entry& e : sgEntries)
                            listed = listed || e.path == p;
                        if (!listed)
                            sgEntries.push_back({std::move(p), std::nullopt, false, false});
                    }
                    sgMoreToCome = false;
                    sgDone.notify_all();
                    // With no starting paths i is 0 here: the unsigned index wraps round, and the
                    // loop's ++i brings it back to 0.
                    --i; // the entry at i, if any, is one just named
                    continue;
                }
                std::optional<TDib> picture;
                try
                {
                    picture = TDib::ReadPlain(path.c_str());
                }
                catch (...)
                {
                    // Out of memory here: the reader tries for itself.
                }
                std::lock_guard<std::mutex> lock(sgLock);
                sgEntries[i].picture = std::move(picture);
                // Set even when the read gave nothing, so that a waiting Take wakes and returns an
                // empty result.
                sgEntries[i].done = true;
                sgDone.notify_all();
            }
        });
}

PicturePrefetch::~PicturePrefetch()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        if (sgOwner != this)
            return;
        // Moved out so that join runs without sgLock: the thread needs that lock to store its
        // results, and joining under it would deadlock.
        thread = std::move(sgThread);
    }
    if (thread.joinable())
        thread.join();
    std::lock_guard<std::mutex> lock(sgLock);
    sgEntries.clear();
    sgMoreToCome = false;
    sgOwner = nullptr;
}

std::optional<TDib> PicturePrefetch::Take(const std::string& path)
{
    std::unique_lock<std::mutex> lock(sgLock);
    if (!sgOwner)
        return std::nullopt;
    // The thread's own reading (of the arena that names the further files) takes nothing.
    if (std::this_thread::get_id() == sgThread.get_id())
        return std::nullopt;
    // Until the callback's names are in, the list may still grow, which would invalidate the entry
    // reference held across the wait below.
    sgDone.wait(lock, [] { return !sgMoreToCome; });
    for (Entry& e : sgEntries)
        if (!e.taken && e.path == path)
        {
            // Claimed before the wait, which releases sgLock: a second caller for the same path
            // then passes over this entry.
            e.taken = true;
            sgDone.wait(lock, [&e] { return e.done; });
            return std::move(e.picture);
        }
    return std::nullopt;
}
