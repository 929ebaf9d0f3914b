/*
 * Feeds a text browser through the size-limited file service and passes the page given to Open
 * through translation. Open parks the bytes and loadResource hands them over when the browser
 * asks.
 */
#include "platform/qt/QtHelpBrowser.h"

#include "platform/FileService.h"
#include "platform/Translate.h"

#include <QFileInfo>
#include <QTextDocument>

bool QtHelpBrowser::Open(const std::string& path, std::string& whyNot)
{
    std::string bytes;
    if (!FileService::ReadRegularFile(path, kMaxFileBytes, bytes, whyNot))
        return false;
    bytes = TrHelpContents(bytes);
    // The page is read once: the browser's own request for it gets these bytes.
    itsPendingUrl = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    itsPending = QByteArray(bytes.data(), qsizetype(bytes.size()));
    // Any request for the page comes before setSource returns, so the parked bytes can be dropped
    // right after.
    setSource(itsPendingUrl);
    itsPendingUrl.clear();
    itsPending.clear();
    return true;
}

QVariant QtHelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? itsPage.resolved(name) : name;
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    // Only pages move the base for relative names; pictures leave it alone.
    if (type == QTextDocument::HtmlResource)
        itsPage = url;
    if (!itsPendingUrl.isEmpty() && url == itsPendingUrl)
        return itsPending;
    std::string bytes;
    std::string whyNot;
    if (!FileService::ReadRegularFile(url.toLocalFile().toStdString(), kMaxFileBytes, bytes,
                                      whyNot))
        return QVariant();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}
