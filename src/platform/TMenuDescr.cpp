/*
 * Deals the translated popups of a menu resource out to an array of groups, replaces whole groups
 * when two menus are merged, and joins the groups in order into one left-to-right list.
 */
#include "platform/TMenuDescr.h"

#include "platform/Translate.h"

TMenuDescr::TMenuDescr(const std::string& name, int file, int edit, int container, int object,
                       int window, int help)
{
    const MenuResource& menu = Resources::Menu(name);
    // Indexed like TGroup, so both orders must stay the same. With counts 1, 2, 0 and popups A, B,
    // C, group 0 gets A and group 1 gets B and C; popups beyond the sum of the counts are left
    // out.
    int counts[NumGroups] = {file, edit, container, object, window, help};
    std::size_t next = 0;
    for (int g = 0; g < NumGroups; ++g)
        for (int i = 0; i < counts[g] && next < menu.popups.size(); ++i)
        {
            // The menu is shown in the player's language: its texts are the table's keys.
            MenuPopupResource popup = menu.popups[next++];
            popup.title = Tr(popup.title.c_str());
            for (MenuItemResource& item : popup.items)
                item.text = Tr(item.text.c_str());
            itsGroups[std::size_t(g)].push_back(std::move(popup));
        }
}

TMenuDescr TMenuDescr::Merged(const TMenuDescr& other) const
{
    TMenuDescr result = *this;
    for (std::size_t g = 0; g < NumGroups; ++g)
        if (!other.itsGroups[g].empty())
            result.itsGroups[g] = other.itsGroups[g];
    return result;
}

std::vector<MenuPopupResource> TMenuDescr::Popups() const
{
    std::vector<MenuPopupResource> all;
    for (auto& group : itsGroups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

bool TMenuDescr::IsEmpty() const
{
    for (auto& group : itsGroups)
        if (!group.empty())
            return false;
    return true;
}
