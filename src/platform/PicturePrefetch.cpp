/*
 * Decodes a list of pictures on a worker thread and hands each entry out once. The constructor
 * fills the shared entries and starts the worker, Take waits for the entry it wants, and the
 * destructor joins the worker before clearing them. One mutex guards this state.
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
} // namespace

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths)
{
    std::lock_guard<std::mutex> lock(sgLock);
    // A second object made while one lives does nothing, and its destructor returns early too.
    if (sgOwner)
        return;
    sgOwner = this;
    for (std::string& path : paths)
        sgEntries.push_back({std::move(path), std::nullopt, false, false});
    sgThread = std::thread(
        []
        {
            for (std::size_t i = 0;; ++i)
            {
                std::string path;
                {
                    std::lock_guard<std::mutex> lock(sgLock);
                    if (i >= sgEntries.size())
                        return;
                    path = sgEntries[i].path;
                }
                // Decoding runs without the lock, so Take can fetch finished pictures meanwhile.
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
                // Set even when decoding failed; otherwise Take would wait for ever.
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
        // Joining happens after the lock is released, because the worker needs it to finish.
        thread = std::move(sgThread);
    }
    if (thread.joinable())
        thread.join();
    std::lock_guard<std::mutex> lock(sgLock);
    sgEntries.clear();
    sgOwner = nullptr;
}

std::optional<TDib> PicturePrefetch::Take(const std::string& path)
{
    std::unique_lock<std::mutex> lock(sgLock);
    for (Entry& e : sgEntries)
        if (!e.taken && e.path == path)
        {
            // Marked before the wait, which releases the lock, so another caller can't claim the
            // same entry.
            e.taken = true;
            sgDone.wait(lock, [&e] { return e.done; });
            return std::move(e.picture);
        }
    return std::nullopt;
}
