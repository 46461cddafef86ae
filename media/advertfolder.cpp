#include "advertfolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A Windows directory search lists names in the order of the file system's upper-case table:
// case-blind, by upper-cased code units ("AB" before "A_", unlike a lower-case fold).
bool windowsNameOrder(const QString &a, const QString &b)
{
    const int folded = a.toUpper().compare(b.toUpper(), Qt::CaseSensitive);
    if (folded != 0)
        return folded < 0;
    return a < b; // names differing only in case (possible here, not on Windows): stable order
}

} // namespace

QString advertFolderText(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

bool scanAdvertFolder(const QString &text, QStringList &list)
{
    // No text names no folder (a bare delimiter would scan the root of the file system).
    if (text.isEmpty())
        return false;
    const QString folder = advertFolderText(text);
    if (!QFileInfo(folder).isDir())
        return false;

    list.clear();
    const QDir dir(folder);
    for (const QString &pattern : {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")}) {
        // Without QDir::CaseSensitive the pattern ignores case. QDir::System is left out on
        // purpose: on Unix it means FIFOs, sockets and devices, which would block the decoder.
        QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Unsorted);
        std::sort(names.begin(), names.end(), windowsNameOrder);
        for (const QString &name : std::as_const(names))
            list.append(folder + name);
    }
    return true;
}
