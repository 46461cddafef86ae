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
        if (fScheduled) {
            // The scheduled callback is here: the period takes over again from now on.
            fScheduled = false;
            fTimer.start(fInterval);
        }
        if (fOnTimer)
            fOnTimer();
    });
}

void TQtPeriodicTimer::SetInterval(int aMilliseconds)
{
    fInterval = aMilliseconds;
    // A scheduled callback keeps its moment; the new period follows it.
    if (!fScheduled)
        fTimer.setInterval(aMilliseconds);
}

int TQtPeriodicTimer::Interval() const
{
    return fInterval;
}

void TQtPeriodicTimer::SetEnabled(bool aEnabled)
{
    if (aEnabled == fTimer.isActive())
        return;
    fScheduled = false;
    if (aEnabled)
        fTimer.start(fInterval);
    else
        fTimer.stop();
}

bool TQtPeriodicTimer::Enabled() const
{
    return fTimer.isActive();
}

void TQtPeriodicTimer::Restart()
{
    if (!fTimer.isActive())
        return;
    fScheduled = false;
    fTimer.start(fInterval);
}

void TQtPeriodicTimer::ScheduleNext(int aMilliseconds)
{
    if (!fTimer.isActive())
        return;
    fScheduled = true;
    fTimer.start(qMax(0, aMilliseconds));
}

void TQtPeriodicTimer::SetOnTimer(std::function<void()> aCallback)
{
    fOnTimer = std::move(aCallback);
}
