#pragma once

/// Reports a broken invariant: shows "Assertion failed: <expression>, file <module> (<file>),
/// line <line>", writes it to stderr and ends the program. Never returns. `file` is shown as
/// the build gives it (relative to src/), or by its name alone if it is an absolute path.
[[noreturn]] void QvAssertionFailed(const char* expression, const char* module, const char* file,
                                    int line);

/// The program's assertion: `module` names the check's module to the player and to us (for
/// example QV_ASSERT(0, "TCOORD") for an impossible branch); the file and line are where the
/// assertion stands.
#define QV_ASSERT(expr, module)                                                                    \
    do                                                                                             \
    {                                                                                              \
        if (!(expr))                                                                               \
            QvAssertionFailed(#expr, module, __FILE__, __LINE__);                                  \
    } while (0)
