/*
 * Forwards each read to ReadAnimationText and keeps no state between calls.
 */
#include "platform/anim/AnimationTextReader.h"

#include "platform/AnimationWriter.h"

bool AnimationTextReader::Read(std::string_view bytes, std::string& text, std::string& whyNot)
{
    return ReadAnimationText(bytes, text, whyNot);
}
