/*
 * Writes each posted message line to the trace, if there is one.
 */
#include "apps/runner/RunnerHost.h"

void RunnerHost::PostMessage(const char* text)
{
    if (pItsTrace)
        std::fprintf(pItsTrace, "M %s\n", text);
}
