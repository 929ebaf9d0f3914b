/*
 * Manages a group of pictures through the addresses of their pointers, so one call loads, resizes
 * or frees them all; a null pointer marks a picture that is not loaded.
 */
#include "tiles/OrientedPictures.h"

#include "ball/QVFuncs.h"
#include "media/Image.h"

#include <string>

namespace OrientedPictures
{
// The pointers must be empty on entry, since they are overwritten without deleting what they held.
void Load(TDC& dc, Image** const* images, const char* const (*files)[2], int count, TSize size)
{
    for (int i = 0; i < count; ++i)
    {
        std::string picture = QVFuncs::ArtPath(files[i][0]);
        std::string mask = QVFuncs::ArtPath(files[i][1]);
        *images[i] = new Image(dc, picture.c_str(), mask.c_str());
        (*images[i])->Resize(size);
    }
}

void Resize(Image** const* images, int count, TSize size)
{
    for (int i = 0; i < count; ++i)
        if (*images[i])
            (*images[i])->Resize(size);
}

void Free(Image** const* images, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Clearing the pointer afterwards lets Resize skip it and makes a second Free harmless.
        delete *images[i];
        *images[i] = nullptr;
    }
}

void DrawTurned(TDC& dc, TPoint topLeft, int orientation, Image* up, Image* right, Image* down,
                Image* left)
{
    Image* const byOrientation[4] = {up, right, down, left};
    if (orientation >= 0 && orientation < 4 && byOrientation[orientation])
        byOrientation[orientation]->Draw(dc, topLeft, nullptr);
}
} // namespace OrientedPictures
