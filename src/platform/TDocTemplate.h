#pragma once

#include <functional>
#include <string>

class TDocument;
class TWindowView;

/// Behaviour flags of a document template.
enum TDocTemplateFlags : long
{
    dtAutoDelete = 0x0001, ///< the document goes with its last view
    dtAutoOpen = 0x0002,   ///< a document created with a path is opened at once
    dtUpdateDir = 0x0004,  ///< the file dialogs' directory is remembered
};

/// Joins a document class and a view class with the file settings of the dialogs.
class TDocTemplate
{
public:
    using DocFactory = std::function<TDocument*()>;
    using ViewFactory = std::function<TWindowView*(TDocument&)>;

    TDocTemplate(std::string description, std::string filter, std::string directory,
                 std::string defaultExt, long flags, DocFactory makeDoc, ViewFactory makeView);

    const std::string& GetDescription() const { return itsDescription; }
    const std::string& GetFileFilter() const { return itsFilter; }
    const std::string& GetDirectory() const { return itsDirectory; }
    void SetDirectory(const std::string& dir) { itsDirectory = dir; }
    const std::string& GetDefaultExt() const { return itsDefaultExt; }
    long GetFlags() const { return itsFlags; }

    /// Whether the file name of `path` matches the file filter (letter case ignored).
    bool IsMyKindOfDoc(const std::string& path) const;
    TDocument* ConstructDoc() const { return itsMakeDoc(); }
    TWindowView* ConstructView(TDocument& doc) const { return itsMakeView(doc); }

private:
    std::string itsDescription;
    std::string itsFilter;
    std::string itsDirectory;
    std::string itsDefaultExt;
    long itsFlags;
    DocFactory itsMakeDoc;
    ViewFactory itsMakeView;
};
