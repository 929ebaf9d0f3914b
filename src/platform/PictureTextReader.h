#pragma once

#include <string>
#include <string_view>

/// Reads the text that an animated picture (GIF or WebP) carries beside its frames, without
/// decoding a frame. The encoder backend implements it; the program that reads pictures
/// installs one, so the game's code reads a dropped picture without linking the backend.
class PictureTextReader
{
public:
    virtual ~PictureTextReader() = default;

    /// Whether `bytes` begin as a GIF or a WebP file does (the first twelve are enough).
    static bool LooksLikeAnimation(std::string_view bytes);

    /// The text the GIF or WebP file `bytes` carries. False with the reason (and `text`
    /// untouched) when the bytes are neither, are damaged, or carry no text.
    virtual bool Read(std::string_view bytes, std::string& text, std::string& whyNot) = 0;
};

/// Installs the reader in use (not owned; null uninstalls it).
void SetPictureTextReader(PictureTextReader* reader);
/// The installed reader, or null when the program reads no pictures' text.
PictureTextReader* GetPictureTextReader();
