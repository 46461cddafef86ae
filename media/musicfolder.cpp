#include "musicfolder.h"

#include <QDir>

#include <algorithm>

bool readMusicFolder(const QString &path, QStringList &fileList)
{
    // An empty text would become "/" below and list the root folder.
    if (path.isEmpty())
        return false;
    QString folder = path;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QDir dir(folder);
    if (!dir.exists())
        return false;

    // Name filters match without regard to case. Hidden files count; QDir::System is left out
    // because on Unix it adds FIFOs and devices, which would hang the decoder, and dangling links.
    QStringList names = dir.entryList({QStringLiteral("*.mp3")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    fileList.clear();
    for (const QString &name : std::as_const(names))
        fileList.append(folder + name);
    return true;
}
