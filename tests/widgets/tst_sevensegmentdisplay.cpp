// The time display: figures of a value, the cell layout rule, the style-applied and paint
// events, one rendered image of the figures in the template's colours, and what a change
// repaints: only the segments that look different, leaving the same picture as a full paint.
#include "sevensegmentcell.h"
#include "sevensegmentdisplay.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

// How the display looks: its value and its template.
struct Look {
    int value = 0;
    QColor lit{0xFF, 0x00, 0x00};
    QColor unlit{0x00, 0x00, 0x00};
    StrokeKind stroke = StrokeKind::None;
    QColor strokeColour{0x00, 0x00, 0x00};
};

Q_DECLARE_METATYPE(Look)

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
    void figureKeepsItsShapeInAnyCell_data();
    void figureKeepsItsShapeInAnyCell();
    void changeRepaintsOnlyWhatLooksDifferent_data();
    void changeRepaintsOnlyWhatLooksDifferent();
    void repaintedPictureEqualsAFullPaint_data();
    void repaintedPictureEqualsAFullPaint();
};

namespace {

QRectF expectedCell(const QSize &size, int index)
{
    const double pitch = (size.width() - 10.0) / 3;
    return QRectF(pitch * index + 5, 2, pitch - 1, size.height() - 4.0);
}

// The colour at the middle of a segment of a cell, in a picture of the whole display.
QColor segmentColour(const QImage &image, const SevenSegmentCell *cell, Segment segment)
{
    const QPointF centre = SevenSegmentCell::segmentShape(cell->size(), segment).boundingRect().center();
    return image.pixelColor((centre + cell->pos()).toPoint());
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
    QObject::connect(led, &SevenSegmentDisplay::styleApplied, [&] {
        ++calls;
        for (const SevenSegmentCell *cell : led->cells())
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
    BlackArea(int width, int height)
    {
        QPalette black = m_area.palette();
        black.setColor(QPalette::Window, Qt::black);
        m_area.setPalette(black);
        m_area.setAutoFillBackground(true);
        m_area.resize(width, height);
        m_led = new SevenSegmentDisplay(&m_area);
        m_led->resize(width, height);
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
    QObject::connect(&led, &SevenSegmentDisplay::aboutToPaint, [&](QPainter &, const QRectF &rect) {
        ++paints;
        QCOMPARE(rect, QRectF(0, 0, 300, 150));
        led.segmentTemplate().strokeKind = StrokeKind::None;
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
    auto edgeColour = [&](Segment segment) {
        const QPolygonF shape = SevenSegmentCell::segmentShape(cell->size(), segment);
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

void TestSevenSegmentDisplay::figureKeepsItsShapeInAnyCell_data()
{
    QTest::addColumn<QSizeF>("cell");
    QTest::addColumn<bool>("fillsTheHeight");
    QTest::newRow("landscape window's cell") << QSizeF(180, 248) << true;
    QTest::newRow("square cell") << QSizeF(300, 300) << true;
    QTest::newRow("portrait window's cell") << QSizeF(230, 1100) << false;
    QTest::newRow("final's half in portrait") << QSizeF(60, 900) << false;
    QTest::newRow("thread-thin cell") << QSizeF(4, 400) << false;
}

void TestSevenSegmentDisplay::figureKeepsItsShapeInAnyCell()
{
    // A figure read from 90 m keeps the height-to-width ratio of a stadium display whatever
    // the cell's shape: in a narrow cell it gets lower and sits in the middle, never stretched.
    QFETCH(QSizeF, cell);
    QFETCH(bool, fillsTheHeight);
    QRectF figure;
    for (int s = 0; s < 7; ++s)
        figure |= SevenSegmentCell::segmentShape(cell, static_cast<Segment>(s)).boundingRect();
    QVERIFY2(
        QRectF(QPointF(0, 0), cell).adjusted(-0.01, -0.01, 0.01, 0.01).contains(figure),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(figure.x()).arg(figure.y()).arg(figure.width()).arg(figure.height())));
    // The slanted box is wider than the upright figure by the slant; height over width stays
    // between 1.4 and 1.7 (an upright figure of about 1.8).
    const double ratio = figure.height() / figure.width();
    QVERIFY2(ratio > 1.4 && ratio < 1.7, qPrintable(QString::number(ratio)));
    QVERIFY2(qAbs(figure.center().x() - cell.width() / 2) < 0.5 + cell.width() * 0.01,
             qPrintable(QString::number(figure.center().x())));
    QVERIFY2(qAbs(figure.center().y() - cell.height() / 2) < 0.5, qPrintable(QString::number(figure.center().y())));
    if (fillsTheHeight)
        QVERIFY2(figure.height() > cell.height() * 0.9, qPrintable(QString::number(figure.height())));
    else
        QVERIFY2(figure.width() > cell.width() * 0.95, qPrintable(QString::number(figure.width())));
}

namespace {

void apply(SevenSegmentDisplay &led, const Look &look)
{
    led.segmentTemplate().fillActive = look.lit;
    led.segmentTemplate().fill = look.unlit;
    led.segmentTemplate().strokeKind = look.stroke;
    led.segmentTemplate().strokeColor = look.strokeColour;
    led.setValue(look.value);
    led.refresh();
}

// A display shown in a window of its own on a black area, with every paint event of the
// area, the display and each cell counted, and a widget beside the display whose repaint
// shows that the window has painted whatever was pending.
struct ShownArea {
    ShownArea()
    {
        QPalette black = m_area.palette();
        black.setColor(QPalette::Window, Qt::black);
        m_area.setPalette(black);
        m_area.setAutoFillBackground(true);
        m_area.resize(600, 300);
        m_led = new SevenSegmentDisplay(&m_area);
        m_led->setGeometry(0, 0, 554, 248);
        m_marker = new QWidget(&m_area);
        m_marker->setGeometry(0, 280, 10, 10);
        m_marker->setAutoFillBackground(true); // opaque: its repaints stay its own
        m_watcher.m_owner = this;
        for (QWidget *w : QList<QWidget *>{&m_area, m_led, m_marker})
            w->installEventFilter(&m_watcher);
        for (SevenSegmentCell *cell : m_led->cells())
            cell->installEventFilter(&m_watcher);
    }
    bool show()
    {
        m_area.show();
        return QTest::qWaitForWindowExposed(&m_area);
    }
    // Waits until everything asked for so far has been painted, then forgets the counts.
    bool settle()
    {
        const int marked = m_markerPaints;
        m_marker->update();
        const bool painted = QTest::qWaitFor([&] { return m_markerPaints > marked; });
        m_paints.clear();
        m_regions.clear();
        return painted;
    }
    // Waits for everything the last change asked for to be painted.
    bool paintPending()
    {
        const int marked = m_markerPaints;
        m_marker->update();
        return QTest::qWaitFor([&] { return m_markerPaints > marked; });
    }
    // What the window shows now: the picture it has painted, not a fresh rendering.
    QImage onScreen() const
    {
        const QImage whole = m_area.screen()->grabWindow(m_area.winId()).toImage();
        return whole.copy(m_led->geometry()).convertToFormat(QImage::Format_RGB32);
    }

    struct Watcher : QObject {
        ShownArea *m_owner = nullptr;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                if (object == m_owner->m_marker) {
                    ++m_owner->m_markerPaints;
                } else {
                    ++m_owner->m_paints[object];
                    m_owner->m_regions[object] += static_cast<QPaintEvent *>(event)->region();
                }
            }
            return false;
        }
    };

    QWidget m_area;
    SevenSegmentDisplay *m_led;
    QWidget *m_marker;
    Watcher m_watcher;
    int m_markerPaints = 0;
    QHash<QObject *, int> m_paints;
    QHash<QObject *, QRegion> m_regions;
};

// The figures drawn the plain way, every segment of every cell on a black picture, as the
// display drew them when it repainted everything every time.
QImage referencePicture(const SevenSegmentDisplay &led, const Look &look)
{
    QImage image(led.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<int> figures = SevenSegmentDisplay::figuresOf(look.value, SevenSegmentDisplay::cDigits);
    for (int i = 0; i < SevenSegmentDisplay::cDigits; ++i) {
        const SevenSegmentCell *cell = led.cells()[i];
        painter.save();
        painter.translate(cell->pos());
        painter.setClipRect(QRect(QPoint(0, 0), cell->size()));
        const double thickness = SevenSegmentCell::segmentShape(cell->size(), Segment::a).boundingRect().height();
        const double penWidth = std::max(1.0, thickness * 0.1);
        for (int s = 0; s < 7; ++s) {
            const auto segment = static_cast<Segment>(s);
            const bool lit = SevenSegmentCell::isLit(figures[i], segment);
            painter.setBrush(lit ? look.lit : look.unlit);
            if (look.stroke != StrokeKind::None)
                painter.setPen(QPen(lit ? look.lit : SevenSegmentDisplay::cUnlitOutline, penWidth));
            else
                painter.setPen(Qt::NoPen);
            painter.drawPolygon(SevenSegmentCell::segmentShape(cell->size(), segment));
        }
        painter.restore();
    }
    return image;
}

const QColor cGreen(0x00, 0xFF, 0x7F);
const QColor cYellow(0xFF, 0xFF, 0x00);

} // namespace

void TestSevenSegmentDisplay::changeRepaintsOnlyWhatLooksDifferent_data()
{
    QTest::addColumn<Look>("before");
    QTest::addColumn<Look>("after");
    QTest::addColumn<QList<int>>("repainted"); // the cells that paint, left to right
    QTest::addColumn<QList<int>>("segments");  // per repainted cell: how many segments changed

    const Look red120{120};
    QTest::newRow("120 to 119: two digits") << red120 << Look{119} << QList<int>{1, 2} << QList<int>{5, 2};
    QTest::newRow("119 to 118: the last digit") << Look{119} << Look{118} << QList<int>{2} << QList<int>{1};
    QTest::newRow("100 to 99: all three") << Look{100} << Look{99} << QList<int>{0, 1, 2} << QList<int>{4, 2, 2};
    QTest::newRow("8 to 0: one segment off") << Look{8} << Look{0} << QList<int>{2} << QList<int>{1};
    QTest::newRow("same value and colours") << red120 << red120 << QList<int>{} << QList<int>{};
    QTest::newRow("outline colour, never drawn")
        << red120 << Look{120, Qt::red, Qt::black, StrokeKind::None, Qt::white} << QList<int>{} << QList<int>{};
    // 120: cell 0 lights 2 segments, cell 1 five, cell 2 six.
    QTest::newRow("red to green: the lit segments")
        << red120 << Look{120, cGreen} << QList<int>{0, 1, 2} << QList<int>{2, 5, 6};
    QTest::newRow("unlit colour: the unlit segments")
        << red120 << Look{120, Qt::red, QColor(0x20, 0x20, 0x40)} << QList<int>{0, 1, 2} << QList<int>{5, 2, 1};
    QTest::newRow("outlines on: every segment")
        << red120 << Look{120, Qt::red, Qt::black, StrokeKind::Solid} << QList<int>{0, 1, 2} << QList<int>{7, 7, 7};
}

void TestSevenSegmentDisplay::changeRepaintsOnlyWhatLooksDifferent()
{
    QFETCH(Look, before);
    QFETCH(Look, after);
    QFETCH(QList<int>, repainted);
    QFETCH(QList<int>, segments);

    ShownArea area;
    apply(*area.m_led, before);
    QVERIFY(area.show());
    QVERIFY(area.settle());

    apply(*area.m_led, after);
    QVERIFY(area.paintPending());
    // Nothing beneath the cells is painted again: neither the area nor the display.
    QCOMPARE(area.m_paints.value(&area.m_area), 0);
    QCOMPARE(area.m_paints.value(area.m_led), 0);
    QList<int> painted;
    for (int i = 0; i < 3; ++i) {
        SevenSegmentCell *cell = area.m_led->cells()[i];
        if (!area.m_paints.value(cell))
            continue;
        painted << i;
        // Only around the segments that changed: each lies within the repainted region or
        // outside it, never cut.
        const QRegion region = area.m_regions.value(cell);
        int inside = 0;
        for (int s = 0; s < 7; ++s) {
            const QRect box =
                SevenSegmentCell::segmentShape(cell->size(), static_cast<Segment>(s)).boundingRect().toAlignedRect();
            if (region.contains(box.center()))
                ++inside;
        }
        QCOMPARE(inside, segments.value(painted.size() - 1));
    }
    QCOMPARE(painted, repainted);
}

void TestSevenSegmentDisplay::repaintedPictureEqualsAFullPaint_data()
{
    QTest::addColumn<QList<Look>>("looks"); // shown one after the other

    const QColor unlit(0x20, 0x20, 0x40);
    QTest::newRow("counting down through every figure")
        << QList<Look>{{120}, {119}, {110}, {109}, {100}, {99}, {88}, {77}, {66}, {55}, {44}, {33}, {22}, {11}, {0}};
    QTest::newRow("periods change colour") << QList<Look>{{10}, {9}, {120, cGreen}, {119, cGreen}, {30, cYellow}, {0}};
    QTest::newRow("unlit segments in a colour")
        << QList<Look>{{120, Qt::red, unlit}, {119, cGreen, unlit}, {118, cGreen, Qt::black}, {17, cYellow, unlit}};
    QTest::newRow("outlines on and off") << QList<Look>{
        {120}, {119, Qt::red, Qt::black, StrokeKind::Solid}, {118, cGreen, unlit, StrokeKind::Solid}, {108, cGreen}};
    QTest::newRow("negative and long values") << QList<Look>{{5}, {-5}, {-23}, {1234}, {7}};
}

void TestSevenSegmentDisplay::repaintedPictureEqualsAFullPaint()
{
    QFETCH(QList<Look>, looks);

    ShownArea area;
    apply(*area.m_led, looks.first());
    QVERIFY(area.show());
    QVERIFY(area.settle());
    for (const Look &look : std::as_const(looks)) {
        apply(*area.m_led, look);
        QVERIFY(area.paintPending());
        const QImage shown = area.onScreen();
        const QImage reference = referencePicture(*area.m_led, look);
        QVERIFY2(shown == reference, qPrintable(QStringLiteral("value %1").arg(look.value)));
        // A fresh full paint draws the same.
        const QImage fresh = area.m_area.grab().toImage().copy(area.m_led->geometry());
        QVERIFY(fresh.convertToFormat(QImage::Format_RGB32) == reference);
    }
}

QTEST_MAIN(TestSevenSegmentDisplay)
#include "tst_sevensegmentdisplay.moc"
