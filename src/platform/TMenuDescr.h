#pragma once

#include "platform/Resources.h"

#include <array>
#include <string>
#include <vector>

/// A menu bar described by groups, so that a view's popups can be merged into the frame's:
/// the popups of a menu resource are dealt out to the six groups by the counts given.
class TMenuDescr
{
public:
    enum TGroup
    {
        FileGroup,
        EditGroup,
        ContainerGroup,
        ObjectGroup,
        WindowGroup,
        HelpGroup,
        NumGroups,
    };

    TMenuDescr() = default;
    /// The menu resource `name`, its popups dealt out in order: `file` popups to the File
    /// group, then `edit` to the Edit group, and so on.
    TMenuDescr(const std::string& name, int file, int edit, int container, int object, int window,
               int help);

    /// This menu with every group that `other` fills taken from `other`.
    TMenuDescr Merged(const TMenuDescr& other) const;
    /// The popups from left to right.
    std::vector<MenuPopupResource> Popups() const;
    /// The popups of one group (for editing a group's items).
    std::vector<MenuPopupResource>& Group(int group) { return itsGroups[std::size_t(group)]; }
    bool IsEmpty() const;

private:
    std::array<std::vector<MenuPopupResource>, NumGroups> itsGroups;
};
