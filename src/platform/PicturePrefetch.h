#pragma once

#include "platform/TDib.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Pictures read and decoded on a thread of their own while the program starts, for the
/// first reading of each (TDib's constructor) to take instead of reading the file then:
/// the first paint needs them, and the window system's start leaves a processor idle.
/// Only the plain kind of picture is decoded there (TDib::ReadPlain); any other file, or
/// one that cannot be read, is read by its reader as ever, so what a reader gets and
/// reports is the same either way. At most one prefetch lives at a time.
class PicturePrefetch
{
public:
    /// Starts reading the files at `paths` (full paths), in their order. The installed
    /// picture codec must stay installed while the object lives.
    explicit PicturePrefetch(std::vector<std::string> paths);
    /// The same, and once those are read, the files that `more` names (called on the
    /// thread: the pictures an opened file's arena shows, found by reading it there).
    PicturePrefetch(std::vector<std::string> paths, std::function<std::vector<std::string>()> more);
    /// Waits for the thread; the pictures not taken are dropped.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    /// The picture at `path` as the living prefetch read it, waiting for it if need be,
    /// and only once; nothing when no prefetch holds it. While `more` has not answered yet,
    /// waits for its answer first.
    static std::optional<TDib> Take(const std::string& path);
};
