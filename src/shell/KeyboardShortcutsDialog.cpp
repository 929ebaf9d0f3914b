/*
 * Lets the player edit a private copy of the key bindings through a list and a key box.
 * itsCommands and the list's lines share one order, so a line's index is also its command's index,
 * and the lines must not be sorted or added to separately. Each button changes itsBindings and
 * then calls Refresh, which rewrites the lines and the key box from it. The edited copy is read
 * back through Bindings.
 */
#include "shell/KeyboardShortcutsDialog.h"

#include "platform/MessageBox.h"
#include "platform/TListBox.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"

KeyboardShortcutsDialog::KeyboardShortcutsDialog(TWindow* parent, KeyBindings bindings)
    : TDialog(parent, "IDD_KEYS"), itsBindings(std::move(bindings)),
      itsCommands(KeyBindings::Commands()),
      pItsList(std::make_unique<TListBox>(this, IDC_KEYS_LIST))
{
    OnCommand(IDC_KEYS_SET, [this] { CmSet(); });
    OnCommand(IDC_KEYS_CLEAR, [this] { CmClear(); });
    OnCommand(IDC_KEYS_DEFAULTS, [this] { CmDefaults(); });
}

KeyboardShortcutsDialog::~KeyboardShortcutsDialog() {}

std::string KeyboardShortcutsDialog::Line(unsigned id) const
{
    const std::string keys = itsBindings.Keys(id);
    return KeyBindings::Name(id) + ": " + (keys.empty() ? TrIn("key", "none") : keys);
}

void KeyboardShortcutsDialog::SetupWindow()
{
    TDialog::SetupWindow();
    pItsList->ClearList();
    for (unsigned id : itsCommands)
        pItsList->AddString(Line(id));
    pItsList->SetSelIndex(0);
    // Called by hand so that the key box shows the first command's key at once, before the player
    // has picked a line.
    EvListSelection(IDC_KEYS_LIST, false);
}

void KeyboardShortcutsDialog::Refresh()
{
    ControlState* state = Control(IDC_KEYS_LIST);
    if (!state)
        return;
    for (std::size_t i = 0; i < itsCommands.size() && i < state->items.size(); ++i)
        state->items[i] = Line(itsCommands[i]);
    ControlChanged(IDC_KEYS_LIST);
    EvListSelection(IDC_KEYS_LIST, false);
}

void KeyboardShortcutsDialog::EvListSelection(int id, bool)
{
    const int line = pItsList->GetSelIndex();
    if (id == IDC_KEYS_LIST && line >= 0 && line < int(itsCommands.size()))
        SetDlgItemText(IDC_KEYS_EDIT, itsBindings.Keys(itsCommands[std::size_t(line)]));
}

unsigned KeyboardShortcutsDialog::Chosen()
{
    const int line = pItsList->GetSelIndex();
    if (line < 0 || line >= int(itsCommands.size()))
    {
        MessageBeep(0);
        return 0;
    }
    return itsCommands[std::size_t(line)];
}

void KeyboardShortcutsDialog::CmSet()
{
    const unsigned id = Chosen();
    if (id == 0)
        return;
    std::string why;
    // A refused key changes neither the bindings nor the key box, so the player can correct the
    // text and try again.
    if (!itsBindings.Set(id, GetDlgItemText(IDC_KEYS_EDIT), why))
    {
        MessageBox(this, why, Tr("Keyboard Shortcuts"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Refresh();
}

void KeyboardShortcutsDialog::CmClear()
{
    if (const unsigned id = Chosen())
    {
        itsBindings.Clear(id);
        Refresh();
    }
}

void KeyboardShortcutsDialog::CmDefaults()
{
    itsBindings.RestoreDefaults();
    Refresh();
}
