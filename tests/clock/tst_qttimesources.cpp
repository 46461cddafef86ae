// The production time sources against the system's monotonic clock (an independent
// QElapsedTimer). The bounds are generous, for a loaded machine: they catch a stopwatch or
// timer that runs at the wrong speed, not a few milliseconds of scheduling delay.
#include "qttimesources.h"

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
struct CallbackLog {
    QElapsedTimer reference;
    QList<qint64> atMs;

    void attach(QtPeriodicTimer &timer)
    {
        timer.setOnTimer([this] { atMs << reference.elapsed(); });
    }
};

} // namespace

void TestQtTimeSources::stopWatchKeepsTime()
{
    QtStopWatch watch;
    QElapsedTimer reference;
    reference.start();
    watch.start();
    QVERIFY(watch.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(reference.elapsed() >= 300, 10'000);
    const qint64 watchNs = watch.elapsedTicks() * 100;
    const qint64 referenceNs = reference.nsecsElapsed();
    // Started after the reference and read before it: never ahead of it...
    QVERIFY2(watchNs <= referenceNs, qPrintable(QStringLiteral("%1 > %2 ns").arg(watchNs).arg(referenceNs)));
    // ... and not far behind: a stopwatch at half the speed or slower fails.
    QVERIFY2(watchNs > referenceNs / 2, qPrintable(QStringLiteral("%1 ns of %2 ns").arg(watchNs).arg(referenceNs)));
}

void TestQtTimeSources::stopWatchReset()
{
    QtStopWatch watch;
    QCOMPARE(watch.isRunning(), false);
    QCOMPARE(watch.elapsedTicks(), 0);
    watch.start();
    QElapsedTimer reference;
    reference.start();
    QTRY_VERIFY_WITH_TIMEOUT(reference.elapsed() >= 20, 10'000);
    QVERIFY(watch.elapsedTicks() >= 20 * 10'000);
    watch.reset();
    QCOMPARE(watch.isRunning(), false);
    QCOMPARE(watch.elapsedTicks(), 0);
}

void TestQtTimeSources::periodicCallbacks()
{
    QtPeriodicTimer timer;
    CallbackLog log;
    log.attach(timer);
    timer.setInterval(50);
    QCOMPARE(timer.interval(), 50);
    log.reference.start();
    timer.setEnabled(true);
    QVERIFY(timer.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(log.atMs.size() >= 4, 10'000);
    timer.setEnabled(false);
    // Never early; four periods take far less than four times as long as they should.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(log.atMs[i] >= 50 * (i + 1) - 1, qPrintable(QString::number(log.atMs[i])));
    QVERIFY2(log.atMs[3] < 4 * 50 * 4, qPrintable(QString::number(log.atMs[3])));
}

void TestQtTimeSources::scheduledCallbackThenPeriod()
{
    QtPeriodicTimer timer;
    CallbackLog log;
    log.attach(timer);
    timer.setInterval(300);
    log.reference.start();
    timer.setEnabled(true);
    timer.scheduleNext(60);
    QCOMPARE(timer.interval(), 300); // the period stays what it was
    QTRY_VERIFY_WITH_TIMEOUT(log.atMs.size() >= 2, 10'000);
    timer.setEnabled(false);
    // The scheduled callback comes after its wait and well before the period would end...
    QVERIFY2(log.atMs[0] >= 60 && log.atMs[0] < 300, qPrintable(QString::number(log.atMs[0])));
    // ... and the period takes over again after it.
    const qint64 gap = log.atMs[1] - log.atMs[0];
    QVERIFY2(gap >= 299 && gap < 4 * 300, qPrintable(QString::number(gap)));
}

void TestQtTimeSources::restartWaitsAFullPeriod()
{
    QtPeriodicTimer timer;
    CallbackLog log;
    log.attach(timer);
    timer.setInterval(200);
    log.reference.start();
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(log.reference.elapsed() >= 120, 10'000);
    const qint64 restartedAt = log.reference.elapsed();
    QVERIFY(log.atMs.isEmpty());
    timer.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!log.atMs.isEmpty(), 10'000);
    timer.setEnabled(false);
    QVERIFY2(log.atMs[0] >= restartedAt + 199, qPrintable(QString::number(log.atMs[0] - restartedAt)));
}

void TestQtTimeSources::scheduleNeverEnables()
{
    QtPeriodicTimer timer;
    timer.setInterval(10);
    timer.scheduleNext(5);
    timer.restart();
    QCOMPARE(timer.isEnabled(), false);
}

QTEST_GUILESS_MAIN(TestQtTimeSources)
#include "tst_qttimesources.moc"
