#pragma once
// Production time sources: QElapsedTimer behind StopWatch and a precise
// QTimer behind PeriodicTimer.

#include "periodictimer.h"
#include "stopwatch.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class QSocketNotifier;

class QtStopWatch final : public StopWatch {
public:
    void reset() override;
    void start() override;
    bool isRunning() const override;
    qint64 elapsedTicks() const override;

private:
    QElapsedTimer m_timer;
};

class QtPeriodicTimer final : public PeriodicTimer {
public:
    QtPeriodicTimer();
    ~QtPeriodicTimer() override;

    void setInterval(int milliseconds) override;
    int interval() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void setOnTimer(std::function<void()> callback) override;
    void restart() override;
    void scheduleNext(int milliseconds) override;
    // To the nanosecond where the system has a timer for it (Linux: a timerfd); a QTimer only
    // waits whole milliseconds, and the event loop rounds its wait up by one more.
    void scheduleNextNs(qint64 nanoseconds) override;

private:
    void scheduled();
    bool hasPrecise();
    void disarmPrecise();

    QTimer m_timer; // the period, and a scheduled wait where there is no precise timer
    int m_interval = 0;
    bool m_scheduled = false; // the running wait is a scheduled one, not a period
    int m_preciseFd = -1;
    bool m_preciseFailed = false;
    std::unique_ptr<QSocketNotifier> m_precise;
    std::function<void()> m_onTimer;
};
