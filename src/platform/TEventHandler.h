#pragma once

#include <functional>
#include <map>
#include <string>

/// Asks whether a command is offered right now. A handler's enabler may switch it off;
/// a command nobody answers is off.
class TCommandEnabler
{
public:
    explicit TCommandEnabler(unsigned id) : itsId(id) {}
    unsigned GetId() const { return itsId; }
    void Enable(bool on = true) { itsEnabled = on; }
    bool IsEnabled() const { return itsEnabled; }
    /// A menu text in place of the item's own ("&Undo Place Elbow"); empty: the item's own.
    void SetText(std::string text) { itsText = std::move(text); }
    const std::string& Text() const { return itsText; }
    /// Shows the menu item checked (1) or not (0); −1, the default: not a checkable item.
    void SetCheck(int check) { itsCheck = check; }
    int Check() const { return itsCheck; }

private:
    unsigned itsId;
    bool itsEnabled = true;
    std::string itsText;
    int itsCheck = -1;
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
