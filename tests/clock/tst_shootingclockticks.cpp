// When the clock's timer wakes: once a second, at the moment a value or state falls due.
// Each scenario runs twice on fake time, once with a tick every 10 ms and once with ticks
// only when the timer asked for them; the events, their order, their values and the moments
// they come must be the same.
#include "clockfixture.h"

#include <QTest>

class TestShootingClockTicks : public QObject {
    Q_OBJECT
private slots:
    void scheduledTicksReportLikePolling_data();
    void scheduledTicksReportLikePolling();
    void nextTickFallsOnTheNextWholeSecond_data();
    void nextTickFallsOnTheNextWholeSecond();
    void stoppedClockSchedulesNothing_data();
    void stoppedClockSchedulesNothing();
};

void TestShootingClockTicks::scheduledTicksReportLikePolling_data()
{
    QTest::addColumn<ClockStep>("scenario");
    QTest::addColumn<int>("wakeUps");

    QTest::newRow("default round of two waves, run out") << ClockStep([](ClockFixture &f) {
        f.start(1);
        f.run(265'000);
    }) << 260;
    QTest::newRow("no preparation time, shooting not longer than yellow") << ClockStep([](ClockFixture &f) {
        f.clock->setPrepareTime(0);
        f.clock->setTotalTime(5);
        f.clock->setYellowTime(30);
        f.clock->setNumberWaves(1);
        f.start(1);
        f.run(10'000);
    }) << 6; // the preparation period ends when -1 is due, one second after the start
    QTest::newRow("single arrows with preparation") << ClockStep([](ClockFixture &f) {
        f.startSingleArrows(2, true);
        f.run(95'000);
    }) << 90;
    QTest::newRow("commands in the middle of a second") << ClockStep([](ClockFixture &f) {
        f.start(1);
        f.run(2'530);
        f.changeWave(); // wave 2 from 2.53 s on
        f.run(12'470);  // into its shooting period
        f.clock->judgeStop();
        f.run(4'000);   // no tick while judge-stopped
        f.changeWave(); // ends the round
        f.start(1);
        f.run(1'500);
    }) << 2 + 12 + 1;
    QTest::newRow("a late tick, then on time again") << ClockStep([](ClockFixture &f) {
        f.start(1);
        f.run(3'000);
        f.lateTick(2'750); // the event loop was busy: a tick at 5.75 s, not the one due at 4 s
        f.run(10'000);
    }) << 3 + 10; // counts the scheduled ticks only
}

void TestShootingClockTicks::scheduledTicksReportLikePolling()
{
    QFETCH(ClockStep, scenario);
    ClockFixture polled;
    scenario(polled);
    ClockFixture scheduled;
    scheduled.onSchedule = true;
    scenario(scheduled);

    QVERIFY(!polled.trace.isEmpty());
    QCOMPARE(scheduled.trace, polled.trace);
    QCOMPARE(scheduled.eventTimes, polled.eventTimes);
    QTEST(int(scheduled.tickTimes.size()), "wakeUps");
}

void TestShootingClockTicks::nextTickFallsOnTheNextWholeSecond_data()
{
    QTest::addColumn<ClockStep>("steps");
    QTest::addColumn<int>("dueMs");

    const auto tickAfter = [](int elapsedMs) {
        return ClockStep([elapsedMs](ClockFixture &f) {
            f.start(1);
            f.lateTick(elapsedMs);
        });
    };
    QTest::newRow("Start") << ClockStep([](ClockFixture &f) { f.start(1); }) << 1000;
    QTest::newRow("early tick at 0.4 s waits the rest") << tickAfter(400) << 600;
    QTest::newRow("early tick 1 ms before the second") << tickAfter(999) << 1;
    QTest::newRow("tick on the second") << tickAfter(1000) << 1000;
    QTest::newRow("late tick at 1.3 s") << tickAfter(1300) << 700;
    QTest::newRow("tick that ends the preparation: the shooting period's first second")
        << ClockStep([](ClockFixture &f) {
               f.start(1);
               f.lateTick(10'250);
           })
        << 1000;
    QTest::newRow("StartSingleArrows") << ClockStep([](ClockFixture &f) { f.startSingleArrows(1, false); }) << 1000;
    QTest::newRow("ChangeWave in the middle of a second") << ClockStep([](ClockFixture &f) {
        f.start(1);
        f.lateTick(1500);
        f.changeWave();
    }) << 1000;
}

void TestShootingClockTicks::nextTickFallsOnTheNextWholeSecond()
{
    QFETCH(ClockStep, steps);
    ClockFixture f;
    steps(f);
    QVERIFY(f.timer->isEnabled());
    QTEST(f.timer->nextDueMs(), "dueMs");
}

void TestShootingClockTicks::stoppedClockSchedulesNothing_data()
{
    QTest::addColumn<ClockStep>("steps");
    QTest::addRow("round run out") << ClockStep([](ClockFixture &f) {
        f.clock->setNumberWaves(1);
        f.toYellow(1, 30'000);
    });
    QTest::addRow("judge stop") << ClockStep([](ClockFixture &f) {
        f.toGreen(1, 2'500);
        f.clock->judgeStop();
    });
    QTest::addRow("single arrows run out") << ClockStep([](ClockFixture &f) {
        f.startSingleArrows(1, false);
        f.run(40'000);
    });
}

void TestShootingClockTicks::stoppedClockSchedulesNothing()
{
    QFETCH(ClockStep, steps);
    ClockFixture f;
    f.onSchedule = true;
    steps(f);
    const qsizetype ticks = f.tickTimes.size();
    QCOMPARE(f.timer->isEnabled(), false);
    f.run(60'000);
    QCOMPARE(f.tickTimes.size(), ticks);
}

QTEST_GUILESS_MAIN(TestShootingClockTicks)
#include "tst_shootingclockticks.moc"
