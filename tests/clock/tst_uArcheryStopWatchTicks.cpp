// When the clock's timer wakes: once a second, at the moment a value or state falls due.
// Each scenario runs twice on fake time, once with a tick every 10 ms and once with ticks
// only when the timer asked for them; the events, their order, their values and the moments
// they come must be the same.
#include "TClockFixture.h"

#include <QTest>

class TestArcheryStopWatchTicks : public QObject {
    Q_OBJECT
private slots:
    void scheduledTicksReportLikePolling_data();
    void scheduledTicksReportLikePolling();
    void nextTickFallsOnTheNextWholeSecond_data();
    void nextTickFallsOnTheNextWholeSecond();
    void stoppedClockSchedulesNothing_data();
    void stoppedClockSchedulesNothing();
};

void TestArcheryStopWatchTicks::scheduledTicksReportLikePolling_data()
{
    QTest::addColumn<TClockStep>("scenario");
    QTest::addColumn<int>("wakeUps");

    QTest::newRow("default round of two waves, run out") << TClockStep([](TClockFixture &f) {
        f.start(1);
        f.run(265'000);
    }) << 260;
    QTest::newRow("no preparation time, shooting not longer than yellow") << TClockStep([](TClockFixture &f) {
        f.clock->SetPrepareTime(0);
        f.clock->SetTotalTime(5);
        f.clock->SetYellowTime(30);
        f.clock->SetNumberWaves(1);
        f.start(1);
        f.run(10'000);
    }) << 6; // the preparation period ends when -1 is due, one second after the start
    QTest::newRow("single arrows with preparation") << TClockStep([](TClockFixture &f) {
        f.startSingleArrows(2, true);
        f.run(95'000);
    }) << 90;
    QTest::newRow("commands in the middle of a second") << TClockStep([](TClockFixture &f) {
        f.start(1);
        f.run(2'530);
        f.changeWave(); // wave 2 from 2.53 s on
        f.run(12'470);  // into its shooting period
        f.clock->JudgeStop();
        f.run(4'000);   // no tick while judge-stopped
        f.changeWave(); // ends the round
        f.start(1);
        f.run(1'500);
    }) << 2 + 12 + 1;
    QTest::newRow("a late tick, then on time again") << TClockStep([](TClockFixture &f) {
        f.start(1);
        f.run(3'000);
        f.lateTick(2'750); // the event loop was busy: a tick at 5.75 s, not the one due at 4 s
        f.run(10'000);
    }) << 3 + 10; // counts the scheduled ticks only
}

void TestArcheryStopWatchTicks::scheduledTicksReportLikePolling()
{
    QFETCH(TClockStep, scenario);
    TClockFixture polled;
    scenario(polled);
    TClockFixture scheduled;
    scheduled.onSchedule = true;
    scenario(scheduled);

    QVERIFY(!polled.trace.isEmpty());
    QCOMPARE(scheduled.trace, polled.trace);
    QCOMPARE(scheduled.eventTimes, polled.eventTimes);
    QTEST(int(scheduled.tickTimes.size()), "wakeUps");
}

void TestArcheryStopWatchTicks::nextTickFallsOnTheNextWholeSecond_data()
{
    QTest::addColumn<TClockStep>("steps");
    QTest::addColumn<int>("dueMs");

    const auto tickAfter = [](int aElapsedMs) {
        return TClockStep([aElapsedMs](TClockFixture &f) {
            f.start(1);
            f.lateTick(aElapsedMs);
        });
    };
    QTest::newRow("Start") << TClockStep([](TClockFixture &f) { f.start(1); }) << 1000;
    QTest::newRow("early tick at 0.4 s waits the rest") << tickAfter(400) << 600;
    QTest::newRow("early tick 1 ms before the second") << tickAfter(999) << 1;
    QTest::newRow("tick on the second") << tickAfter(1000) << 1000;
    QTest::newRow("late tick at 1.3 s") << tickAfter(1300) << 700;
    QTest::newRow("tick that ends the preparation: the shooting period's first second")
        << TClockStep([](TClockFixture &f) {
               f.start(1);
               f.lateTick(10'250);
           })
        << 1000;
    QTest::newRow("StartSingleArrows") << TClockStep([](TClockFixture &f) { f.startSingleArrows(1, false); }) << 1000;
    QTest::newRow("ChangeWave in the middle of a second") << TClockStep([](TClockFixture &f) {
        f.start(1);
        f.lateTick(1500);
        f.changeWave();
    }) << 1000;
}

void TestArcheryStopWatchTicks::nextTickFallsOnTheNextWholeSecond()
{
    QFETCH(TClockStep, steps);
    TClockFixture f;
    steps(f);
    QVERIFY(f.timer->Enabled());
    QTEST(f.timer->nextDueMs(), "dueMs");
}

void TestArcheryStopWatchTicks::stoppedClockSchedulesNothing_data()
{
    QTest::addColumn<TClockStep>("steps");
    QTest::addRow("round run out") << TClockStep([](TClockFixture &f) {
        f.clock->SetNumberWaves(1);
        f.toYellow(1, 30'000);
    });
    QTest::addRow("judge stop") << TClockStep([](TClockFixture &f) {
        f.toGreen(1, 2'500);
        f.clock->JudgeStop();
    });
    QTest::addRow("single arrows run out") << TClockStep([](TClockFixture &f) {
        f.startSingleArrows(1, false);
        f.run(40'000);
    });
}

void TestArcheryStopWatchTicks::stoppedClockSchedulesNothing()
{
    QFETCH(TClockStep, steps);
    TClockFixture f;
    f.onSchedule = true;
    steps(f);
    const qsizetype ticks = f.tickTimes.size();
    QCOMPARE(f.timer->Enabled(), false);
    f.run(60'000);
    QCOMPARE(f.tickTimes.size(), ticks);
}

QTEST_GUILESS_MAIN(TestArcheryStopWatchTicks)
#include "tst_uArcheryStopWatchTicks.moc"
