#pragma once
// Finds the music of one folder: every *.mp3 file directly in it, as full paths in the order
// a file manager shows them (by name, without regard to case).

#include <QString>
#include <QStringList>

// Refills fileList from folder. A folder that does not exist (or an empty folder text)
// leaves fileList as it was and returns false.
bool readMusicFolder(const QString &folder, QStringList &fileList);
