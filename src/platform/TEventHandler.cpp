/*
 * Keeps two independent tables by command number, one of handlers and one of enablers; derived
 * constructors fill them and the Ev methods look them up.
 */
#include "platform/TEventHandler.h"

bool TEventHandler::EvCommand(unsigned id)
{
    auto it = itsCommands.find(id);
    if (it == itsCommands.end())
        return false;
    // The handler may destroy objects whose tables we hold; copy it first.
    auto handler = it->second;
    handler(id);
    return true;
}

bool TEventHandler::Answers(unsigned id) const
{
    return itsCommands.count(id) != 0;
}

void TEventHandler::EvCommandEnable(TCommandEnabler& ce)
{
    auto it = itsEnablers.find(ce.GetId());
    if (it != itsEnablers.end())
        it->second(ce);
}

void TEventHandler::OnCommand(unsigned id, std::function<void()> handler)
{
    // The number is dropped here so that single commands and ranges can share one table. A second
    // entry for the same number replaces the first.
    itsCommands[id] = [handler](unsigned) { handler(); };
}

void TEventHandler::OnCommandRange(unsigned first, unsigned last,
                                   std::function<void(unsigned)> handler)
{
    // Both ends are included.
    for (unsigned id = first; id <= last; ++id)
        itsCommands[id] = handler;
}

void TEventHandler::OnCommandEnable(unsigned id, std::function<void(TCommandEnabler&)> enabler)
{
    itsEnablers[id] = std::move(enabler);
}
