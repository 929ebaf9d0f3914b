#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Image;
class TDC;

/// The class-wide pictures of one tile kind: a list of file pairs (colour picture, mask)
/// beside the executable. All of them are decoded together the first time one is drawn and
/// kept for the life of the process (again only if the folder of the executable changes);
/// a pair that stands in the list more than once is decoded once. Each picture is scaled
/// to the size it is drawn at, once per change of that size.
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
    /// decoding the set first if it is not yet. An index outside the list draws nothing.
    /// A picture file that is missing or damaged ends the program (see Image).
    void Draw(TDC& dc, int index, TPoint topLeft, TSize size);
    /// Picture `index` as decoded, or null before the set's first drawing or outside it.
    Image* Picture(int index) const;
    /// How many pictures the list names.
    int Count() const { return int(itsFiles.size()); }
    /// The set is decoded, from the folder the executable lies in now.
    bool IsCurrent() const;
    /// Counts the decodings of the set: a picture composed from the set before is out of
    /// date once it has changed.
    unsigned Generation() const { return itsGeneration; }

private:
    void Load(TDC& dc);

    std::vector<Files> itsFiles;
    /// One image per distinct pair, and for each index the one it shows.
    std::vector<std::unique_ptr<Image>> itsDecoded;
    std::vector<Image*> itsImages;
    std::string itsFolder;
    unsigned itsGeneration = 0;
};
