/*
 * Converts between the file's line endings and plain line feeds, holding the whole text in memory
 * both ways.
 */
#include "platform/TFileDocument.h"

#include "platform/FileService.h"

#include <algorithm>

TOutStream::~TOutStream()
{
    if (!itsClosed)
        Close();
}

bool TOutStream::Close()
{
    // Set before the write, so the destructor does not try again after a failed Close.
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
    return FileService::WriteAtomically(itsPath, bytes, itsError);
}

std::unique_ptr<std::istream> TFileDocument::InStream(int, const char*)
{
    itsInStreamError.clear();
    const char* path = GetDocPath();
    if (!path)
        return nullptr;
    std::string text;
    if (!FileService::ReadRegularFile(path, itsMaxFileSize, text, itsInStreamError))
        return nullptr;
    // Every carriage return goes, not just those before a line feed: "a\r\nb" becomes "a\nb".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return std::make_unique<std::istringstream>(std::move(text));
}

std::unique_ptr<TOutStream> TFileDocument::OutStream(int, const char*)
{
    const char* path = GetDocPath();
    if (!path)
        return nullptr;
    return std::make_unique<TOutStream>(path);
}
