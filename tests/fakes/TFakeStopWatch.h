#pragma once
// A stopwatch the test advances by hand: time passes only when the test says so.

#include "IStopWatch.h"

class TFakeStopWatch final : public IStopWatch {
public:
    void Reset() override
    {
        fRunning = false;
        fElapsedTicks = 0;
    }
    void Start() override { fRunning = true; }
    bool IsRunning() const override { return fRunning; }
    qint64 ElapsedTicks() const override { return fElapsedTicks; }

    // Time passes (only while running, as on a real stopwatch).
    void advance(qint64 aMilliseconds)
    {
        if (fRunning)
            fElapsedTicks += aMilliseconds * 10'000;
    }

private:
    bool fRunning = false;
    qint64 fElapsedTicks = 0;
};
