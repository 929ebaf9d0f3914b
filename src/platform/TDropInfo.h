#pragma once

#include <string>
#include <vector>

/// The files of one drop from the file manager.
struct TDropInfo
{
    std::vector<std::string> files;

    int DragQueryFileCount() const { return int(files.size()); }
    const std::string& DragQueryFile(int index) const { return files[std::size_t(index)]; }
    /// Lets the drop go (nothing is held here).
    void DragFinish() {}
};
