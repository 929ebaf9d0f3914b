#pragma once

#include "platform/qt/QtPeer.h"

#include <map>

class TDialog;

/// A dialog on a QDialog, its controls placed from the template's dialog units by the
/// metrics of the desktop's default font.
class QtDialogPeer : public QtPeer
{
public:
    explicit QtDialogPeer(TDialog& dialog);

    void ControlChanged(int id) override;
    int RunModal() override;
    void EndModal(int result) override;

private:
    void Build();

    TDialog& itsDialog;
    std::map<int, QWidget*> itsControls;
};
