/*
 * Keeps one best run per key as a text file and reads it back. Keep asks Find for the run already
 * held and writes only when the new score is higher. Find maps the key to a path, reads the file
 * under a size cap and passes the bytes to ReadText, which accepts them only if a scratch
 * PlaySession can load the arena. Text and ReadText are two ends of one format, so they must
 * change together.
 */
#include "play/GhostStore.h"

#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/Translate.h"
#include "play/PlaySession.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
// The closing space is part of the match in ReadText: a first line starting "Quorvin ghost 12" is
// refused, not read as format 1 with a score starting in 2.
constexpr std::string_view kHeader = "Quorvin ghost 1 ";
} // namespace

std::string GhostStore::DefaultFolder()
{
    // Beside the progress, in the player's data folder.
    return std::filesystem::path(ChallengeProgress::DefaultPath()).parent_path().string() +
           "/ghosts";
}

std::string GhostStore::PathOf(const std::string& key) const
{
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned char c : key)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_')
            name += char(c);
        else
        {
            // '%' is itself escaped, so the name can be told apart from a literal one: "a/b"
            // becomes "a%2fb".
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    // An empty key gets a lone "%", which no other key yields, since an escape has two digits
    // after it.
    return itsFolder + "/" + (name.empty() ? "%" : name) + ".ghost";
}

std::string GhostStore::Text(std::string_view arena, long long score)
{
    std::string text(kHeader);
    text += std::to_string(score);
    text += '\n';
    text += arena;
    return text;
}

bool GhostStore::ReadText(std::string_view bytes, std::string& arena, long long& score,
                          std::string& problem)
{
    if (bytes.substr(0, kHeader.size()) != kHeader)
    {
        problem = "it is not a ghost of this version (\"Quorvin ghost 1\" missing)";
        return false;
    }
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos)
    {
        problem = "its first line does not end";
        return false;
    }
    const std::string number(bytes.substr(kHeader.size(), end - kHeader.size()));
    char* stop = nullptr;
    // strtoll reports overflow through errno but does not clear it, so an older ERANGE would spoil
    // a good score.
    errno = 0;
    const long long value = std::strtoll(number.c_str(), &stop, 10);
    if (number.empty() || number[0] == ' ' || *stop || errno == ERANGE)
    {
        problem = "its score \"" + number + "\" is not a whole number";
        return false;
    }
    const std::string_view text = bytes.substr(end + 1);
    PlaySession check;
    std::string why;
    if (!check.Load(text, why))
    {
        problem = "its arena is damaged: " + why;
        return false;
    }
    // The outputs are written only after the checks have passed, so a refused file leaves the
    // caller's values alone.
    arena.assign(text);
    score = value;
    return true;
}

bool GhostStore::Find(const std::string& key, std::string& arena, long long& score,
                      std::string& whyNot) const
{
    whyNot.clear();
    const std::string path = PathOf(key);
    if (!FileService::Exists(path))
        return false;
    std::string bytes;
    std::string why;
    if (!FileService::ReadRegularFile(path, kMaxFileSize, bytes, why) ||
        !ReadText(bytes, arena, score, why))
    {
        whyNot = TrArgs("The best run kept in %1 cannot be read: %2", {path, why});
        return false;
    }
    return true;
}

bool GhostStore::Keep(const std::string& key, std::string_view arena, long long score,
                      std::string& whyNot)
{
    whyNot.clear();
    std::string kept;
    long long keptScore = 0;
    std::string damaged;
    // An equal score does not replace the kept one: 500 against 500 writes nothing. A damaged file
    // makes Find fail, so it is overwritten.
    if (Find(key, kept, keptScore, damaged) && keptScore >= score)
        return false;
    std::error_code error;
    std::filesystem::create_directories(itsFolder, error);
    if (error)
    {
        whyNot = TrArgs("The folder %1 cannot be made: %2", {itsFolder, error.message()});
        return false;
    }
    return FileService::WriteAtomically(PathOf(key), Text(arena, score), whyNot);
}
