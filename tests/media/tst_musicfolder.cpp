/*
 * Checks that readMusicFolder turns a folder into a sorted list of full MP3 paths, and that it
 * leaves the list alone when the folder cannot be used. Each test makes a temporary folder, lets
 * makeEntries fill it from short texts, calls the function and compares the complete list. The
 * functions ending in _data supply named rows, and Qt Test runs the matching test once per row.
 * Success is separate from finding music: a folder without MP3 files returns true and gives an
 * empty list.
 */
#include "musicfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Makes the entries of a folder from short descriptions: "file:a.mp3", "dir:x.mp3",
// "link:name->target" (a symbolic link), "fifo:name".
static void makeEntries(const QString &folder, const QStringList &entries)
{
    // Entries are made in the order given, so a folder must come before the files inside it, as
    // "dir:sub" does before "file:sub/deep.mp3".
    for (const QString &entry : entries) {
        const QString kind = entry.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon belongs to the name, so for "link:alias.mp3->real.mp3"
        // the name is "alias.mp3->real.mp3", which the link branch splits again.
        const QString name = entry.section(QLatin1Char(':'), 1);
        const QString path = folder + QLatin1Char('/') + name;
        if (kind == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("link")) {
            const QString linkName = name.section(QStringLiteral("->"), 0, 0);
            const QString target = name.section(QStringLiteral("->"), 1);
            // The target is stored as written and is resolved from the link's own folder. It need
            // not exist, which is how the dangling link is made.
            QVERIFY(QFile::link(target, folder + QLatin1Char('/') + linkName));
        } else if (kind == QLatin1String("fifo")) {
            // A POSIX call that returns 0 on success. It takes the name as bytes in the file
            // system's encoding, hence encodeName.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown entry kind ") + kind));
        }
    }
}

class TestMusicFolder : public QObject {
    Q_OBJECT
private slots:
    void listsMp3FilesInNameOrder_data();
    void listsMp3FilesInNameOrder();
    void folderTextWithOrWithoutSlash_data();
    void folderTextWithOrWithoutSlash();
    void unusableFolderKeepsTheList_data();
    void unusableFolderKeepsTheList();
};

void TestMusicFolder::listsMp3FilesInNameOrder_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");
    // A plain character-code sort would put C.Mp3 before b.mp3, because capitals have lower codes.
    QTest::newRow("any letter case, sorted without regard to case")
        << QStringList({QStringLiteral("file:b.mp3"), QStringLiteral("file:C.Mp3"), QStringLiteral("file:a.MP3")})
        << QStringList({QStringLiteral("a.MP3"), QStringLiteral("b.mp3"), QStringLiteral("C.Mp3")});
    QTest::newRow("hidden files count, other extensions do not")
        << QStringList({QStringLiteral("file:.intro.mp3"), QStringLiteral("file:notes.txt"),
                        QStringLiteral("file:song.mp3.bak"), QStringLiteral("file:song.mp3")})
        << QStringList({QStringLiteral(".intro.mp3"), QStringLiteral("song.mp3")});
    // The folder x.mp3 has a matching name, so the extension alone must not be enough to be
    // listed.
    QTest::newRow("folders skipped, subfolders not searched")
        << QStringList({QStringLiteral("dir:x.mp3"), QStringLiteral("dir:sub"), QStringLiteral("file:sub/deep.mp3"),
                        QStringLiteral("file:top.mp3")})
        << QStringList({QStringLiteral("top.mp3")});
    // Without regard to case these two names tie, so a second, case-sensitive comparison has to
    // decide, and "S" comes before "s". The row needs a file system that can hold both names side
    // by side.
    QTest::newRow("names equal but for case keep a fixed order")
        << QStringList({QStringLiteral("file:song.mp3"), QStringLiteral("file:SONG.mp3")})
        << QStringList({QStringLiteral("SONG.mp3"), QStringLiteral("song.mp3")});
    QTest::newRow("links to files count; links to folders, dangling links and pipes do not")
        << QStringList({QStringLiteral("file:real.mp3"), QStringLiteral("dir:d"),
                        QStringLiteral("link:alias.mp3->real.mp3"), QStringLiteral("link:folder.mp3->d"),
                        QStringLiteral("link:dangling.mp3->nowhere.mp3"), QStringLiteral("fifo:pipe.mp3")})
        << QStringList({QStringLiteral("alias.mp3"), QStringLiteral("real.mp3")});
    QTest::newRow("no MP3 files: empty list") << QStringList({QStringLiteral("file:a.wav")}) << QStringList();
}

void TestMusicFolder::listsMp3FilesInNameOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeEntries(dir.path(), entries);
    // The old entry shows that a successful call replaces the list instead of adding to it.
    QStringList list{QStringLiteral("/old/entry.mp3")};

    QVERIFY(readMusicFolder(dir.path(), list));
    QStringList fullPaths;
    for (const QString &name : std::as_const(expected))
        fullPaths << dir.path() + QLatin1Char('/') + name;
    QCOMPARE(list, fullPaths);
}

void TestMusicFolder::folderTextWithOrWithoutSlash_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("without trailing slash") << QString();
    QTest::newRow("with trailing slash") << QStringLiteral("/");
}

// Both spellings of the folder must give the same path, with one slash before the file name and
// not two.
void TestMusicFolder::folderTextWithOrWithoutSlash()
{
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    makeEntries(dir.path(), {QStringLiteral("file:a.mp3")});
    QStringList list;
    QVERIFY(readMusicFolder(dir.path() + suffix, list));
    QCOMPARE(list, QStringList{dir.path() + QStringLiteral("/a.mp3")});
}

void TestMusicFolder::unusableFolderKeepsTheList_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder does not exist") << QStringLiteral("does-not-exist");
    QTest::newRow("a file, not a folder") << QStringLiteral("a.mp3");
    QTest::newRow("empty folder text") << QString();
}

void TestMusicFolder::unusableFolderKeepsTheList()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    makeEntries(dir.path(), {QStringLiteral("file:a.mp3")});
    const QStringList before{QStringLiteral("/music/keep.mp3")};
    QStringList list = before;
    // Empty text is passed on as it is, because filePath would turn it into the temporary folder
    // itself, which is readable and would make the call succeed.
    QVERIFY(!readMusicFolder(folder.isEmpty() ? folder : dir.filePath(folder), list));
    QCOMPARE(list, before);
}

QTEST_GUILESS_MAIN(TestMusicFolder)
#include "tst_musicfolder.moc"
