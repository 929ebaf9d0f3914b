#pragma once

#include "platform/PictureTextReader.h"

/// The encoder backend's reader of a picture's carried text (ReadAnimationText), for a
/// program to install.
class AnimationTextReader final : public PictureTextReader
{
public:
    /// ReadAnimationText's answer for `bytes`.
    bool Read(std::string_view bytes, std::string& text, std::string& whyNot) override;
};
