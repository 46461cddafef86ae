#include "TQtTimeSources.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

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
            Scheduled();
            return;
        }
        if (fOnTimer)
            fOnTimer();
    });
}

bool TQtPeriodicTimer::HasPrecise()
{
#ifdef Q_OS_LINUX
    // Made at the first scheduled wait, on the thread with the event loop that delivers it.
    if (!fPrecise && !fPreciseFailed) {
        fPreciseFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        fPreciseFailed = fPreciseFd < 0;
        if (fPreciseFd >= 0) {
            fPrecise = std::make_unique<QSocketNotifier>(fPreciseFd, QSocketNotifier::Read);
            QObject::connect(fPrecise.get(), &QSocketNotifier::activated, [this] {
                quint64 expirations = 0;
                if (::read(fPreciseFd, &expirations, sizeof expirations) != sizeof expirations || !fScheduled)
                    return; // nothing due (disarmed or rearmed since)
                Scheduled();
            });
        }
    }
#endif
    return fPrecise != nullptr;
}

TQtPeriodicTimer::~TQtPeriodicTimer()
{
    fPrecise.reset();
#ifdef Q_OS_LINUX
    if (fPreciseFd >= 0)
        ::close(fPreciseFd);
#endif
}

void TQtPeriodicTimer::Scheduled()
{
    // The scheduled callback is here: the period takes over again from now on.
    fScheduled = false;
    DisarmPrecise();
    fTimer.start(fInterval);
    if (fOnTimer)
        fOnTimer();
}

void TQtPeriodicTimer::DisarmPrecise()
{
#ifdef Q_OS_LINUX
    if (fPrecise) {
        const itimerspec off{};
        timerfd_settime(fPreciseFd, 0, &off, nullptr);
    }
#endif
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
    if (aEnabled == Enabled())
        return;
    fScheduled = false;
    DisarmPrecise();
    if (aEnabled)
        fTimer.start(fInterval);
    else
        fTimer.stop();
}

bool TQtPeriodicTimer::Enabled() const
{
    return fTimer.isActive() || fScheduled;
}

void TQtPeriodicTimer::Restart()
{
    if (!Enabled())
        return;
    fScheduled = false;
    DisarmPrecise();
    fTimer.start(fInterval);
}

void TQtPeriodicTimer::ScheduleNext(int aMilliseconds)
{
    ScheduleNextNs(qint64(qMax(0, aMilliseconds)) * 1'000'000);
}

void TQtPeriodicTimer::ScheduleNextNs(qint64 aNanoseconds)
{
    if (!Enabled())
        return;
    fScheduled = true;
#ifdef Q_OS_LINUX
    if (HasPrecise()) {
        fTimer.stop();
        // A zero wait would disarm the timer: the shortest one there is instead.
        const qint64 wait = qMax<qint64>(1, aNanoseconds);
        itimerspec at{};
        at.it_value.tv_sec = time_t(wait / 1'000'000'000);
        at.it_value.tv_nsec = long(wait % 1'000'000'000);
        if (timerfd_settime(fPreciseFd, 0, &at, nullptr) == 0)
            return;
    }
#endif
    const qint64 ms = aNanoseconds <= 0 ? 0 : (aNanoseconds + 999'999) / 1'000'000;
    fTimer.start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
}

void TQtPeriodicTimer::SetOnTimer(std::function<void()> aCallback)
{
    fOnTimer = std::move(aCallback);
}
