#pragma once

#include "platform/TDialog.h"

#include <cstdint>

/// The modal editor of an arena's notes, "Notes on this arena.". The caller's buffer is
/// edited in place; "Save Notes" reads the text back and reports whether it changed.
class NotesDialog : public TDialog
{
public:
    /// A dialog on "IDD_NOTES" for the buffer `notes` (not owned) of which `maxLength`
    /// characters, terminator included, may be used. Sets `*changed` to 0 and gives every
    /// line end of the text the form carriage return, line feed.
    NotesDialog(TWindow* parent, char* notes, int maxLength, int* changed);

    /// Puts the notes into the edit (IDC_NOTES_TEXT) and remembers their checksum.
    void SetupWindow() override;
    /// "Save Notes": reads the edit back into the buffer (at most maxLength − 1
    /// characters) and sets the changed flag when the checksum differs; returns true.
    bool CanClose() override;

    /// Makes every line end of the notes a carriage return followed by a line feed.
    void FormatNotesBuffer();
    /// Leaves out every carriage return.
    void RemoveCarriageReturns();
    /// Writes a carriage return before every line feed. Text that would then no longer fit
    /// is cut after the last character that fits, never between a carriage return and its
    /// line feed.
    void AddCarriageReturns();

    /// The sum of the character codes of `text`, taken as signed 8-bit values.
    static std::int32_t Checksum(const char* text);

private:
    char* pItsNotes;
    std::int16_t itsMaxLength;
    int* pItsChanged;
    std::int32_t itsChecksum = 0;
};
