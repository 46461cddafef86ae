#pragma once
// A periodic timer whose ticks the test fires; it fires only while enabled. It keeps what a
// real timer would wait for before its next callback, so a test can also deliver the ticks
// exactly when they are due.

#include "IPeriodicTimer.h"

class TFakePeriodicTimer final : public IPeriodicTimer {
public:
    void SetInterval(int aMilliseconds) override { fInterval = aMilliseconds; }
    int Interval() const override { return fInterval; }
    void SetEnabled(bool aEnabled) override
    {
        if (aEnabled != fEnabled) {
            fScheduled = -1;
            fSinceArmed = 0;
        }
        fEnabled = aEnabled;
    }
    bool Enabled() const override { return fEnabled; }
    void SetOnTimer(std::function<void()> aCallback) override { fOnTimer = std::move(aCallback); }
    void Restart() override
    {
        if (!fEnabled)
            return;
        ++fRestarts;
        fScheduled = -1;
        fSinceArmed = 0;
    }
    void ScheduleNext(int aMilliseconds) override
    {
        if (!fEnabled)
            return;
        fScheduled = aMilliseconds < 0 ? 0 : aMilliseconds;
        fSinceArmed = 0;
    }

    // How often the period was started anew while the timer ran.
    int restarts() const { return fRestarts; }
    // How long after the last callback, start, restart or scheduling the next callback is due:
    // the scheduled wait if one was set since, otherwise one period.
    int nextDueMs() const { return fScheduled >= 0 ? fScheduled : fInterval; }
    // Time passes for the timer (the test moves the stopwatch on by the same amount).
    void advance(int aMilliseconds) { fSinceArmed += aMilliseconds; }
    // How long from now until the next callback is due; 0 when it is due or overdue.
    int dueInMs() const { return nextDueMs() > fSinceArmed ? nextDueMs() - fSinceArmed : 0; }

    // One tick, as the event loop would deliver it; returns false when the timer is off.
    bool fire()
    {
        if (!fEnabled || !fOnTimer)
            return false;
        fScheduled = -1; // a scheduled callback is used up; the period follows
        fSinceArmed = 0;
        fOnTimer();
        return true;
    }

private:
    int fInterval = 0;
    int fRestarts = 0;
    int fScheduled = -1; // ms, or -1: none
    int fSinceArmed = 0; // ms since the wait for the next callback began
    bool fEnabled = false;
    std::function<void()> fOnTimer;
};
