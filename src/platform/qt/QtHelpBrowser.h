#pragma once

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>

#include <cstddef>
#include <string>

/// The help window: an HTML browser whose local files (the help page, its pictures, the
/// pages it links to) are read through the file service, so a named pipe or a device in
/// their place is refused instead of holding the program.
class QtHelpBrowser : public QTextBrowser
{
public:
    /// Largest help page or picture read, in bytes.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    QtHelpBrowser() = default;

    /// Reads the help page `path` and shows it; false with `whyNot` the system's reason when
    /// it cannot be read (the window then keeps what it showed).
    bool Open(const std::string& path, std::string& whyNot);

    /// Local files come through the file service; relative names are taken from the folder
    /// of the page being shown. Other addresses are the browser's own business.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QUrl itsPage;       ///< the page last loaded: relative names start from here
    QUrl itsPendingUrl; ///< read by Open, handed over on the browser's first request
    QByteArray itsPending;
};
