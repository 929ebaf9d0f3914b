#pragma once

#include <span>

class QuorvinApp;
class TGameView;

/// Who answers a command. That decides when it is offered: a button or menu item is enabled
/// while some handler of the command chain answers its command and lets it.
enum class CommandScope
{
    /// The document manager: New and Open always, Save As while an arena is open, Save and
    /// Revert To Saved while the open arena has changes (Revert only when it has a file).
    Documents,
    /// The main window: always.
    Frame,
    /// The application: always.
    Application,
    /// The arena's view: while an arena is open.
    Arena,
};

/// One user command as the player meets it: its menu text, its status text (on the
/// message bar while the pointer is over its button or menu item, and as the button's
/// tooltip), its key, who answers it and the handler that runs.
struct Command
{
    unsigned id;
    const char* menuText;   ///< with "&" before the access key; null: offered on a bar only
    const char* statusText; ///< the hint string of the same number
    const char* shortcut;   ///< "Ctrl+R", "F5"; null: none
    CommandScope scope;
    void (QuorvinApp::*onApp)() = nullptr; ///< scope Application
    void (TGameView::*onView)() = nullptr; ///< scope Arena
};

/// The table of the program's commands: every command of the menus and the control bar
/// with everything that describes it. The tile bar's commands are the tile kinds'; the
/// recently opened arenas' are made as the list changes.
class CommandTable
{
public:
    /// Every command, in menu order.
    static std::span<const Command> All();
    /// The command `id`, or null.
    static const Command* Find(unsigned id);
    /// Registers every status text in the string table and every shortcut, where the
    /// frame's menus, bars and keys read them.
    static void Register();
};
