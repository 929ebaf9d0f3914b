#include "tiles/OrientedPictures.h"

#include "core/QVFuncs.h"
#include "media/Image.h"

#include <string>

namespace OrientedPictures
{
void Load(TDC& dc, const char* maskName, std::initializer_list<Entry> entries, TSize size)
{
    std::string mask = maskName ? QVFuncs::ArtPath(maskName) : std::string();
    for (const Entry& e : entries)
    {
        std::string picture = QVFuncs::ArtPath(e.fileName);
        *e.image = new Image(dc, picture.c_str(), maskName ? mask.c_str() : nullptr);
        (*e.image)->Resize(size);
    }
}

void Resize(std::initializer_list<Image*> images, TSize size)
{
    for (Image* image : images)
        if (image)
            image->Resize(size);
}

void DrawTurned(TDC& dc, TPoint topLeft, int orientation, Image* up, Image* right, Image* down,
                Image* left)
{
    Image* const byOrientation[4] = {up, right, down, left};
    if (orientation >= 0 && orientation < 4 && byOrientation[orientation])
        byOrientation[orientation]->Draw(dc, topLeft, nullptr);
}

void Free(std::initializer_list<Image**> images)
{
    for (Image** image : images)
    {
        delete *image;
        *image = nullptr;
    }
}
} // namespace OrientedPictures
