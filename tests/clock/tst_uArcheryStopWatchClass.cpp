#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "uArcheryStopWatchClass.h"

#include <QTest>

// A clock on fake time that records every event it calls, in order.
struct ClockFixture {
    TFakeStopWatch *stopWatch = nullptr;
    TFakePeriodicTimer *timer = nullptr;
    std::unique_ptr<TArcheryStopWatch> clock;
    QStringList trace;

    ClockFixture()
    {
        auto sw = std::make_unique<TFakeStopWatch>();
        auto tm = std::make_unique<TFakePeriodicTimer>();
        stopWatch = sw.get();
        timer = tm.get();
        clock = std::make_unique<TArcheryStopWatch>(std::move(sw), std::move(tm));
        clock->SetOnTimeChanged([this](TArcheryStopWatch *, int t, TArcheryStopWatchState s, int w) {
            trace << QStringLiteral("time(%1,%2,%3)").arg(t).arg(int(s)).arg(w);
        });
        clock->SetOnStateChanged([this](TArcheryStopWatch *, int t, TArcheryStopWatchState s, int w) {
            trace << QStringLiteral("state(%1,%2,%3)").arg(t).arg(int(s)).arg(w);
        });
        clock->SetOnSingleArrowsDone([this](TArcheryStopWatch *) { trace << QStringLiteral("done"); });
    }

    // Let aMilliseconds pass in 10 ms ticks.
    void run(int aMilliseconds)
    {
        for (int t = 0; t < aMilliseconds; t += 10) {
            stopWatch->advance(10);
            timer->fire();
        }
    }
};

class TestArcheryStopWatch : public QObject {
    Q_OBJECT
private slots:
    void startReportsPreparationThenCountsDown();
};

void TestArcheryStopWatch::startReportsPreparationThenCountsDown()
{
    ClockFixture f;
    f.clock->SetPrepareTime(10);
    f.clock->SetTotalTime(120);
    f.clock->SetYellowTime(30);
    f.clock->SetNumberWaves(2);
    int curTime = -1;
    auto curState = TArcheryStopWatchState::Stopped;
    f.clock->Start(1, curTime, curState);
    QCOMPARE(curTime, 10);
    QCOMPARE(curState, TArcheryStopWatchState::RunningPreparetime);
    f.run(1000);
    QCOMPARE(f.trace, QStringList({QStringLiteral("state(0,1,1)"), QStringLiteral("time(10,1,1)"),
                                   QStringLiteral("time(9,1,1)")}));
}

QTEST_GUILESS_MAIN(TestArcheryStopWatch)
#include "tst_uArcheryStopWatchClass.moc"
