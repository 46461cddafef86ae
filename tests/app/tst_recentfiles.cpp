// The recent settings files' own store: what a damaged or foreign store gives, and the list's
// limit and order.
#include "recentfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks what RecentFiles makes of a store file and how it orders, limits and saves its own list.
// One test writes raw bytes to a file and compares what a new RecentFiles reads from it; the other
// changes a list through add and remove and reads the store back with a second object, so that
// memory and disk are both checked. Each run works in a QTemporaryDir of its own, which is deleted
// when it goes out of scope.
class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void storeIsReadWithCare_data();
    void storeIsReadWithCare();
    void keepsTheLastFiveNewestFirst();
};

void TestRecentFiles::storeIsReadWithCare_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("as written") << "/a/one.nclk\n/b/two.nclk\n"_ba << QStringList{u"/a/one.nclk"_s, u"/b/two.nclk"_s};
    QTest::newRow("Windows line ends and blank lines")
        << "/a/one.nclk\r\n\r\n/b/two.nclk\r\n"_ba << QStringList{u"/a/one.nclk"_s, u"/b/two.nclk"_s};
    QTest::newRow("relative names and junk left out")
        << "one.nclk\n../x.nclk\n\x01\x02\n/a/one.nclk\n"_ba << QStringList{u"/a/one.nclk"_s};
    QTest::newRow("twice: once") << "/a/one.nclk\n/a/one.nclk\n"_ba << QStringList{u"/a/one.nclk"_s};
    // The newest file stands first in the store, so cutting after "/5" drops the oldest entries.
    QTest::newRow("more than five: the first five")
        << "/1\n/2\n/3\n/4\n/5\n/6\n/7\n"_ba << QStringList{u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestRecentFiles::storeIsReadWithCare()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, files);
    QTemporaryDir folder;
    const QString store = folder.filePath(u"recent-files.txt"_s);
    QFile file(store);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stored);
    // Closing flushes the buffered bytes; the store is read by name on the next line.
    file.close();
    QCOMPARE(RecentFiles(store).files(), files);
}

void TestRecentFiles::keepsTheLastFiveNewestFirst()
{
    QTemporaryDir folder;
    const QString store = folder.filePath(u"deeper/recent-files.txt"_s); // its folder made as needed
    RecentFiles recent(store);
    for (int i = 1; i <= 7; ++i)
        recent.add(folder.filePath(u"f%1.nclk"_s.arg(i)));
    // The loop leaves f7, f6, f5, f4, f3. Adding f4 again moves it to the front without a second
    // entry, so f3 is not pushed out.
    recent.add(folder.filePath(u"f4.nclk"_s));
    const QStringList expected{folder.filePath(u"f4.nclk"_s), folder.filePath(u"f7.nclk"_s),
                               folder.filePath(u"f6.nclk"_s), folder.filePath(u"f5.nclk"_s),
                               folder.filePath(u"f3.nclk"_s)};
    QCOMPARE(recent.files(), expected);
    QCOMPARE(RecentFiles(store).files(), expected);
    recent.remove(folder.filePath(u"f7.nclk"_s));
    // Read through a new object, so the removal must have reached the file.
    QCOMPARE(RecentFiles(store).files().size(), 4);
    // No store: the list lives for the run only.
    RecentFiles none;
    none.add(u"/a/b.nclk"_s);
    QCOMPARE(none.files(), QStringList{u"/a/b.nclk"_s});
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
