#include "qttimesources.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

void QtStopWatch::reset()
{
    m_timer.invalidate();
}

void QtStopWatch::start()
{
    m_timer.start();
}

bool QtStopWatch::isRunning() const
{
    return m_timer.isValid();
}

qint64 QtStopWatch::elapsedTicks() const
{
    return m_timer.isValid() ? m_timer.nsecsElapsed() / 100 : 0;
}

QtPeriodicTimer::QtPeriodicTimer()
{
    // A coarse timer may fire up to 5 % late; the countdown must not lag the real second.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_scheduled) {
            scheduled();
            return;
        }
        if (m_onTimer)
            m_onTimer();
    });
}

bool QtPeriodicTimer::hasPrecise()
{
#ifdef Q_OS_LINUX
    // Made at the first scheduled wait, on the thread with the event loop that delivers it.
    if (!m_precise && !m_preciseFailed) {
        m_preciseFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        m_preciseFailed = m_preciseFd < 0;
        if (m_preciseFd >= 0) {
            m_precise = std::make_unique<QSocketNotifier>(m_preciseFd, QSocketNotifier::Read);
            QObject::connect(m_precise.get(), &QSocketNotifier::activated, [this] {
                quint64 expirations = 0;
                if (::read(m_preciseFd, &expirations, sizeof expirations) != sizeof expirations || !m_scheduled)
                    return; // nothing due (disarmed or rearmed since)
                scheduled();
            });
        }
    }
#endif
    return m_precise != nullptr;
}

QtPeriodicTimer::~QtPeriodicTimer()
{
    m_precise.reset();
#ifdef Q_OS_LINUX
    if (m_preciseFd >= 0)
        ::close(m_preciseFd);
#endif
}

void QtPeriodicTimer::scheduled()
{
    // The scheduled callback is here: the period takes over again from now on.
    m_scheduled = false;
    disarmPrecise();
    m_timer.start(m_interval);
    if (m_onTimer)
        m_onTimer();
}

void QtPeriodicTimer::disarmPrecise()
{
#ifdef Q_OS_LINUX
    if (m_precise) {
        const itimerspec off{};
        timerfd_settime(m_preciseFd, 0, &off, nullptr);
    }
#endif
}

void QtPeriodicTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    // A scheduled callback keeps its moment; the new period follows it.
    if (!m_scheduled)
        m_timer.setInterval(milliseconds);
}

int QtPeriodicTimer::interval() const
{
    return m_interval;
}

void QtPeriodicTimer::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    m_scheduled = false;
    disarmPrecise();
    if (enabled)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

bool QtPeriodicTimer::isEnabled() const
{
    return m_timer.isActive() || m_scheduled;
}

void QtPeriodicTimer::restart()
{
    if (!isEnabled())
        return;
    m_scheduled = false;
    disarmPrecise();
    m_timer.start(m_interval);
}

void QtPeriodicTimer::scheduleNext(int milliseconds)
{
    scheduleNextNs(qint64(qMax(0, milliseconds)) * 1'000'000);
}

void QtPeriodicTimer::scheduleNextNs(qint64 nanoseconds)
{
    if (!isEnabled())
        return;
    m_scheduled = true;
#ifdef Q_OS_LINUX
    if (hasPrecise()) {
        m_timer.stop();
        // A zero wait would disarm the timer: the shortest one there is instead.
        const qint64 wait = qMax<qint64>(1, nanoseconds);
        itimerspec at{};
        at.it_value.tv_sec = time_t(wait / 1'000'000'000);
        at.it_value.tv_nsec = long(wait % 1'000'000'000);
        if (timerfd_settime(m_preciseFd, 0, &at, nullptr) == 0)
            return;
    }
#endif
    const qint64 ms = nanoseconds <= 0 ? 0 : (nanoseconds + 999'999) / 1'000'000;
    m_timer.start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
}

void QtPeriodicTimer::setOnTimer(std::function<void()> callback)
{
    m_onTimer = std::move(callback);
}
