#include "tiles/PictureSet.h"

#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "platform/TDC.h"

#include "platform/FileService.h"

#include <algorithm>
#include <cstring>

PictureSet::PictureSet(std::initializer_list<Files> files) : itsFiles(files) {}

PictureSet::~PictureSet() = default;

std::vector<std::string> PictureSet::FilePaths(const std::string& folder) const
{
    std::vector<std::string> paths;
    for (const Files& f : itsFiles)
        for (const char* name : {f.picture, f.mask})
        {
            std::string path = FileService::FindCaseBlind(folder, name);
            if (FileService::Exists(path) &&
                std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(std::move(path));
        }
    return paths;
}

void PictureSet::Load()
{
    itsShown.clear();
    itsPairs.clear();
    ++itsGeneration;
    itsFolder = QVFuncs::ExeDirectory();
    // Every file is looked for and checked now, in the list's order, so that a fault is
    // reported when the set is first drawn whichever picture is drawn; decoding the pixels
    // waits for the picture's own first drawing (most arenas show a few of a kind's).
    for (std::size_t i = 0; i < itsFiles.size(); ++i)
    {
        const Files& f = itsFiles[i];
        Pair* same = nullptr;
        std::shared_ptr<TDib> sameMask;
        for (std::size_t j = 0; j < i && !same; ++j)
            if (std::strcmp(itsFiles[j].mask, f.mask) == 0)
            {
                if (std::strcmp(itsFiles[j].picture, f.picture) == 0)
                    same = itsShown[j];
                else
                    sameMask = itsShown[j]->mask;
            }
        if (!same)
        {
            const std::string picture = QVFuncs::ArtPath(f.picture);
            const std::string mask = sameMask ? std::string() : QVFuncs::ArtPath(f.mask);
            auto pair = std::make_unique<Pair>();
            pair->picture.emplace(picture.c_str(), TDib::Pixels::WhenAsked);
            // A damaged file is reported from the event loop, after the paint that found it:
            // meanwhile its pair draws nothing.
            if (!pair->picture->IsOK())
            {
                Image::RefusePicture(picture.c_str(), pair->picture->Error());
                pair->damaged = true;
            }
            if (sameMask)
                pair->mask = std::move(sameMask);
            else
            {
                pair->mask = std::make_shared<TDib>(mask.c_str(), TDib::Pixels::WhenAsked);
                if (!pair->mask->IsOK() && !pair->damaged)
                    Image::RefusePicture(mask.c_str(), pair->mask->Error());
            }
            pair->damaged = pair->damaged || !pair->mask->IsOK();
            itsPairs.push_back(std::move(pair));
            same = itsPairs.back().get();
        }
        itsShown.push_back(same);
    }
}

Image* PictureSet::Decoded(TDC& dc, Pair& pair)
{
    if (pair.damaged)
        return nullptr;
    if (!pair.image)
    {
        pair.picture->DecodePixels();
        pair.mask->DecodePixels();
        pair.image = std::make_unique<Image>(dc, std::move(*pair.picture), pair.mask.get());
        pair.picture.reset();
    }
    return pair.image.get();
}

void PictureSet::Draw(TDC& dc, int index, TPoint topLeft, TSize size)
{
    std::lock_guard<std::mutex> hold(itsLock);
    // Tests and tools may point the program at another folder of pictures.
    if (!IsCurrentLocked())
        Load();
    if (index < 0 || index >= Count())
        return;
    Image* image = Decoded(dc, *itsShown[std::size_t(index)]);
    if (!image)
        return;
    image->Resize(size);
    image->Draw(dc, topLeft, nullptr);
}

bool PictureSet::IsCurrent() const
{
    std::lock_guard<std::mutex> hold(itsLock);
    return IsCurrentLocked();
}

bool PictureSet::IsCurrentLocked() const
{
    return !itsShown.empty() && itsFolder == QVFuncs::ExeDirectory();
}

Image* PictureSet::Picture(int index)
{
    std::lock_guard<std::mutex> hold(itsLock);
    if (index < 0 || std::size_t(index) >= itsShown.size())
        return nullptr;
    TMemoryDC dc;
    return Decoded(dc, *itsShown[std::size_t(index)]);
}
