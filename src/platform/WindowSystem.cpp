/*
 * Holds the program's one window system pointer, which SetWindowSystem must fill before
 * GetWindowSystem is called; HasWindowSystem tests for it.
 */
#include "platform/WindowSystem.h"

#include "platform/Assert.h"

namespace
{
WindowSystem* sgWindowSystem = nullptr;
}

void SetWindowSystem(WindowSystem* system)
{
    sgWindowSystem = system;
}

WindowSystem& GetWindowSystem()
{
    QV_ASSERT(sgWindowSystem, "WINSYS");
    return *sgWindowSystem;
}

bool HasWindowSystem()
{
    return sgWindowSystem != nullptr;
}
