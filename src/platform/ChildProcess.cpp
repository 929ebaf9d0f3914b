/*
 * Starts a program with posix_spawn and collects its output through two pipes that are read
 * without blocking. Start hands the reading ends to the object; Drain empties them into the
 * buffers, cutting standard output into lines. ReadLines and Running both call Drain, so a caller
 * that polls either keeps the child from stalling on a full pipe. Once waitpid reports the end,
 * Reap records the status and reads the rest; itsEnded then stops further signals and waits on
 * that pid.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
/// Reads what `fd` holds now into `to`; closes it (and sets it to -1) at its end.
void ReadAvailable(int& fd, std::string& to)
{
    if (fd < 0)
        return;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
        {
            to.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means that no writer is left. EAGAIN only means nothing is there yet, so the
        // descriptor stays open for the next call.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        {
            ::close(fd);
            fd = -1;
        }
        return;
    }
}

/// A pipe whose ends are closed in other programs, the reading one not blocking.
bool MakePipe(int ends[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    return true;
}
} // namespace

ChildProcess::~ChildProcess()
{
    // A pid already waited for may belong to another process by now, hence the itsEnded check
    // before the kill.
    if (itsPid > 0 && !itsEnded)
    {
        ::kill(itsPid, SIGKILL);
        int status = 0;
        while (::waitpid(itsPid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
    if (itsOut >= 0)
        ::close(itsOut);
    if (itsErr >= 0)
        ::close(itsErr);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& whyNot)
{
    if (itsPid > 0 || argv.empty())
    {
        whyNot = "no program to start";
        return false;
    }
    int out[2];
    int err[2];
    if (!MakePipe(out))
    {
        whyNot = std::strerror(errno);
        return false;
    }
    if (!MakePipe(err))
    {
        whyNot = std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies made as 1 and 2 lack the close-on-exec flag, so they survive into the program
    // while the original pipe ends vanish.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's writing ends must be closed as well: while one stayed open, reading would never
    // reach the end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (error != 0)
    {
        ::close(out[0]);
        ::close(err[0]);
        whyNot = argv[0] + ": " + std::strerror(error);
        return false;
    }
    // Set only on success, so a failed Start leaves the object ready for another try.
    itsPid = pid;
    itsOut = out[0];
    itsErr = err[0];
    return true;
}

void ChildProcess::Drain()
{
    ReadAvailable(itsOut, itsPartial);
    ReadAvailable(itsErr, itsErrors);
    // With "ab\ncd" held, "ab" becomes a line and "cd" stays until its line end arrives.
    for (std::size_t end; (end = itsPartial.find('\n')) != std::string::npos;)
    {
        itsLines.push_back(itsPartial.substr(0, end));
        itsPartial.erase(0, end + 1);
    }
}

std::vector<std::string> ChildProcess::ReadLines()
{
    Drain();
    // Only a closed pipe proves that the rest can't grow into a longer line.
    if (itsEnded && itsOut < 0 && !itsPartial.empty())
    {
        itsLines.push_back(itsPartial);
        itsPartial.clear();
    }
    std::vector<std::string> lines;
    lines.swap(itsLines);
    return lines;
}

void ChildProcess::Reap(int status)
{
    itsEnded = true;
    // An exit with 3 gives 3; death by SIGKILL gives -1.
    itsStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The child is gone: what it wrote is in the pipes now, up to their ends (unless a
    // program it started holds them open: that one is not waited for long).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (Drain(); itsOut >= 0 || itsErr >= 0; Drain())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            for (int* fd : {&itsOut, &itsErr})
                if (*fd >= 0)
                {
                    ::close(*fd);
                    *fd = -1;
                }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ChildProcess::Running()
{
    if (itsPid <= 0 || itsEnded)
        return false;
    Drain();
    int status = 0;
    // With WNOHANG this returns 0 at once while the child still runs.
    const pid_t done = ::waitpid(itsPid, &status, WNOHANG);
    if (done == itsPid)
    {
        Reap(status);
        return false;
    }
    return true;
}

void ChildProcess::Terminate()
{
    if (itsPid > 0 && !itsEnded)
        ::kill(itsPid, SIGTERM);
}

void ChildProcess::Wait(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Each pass drains the pipes too, so a child blocked on writing can go on and end in time.
    while (Running())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            ::kill(itsPid, SIGKILL);
            int status = 0;
            while (::waitpid(itsPid, &status, 0) < 0 && errno == EINTR)
            {
            }
            Reap(status);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
