/*
 * Lets the user edit a text held in the caller's buffer. The constructor clears the caller's
 * changed flag and normalises the line ends before the text reaches the edit; SetupWindow then
 * takes a checksum, and CanClose writes the edited text back and compares. Buffer and flag belong
 * to the caller and must outlive the dialog.
 */
#include "shell/NotesDialog.h"

#include "shell/CommandIds.h"
#include <cstring>
#include <string>

NotesDialog::NotesDialog(TWindow* parent, char* notes, int maxLength, int* changed)
    : TDialog(parent, "IDD_NOTES"), pItsNotes(notes), itsMaxLength(std::int16_t(maxLength)),
      pItsChanged(changed)
{
    *pItsChanged = 0;
    FormatNotesBuffer();
}

void NotesDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetDlgItemText(IDC_NOTES_TEXT, pItsNotes);
    // Taken after the constructor has normalised the line ends, so that this reformatting does not
    // count as a change.
    itsChecksum = Checksum(pItsNotes);
}

bool NotesDialog::CanClose()
{
    int length = GetDlgItemText(IDC_NOTES_TEXT, pItsNotes, itsMaxLength);
    // A cut between a carriage return and its line feed would leave half a line end.
    if (length > 0 && pItsNotes[length - 1] == '\r' &&
        GetDlgItemText(IDC_NOTES_TEXT).size() > std::size_t(length) &&
        GetDlgItemText(IDC_NOTES_TEXT)[std::size_t(length)] == '\n')
        pItsNotes[length - 1] = '\0';
    *pItsChanged = Checksum(pItsNotes) != itsChecksum ? 1 : 0;
    return true;
}

void NotesDialog::FormatNotesBuffer()
{
    // Removing first keeps a line end that already has its carriage return from getting a second
    // one.
    RemoveCarriageReturns();
    AddCarriageReturns();
}

void NotesDialog::RemoveCarriageReturns()
{
    if (itsMaxLength <= 0)
        return;
    std::string text(pItsNotes, strnlen(pItsNotes, std::size_t(itsMaxLength - 1)));
    char* out = pItsNotes;
    for (char c : text)
        if (c != '\r')
            *out++ = c;
    *out = '\0';
}

void NotesDialog::AddCarriageReturns()
{
    if (itsMaxLength <= 0)
        return;
    // Works from a copy, because the output can grow and would overwrite characters not yet read.
    std::string text(pItsNotes, strnlen(pItsNotes, std::size_t(itsMaxLength - 1)));
    std::size_t room = std::size_t(itsMaxLength - 1);
    std::size_t used = 0;
    for (char c : text)
    {
        // With a maximum length of 5 there is room for 4: "ab\ncd" becomes "ab\r\n", and the rest
        // is dropped.
        std::size_t need = c == '\n' ? 2 : 1;
        if (used + need > room)
            break;
        if (c == '\n')
            pItsNotes[used++] = '\r';
        pItsNotes[used++] = c;
    }
    pItsNotes[used] = '\0';
}

std::int32_t NotesDialog::Checksum(const char* text)
{
    std::int32_t sum = 0;
    for (; *text; ++text)
        sum += static_cast<signed char>(*text);
    return sum;
}
