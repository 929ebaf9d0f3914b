#pragma once

#include "platform/TDocument.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <sstream>
#include <string>

/// A text-mode output stream of a file document. What is written reaches the file only on
/// Close, all at once, through FileService::WriteAtomically: the old file is replaced when
/// the new one is complete. Line feeds are written as carriage return and line feed.
class TOutStream : public std::ostringstream
{
public:
    explicit TOutStream(std::string path) : itsPath(std::move(path)) {}
    /// Closes without looking at the result if Close was not called.
    ~TOutStream() override;

    /// Writes the file; false with Error() saying why when it could not be written, and the
    /// old file is left as it was.
    bool Close();
    const std::string& Error() const { return itsError; }

private:
    std::string itsPath;
    std::string itsError;
    bool itsClosed = false;
};

/// A document kept in one file, read and written through text-mode streams that each
/// operation opens for itself.
class TFileDocument : public TDocument
{
public:
    explicit TFileDocument(TDocument* parent = nullptr) : TDocument(parent) {}

    /// The whole file as a text-mode stream (carriage returns dropped), read in one pass
    /// when this is called; null when the document has no path or its file cannot be read:
    /// InStreamError() then says why. Only a regular file is read (a named pipe or a device
    /// is refused without waiting), and only one of at most MaxFileSize() bytes.
    std::unique_ptr<std::istream> InStream(int mode, const char* streamId = nullptr);
    /// Why the last InStream gave no stream; empty when it gave one.
    const std::string& InStreamError() const { return itsInStreamError; }
    /// A stream that replaces the file when closed, or null when the document has no path.
    std::unique_ptr<TOutStream> OutStream(int mode, const char* streamId = nullptr);

    /// The largest file InStream reads, in bytes (no limit unless set).
    std::size_t MaxFileSize() const { return itsMaxFileSize; }
    void SetMaxFileSize(std::size_t bytes) { itsMaxFileSize = bytes; }

private:
    std::size_t itsMaxFileSize = std::size_t(-1);
    std::string itsInStreamError;
};
