/*
 * Turns the MB_ flags into a modal QMessageBox and its answer into an ID code. Show blocks in exec
 * until the user has chosen.
 */
#include "platform/qt/QtMessageBox.h"

#include "platform/qt/QtPeerWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int QtMessageBox::Show(TWindow* owner, const std::string& text, const std::string& caption,
                       unsigned flags)
{
    // The box belongs to the window in front, so that it is not hidden behind it and takes
    // the keyboard.
    QMessageBox box(FrontWindow(PeerWidget(owner)));
    ComeUpInFront(&box);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    // Only bits 4 to 7 take part in the icon choice, so the button flags cannot disturb it; a
    // value not listed shows no icon.
    switch (flags & 0x00F0)
    {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (flags & MB_BUTTONMASK)
    {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    // No escape button is named here: Qt takes the sole button with the No role, so Escape answers
    // IDNO.
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec())
    {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // Ok lands here, as does a result none of the cases above names.
    default:
        return IDOK;
    }
}

void QtMessageBox::Beep(unsigned)
{
    QApplication::beep();
}
