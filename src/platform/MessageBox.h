#pragma once

#include <string>

class TWindow;

/// Button sets and icons of a message box; combine one button set with flags.
enum MessageBoxFlags : unsigned
{
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_BUTTONMASK = 0x000F,
};

/// The button that closed a message box.
enum MessageBoxResult : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

/// Where message boxes and beeps go: the Qt backend shows real boxes, the null backend
/// records them and answers as a test tells it.
class MessageBoxBackend
{
public:
    virtual ~MessageBoxBackend() = default;
    /// Shows a modal box; returns the button pressed. `owner` may be null.
    virtual int Show(TWindow* owner, const std::string& text, const std::string& caption,
                     unsigned flags) = 0;
    virtual void Beep(unsigned type) = 0;
};

/// Installs the backend (not owned); null restores the built-in one, which writes the box
/// to stderr and answers OK or Yes.
void SetMessageBoxBackend(MessageBoxBackend* backend);
MessageBoxBackend& GetMessageBoxBackend();

/// Shows a message box through the installed backend.
int MessageBox(TWindow* owner, const std::string& text, const std::string& caption,
               unsigned flags = MB_OK);
/// Shows the stop box `text` with `caption`, then ends the program with `status`: a fault it
/// cannot go on after (a picture of the game missing or damaged). The box comes from the
/// message loop once the work in hand has returned (never inside a paint); without a loop, at
/// once. Only the first such report is shown: the caller goes on as best it can meanwhile.
void ReportAndEnd(const std::string& text, const std::string& caption, int status);
/// Sounds the message beep.
void MessageBeep(unsigned type = 0);
