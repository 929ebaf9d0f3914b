#pragma once

#include <map>
#include <string>
#include <vector>

/// One item of a menu popup; id 0 is a separator.
struct MenuItemResource
{
    std::string text;
    unsigned id = 0;
};

/// One popup of a menu bar.
struct MenuPopupResource
{
    std::string title;
    std::vector<MenuItemResource> items;
};

/// A menu bar: its popups from left to right.
struct MenuResource
{
    std::vector<MenuPopupResource> popups;
};

/// The kinds of dialog controls.
enum class ControlKind
{
    LeftText,    ///< static text, left aligned
    RightText,   ///< static text, right aligned
    CenterText,  ///< static text, centred
    Edit,        ///< one-line edit
    MultiEdit,   ///< multi-line edit with vertical scrolling; Enter starts a new line
    Button,      ///< push button
    DefButton,   ///< default push button
    CheckBox,    ///< automatic check box
    RadioButton, ///< automatic radio button; consecutive ones form one group
    ListBox,     ///< list of lines, unsorted
    GroupBox,    ///< captioned frame around other controls
    Shade,       ///< shaded frame or line (style 2: a horizontal line)
    ProgressBar, ///< bar filled from 0 to 100 per cent (ControlState::position)
    Picture,     ///< a picture the program draws (ControlState::picture), centred; clicks reported
    KeyEdit,     ///< takes one key pressed in it; its text is the key ("Ctrl+K")
};

/// A control of a dialog template; place and size in dialog units.
struct DialogControlResource
{
    ControlKind kind;
    int id;
    std::string text;
    int x, y, cx, cy;
    unsigned style = 0;
    /// What a screen reader calls a control that no label beside it names; empty for one
    /// that a label beside it or its own text names.
    std::string accessibleName = {};
};

/// A dialog template; place and size in dialog units.
struct DialogResource
{
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool sizable = false;
    bool visible = false; ///< a modeless dialog shows as soon as it is created
    std::vector<DialogControlResource> controls;
};

/// The program's resources, by name: menus, dialogs, the string table, button pictures'
/// numbers and keyboard shortcuts. The program registers its resources at start-up;
/// numbered resources are named by their decimal number.
class Resources
{
public:
    static void AddMenu(const std::string& name, MenuResource menu);
    static void AddDialog(const std::string& name, DialogResource dialog);
    static void AddString(unsigned id, std::string text);
    /// A keyboard shortcut for a command in portable text form ("Ctrl+N", "F5"); empty keys
    /// take the command's shortcut away.
    static void AddAccelerator(unsigned id, std::string keys);

    /// The menu `name`; a missing one is a programming error.
    static const MenuResource& Menu(const std::string& name);
    /// The dialog `name`, or null.
    static const DialogResource* FindDialog(const std::string& name);
    /// The names of every dialog registered.
    static std::vector<std::string> DialogNames();
    /// The string `id`; empty when the table has none.
    static std::string String(unsigned id);
    /// The shortcut of `id`; empty when there is none.
    static std::string Accelerator(unsigned id);
    static const std::map<unsigned, std::string>& Accelerators();

private:
    static std::map<std::string, MenuResource>& Menus();
    static std::map<std::string, DialogResource>& Dialogs();
    static std::map<unsigned, std::string>& Strings();
    static std::map<unsigned, std::string>& Keys();
};
