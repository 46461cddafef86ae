#pragma once
// A stopwatch the test advances by hand: time passes only when the test says so.

#include "stopwatch.h"

class FakeStopWatch final : public StopWatch {
public:
    void reset() override
    {
        m_running = false;
        m_elapsedTicks = 0;
    }
    void start() override { m_running = true; }
    bool isRunning() const override { return m_running; }
    qint64 elapsedTicks() const override { return m_elapsedTicks; }

    // Time passes (only while running, as on a real stopwatch).
    void advance(qint64 milliseconds)
    {
        if (m_running)
            m_elapsedTicks += milliseconds * 10'000;
    }

private:
    bool m_running = false;
    qint64 m_elapsedTicks = 0;
};
