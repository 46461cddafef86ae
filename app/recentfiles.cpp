#include "recentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// More would be a file that is not ours: what is read is cut to what the list can hold.
constexpr qint64 cLargestStore = 64 * 1024;

} // namespace

RecentFiles::RecentFiles(QString store) : m_store(std::move(store))
{
    if (m_store.isEmpty())
        return;
    QFile file(m_store);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.read(cLargestStore)).split(u'\n');
    for (const QString &line : lines) {
        const QString path = line.trimmed();
        // Only what add() writes: absolute paths, each once.
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || m_files.contains(path))
            continue;
        m_files.append(path);
        if (m_files.size() == cMaximum)
            break;
    }
}

QString RecentFiles::defaultStore()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/recent-files.txt");
}

void RecentFiles::add(const QString &file)
{
    if (file.isEmpty())
        return;
    const QString path = QFileInfo(file).absoluteFilePath();
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > cMaximum)
        m_files.removeLast();
    save();
}

void RecentFiles::remove(const QString &file)
{
    if (m_files.removeAll(QFileInfo(file).absoluteFilePath()) > 0)
        save();
}

void RecentFiles::save() const
{
    // Whole or not at all: a list cut short by a crash would lose the files behind the cut.
    // A list that cannot be kept costs nothing but the list.
    if (m_store.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_store).absolutePath());
    QSaveFile file(m_store);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(m_files.join(u'\n').toUtf8() + '\n');
    file.commit();
}
