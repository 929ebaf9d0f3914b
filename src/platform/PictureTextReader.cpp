/*
 * Recognises animations by their leading signature bytes and keeps the installed reader in one
 * pointer.
 */
#include "platform/PictureTextReader.h"

namespace
{
PictureTextReader* sgReader = nullptr;
}

bool PictureTextReader::LooksLikeAnimation(std::string_view bytes)
{
    const bool gif = bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
    // The size test comes first because substr(8, 4) throws on fewer than eight bytes.
    const bool webp =
        bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
    return gif || webp;
}

void SetPictureTextReader(PictureTextReader* reader)
{
    sgReader = reader;
}

PictureTextReader* GetPictureTextReader()
{
    return sgReader;
}
