#pragma once
// A periodic timer whose ticks the test fires; it fires only while enabled. It keeps what a
// real timer would wait for before its next callback, so a test can also deliver the ticks
// exactly when they are due.

#include "periodictimer.h"

class FakePeriodicTimer final : public PeriodicTimer {
public:
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override
    {
        if (enabled != m_enabled) {
            m_scheduled = -1;
            m_sinceArmed = 0;
        }
        m_enabled = enabled;
    }
    bool isEnabled() const override { return m_enabled; }
    void setOnTimer(std::function<void()> callback) override { m_onTimer = std::move(callback); }
    void restart() override
    {
        if (!m_enabled)
            return;
        ++m_restarts;
        m_scheduled = -1;
        m_sinceArmed = 0;
    }
    void scheduleNext(int milliseconds) override
    {
        if (!m_enabled)
            return;
        m_scheduled = milliseconds < 0 ? 0 : milliseconds;
        m_sinceArmed = 0;
    }

    // How often the period was started anew while the timer ran.
    int restarts() const { return m_restarts; }
    // How long after the last callback, start, restart or scheduling the next callback is due:
    // the scheduled wait if one was set since, otherwise one period.
    int nextDueMs() const { return m_scheduled >= 0 ? m_scheduled : m_interval; }
    // Time passes for the timer (the test moves the stopwatch on by the same amount).
    void advance(int milliseconds) { m_sinceArmed += milliseconds; }
    // How long from now until the next callback is due; 0 when it is due or overdue.
    int dueInMs() const { return nextDueMs() > m_sinceArmed ? nextDueMs() - m_sinceArmed : 0; }

    // One tick, as the event loop would deliver it; returns false when the timer is off.
    bool fire()
    {
        if (!m_enabled || !m_onTimer)
            return false;
        m_scheduled = -1; // a scheduled callback is used up; the period follows
        m_sinceArmed = 0;
        m_onTimer();
        return true;
    }

private:
    int m_interval = 0;
    int m_restarts = 0;
    int m_scheduled = -1; // ms, or -1: none
    int m_sinceArmed = 0; // ms since the wait for the next callback began
    bool m_enabled = false;
    std::function<void()> m_onTimer;
};
