#include "platform/PictureCodec.h"

#include "platform/Assert.h"

namespace
{
PictureCodec* sgCodec = nullptr;
}

void SetPictureCodec(PictureCodec* codec)
{
    sgCodec = codec;
}

PictureCodec& GetPictureCodec()
{
    QV_ASSERT(sgCodec, "PICCODEC");
    return *sgCodec;
}

bool HasPictureCodec()
{
    return sgCodec != nullptr;
}
