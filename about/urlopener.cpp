#include "urlopener.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenUrlFunction::open(const QString &sCommand)
{
    // Strict parsing keeps a malformed text from being "repaired" into some other address;
    // a relative text has no scheme, so no opener could be chosen for it.
    const QUrl url(sCommand, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}
