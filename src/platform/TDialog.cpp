/*
 * Runs a dialog from a translated copy of its template and a map of control states keyed by id.
 * Create fills the map before making the window, and the map is emptied when the window goes, so
 * it decides whether reads and writes by id have any effect. Program changes go through
 * ControlChanged to the peer, while the Handle methods take user actions the other way and end in
 * an overridable event or a command.
 */
#include "platform/TDialog.h"

#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/Translate.h"

#include <cstring>

TDialog::TDialog(TWindow* parent, const std::string& resourceName)
    : TWindow(parent), itsResourceName(resourceName),
      pItsTemplate(Resources::FindDialog(resourceName))
{
    QV_ASSERT(pItsTemplate, "DIALOG");
    // The dialog shows its template in the player's language: its texts are the keys.
    itsShownTemplate = *pItsTemplate;
    itsShownTemplate.caption = Tr(itsShownTemplate.caption.c_str());
    for (DialogControlResource& c : itsShownTemplate.controls)
        c.text = Tr(c.text.c_str());
    // From here on everything reads the translated copy, which lives as long as the dialog.
    pItsTemplate = &itsShownTemplate;
    SetCaption(pItsTemplate->caption);
    Attr.X = pItsTemplate->x;
    Attr.Y = pItsTemplate->y;
    OnCommand(IDOK, [this] { CmOk(); });
    OnCommand(IDCANCEL, [this] { CmCancel(); });
}

TDialog::~TDialog()
{
    DestroyPeer();
}

void TDialog::LoadControls()
{
    itsControls.clear();
    // Controls with id -1 get no state and cannot be reached by id; if an id occurs twice, the
    // later control's state stands.
    for (const auto& c : pItsTemplate->controls)
        if (c.id != -1)
            itsControls[c.id] = ControlState{c.kind, c.text, BF_UNCHECKED, {}, 0};
}

bool TDialog::Create()
{
    if (IsWindow())
        return true;
    LoadControls();
    if (!TWindow::Create())
    {
        itsControls.clear();
        return false;
    }
    if (!itsModal && pItsTemplate->visible)
        Show(SW_SHOW);
    return true;
}

int TDialog::Execute()
{
    // Set before Create, which then leaves showing to this method, and makes Destroy end the modal
    // loop instead of removing the peer.
    itsModal = true;
    if (!Create())
    {
        itsModal = false;
        return -1;
    }
    Show(SW_SHOW);
    int result = Peer()->RunModal();
    itsModal = false;
    DestroyPeer();
    itsControls.clear();
    return result;
}

void TDialog::SetupWindow()
{
    TransferData(tdSetData);
}

void TDialog::TransferData(int) {}

void TDialog::CmOk()
{
    // A refusal leaves the dialog open with nothing transferred.
    if (!CanClose())
        return;
    TransferData(tdGetData);
    CloseWindow(IDOK);
}

void TDialog::CmCancel()
{
    Destroy(IDCANCEL);
}

void TDialog::CloseWindow(int retVal)
{
    Destroy(retVal);
}

void TDialog::Destroy(int retVal)
{
    if (!IsWindow())
        return;
    if (itsModal)
    {
        // The peer is still inside RunModal, so only the loop is ended; Execute removes the peer
        // and the control states once it returns.
        Peer()->EndModal(retVal);
        return;
    }
    DestroyPeer();
    itsControls.clear();
}

void TDialog::EvClose()
{
    CmCancel();
}

ControlState* TDialog::Control(int id)
{
    auto it = itsControls.find(id);
    // The pointer is good only until the control states are cleared.
    return it == itsControls.end() ? nullptr : &it->second;
}

const ControlState* TDialog::Control(int id) const
{
    auto it = itsControls.find(id);
    return it == itsControls.end() ? nullptr : &it->second;
}

void TDialog::ControlChanged(int id)
{
    if (Peer())
        Peer()->ControlChanged(id);
}

void TDialog::SetDlgItemText(int id, const std::string& text)
{
    if (ControlState* c = Control(id))
    {
        c->text = text;
        ControlChanged(id);
    }
}

std::string TDialog::GetDlgItemText(int id) const
{
    const ControlState* c = Control(id);
    return c ? c->text : std::string();
}

int TDialog::GetDlgItemText(int id, char* buffer, int size) const
{
    if (size <= 0)
        return 0;
    std::string text = GetDlgItemText(id);
    // Leaves room for the terminator: with size 5, "Castle" is copied as "Cast" and 4 is returned.
    std::size_t n = std::min(text.size(), std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

void TDialog::CheckDlgButton(int id, int check)
{
    if (ControlState* c = Control(id))
    {
        c->check = check;
        ControlChanged(id);
    }
}

int TDialog::IsDlgButtonChecked(int id) const
{
    const ControlState* c = Control(id);
    return c ? c->check : BF_UNCHECKED;
}

void TDialog::HandleControlText(int id, const std::string& text)
{
    // The edit came from the window, so it is not told of the change again.
    if (ControlState* c = Control(id))
        c->text = text;
}

void TDialog::HandleListSelection(int id, int index, bool activated)
{
    ControlState* c = Control(id);
    if (!c || c->kind != ControlKind::ListBox)
        return;
    // An index outside the list counts as no choice: with 3 items, 3 becomes -1. The event still
    // follows.
    c->selected = index >= 0 && index < int(c->items.size()) ? index : -1;
    EvListSelection(id, activated);
}

void TDialog::EvListSelection(int, bool) {}

void TDialog::HandlePictureClick(int id, int x, int y, bool right)
{
    const ControlState* c = Control(id);
    if (!c || c->kind != ControlKind::Picture || !c->picture || x < 0 || y < 0 ||
        x >= c->picture->Width() || y >= c->picture->Height())
        return;
    EvPictureClick(id, x, y, right);
}

void TDialog::EvPictureClick(int, int, int, bool) {}

void TDialog::EnableControl(int id, bool enable)
{
    if (ControlState* c = Control(id); c && c->enabled != enable)
    {
        c->enabled = enable;
        ControlChanged(id);
    }
}

bool TDialog::IsControlEnabled(int id) const
{
    const ControlState* c = Control(id);
    return c && c->enabled;
}

void TDialog::HandleClicked(int id)
{
    ControlState* c = Control(id);
    // An id without a state is not stopped here and still goes out as a command.
    if (c && !c->enabled)
        return;
    if (c && c->kind == ControlKind::CheckBox)
    {
        CheckDlgButton(id, c->check ? BF_UNCHECKED : BF_CHECKED);
    }
    else if (c && c->kind == ControlKind::RadioButton)
    {
        // The group is the run of radio buttons around this one in the template.
        const auto& controls = pItsTemplate->controls;
        std::size_t at = 0;
        while (at < controls.size() && controls[at].id != id)
            ++at;
        // Grows both ways until another kind of control ends the run. With a check box, radio
        // buttons 11, 12 and 13, then a push button, a click on 12 gives at 2, first 1 and last 3,
        // so 11 and 13 are cleared. Any other control placed between radio buttons in the template
        // splits their group.
        std::size_t first = at, last = at;
        while (first > 0 && controls[first - 1].kind == ControlKind::RadioButton)
            --first;
        while (last + 1 < controls.size() && controls[last + 1].kind == ControlKind::RadioButton)
            ++last;
        for (std::size_t i = first; i <= last; ++i)
            CheckDlgButton(controls[i].id, controls[i].id == id ? BF_CHECKED : BF_UNCHECKED);
    }
    // Sent last, so a handler already reads the new check states.
    EvCommand(unsigned(id));
}
