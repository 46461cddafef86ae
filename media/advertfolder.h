#pragma once
// The advert folder search: which files of a folder are advert pictures, in showing order.

#include <QString>
#include <QStringList>

// The folder text with a path delimiter at its end (kept when it already has one).
QString advertFolderText(const QString &folder);

// Every "*.jpg", then every "*.jpeg", then every "*.png" file directly in folder, as the folder
// text followed by the name. Extensions match in any letter case; hidden files count, folders
// and special files (FIFOs, sockets, devices) do not. Within each pattern the names come in
// the alphabetical, case-blind order of a Windows directory search, whatever order the file
// system keeps them in. Returns false, leaving list untouched, when folder is not a folder.
bool scanAdvertFolder(const QString &folder, QStringList &list);
