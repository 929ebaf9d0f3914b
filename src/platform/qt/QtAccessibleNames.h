#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;
struct DialogResource;

/// The names and descriptions a screen reader reads for the controls of dialogs and the
/// buttons of bars, where Qt would find none of its own.
class QtAccessibleNames
{
public:
    /// Names the controls `made` of a dialog built from `dialog` (one widget for each of its
    /// controls, in its order): a control that has no text of its own (an edit, a list, a
    /// bar, a picture) takes the text of the label beside it (left of it on its line, or
    /// right above it) as its buddy; the template's accessible name, where it gives one,
    /// wins over both.
    static void NameControls(const DialogResource& dialog, const std::vector<QWidget*>& made);
    /// What a command is called, from its menu text: "&Open...\tCtrl+O" is "Open".
    static QString CommandName(const std::string& menuText);
    /// Gives a button drawn as a picture the command's `name`, and its tip (the command's
    /// hint and key) as its description.
    static void NameButton(QWidget* button, const QString& name, const QString& tip);
};
