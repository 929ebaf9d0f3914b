#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

/// Another program run beside this one: started with its arguments, its output read a
/// line at a time without ever waiting for it, stopped on request. Its input is empty
/// (/dev/null); its output and error output come back through pipes.
class ChildProcess
{
public:
    ChildProcess() = default;
    /// A child that still runs is killed, and every child is waited for, so none is left
    /// behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Runs the program `argv[0]` (a path) with the arguments `argv[1]`…; once per object.
    /// False with the reason in `whyNot` when it cannot be started.
    bool Start(const std::vector<std::string>& argv, std::string& whyNot);

    /// Reads what the child has written so far, without waiting, and returns the complete
    /// lines of its output since the last call (without their line ends). Once the child
    /// has ended, a last line without a line end is returned too.
    std::vector<std::string> ReadLines();
    /// Everything the child wrote to its error output so far.
    const std::string& ErrorOutput() const { return itsErrors; }

    /// Whether the child still runs. When it has ended, everything it wrote is read (for
    /// ReadLines and ErrorOutput) and ExitStatus tells how it ended.
    bool Running();
    /// The child's exit status (0–255) once it has ended; -1 when a signal ended it or it
    /// never started.
    int ExitStatus() const { return itsStatus; }

    /// Asks the child to stop (SIGTERM); Running then tells when it has.
    void Terminate();
    /// Waits up to `ms` milliseconds for the child to end, then kills it (SIGKILL) and
    /// waits for that; returns at once when no child runs.
    void Wait(int ms);

private:
    void Drain();
    void Reap(int status);

    pid_t itsPid = -1;
    int itsOut = -1;
    int itsErr = -1;
    bool itsEnded = false;
    int itsStatus = -1;
    std::string itsPartial; ///< output after the last line end
    std::vector<std::string> itsLines;
    std::string itsErrors;
};
