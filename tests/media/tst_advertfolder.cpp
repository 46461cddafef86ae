// The advert folder search: which entries count as pictures and in what order they are shown.

#include "adverttestsupport.h"
#include "advertfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAdvertFolder : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void folderTextGetsOneDelimiter_data();
    void folderTextGetsOneDelimiter();
    void notAFolderKeepsTheList_data();
    void notAFolderKeepsTheList();
    void fifoIsNotListed();
};

void TestAdvertFolder::order_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("jpg, then jpeg, then png, whatever the names")
        << QStringList{u"a.png"_s, u"b.jpeg"_s, u"c.jpg"_s} << QStringList{}
        << QStringList{u"c.jpg"_s, u"b.jpeg"_s, u"a.png"_s};
    QTest::newRow("extensions in capitals are listed")
        << QStringList{u"X.JPG"_s, u"y.Png"_s, u"z.JpEg"_s} << QStringList{}
        << QStringList{u"X.JPG"_s, u"z.JpEg"_s, u"y.Png"_s};
    QTest::newRow("alphabetical regardless of case within a pattern")
        << QStringList{u"b.jpg"_s, u"C.jpg"_s, u"A.jpg"_s, u"a2.jpg"_s} << QStringList{}
        << QStringList{u"A.jpg"_s, u"a2.jpg"_s, u"b.jpg"_s, u"C.jpg"_s};
    QTest::newRow("upper-case order as on Windows: letters before underscore")
        << QStringList{u"a_.jpg"_s, u"ab.jpg"_s} << QStringList{} << QStringList{u"ab.jpg"_s, u"a_.jpg"_s};
    QTest::newRow("hidden files are listed") << QStringList{u"shown.png"_s, u".hidden.png"_s} << QStringList{}
                                             << QStringList{u".hidden.png"_s, u"shown.png"_s};
    QTest::newRow("other extensions are not pictures")
        << QStringList{u"a.gif"_s, u"b.jpg.txt"_s, u"c.jpgx"_s, u"d.bmp"_s, u"jpg"_s} << QStringList{} << QStringList{};
    QTest::newRow("a folder named like a picture is skipped")
        << QStringList{u"y.jpg"_s} << QStringList{u"x.jpg"_s, u"z.png"_s} << QStringList{u"y.jpg"_s};
}

void TestAdvertFolder::order()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : std::as_const(files))
        QVERIFY(writeAdvertBytes(dir.filePath(name), "x"));
    for (const QString &name : std::as_const(folders))
        QVERIFY(QDir(dir.path()).mkdir(name));

    QStringList list{u"old entry"_s};
    QVERIFY(scanAdvertFolder(dir.path(), list));

    QStringList expectedPaths;
    for (const QString &name : std::as_const(expected))
        expectedPaths << dir.path() + QLatin1Char('/') + name;
    QCOMPARE(list, expectedPaths);
}

void TestAdvertFolder::folderTextGetsOneDelimiter_data()
{
    QTest::addColumn<bool>("trailingDelimiter");
    QTest::newRow("folder without delimiter") << false;
    QTest::newRow("folder ending in a delimiter") << true;
}

void TestAdvertFolder::folderTextGetsOneDelimiter()
{
    QFETCH(bool, trailingDelimiter);
    QTemporaryDir dir;
    QVERIFY(writeAdvertBytes(dir.filePath(u"a.jpg"_s), "x"));

    QStringList list;
    QVERIFY(scanAdvertFolder(trailingDelimiter ? dir.path() + QLatin1Char('/') : dir.path(), list));
    QCOMPARE(list, QStringList{dir.path() + u"/a.jpg"_s});
}

void TestAdvertFolder::notAFolderKeepsTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder that does not exist") << QStringLiteral("missing");
    QTest::newRow("a file, not a folder") << QStringLiteral("file.jpg");
    QTest::newRow("no text at all") << QString();
}

void TestAdvertFolder::notAFolderKeepsTheList()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(writeAdvertBytes(dir.filePath(u"file.jpg"_s), "x"));

    QStringList list{u"kept.jpg"_s};
    QVERIFY(!scanAdvertFolder(name.isEmpty() ? QString() : dir.filePath(name), list));
    QCOMPARE(list, QStringList{u"kept.jpg"_s});
}

void TestAdvertFolder::fifoIsNotListed()
{
    // Reading a FIFO blocks until someone writes to it: listed, it would hang the decoder.
    QTemporaryDir dir;
    QVERIFY(makeAdvertFifo(dir.filePath(u"pipe.jpg"_s)));
    QVERIFY(writeAdvertBytes(dir.filePath(u"real.jpg"_s), "x"));

    QStringList list;
    QVERIFY(scanAdvertFolder(dir.path(), list));
    QCOMPARE(list, QStringList{dir.filePath(u"real.jpg"_s)});
}

QTEST_GUILESS_MAIN(TestAdvertFolder)
#include "tst_advertfolder.moc"
