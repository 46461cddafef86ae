#pragma once
// Production time sources: QElapsedTimer behind IStopWatch and a precise
// QTimer behind IPeriodicTimer.

#include "IPeriodicTimer.h"
#include "IStopWatch.h"

#include <QElapsedTimer>
#include <QTimer>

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

    void SetInterval(int aMilliseconds) override;
    int Interval() const override;
    void SetEnabled(bool aEnabled) override;
    bool Enabled() const override;
    void SetOnTimer(std::function<void()> aCallback) override;
    void Restart() override;
    void ScheduleNext(int aMilliseconds) override;

private:
    QTimer fTimer;
    int fInterval = 0;
    bool fScheduled = false; // the running wait is a scheduled one, not a period
    std::function<void()> fOnTimer;
};
