#include "TQtTimeSources.h"

void TQtStopWatch::Reset()
{
    fTimer.invalidate();
}

void TQtStopWatch::Start()
{
    fTimer.start();
}

bool TQtStopWatch::IsRunning() const
{
    return fTimer.isValid();
}

qint64 TQtStopWatch::ElapsedTicks() const
{
    return fTimer.isValid() ? fTimer.nsecsElapsed() / 100 : 0;
}

TQtPeriodicTimer::TQtPeriodicTimer()
{
    // A coarse timer may fire up to 5 % late; the countdown must not lag the real second.
    fTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        if (fOnTimer)
            fOnTimer();
    });
}

void TQtPeriodicTimer::SetInterval(int aMilliseconds)
{
    fTimer.setInterval(aMilliseconds);
}

int TQtPeriodicTimer::Interval() const
{
    return fTimer.interval();
}

void TQtPeriodicTimer::SetEnabled(bool aEnabled)
{
    if (aEnabled == fTimer.isActive())
        return;
    if (aEnabled)
        fTimer.start();
    else
        fTimer.stop();
}

bool TQtPeriodicTimer::Enabled() const
{
    return fTimer.isActive();
}

void TQtPeriodicTimer::Restart()
{
    if (fTimer.isActive())
        fTimer.start();
}

void TQtPeriodicTimer::SetOnTimer(std::function<void()> aCallback)
{
    fOnTimer = std::move(aCallback);
}
