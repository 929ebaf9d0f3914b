#pragma once

struct ControlState;
class TDialog;

/// The program's handle on one control of a dialog, by id. Works on the control while the
/// dialog's window exists; before and after, writing does nothing.
class TControl
{
public:
    TControl(TDialog* parent, int id) : pItsDialog(parent), itsId(id) {}
    virtual ~TControl() = default;

    int GetId() const { return itsId; }
    TDialog* GetDialog() const { return pItsDialog; }

protected:
    ControlState* State() const;
    void Changed() const;

private:
    TDialog* pItsDialog;
    int itsId;
};
