#include "linkopener.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenUrlFunction::open(const QString &address)
{
    // Strict parsing keeps a malformed text from being "repaired" into some other address;
    // a relative text has no scheme, so no opener could be chosen for it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}
