// The time display: figures of a value, the cell layout rule, the style-applied and paint
// events, and one rendered image of the figures in the template's colours.
#include "TSevenSegCell.h"
#include "TSevenSegLED.h"

#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;

#include <limits>

class tst_TSevenSegLED : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void cellsAreNamedAfterTheDisplay();
    void newValueLaysOutTheCells_data();
    void newValueLaysOutTheCells();
    void sameValueLaysOutNothing();
    void styleAppliedAfterLayout();
    void cellsScaleWithTheDisplay();
    void paintEventComesBeforeTheCells();
    void rendersFiguresInTemplateColours_data();
    void rendersFiguresInTemplateColours();
    void unlitSegmentsOutlinedInGrey();
};

namespace {

QRectF expectedCell(const QSize &aSize, int aIndex)
{
    const double pitch = (aSize.width() - 10.0) / 3;
    return QRectF(pitch * aIndex + 5, 2, pitch - 1, aSize.height() - 4.0);
}

// The colour at the middle of a segment of a cell, in a picture of the whole display.
QColor segmentColour(const QImage &aImage, const TSevenSegCell *aCell, TSevenSegment aSegment)
{
    const QPointF centre = TSevenSegCell::SegmentShape(aCell->size(), aSegment).boundingRect().center();
    return aImage.pixelColor((centre + aCell->pos()).toPoint());
}

} // namespace

void tst_TSevenSegLED::figures_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0 << "000";
    QTest::newRow("one digit gets leading zeros") << 5 << "005";
    QTest::newRow("three digits") << 120 << "120";
    QTest::newRow("four digits keep the last three") << 1234 << "234";
    QTest::newRow("negative shows a minus sign") << -5 << "-05";
    QTest::newRow("long negative keeps the last two") << -123 << "-23";
    QTest::newRow("most negative value") << std::numeric_limits<int>::min() << "-48";
    QTest::newRow("largest value") << std::numeric_limits<int>::max() << "647";
}

void tst_TSevenSegLED::figures()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    TSevenSegLED led;
    led.SetValue(value);
    QCOMPARE(led.Value(), value);
    QCOMPARE(led.DisplayedText(), shown);
}

void tst_TSevenSegLED::cellsAreNamedAfterTheDisplay()
{
    TSevenSegLED led;
    led.setObjectName(QStringLiteral("ledTime"));
    QStringList names;
    for (const TSevenSegCell *cell : led.findChildren<TSevenSegCell *>())
        names << cell->objectName();
    QCOMPARE(names, QStringList({u"FMXLed0ledTime"_s, u"FMXLed1ledTime"_s, u"FMXLed2ledTime"_s}));
    QVERIFY(led.Cells().first()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void tst_TSevenSegLED::newValueLaysOutTheCells_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed 554 x 248") << QSize(554, 248);
    QTest::newRow("full HD time area") << QSize(1834, 848);
    QTest::newRow("tiny") << QSize(40, 20);
}

void tst_TSevenSegLED::newValueLaysOutTheCells()
{
    QFETCH(QSize, size);
    TSevenSegLED led;
    led.resize(size);
    // Cells moved away by hand go back by the rule at the next change of value.
    for (TSevenSegCell *cell : led.Cells())
        cell->SetLeft(cell->Left() + 17);
    led.SetValue(42);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(led.Cells()[i]->Bounds(), expectedCell(size, i));
}

void tst_TSevenSegLED::sameValueLaysOutNothing()
{
    TSevenSegLED led;
    led.resize(554, 248);
    led.SetValue(10);
    led.Cells()[1]->SetLeft(300);
    led.SetValue(10);
    QCOMPARE(led.Cells()[1]->Left(), 300.0);
}

void tst_TSevenSegLED::styleAppliedAfterLayout()
{
    QWidget window;
    window.resize(800, 400);
    auto *led = new TSevenSegLED(&window);
    led->Cells()[0]->SetLeft(100);
    QList<QRectF> seen;
    int calls = 0;
    led->SetOnApplyStyleLookup([&](TSevenSegLED *aSender) {
        ++calls;
        QCOMPARE(aSender, led);
        for (const TSevenSegCell *cell : aSender->Cells())
            seen << cell->Bounds();
    });
    led->ensurePolished();
    QCOMPARE(calls, 0); // not laid out by its owner yet
    led->resize(554, 248);
    window.show();
    QCOMPARE(calls, 1);
    QCOMPARE(seen,
             QList<QRectF>({expectedCell({554, 248}, 0), expectedCell({554, 248}, 1), expectedCell({554, 248}, 2)}));
    // Hidden and shown again (every stop and start of the clock): no second time.
    led->hide();
    led->show();
    QCOMPARE(calls, 1);
}

void tst_TSevenSegLED::cellsScaleWithTheDisplay()
{
    QWidget window;
    window.resize(1200, 600);
    auto *led = new TSevenSegLED(&window);
    led->resize(554, 248);
    window.show();
    led->SetValue(1);
    led->Cells()[2]->SetLeft(400); // off the rule: scaling keeps it where it is, relatively
    led->resize(1108, 496);
    const QRectF first = expectedCell({554, 248}, 0);
    QCOMPARE(led->Cells()[0]->Bounds(), QRectF(first.topLeft() * 2, first.size() * 2));
    QCOMPARE(led->Cells()[2]->Left(), 800.0);
    led->resize(554, 248);
    QCOMPARE(led->Cells()[0]->Bounds(), first);

    // Resized while hidden (the display is hidden whenever the clock stands): the cells
    // still follow when it is shown again.
    led->hide();
    led->resize(277, 124);
    led->show();
    QCOMPARE(led->Cells()[0]->Bounds(), QRectF(first.topLeft() / 2, first.size() / 2));
}

namespace {

// A display on a black area, as in the window's time area.
struct TBlackArea {
    TBlackArea(int aWidth, int aHeight)
    {
        QPalette black = fArea.palette();
        black.setColor(QPalette::Window, Qt::black);
        fArea.setPalette(black);
        fArea.setAutoFillBackground(true);
        fArea.resize(aWidth, aHeight);
        fLed = new TSevenSegLED(&fArea);
        fLed->resize(aWidth, aHeight);
    }
    QImage picture() { return fArea.grab().toImage(); }

    QWidget fArea;
    TSevenSegLED *fLed;
};

} // namespace

void tst_TSevenSegLED::paintEventComesBeforeTheCells()
{
    TBlackArea area(300, 150);
    TSevenSegLED &led = *area.fLed;
    led.Template().StrokeKind = TSevenSegStrokeKind::Solid;
    int paints = 0;
    led.SetOnPaint([&](TSevenSegLED *aSender, QPainter &, const QRectF &aRect) {
        ++paints;
        QCOMPARE(aRect, QRectF(0, 0, 300, 150));
        aSender->Template().StrokeKind = TSevenSegStrokeKind::None;
    });
    const QImage image = area.picture();
    QVERIFY(paints >= 1);
    // The handler switched the outline off before any cell drew: no grey anywhere.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(!(c.red() > 0 && c.red() == c.green() && c.green() == c.blue()), "grey outline drawn");
        }
}

void tst_TSevenSegLED::rendersFiguresInTemplateColours_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("lit");
    QTest::newRow("7 as 007 in red") << 7 << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("1234 as 234 in green") << 1234 << QColor(0x00, 0xFF, 0x7F);
    QTest::newRow("-5 as -05 in yellow") << -5 << QColor(0xFF, 0xFF, 0x00);
}

void tst_TSevenSegLED::rendersFiguresInTemplateColours()
{
    QFETCH(int, value);
    QFETCH(QColor, lit);
    const QColor unlit(0x20, 0x20, 0x40); // not black, so unlit segments can be told apart

    TBlackArea area(554, 248);
    TSevenSegLED *led = area.fLed;
    led->Template().FillActive = lit;
    led->Template().Fill = unlit;
    led->SetValue(value);
    const QImage image = area.picture();

    const QList<int> figures = TSevenSegLED::FiguresOf(value, 3);
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 7; ++s) {
            const auto segment = static_cast<TSevenSegment>(s);
            const QColor expected = TSevenSegCell::IsLit(figures[i], segment) ? lit : unlit;
            QCOMPARE(segmentColour(image, led->Cells()[i], segment), expected);
        }
        // Between the segments the black time area shows through.
        const QRectF box = led->Cells()[i]->geometry();
        QCOMPARE(image.pixelColor(box.topLeft().toPoint() + QPoint(1, 1)), QColor(Qt::black));
    }
}

void tst_TSevenSegLED::unlitSegmentsOutlinedInGrey()
{
    TBlackArea area(554, 248);
    TSevenSegLED *led = area.fLed;
    led->SetValue(1); // 001: the last cell's segment a is unlit, b is lit
    led->Template().StrokeKind = TSevenSegStrokeKind::Solid;
    const QImage image = area.picture();

    // On the outline of a segment (the brightest pixel around the middle of an outer edge):
    // unlit ones are ringed in grey, lit ones in the lit colour, never in the template's
    // (black) outline colour.
    const TSevenSegCell *cell = led->Cells()[2];
    auto edgeColour = [&](TSevenSegment aSegment) {
        const QPolygonF shape = TSevenSegCell::SegmentShape(cell->size(), aSegment);
        const QPoint edge = ((shape[1] + shape[2]) / 2 + cell->pos()).toPoint();
        QColor brightest(Qt::black);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = image.pixelColor(edge + QPoint(dx, dy));
                if (c.lightness() > brightest.lightness())
                    brightest = c;
            }
        return brightest;
    };
    const QColor unlitEdge = edgeColour(TSevenSegment::a);
    QVERIFY2(unlitEdge.red() > 0x40 && unlitEdge.red() == unlitEdge.green() && unlitEdge.green() == unlitEdge.blue(),
             qPrintable(unlitEdge.name()));
    const QColor litEdge = edgeColour(TSevenSegment::b);
    QVERIFY2(litEdge.red() > 0x40 && litEdge.green() == 0 && litEdge.blue() == 0, qPrintable(litEdge.name()));
}

QTEST_MAIN(tst_TSevenSegLED)
#include "tst_TSevenSegLED.moc"
