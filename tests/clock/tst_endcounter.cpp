// The end counter's texts and steps over practice and scoring ends.
#include "endcounter.h"

#include <QTest>

class TestEndCounter : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void stepsStopAtBothEnds();
    void newCountsKeepThePositionWithin();
};

void TestEndCounter::texts_data()
{
    QTest::addColumn<int>("practice");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("first practice end") << 2 << 12 << 0 << QStringLiteral("Practice 1");
    QTest::newRow("second practice end") << 2 << 12 << 1 << QStringLiteral("Practice 2");
    QTest::newRow("first scoring end") << 2 << 12 << 2 << QStringLiteral("End 1 / 12");
    QTest::newRow("last scoring end") << 2 << 12 << 13 << QStringLiteral("End 12 / 12");
    QTest::newRow("past the last stays on it") << 2 << 12 << 40 << QStringLiteral("End 12 / 12");
    QTest::newRow("no practice") << 0 << 6 << 0 << QStringLiteral("End 1 / 6");
    QTest::newRow("practice kept to six") << 9 << 10 << 6 << QStringLiteral("End 1 / 10");
    QTest::newRow("at least one scoring end") << 1 << 0 << 5 << QStringLiteral("End 1 / 1");
}

void TestEndCounter::texts()
{
    QFETCH(int, practice);
    QFETCH(int, scoring);
    QFETCH(int, steps);
    QFETCH(QString, text);
    EndCounter counter;
    counter.setCounts(practice, scoring);
    for (int i = 0; i < steps; ++i)
        counter.stepForward();
    QCOMPARE(counter.text(), text);
}

void TestEndCounter::stepsStopAtBothEnds()
{
    EndCounter counter;
    counter.setCounts(1, 3);
    counter.stepBack();
    QCOMPARE(counter.text(), QStringLiteral("Practice 1"));
    for (int i = 0; i < 5; ++i)
        counter.stepForward();
    QCOMPARE(counter.text(), QStringLiteral("End 3 / 3"));
    counter.stepBack();
    QCOMPARE(counter.text(), QStringLiteral("End 2 / 3"));
    counter.reset();
    QCOMPARE(counter.text(), QStringLiteral("Practice 1"));
}

void TestEndCounter::newCountsKeepThePositionWithin()
{
    EndCounter counter;
    counter.setCounts(2, 12);
    for (int i = 0; i < 8; ++i)
        counter.stepForward();
    QCOMPARE(counter.text(), QStringLiteral("End 7 / 12"));
    counter.setCounts(0, 20);
    QCOMPARE(counter.text(), QStringLiteral("End 9 / 20"));
    counter.setCounts(0, 4);
    QCOMPARE(counter.text(), QStringLiteral("End 4 / 4"));
}

QTEST_GUILESS_MAIN(TestEndCounter)
#include "tst_endcounter.moc"
