// The time display: figures of a value, the cell layout rule, the style-applied and paint
// events, and one rendered image of the figures in the template's colours.
#include "sevensegmentcell.h"
#include "sevensegmentdisplay.h"

#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;

#include <limits>

class TestSevenSegmentDisplay : public QObject {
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

QRectF expectedCell(const QSize &aSize, int index)
{
    const double pitch = (aSize.width() - 10.0) / 3;
    return QRectF(pitch * index + 5, 2, pitch - 1, aSize.height() - 4.0);
}

// The colour at the middle of a segment of a cell, in a picture of the whole display.
QColor segmentColour(const QImage &aImage, const SevenSegmentCell *aCell, Segment aSegment)
{
    const QPointF centre = SevenSegmentCell::segmentShape(aCell->size(), aSegment).boundingRect().center();
    return aImage.pixelColor((centre + aCell->pos()).toPoint());
}

} // namespace

void TestSevenSegmentDisplay::figures_data()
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

void TestSevenSegmentDisplay::figures()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    SevenSegmentDisplay led;
    led.setValue(value);
    QCOMPARE(led.value(), value);
    QCOMPARE(led.displayedText(), shown);
}

void TestSevenSegmentDisplay::cellsAreNamedAfterTheDisplay()
{
    SevenSegmentDisplay led;
    led.setObjectName(QStringLiteral("timeDisplay"));
    QStringList names;
    for (const SevenSegmentCell *cell : led.findChildren<SevenSegmentCell *>())
        names << cell->objectName();
    QCOMPARE(names, QStringList({u"timeDisplayCell0"_s, u"timeDisplayCell1"_s, u"timeDisplayCell2"_s}));
    QVERIFY(led.cells().first()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestSevenSegmentDisplay::newValueLaysOutTheCells_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed 554 x 248") << QSize(554, 248);
    QTest::newRow("full HD time area") << QSize(1834, 848);
    QTest::newRow("tiny") << QSize(40, 20);
}

void TestSevenSegmentDisplay::newValueLaysOutTheCells()
{
    QFETCH(QSize, size);
    SevenSegmentDisplay led;
    led.resize(size);
    // Cells moved away by hand go back by the rule at the next change of value.
    for (SevenSegmentCell *cell : led.cells())
        cell->setLeft(cell->left() + 17);
    led.setValue(42);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(led.cells()[i]->bounds(), expectedCell(size, i));
}

void TestSevenSegmentDisplay::sameValueLaysOutNothing()
{
    SevenSegmentDisplay led;
    led.resize(554, 248);
    led.setValue(10);
    led.cells()[1]->setLeft(300);
    led.setValue(10);
    QCOMPARE(led.cells()[1]->left(), 300.0);
}

void TestSevenSegmentDisplay::styleAppliedAfterLayout()
{
    QWidget window;
    window.resize(800, 400);
    auto *led = new SevenSegmentDisplay(&window);
    led->cells()[0]->setLeft(100);
    QList<QRectF> seen;
    int calls = 0;
    led->setOnApplyStyleLookup([&](SevenSegmentDisplay *sender) {
        ++calls;
        QCOMPARE(sender, led);
        for (const SevenSegmentCell *cell : sender->cells())
            seen << cell->bounds();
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

void TestSevenSegmentDisplay::cellsScaleWithTheDisplay()
{
    QWidget window;
    window.resize(1200, 600);
    auto *led = new SevenSegmentDisplay(&window);
    led->resize(554, 248);
    window.show();
    led->setValue(1);
    led->cells()[2]->setLeft(400); // off the rule: scaling keeps it where it is, relatively
    led->resize(1108, 496);
    const QRectF first = expectedCell({554, 248}, 0);
    QCOMPARE(led->cells()[0]->bounds(), QRectF(first.topLeft() * 2, first.size() * 2));
    QCOMPARE(led->cells()[2]->left(), 800.0);
    led->resize(554, 248);
    QCOMPARE(led->cells()[0]->bounds(), first);

    // Resized while hidden (the display is hidden whenever the clock stands): the cells
    // still follow when it is shown again.
    led->hide();
    led->resize(277, 124);
    led->show();
    QCOMPARE(led->cells()[0]->bounds(), QRectF(first.topLeft() / 2, first.size() / 2));
}

namespace {

// A display on a black area, as in the window's time area.
struct BlackArea {
    BlackArea(int aWidth, int aHeight)
    {
        QPalette black = m_area.palette();
        black.setColor(QPalette::Window, Qt::black);
        m_area.setPalette(black);
        m_area.setAutoFillBackground(true);
        m_area.resize(aWidth, aHeight);
        m_led = new SevenSegmentDisplay(&m_area);
        m_led->resize(aWidth, aHeight);
    }
    QImage picture() { return m_area.grab().toImage(); }

    QWidget m_area;
    SevenSegmentDisplay *m_led;
};

} // namespace

void TestSevenSegmentDisplay::paintEventComesBeforeTheCells()
{
    BlackArea area(300, 150);
    SevenSegmentDisplay &led = *area.m_led;
    led.segmentTemplate().strokeKind = StrokeKind::Solid;
    int paints = 0;
    led.setOnPaint([&](SevenSegmentDisplay *sender, QPainter &, const QRectF &rect) {
        ++paints;
        QCOMPARE(rect, QRectF(0, 0, 300, 150));
        sender->segmentTemplate().strokeKind = StrokeKind::None;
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

void TestSevenSegmentDisplay::rendersFiguresInTemplateColours_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("lit");
    QTest::newRow("7 as 007 in red") << 7 << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("1234 as 234 in green") << 1234 << QColor(0x00, 0xFF, 0x7F);
    QTest::newRow("-5 as -05 in yellow") << -5 << QColor(0xFF, 0xFF, 0x00);
}

void TestSevenSegmentDisplay::rendersFiguresInTemplateColours()
{
    QFETCH(int, value);
    QFETCH(QColor, lit);
    const QColor unlit(0x20, 0x20, 0x40); // not black, so unlit segments can be told apart

    BlackArea area(554, 248);
    SevenSegmentDisplay *led = area.m_led;
    led->segmentTemplate().fillActive = lit;
    led->segmentTemplate().fill = unlit;
    led->setValue(value);
    const QImage image = area.picture();

    const QList<int> figures = SevenSegmentDisplay::figuresOf(value, 3);
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 7; ++s) {
            const auto segment = static_cast<Segment>(s);
            const QColor expected = SevenSegmentCell::isLit(figures[i], segment) ? lit : unlit;
            QCOMPARE(segmentColour(image, led->cells()[i], segment), expected);
        }
        // Between the segments the black time area shows through.
        const QRectF box = led->cells()[i]->geometry();
        QCOMPARE(image.pixelColor(box.topLeft().toPoint() + QPoint(1, 1)), QColor(Qt::black));
    }
}

void TestSevenSegmentDisplay::unlitSegmentsOutlinedInGrey()
{
    BlackArea area(554, 248);
    SevenSegmentDisplay *led = area.m_led;
    led->setValue(1); // 001: the last cell's segment a is unlit, b is lit
    led->segmentTemplate().strokeKind = StrokeKind::Solid;
    const QImage image = area.picture();

    // On the outline of a segment (the brightest pixel around the middle of an outer edge):
    // unlit ones are ringed in grey, lit ones in the lit colour, never in the template's
    // (black) outline colour.
    const SevenSegmentCell *cell = led->cells()[2];
    auto edgeColour = [&](Segment aSegment) {
        const QPolygonF shape = SevenSegmentCell::segmentShape(cell->size(), aSegment);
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
    const QColor unlitEdge = edgeColour(Segment::a);
    QVERIFY2(unlitEdge.red() > 0x40 && unlitEdge.red() == unlitEdge.green() && unlitEdge.green() == unlitEdge.blue(),
             qPrintable(unlitEdge.name()));
    const QColor litEdge = edgeColour(Segment::b);
    QVERIFY2(litEdge.red() > 0x40 && litEdge.green() == 0 && litEdge.blue() == 0, qPrintable(litEdge.name()));
}

QTEST_MAIN(TestSevenSegmentDisplay)
#include "tst_sevensegmentdisplay.moc"
