// Decoding advert pictures at the size of the time area, and refusing files that are not
// pictures or whose size would exhaust memory.

#include "adverttestsupport.h"
#include "advertpicture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAdvertPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applyAdvertAllocationLimit(); }
    void decodesFittedToTheArea_data();
    void decodesFittedToTheArea();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();

private:
    QTemporaryDir m_dir;
};

void TestAdvertPicture::decodesFittedToTheArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("wide JPEG scaled down to the area's width")
        << u"wide.jpg"_s << QByteArray("JPG") << QSize(800, 400) << QSize(200, 200) << QSize(200, 100);
    QTest::newRow("tall PNG scaled down to the area's height")
        << u"tall.png"_s << QByteArray("PNG") << QSize(400, 800) << QSize(200, 200) << QSize(100, 200);
    QTest::newRow("small picture is not enlarged")
        << u"small.jpeg"_s << QByteArray("JPG") << QSize(50, 20) << QSize(200, 200) << QSize(50, 20);
    QTest::newRow("no area: full size") << u"full.png"_s << QByteArray("PNG") << QSize(300, 100) << QSize()
                                        << QSize(300, 100);
    QTest::newRow("PNG content named .jpg is read by its content")
        << u"png-inside.jpg"_s << QByteArray("PNG") << QSize(120, 60) << QSize(60, 60) << QSize(60, 30);
}

void TestAdvertPicture::decodesFittedToTheArea()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, source);
    QFETCH(QSize, area);
    QFETCH(QSize, expected);

    const QString fileName = m_dir.filePath(name);
    QVERIFY(writeAdvertPicture(fileName, source, Qt::blue, format.constData()));

    const AdvertPicture picture = decodeAdvertPicture(fileName, area);
    QVERIFY(picture.loaded());
    QCOMPARE(picture.image.size(), expected);
    QCOMPARE(picture.sourceSize, source);
    QVERIFY(sameAdvertColour(picture.image.pixelColor(expected.width() / 2, expected.height() / 2), Qt::blue));
    QVERIFY(picture.stamp.exists);
}

void TestAdvertPicture::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");

    QTest::newRow("garbage bytes named .jpg") << u"garbage.jpg"_s << u"garbage"_s;
    QTest::newRow("empty file") << u"empty.png"_s << u"empty"_s;
    QTest::newRow("file that does not exist") << u"missing.jpg"_s << u"missing"_s;
    QTest::newRow("folder named like a picture") << u"folder.jpg"_s << u"folder"_s;
    QTest::newRow("FIFO: refused without blocking") << u"pipe.jpg"_s << u"fifo"_s;
    QTest::newRow("PNG declaring 100000 x 100000 pixels") << u"huge.png"_s << u"huge"_s;
    QTest::newRow("PNG declaring 40000 x 20000 pixels (3.2 GB decoded)") << u"big.png"_s << u"big"_s;
}

void TestAdvertPicture::refusesWhatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);

    const QString fileName = m_dir.filePath(name);
    if (kind == u"garbage"_s)
        QVERIFY(writeAdvertBytes(fileName, QByteArray(4096, '\x5a')));
    else if (kind == u"empty"_s)
        QVERIFY(writeAdvertBytes(fileName, QByteArray()));
    else if (kind == u"folder"_s)
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    else if (kind == u"fifo"_s)
        QVERIFY(makeAdvertFifo(fileName));
    else if (kind == u"huge"_s)
        QVERIFY(writeAdvertBytes(fileName, advertPngHeaderOnly(100000, 100000)));
    else if (kind == u"big"_s)
        QVERIFY(writeAdvertBytes(fileName, advertPngHeaderOnly(40000, 20000)));

    const AdvertPicture picture = decodeAdvertPicture(fileName, QSize(640, 480));
    QVERIFY(!picture.loaded());
    QCOMPARE(picture.fileName, fileName);
}

QTEST_MAIN(TestAdvertPicture)
#include "tst_advertpicture.moc"
