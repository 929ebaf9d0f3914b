#include "platform/TFileDocument.h"

#include "platform/WindowSystem.h"

#include <fstream>
#include <iterator>

TOutStream::~TOutStream()
{
    if (!itsClosed)
        Close();
}

bool TOutStream::Close()
{
    itsClosed = true;
    std::string text = str();
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text)
    {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    if (!HasWindowSystem())
    {
        itsError = "no window system";
        return false;
    }
    return GetWindowSystem().WriteFileAtomically(itsPath, bytes, itsError);
}

std::unique_ptr<std::istream> TFileDocument::InStream(int, const char*)
{
    const char* path = GetDocPath();
    if (!path)
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::string text;
    for (std::istreambuf_iterator<char> it(file), end; it != end; ++it)
        if (*it != '\r')
            text += *it;
    if (file.bad())
        return nullptr;
    return std::make_unique<std::istringstream>(std::move(text));
}

std::unique_ptr<TOutStream> TFileDocument::OutStream(int, const char*)
{
    const char* path = GetDocPath();
    if (!path)
        return nullptr;
    return std::make_unique<TOutStream>(path);
}
