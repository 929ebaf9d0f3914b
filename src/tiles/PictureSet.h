#pragma once

#include "platform/TDib.h"
#include "platform/TPoint.h"
#include "platform/TSize.h"

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Image;
class TDC;

/// The class-wide pictures of one tile kind: a list of file pairs (colour picture, mask)
/// beside the executable. The first time one of them is drawn, every file of the list is
/// read and checked (a missing or damaged one ends the program then, see Image); each
/// picture is decoded when it is first drawn, and all are kept for the life of the process
/// (read again only if the folder of the executable changes). A pair that stands in the
/// list more than once is decoded once, and a mask file shared by pairs is read once.
/// A damaged picture is reported after the paint that found it (see Image::RefusePicture)
/// and draws nothing until then. Each
/// picture is scaled to the size it is drawn at, once per change of that size. A set may
/// be drawn from several threads at once (arenas drawn in threads of their own): reading,
/// decoding and scaling take turns.
class PictureSet
{
public:
    /// Names of a picture file and its mask file.
    struct Files
    {
        const char* picture;
        const char* mask;
    };

    /// The pictures `files`, in the order of their indices.
    PictureSet(std::initializer_list<Files> files);
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    /// Draws picture `index` with its top-left corner at `topLeft`, scaled to `size`,
    /// reading the set first if it is not yet. An index outside the list draws nothing.
    /// A picture file that is missing or damaged ends the program (see Image), from the
    /// event loop: this call returns first.
    void Draw(TDC& dc, int index, TPoint topLeft, TSize size);
    /// Picture `index`, decoded now if it has not been drawn yet; null before the set's
    /// first drawing, outside it, or when its files are damaged.
    Image* Picture(int index);
    /// How many pictures the list names.
    int Count() const { return int(itsFiles.size()); }
    /// The full paths of the list's files (pictures and masks, each once) in `folder` (the
    /// executable's) as the set's reading finds them, for reading them ahead
    /// (PicturePrefetch); may be called from any thread. Those that are missing are left
    /// out: the set's reading reports them.
    std::vector<std::string> FilePaths(const std::string& folder) const;
    /// The set is read, from the folder the executable lies in now.
    bool IsCurrent() const;
    /// Counts the readings of the set: a picture composed from the set before is out of
    /// date once it has changed.
    unsigned Generation() const { return itsGeneration.load(std::memory_order_relaxed); }

private:
    /// One distinct pair of files, checked; its image is made when it is first needed.
    struct Pair
    {
        std::optional<TDib> picture; ///< until the image is made
        std::shared_ptr<TDib> mask;  ///< shared by the pairs with this mask file
        std::unique_ptr<Image> image;
        /// A file of the pair is missing or damaged (and reported): the pair draws nothing.
        bool damaged = false;
    };

    /// Reads and checks every file of the list, in its order.
    void Load();
    /// IsCurrent, with the lock held.
    bool IsCurrentLocked() const;
    /// The image of `pair`, made from its files if it is not yet; null when it is damaged.
    Image* Decoded(TDC& dc, Pair& pair);

    std::vector<Files> itsFiles;
    /// One entry per distinct pair, and for each index the one it shows.
    std::vector<std::unique_ptr<Pair>> itsPairs;
    std::vector<Pair*> itsShown;
    std::string itsFolder;
    std::atomic<unsigned> itsGeneration{0};
    mutable std::mutex itsLock;
};
