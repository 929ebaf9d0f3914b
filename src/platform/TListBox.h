#pragma once

#include "platform/TControl.h"

#include <string>

/// An unsorted list of lines.
class TListBox : public TControl
{
public:
    TListBox(TDialog* parent, int id) : TControl(parent, id) {}

    /// Appends `text`; returns its index, or -1 while the window does not exist.
    int AddString(const std::string& text);
    void ClearList();
    int GetCount() const;
    /// Line `index`; empty when there is none.
    std::string GetString(int index) const;
    /// Makes line `index` the first visible one; returns -1 when there is no such line.
    int SetTopIndex(int index);
    int GetTopIndex() const;
    /// The chosen line, or -1.
    int GetSelIndex() const;
    /// Chooses line `index` (-1: none); returns -1 when there is no such line.
    int SetSelIndex(int index);
};
