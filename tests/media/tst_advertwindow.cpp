// The advert frame: placement over the time area, the close cross in its corner at any size,
// the picture fitted with its proportions and the black of the time area around it.

#include "adverttestsupport.h"
#include "advertimage.h"
#include "advertwindow.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the time area: black, with a "display" child the frame must cover.
struct TimeArea {
    TimeArea()
    {
        area.setAutoFillBackground(true);
        area.setPalette(QPalette(Qt::black));
        display.setGeometry(20, 20, 100, 50);
        area.resize(400, 200);
    }
    QWidget area;
    QWidget display{&area};
};

} // namespace

class TestAdvertWindow : public QObject {
    Q_OBJECT
private slots:
    void closeCrossKeepsItsCorner_data();
    void closeCrossKeepsItsCorner();
    void fillsTheTimeAreaOverItsContents();
    void pictureFittedWithBlackAround();
    void closeCrossClickHides();
};

void TestAdvertWindow::closeCrossKeepsItsCorner_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("design size") << QSize(1018, 508) << QRect(944, 16, 50, 50);
    QTest::newRow("small window") << QSize(640, 291) << QRect(566, 16, 50, 50);
    QTest::newRow("full HD time area") << QSize(1920, 891) << QRect(1846, 16, 50, 50);
}

void TestAdvertWindow::closeCrossKeepsItsCorner()
{
    QFETCH(QSize, size);
    QFETCH(QRect, expected);

    TimeArea time;
    AdvertWindow frame;
    frame.fillParent(&time.area);
    time.area.show(); // a hidden widget gets its resize event only when shown
    time.area.resize(size);
    QCOMPARE(frame.geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(frame.closeButton()->geometry(), expected);
    QCOMPARE(frame.pictureView()->geometry(), QRect(QPoint(0, 0), size));
}

void TestAdvertWindow::fillsTheTimeAreaOverItsContents()
{
    TimeArea time;
    AdvertWindow frame;
    QVERIFY(frame.parentWidget() == nullptr);
    QCOMPARE(frame.objectName(), u"advertWindow"_s);

    frame.fillParent(&time.area);
    frame.show();
    time.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&time.area));
    QCOMPARE(frame.parentWidget(), &time.area);
    QVERIFY(!frame.isWindow());
    // Drawn over the display: whatever lies at the display's centre belongs to the frame.
    QWidget *hit = time.area.childAt(time.display.geometry().center());
    QVERIFY(hit == &frame || frame.isAncestorOf(hit));
}

void TestAdvertWindow::pictureFittedWithBlackAround()
{
    TimeArea time;
    AdvertWindow frame;
    QImage picture(200, 50, QImage::Format_RGB32);
    picture.fill(Qt::green);
    frame.setPicture(picture);
    frame.fillParent(&time.area);
    frame.show();
    time.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&time.area));

    // 400 x 200 area, 4:1 picture: 400 x 100 in the middle, 50 black above and below.
    const QImage shot = time.area.grab().toImage();
    QVERIFY(sameAdvertColour(shot.pixelColor(200, 100), Qt::green));
    QVERIFY(sameAdvertColour(shot.pixelColor(5, 100), Qt::green));
    QVERIFY(sameAdvertColour(shot.pixelColor(200, 20), Qt::black));
    QVERIFY(sameAdvertColour(shot.pixelColor(200, 180), Qt::black));
    // The cross is red and sits in the top right corner.
    const QRect cross = AdvertWindow::closeButtonRect(time.area.size());
    QVERIFY(sameAdvertColour(shot.pixelColor(cross.center()), Qt::red));
}

void TestAdvertWindow::closeCrossClickHides()
{
    TimeArea time;
    AdvertWindow frame;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    frame.setPicture(picture);
    frame.fillParent(&time.area);
    frame.show();
    time.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&time.area));
    int closed = 0;
    frame.setOnClose([&] { ++closed; });

    QTest::mouseClick(frame.closeButton(), Qt::LeftButton, {}, QPoint(25, 25));

    QVERIFY(frame.isHidden());
    QCOMPARE(closed, 1);
    QCOMPARE(frame.parentWidget(), &time.area);
    QCOMPARE(frame.pictureView()->bitmap(), picture);
}

QTEST_MAIN(TestAdvertWindow)
#include "tst_advertwindow.moc"
