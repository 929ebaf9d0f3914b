/*
 * Answers a few system-style calls by handing them to the window system or to FileService, and
 * copes with there being no window system.
 */
#include "platform/SystemCalls.h"

#include "platform/FileService.h"
#include "platform/WindowSystem.h"

int GetSystemMetrics(int metric)
{
    // Without a window system the screen counts as 1024 × 768, so SM_CXSCREEN gives 1024.
    TSize screen = HasWindowSystem() ? GetWindowSystem().ScreenSize() : TSize(1024, 768);
    switch (metric)
    {
    case SM_CXSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
        return screen.cy;
    default:
        return 0;
    }
}

std::string GetModuleFileName()
{
    return FileService::ExecutablePath();
}

bool WinHelp(TWindow* owner, const std::string& path, unsigned command, unsigned long)
{
    if (command != HELP_CONTENTS || !HasWindowSystem())
        return false;
    GetWindowSystem().ShowHelp(owner, path);
    return true;
}
