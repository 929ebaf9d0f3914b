#include "tiles/PictureSet.h"

#include "ball/QVFuncs.h"
#include "media/Image.h"

#include <cstring>

PictureSet::PictureSet(std::initializer_list<Files> files) : itsFiles(files) {}

PictureSet::~PictureSet() = default;

void PictureSet::Load(TDC& dc)
{
    itsImages.clear();
    itsDecoded.clear();
    ++itsGeneration;
    itsFolder = QVFuncs::ExeDirectory();
    for (std::size_t i = 0; i < itsFiles.size(); ++i)
    {
        const Files& f = itsFiles[i];
        Image* same = nullptr;
        const TBitmap* sameMask = nullptr;
        for (std::size_t j = 0; j < i && !same; ++j)
            if (std::strcmp(itsFiles[j].mask, f.mask) == 0)
            {
                if (std::strcmp(itsFiles[j].picture, f.picture) == 0)
                    same = itsImages[j];
                else
                    sameMask = itsImages[j]->FileMask();
            }
        if (!same)
        {
            const std::string picture = QVFuncs::ArtPath(f.picture);
            if (sameMask)
                itsDecoded.push_back(std::make_unique<Image>(dc, picture.c_str(), *sameMask));
            else
            {
                const std::string mask = QVFuncs::ArtPath(f.mask);
                itsDecoded.push_back(std::make_unique<Image>(dc, picture.c_str(), mask.c_str()));
            }
            same = itsDecoded.back().get();
        }
        itsImages.push_back(same);
    }
}

void PictureSet::Draw(TDC& dc, int index, TPoint topLeft, TSize size)
{
    // Tests and tools may point the program at another folder of pictures.
    if (itsImages.empty() || itsFolder != QVFuncs::ExeDirectory())
        Load(dc);
    if (index < 0 || index >= Count())
        return;
    Image* image = itsImages[std::size_t(index)];
    image->Resize(size);
    image->Draw(dc, topLeft, nullptr);
}

bool PictureSet::IsCurrent() const
{
    return !itsImages.empty() && itsFolder == QVFuncs::ExeDirectory();
}

Image* PictureSet::Picture(int index) const
{
    return index >= 0 && std::size_t(index) < itsImages.size() ? itsImages[std::size_t(index)]
                                                               : nullptr;
}
