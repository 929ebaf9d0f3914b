/*
 * Reports a failed assertion on stderr, then in a message box, and aborts.
 */
#include "platform/Assert.h"

#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void QvAssertionFailed(const char* expression, const char* module, int line)
{
    std::string text = "Assertion failed: " + std::string(expression) + ", file " +
                       std::string(module) + ", line " + std::to_string(line);
    std::fprintf(stderr, "%s\n", text.c_str());
    // Flushed first, so the text is out before the box waits.
    std::fflush(stderr);
    MessageBox(nullptr, text, "Quorvin", MB_OK | MB_ICONSTOP);
    std::abort();
}
