#pragma once
// Production time sources: QElapsedTimer behind IStopWatch and a precise
// QTimer behind IPeriodicTimer.

#include "IPeriodicTimer.h"
#include "IStopWatch.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class QSocketNotifier;

class TQtStopWatch final : public IStopWatch {
public:
    void Reset() override;
    void Start() override;
    bool IsRunning() const override;
    qint64 ElapsedTicks() const override;

private:
    QElapsedTimer fTimer;
};

class TQtPeriodicTimer final : public IPeriodicTimer {
public:
    TQtPeriodicTimer();
    ~TQtPeriodicTimer() override;

    void SetInterval(int aMilliseconds) override;
    int Interval() const override;
    void SetEnabled(bool aEnabled) override;
    bool Enabled() const override;
    void SetOnTimer(std::function<void()> aCallback) override;
    void Restart() override;
    void ScheduleNext(int aMilliseconds) override;
    // To the nanosecond where the system has a timer for it (Linux: a timerfd); a QTimer only
    // waits whole milliseconds, and the event loop rounds its wait up by one more.
    void ScheduleNextNs(qint64 aNanoseconds) override;

private:
    void Scheduled();
    bool HasPrecise();
    void DisarmPrecise();

    QTimer fTimer; // the period, and a scheduled wait where there is no precise timer
    int fInterval = 0;
    bool fScheduled = false; // the running wait is a scheduled one, not a period
    int fPreciseFd = -1;
    bool fPreciseFailed = false;
    std::unique_ptr<QSocketNotifier> fPrecise;
    std::function<void()> fOnTimer;
};
