#include "shell/CommandTable.h"

#include "platform/Resources.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameView.h"

namespace
{
using S = CommandScope;
using A = QuorvinApp;
using V = TGameView;

const Command sgCommands[] = {
    // File
    {CM_FILENEW, "&New", "Creates a new arena", "Ctrl+N", S::Documents},
    {CM_FILEOPEN, "&Open...", "Opens an existing arena", "Ctrl+O", S::Documents},
    {CM_FILESAVE, "&Save", "Saves this arena", "Ctrl+S", S::Documents},
    {CM_FILESAVEAS, "Save &As...", "Saves this arena with a new name", "Ctrl+Shift+S",
     S::Documents},
    {CM_FILEREVERT, "&Revert To Saved", "Reverts changes to last arena save", nullptr,
     S::Documents},
    {CM_EXIT, "E&xit", "Quits Quorvin", "Ctrl+Q", S::Frame},

    // Arena: the run
    {CM_PLAY, "&Roll The Ball", "Roll The Ball", "F5", S::Arena, nullptr, &V::CmPlay},
    {CM_FAST_FORWARD, "&Fast Forward", "Fast Forward", "F6", S::Arena, nullptr,
     &V::CmFastForward},
    {CM_SINGLE_STEP, "Single S&tep", "Single Step", "F7", S::Arena, nullptr, &V::CmSingleStep},
    {CM_STOP, "&Stop", "Stop", "F8", S::Arena, nullptr, &V::CmStop},
    {CM_RESET, "R&eset The Arena", "Reset The Arena", "Ctrl+R", S::Arena, nullptr, &V::CmRewind},
    // Arena: its windows
    {CM_STATISTICS, "Arena Stat&istics", "Arena Statistics", nullptr, S::Arena, nullptr,
     &V::CmStatus},
    {CM_NOTES, "Quorvin &Notes...", "Quorvin Notes", nullptr, S::Arena, nullptr, &V::CmNotes},
    {CM_TIPS, "Tip of the &Day...", "Display \"Tip of the Day\" dialog", nullptr,
     S::Application, &A::CmHints},
    // The switches: toggle buttons of the control bar
    {CM_GRAVITY, nullptr, "Toggle Gravity On/Off", nullptr, S::Arena, nullptr, &V::CmGravity},
    {CM_SOUND, nullptr, "Toggle Sound On/Off", nullptr, S::Application, &A::CmSound},
    {CM_TRAILS, nullptr, "Toggle Ball Trails On/Off", nullptr, S::Application, &A::CmTrails},

    // Tools: diagnostics, in the menu and on the bar only while _DEBUG_BUTTONS is set
    {CM_DEBUG_ON, "Menu Command &1", "Menu Command 1 Description", nullptr, S::Arena, nullptr,
     &V::CmMenuCommand1},
    {CM_DEBUG_OFF, "Menu Command &2", "Menu Command 2 Description", nullptr, S::Arena, nullptr,
     &V::CmMenuCommand2},

    // Help
    {CM_HELPCONTENTS, "&Contents", "Help on Quorvin", "F1", S::Application,
     &A::CmHelpContents},
    {CM_ABOUT, "&About", "About Quorvin", nullptr, S::Application, &A::CmAbout},
};
} // namespace

std::span<const Command> CommandTable::All() { return sgCommands; }

const Command* CommandTable::Find(unsigned id)
{
    for (const Command& c : sgCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

void CommandTable::Register()
{
    for (const Command& c : sgCommands)
    {
        Resources::AddString(c.id, c.statusText);
        if (c.shortcut)
            Resources::AddAccelerator(c.id, c.shortcut);
    }
}
