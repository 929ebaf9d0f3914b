#pragma once

#include <functional>
#include <map>

/// Asks whether a command is offered right now. A handler's enabler may switch it off;
/// a command nobody answers is off.
class TCommandEnabler
{
public:
    explicit TCommandEnabler(unsigned id) : itsId(id) {}
    unsigned GetId() const { return itsId; }
    void Enable(bool on = true) { itsEnabled = on; }
    bool IsEnabled() const { return itsEnabled; }

private:
    unsigned itsId;
    bool itsEnabled = true;
};

/// An object with a response table of commands: handlers and enablers by command number.
class TEventHandler
{
public:
    virtual ~TEventHandler() = default;

    /// Runs the handler of `id`; false when this object has none.
    virtual bool EvCommand(unsigned id);
    /// Whether this object has a handler for `id`.
    virtual bool Answers(unsigned id) const;
    /// Lets this object's enabler for `id` (if any) decide; a handler without an enabler
    /// leaves the command on.
    virtual void EvCommandEnable(TCommandEnabler& ce);

protected:
    /// Response-table entries, made in the constructor of the class that handles them.
    void OnCommand(unsigned id, std::function<void()> handler);
    void OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
    void OnCommandEnable(unsigned id, std::function<void(TCommandEnabler&)> enabler);

private:
    std::map<unsigned, std::function<void(unsigned)>> itsCommands;
    std::map<unsigned, std::function<void(TCommandEnabler&)>> itsEnablers;
};
