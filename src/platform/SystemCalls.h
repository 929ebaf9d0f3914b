#pragma once

#include <string>

class TWindow;

/// System metrics.
enum SystemMetric
{
    SM_CXSCREEN = 0, ///< full screen width in pixels
    SM_CYSCREEN = 1, ///< full screen height in pixels
};

/// Help commands.
enum HelpCommand : unsigned
{
    HELP_CONTENTS = 3,
};

/// A system metric in pixels.
int GetSystemMetrics(int metric);
/// The full file name of the running executable (FileService::ExecutablePath).
std::string GetModuleFileName();
/// Shows the help file `path` (an HTML help file) at its contents page, owned by `owner`.
bool WinHelp(TWindow* owner, const std::string& path, unsigned command, unsigned long data = 0);
