#pragma once

class TDialog;
class TWindow;

/// The shell's own dialogs that are built on their own: the tip of the day and the notes
/// editor. The program installs them at start-up; until then the application shows no
/// tip box and the notes command does nothing.
class ShellDialogs
{
public:
    virtual ~ShellDialogs() = default;
    /// A new tip-of-the-day dialog object on `parent` (the caller owns it); its window is
    /// not created yet.
    virtual TDialog* NewHintDialog(TWindow* parent) = 0;
    /// Non-zero when the tip box is not to appear at start-up.
    virtual int SkipHintsAtStartup() = 0;
    /// Runs the modal notes editor on `notes` (a buffer of `maxLength` + 1 characters);
    /// sets `*changed` to 1 when the text changed, else 0.
    virtual void RunNotesDialog(TWindow* parent, char* notes, int maxLength, int* changed) = 0;
};

/// Installs the dialogs (not owned); null removes them.
void SetShellDialogs(ShellDialogs* dialogs);
ShellDialogs* GetShellDialogs();
