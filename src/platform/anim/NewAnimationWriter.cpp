// The encoder backend's answer to NewAnimationWriter: the format by the file's extension.

#include "platform/AnimationWriter.h"
#include "platform/anim/GifAnimationWriter.h"
#include "platform/anim/WebpAnimationWriter.h"

#include <cctype>

// Returns null with the reason in whyNot when the extension names no known format; on success
// whyNot stays untouched.
std::unique_ptr<AnimationWriter> NewAnimationWriter(const std::string& path, std::string& whyNot)
{
    // Only the last path component counts, so the dot in "out.gif/run" is not taken for an
    // extension.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name that merely starts with a dot, such as ".gif", has no extension.
    std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".gif")
        return std::make_unique<GifAnimationWriter>();
    if (extension == ".webp")
        return std::make_unique<WebpAnimationWriter>();
    whyNot = extension.empty()
                 ? "the file name has no extension: name it .gif or .webp"
                 : "unknown picture format " + extension + ": name the file .gif or .webp";
    return nullptr;
}
