#include "platform/SystemCalls.h"

#include "platform/WindowSystem.h"

#include <climits>
#include <unistd.h>
#include <vector>

int GetSystemMetrics(int metric)
{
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
    std::vector<char> buffer(PATH_MAX);
    for (;;)
    {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (std::size_t(n) < buffer.size())
            return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
}

bool WinHelp(TWindow* owner, const std::string& path, unsigned command, unsigned long)
{
    if (command != HELP_CONTENTS || !HasWindowSystem())
        return false;
    GetWindowSystem().ShowHelp(owner, path);
    return true;
}
