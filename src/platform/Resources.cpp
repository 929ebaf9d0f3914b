/*
 * Keeps the registered menus, dialogs, strings and shortcuts in four maps, which the Add methods
 * fill and the lookups search. Registering a name or number again replaces the earlier entry.
 * Lookups use find rather than operator[], so asking for something absent adds no empty entry.
 */
#include "platform/Resources.h"

#include "platform/Assert.h"

void Resources::AddMenu(const std::string& name, MenuResource menu)
{
    Menus()[name] = std::move(menu);
}

void Resources::AddDialog(const std::string& name, DialogResource dialog)
{
    Dialogs()[name] = std::move(dialog);
}

void Resources::AddString(unsigned id, std::string text)
{
    Strings()[id] = std::move(text);
}

void Resources::AddAccelerator(unsigned id, std::string keys)
{
    // Erasing rather than storing an empty text keeps Accelerators() free of commands without a
    // shortcut.
    if (keys.empty())
        Keys().erase(id);
    else
        Keys()[id] = std::move(keys);
}

const MenuResource& Resources::Menu(const std::string& name)
{
    auto it = Menus().find(name);
    QV_ASSERT(it != Menus().end(), "RESOURCE");
    return it->second;
}

const DialogResource* Resources::FindDialog(const std::string& name)
{
    // The pointer stays valid while other dialogs are added, since map nodes do not move; adding
    // the same name again changes the dialog it points to.
    auto it = Dialogs().find(name);
    return it == Dialogs().end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::DialogNames()
{
    std::vector<std::string> names;
    for (const auto& [name, dialog] : Dialogs())
        names.push_back(name);
    return names;
}

std::string Resources::String(unsigned id)
{
    auto it = Strings().find(id);
    return it == Strings().end() ? std::string() : it->second;
}

std::string Resources::Accelerator(unsigned id)
{
    auto it = Keys().find(id);
    return it == Keys().end() ? std::string() : it->second;
}

const std::map<unsigned, std::string>& Resources::Accelerators()
{
    return Keys();
}

std::map<std::string, MenuResource>& Resources::Menus()
{
    // Built on first call, so resources can be registered from static initialisers whatever order
    // those run in.
    static std::map<std::string, MenuResource> theMenus;
    return theMenus;
}

std::map<std::string, DialogResource>& Resources::Dialogs()
{
    static std::map<std::string, DialogResource> theDialogs;
    return theDialogs;
}

std::map<unsigned, std::string>& Resources::Strings()
{
    static std::map<unsigned, std::string> theStrings;
    return theStrings;
}

std::map<unsigned, std::string>& Resources::Keys()
{
    static std::map<unsigned, std::string> theKeys;
    return theKeys;
}
