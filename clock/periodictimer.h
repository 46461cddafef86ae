#pragma once
// A periodic callback delivered on the user-interface thread.
// The clock (10 ms, each tick scheduled anew) and the music player (1000 ms) are driven
// through this seam.

#include <QtGlobal>

#include <functional>
#include <limits>

class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;

    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    // Called once per period while enabled; an empty callback is allowed.
    virtual void setOnTimer(std::function<void()> callback) = 0;
    // While enabled: the next callback comes one full period from now. Never enables.
    virtual void restart()
    {
        if (isEnabled()) {
            setEnabled(false);
            setEnabled(true);
        }
    }
    // While enabled: the next callback comes milliseconds from now (never earlier), whatever
    // the period; the callbacks after it come one period apart unless scheduled anew. A timer
    // that schedules its next callback from every callback wakes only when it has to.
    // Never enables.
    virtual void scheduleNext(int milliseconds) = 0;
    // As scheduleNext, to the nanosecond where the timer can wait that precisely; otherwise
    // the whole milliseconds not shorter than the wait.
    virtual void scheduleNextNs(qint64 nanoseconds)
    {
        const qint64 ms = nanoseconds <= 0 ? 0 : (nanoseconds + 999'999) / 1'000'000;
        scheduleNext(static_cast<int>(qMin<qint64>(ms, std::numeric_limits<int>::max())));
    }
};
