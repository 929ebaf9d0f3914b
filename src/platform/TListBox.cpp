/*
 * Keeps a list box's lines, first visible line and selection in the ControlState that State()
 * yields, so nothing is stored in the object itself. Each method fetches that state afresh and
 * gives its failure or empty result when it is null. Every method that alters the state ends with
 * Changed().
 */
#include "platform/TListBox.h"

#include "platform/TDialog.h"

int TListBox::AddString(const std::string& text)
{
    ControlState* s = State();
    if (!s)
        return -1;
    s->items.push_back(text);
    Changed();
    return int(s->items.size()) - 1;
}

void TListBox::ClearList()
{
    if (ControlState* s = State())
    {
        s->items.clear();
        s->topIndex = 0;
        s->selected = -1;
        Changed();
    }
}

int TListBox::GetCount() const
{
    ControlState* s = State();
    return s ? int(s->items.size()) : 0;
}

std::string TListBox::GetString(int index) const
{
    ControlState* s = State();
    if (!s || index < 0 || index >= int(s->items.size()))
        return {};
    return s->items[std::size_t(index)];
}

int TListBox::SetTopIndex(int index)
{
    ControlState* s = State();
    if (!s || index < 0 || index >= int(s->items.size()))
        return -1;
    s->topIndex = index;
    Changed();
    return 0;
}

int TListBox::GetTopIndex() const
{
    ControlState* s = State();
    return s ? s->topIndex : 0;
}

int TListBox::GetSelIndex() const
{
    ControlState* s = State();
    return s ? s->selected : -1;
}

int TListBox::SetSelIndex(int index)
{
    ControlState* s = State();
    // -1 passes this check because it stands for no selection, so clearing the choice returns 0
    // even on an empty list.
    if (!s || index < -1 || index >= int(s->items.size()))
        return -1;
    s->selected = index;
    Changed();
    return 0;
}
