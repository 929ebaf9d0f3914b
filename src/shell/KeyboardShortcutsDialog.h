#pragma once

#include "platform/TDialog.h"
#include "shell/KeyBindings.h"

#include <memory>

class TListBox;

/// Options > Keyboard Shortcuts: every command with its key; the player picks a command,
/// presses a key in the key box and sets it, or clears it, or restores the table's keys.
/// A key another command has is refused with a message naming that command. OK keeps the
/// keys (Bindings), Cancel leaves them as they were.
class KeyboardShortcutsDialog : public TDialog
{
public:
    /// A dialog that starts with `bindings`.
    KeyboardShortcutsDialog(TWindow* parent, KeyBindings bindings);
    ~KeyboardShortcutsDialog() override;

    /// Lists the commands and their keys.
    void SetupWindow() override;
    /// The chosen command's key goes into the key box.
    void EvListSelection(int id, bool activated) override;

    /// The keys as the player left them.
    const KeyBindings& Bindings() const { return itsBindings; }

private:
    /// The list's line of command `id`: "Roll The Ball: F5".
    std::string Line(unsigned id) const;
    /// Writes every line again, keeping the chosen one.
    void Refresh();
    /// The command of the chosen line, or 0 with a beep.
    unsigned Chosen();
    void CmSet();
    void CmClear();
    void CmDefaults();

    KeyBindings itsBindings;
    std::vector<unsigned> itsCommands;
    std::unique_ptr<TListBox> pItsList;
};
