// The production time sources against the system's monotonic clock (an independent
// QElapsedTimer). The bounds are generous, for a loaded machine: they catch a stopwatch or
// timer that runs at the wrong speed, not a few milliseconds of scheduling delay.
#include "TQtTimeSources.h"

#include <QElapsedTimer>
#include <QList>
#include <QTest>

class TestQtTimeSources : public QObject {
    Q_OBJECT
private slots:
    void stopWatchKeepsTime();
    void stopWatchReset();
    void periodicCallbacks();
    void scheduledCallbackThenPeriod();
    void restartWaitsAFullPeriod();
    void scheduleNeverEnables();
};

namespace {

// Collects the reference time of each callback of a timer.
struct TCallbackLog {
    QElapsedTimer reference;
    QList<qint64> atMs;

    void attach(TQtPeriodicTimer &aTimer)
    {
        aTimer.SetOnTimer([this] { atMs << reference.elapsed(); });
    }
};

} // namespace

void TestQtTimeSources::stopWatchKeepsTime()
{
    TQtStopWatch watch;
    QElapsedTimer reference;
    reference.start();
    watch.Start();
    QVERIFY(watch.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(reference.elapsed() >= 300, 10'000);
    const qint64 watchNs = watch.ElapsedTicks() * 100;
    const qint64 referenceNs = reference.nsecsElapsed();
    // Started after the reference and read before it: never ahead of it...
    QVERIFY2(watchNs <= referenceNs, qPrintable(QStringLiteral("%1 > %2 ns").arg(watchNs).arg(referenceNs)));
    // ... and not far behind: a stopwatch at half the speed or slower fails.
    QVERIFY2(watchNs > referenceNs / 2, qPrintable(QStringLiteral("%1 ns of %2 ns").arg(watchNs).arg(referenceNs)));
}

void TestQtTimeSources::stopWatchReset()
{
    TQtStopWatch watch;
    QCOMPARE(watch.IsRunning(), false);
    QCOMPARE(watch.ElapsedTicks(), 0);
    watch.Start();
    QElapsedTimer reference;
    reference.start();
    QTRY_VERIFY_WITH_TIMEOUT(reference.elapsed() >= 20, 10'000);
    QVERIFY(watch.ElapsedTicks() >= 20 * 10'000);
    watch.Reset();
    QCOMPARE(watch.IsRunning(), false);
    QCOMPARE(watch.ElapsedTicks(), 0);
}

void TestQtTimeSources::periodicCallbacks()
{
    TQtPeriodicTimer timer;
    TCallbackLog log;
    log.attach(timer);
    timer.SetInterval(50);
    QCOMPARE(timer.Interval(), 50);
    log.reference.start();
    timer.SetEnabled(true);
    QVERIFY(timer.Enabled());
    QTRY_VERIFY_WITH_TIMEOUT(log.atMs.size() >= 4, 10'000);
    timer.SetEnabled(false);
    // Never early; four periods take far less than four times as long as they should.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(log.atMs[i] >= 50 * (i + 1) - 1, qPrintable(QString::number(log.atMs[i])));
    QVERIFY2(log.atMs[3] < 4 * 50 * 4, qPrintable(QString::number(log.atMs[3])));
}

void TestQtTimeSources::scheduledCallbackThenPeriod()
{
    TQtPeriodicTimer timer;
    TCallbackLog log;
    log.attach(timer);
    timer.SetInterval(300);
    log.reference.start();
    timer.SetEnabled(true);
    timer.ScheduleNext(60);
    QCOMPARE(timer.Interval(), 300); // the period stays what it was
    QTRY_VERIFY_WITH_TIMEOUT(log.atMs.size() >= 2, 10'000);
    timer.SetEnabled(false);
    // The scheduled callback comes after its wait and well before the period would end...
    QVERIFY2(log.atMs[0] >= 60 && log.atMs[0] < 300, qPrintable(QString::number(log.atMs[0])));
    // ... and the period takes over again after it.
    const qint64 gap = log.atMs[1] - log.atMs[0];
    QVERIFY2(gap >= 299 && gap < 4 * 300, qPrintable(QString::number(gap)));
}

void TestQtTimeSources::restartWaitsAFullPeriod()
{
    TQtPeriodicTimer timer;
    TCallbackLog log;
    log.attach(timer);
    timer.SetInterval(200);
    log.reference.start();
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(log.reference.elapsed() >= 120, 10'000);
    const qint64 restartedAt = log.reference.elapsed();
    QVERIFY(log.atMs.isEmpty());
    timer.Restart();
    QTRY_VERIFY_WITH_TIMEOUT(!log.atMs.isEmpty(), 10'000);
    timer.SetEnabled(false);
    QVERIFY2(log.atMs[0] >= restartedAt + 199, qPrintable(QString::number(log.atMs[0] - restartedAt)));
}

void TestQtTimeSources::scheduleNeverEnables()
{
    TQtPeriodicTimer timer;
    timer.SetInterval(10);
    timer.ScheduleNext(5);
    timer.Restart();
    QCOMPARE(timer.Enabled(), false);
}

QTEST_GUILESS_MAIN(TestQtTimeSources)
#include "tst_TQtTimeSources.moc"
