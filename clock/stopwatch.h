#pragma once
// A monotonic stopwatch, read as a count of 100-nanosecond ticks.
// The clock never asks for "now": it reads elapsed time through this seam.

#include <QtGlobal>

class StopWatch {
public:
    virtual ~StopWatch() = default;

    // Elapsed back to zero, not running.
    virtual void reset() = 0;
    // Takes the start stamp and runs.
    virtual void start() = 0;
    virtual bool isRunning() const = 0;
    // Elapsed time in 100-ns ticks (0 when reset).
    virtual qint64 elapsedTicks() const = 0;
};
