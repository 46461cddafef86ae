// The final's two halves: each side's name fits its half, shrinking before it is shortened,
// and only ever at its end.
#include "alternatingpanel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAlternatingPanel : public QObject {
    Q_OBJECT
private slots:
    void namesFitTheirHalf_data();
    void namesFitTheirHalf();
};

void TestAlternatingPanel::namesFitTheirHalf_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole"); // the whole name is expected to show

    const QString kim = u"KIM Soo-jin (KOR)"_s;
    const QString schmidt = u"SCHMIDT Anna-Katharina (GER)"_s;
    const QString endless = u"VAN DER BERGH-OOSTERHUIZEN Maria-Magdalena Wilhelmina (NED)"_s;
    QTest::newRow("short, landscape") << QSize(1200, 500) << u"KIM"_s << true;
    QTest::newRow("Korean archer, landscape") << QSize(1200, 500) << kim << true;
    QTest::newRow("German archer, landscape") << QSize(1200, 500) << schmidt << true;
    QTest::newRow("German archer, small window") << QSize(700, 300) << schmidt << true;
    QTest::newRow("German archer, portrait") << QSize(540, 960) << schmidt << false;
    QTest::newRow("endless name, landscape") << QSize(1200, 500) << endless << false;
    QTest::newRow("endless name, portrait") << QSize(540, 960) << endless << false;
}

void TestAlternatingPanel::namesFitTheirHalf()
{
    QFETCH(QSize, panel);
    QFETCH(QString, name);
    QFETCH(bool, whole);

    AlternatingPanel widget;
    widget.resize(panel);
    ClockFace face;
    face.mode = FaceMode::Alternating;
    face.left.name = name;
    face.right.name = u"SMITH (USA)"_s;
    widget.render(face);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    auto *label = widget.findChild<QLabel *>(u"leftNameLabel"_s);
    QVERIFY(label);
    const QString shown = label->text();
    const double width = QFontMetricsF(label->font()).horizontalAdvance(shown);
    const QString where = u"'%1' at %2 px: %3 of %4 px"_s.arg(shown)
                              .arg(label->font().pixelSize())
                              .arg(width)
                              .arg(label->contentsRect().width());
    // Nothing clipped: what is drawn fits the label's width.
    QVERIFY2(width <= label->contentsRect().width(), qPrintable(where));
    if (whole) {
        QCOMPARE(shown, name);
    } else {
        // Shortened at the end only, the start (the family name) kept.
        const QString ellipsis = QString(QChar(0x2026));
        if (shown != name) {
            QVERIFY2(shown.endsWith(ellipsis), qPrintable(where));
            QVERIFY2(name.startsWith(shown.chopped(1)), qPrintable(where));
            QVERIFY2(shown.size() > 8, qPrintable(where));
        }
    }
    // Shrunk no further than the smallest readable size.
    const int largest = qMax(10, label->height() * 2 / 3);
    QVERIFY2(label->font().pixelSize() >= qMin(largest, AlternatingPanel::cSmallestNamePixels), qPrintable(where));
    QCOMPARE(label->accessibleName(), name);
}

QTEST_MAIN(TestAlternatingPanel)
#include "tst_alternatingpanel.moc"
