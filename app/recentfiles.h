#pragma once
// The settings files opened last, newest first, as desktop programs keep them: kept for the
// user (not in a settings file, which travels between laptops), in a small text file of its
// own, one absolute path a line.

#include <QString>
#include <QStringList>

class RecentFiles {
public:
    static constexpr int cMaximum = 5;

    // store: the file the list is kept in; empty keeps it for this run only.
    explicit RecentFiles(QString store = QString());
    // The user's own: recent-files.txt in the program's configuration folder.
    static QString defaultStore();

    QStringList files() const { return m_files; }
    // file (made absolute) goes to the top; the list keeps the last cMaximum different files.
    void add(const QString &file);
    void remove(const QString &file);

private:
    void save() const;

    QString m_store;
    QStringList m_files;
};
