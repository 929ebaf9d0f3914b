#pragma once

// A fresh folder for saving into, that can be made to refuse new files (also to root), and
// what is in it afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

class SaveFolder
{
public:
    SaveFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvin-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            itsPath = pattern;
    }
    ~SaveFolder()
    {
        if (itsImmutable)
            std::system(("chattr -i '" + itsPath.string() + "'").c_str());
        std::error_code ignored;
        std::filesystem::permissions(itsPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(itsPath, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& Path() const { return itsPath; }
    std::string File(const std::string& name) const { return (itsPath / name).string(); }

    /// The names in the folder, sorted: a failed save must leave nothing new behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(itsPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// Makes the folder refuse new entries, also to root; false if that cannot be done here.
    bool MakeReadOnly()
    {
        std::filesystem::permissions(itsPath, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
        if (::geteuid() == 0)
            itsImmutable =
                std::system(("chattr +i '" + itsPath.string() + "' 2>/dev/null").c_str()) == 0;
        const std::string probe = File("probe");
        if (std::FILE* f = std::fopen(probe.c_str(), "w"))
        {
            std::fclose(f);
            std::remove(probe.c_str());
            return false;
        }
        return true;
    }
    /// The error a read-only folder gives for a new file.
    int ReadOnlyError() const { return itsImmutable ? EPERM : EACCES; }

private:
    std::filesystem::path itsPath;
    bool itsImmutable = false;
};
