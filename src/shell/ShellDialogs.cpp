/*
 * Holds the one installed ShellDialogs pointer, null until something is installed.
 */
#include "shell/ShellDialogs.h"

namespace
{
ShellDialogs* sgShellDialogs = nullptr;
}

void SetShellDialogs(ShellDialogs* dialogs)
{
    sgShellDialogs = dialogs;
}

ShellDialogs* GetShellDialogs()
{
    return sgShellDialogs;
}
