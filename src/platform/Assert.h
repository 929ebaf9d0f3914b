#pragma once

/// Reports a broken invariant: shows "Assertion failed: <expr>, file <module>, line <line>",
/// writes it to stderr and ends the program. Never returns.
[[noreturn]] void QvAssertionFailed(const char* expression, const char* module, int line);

/// The program's assertion: module and line are the ones that identify the check to the
/// player and to us (for example QV_ASSERT(0, "TCOORD", 44) for an impossible branch).
#define QV_ASSERT(expr, module, line)                                                              \
    do                                                                                             \
    {                                                                                              \
        if (!(expr))                                                                               \
            QvAssertionFailed(#expr, module, line);                                                \
    } while (0)
