#pragma once
// A monotonic stopwatch, read as a count of 100-nanosecond ticks.
// The clock never asks for "now": it reads elapsed time through this seam.

#include <QtGlobal>

class IStopWatch {
public:
    virtual ~IStopWatch() = default;

    // Elapsed back to zero, not running.
    virtual void Reset() = 0;
    // Takes the start stamp and runs.
    virtual void Start() = 0;
    virtual bool IsRunning() const = 0;
    // Elapsed time in 100-ns ticks (0 when reset).
    virtual qint64 ElapsedTicks() const = 0;
};
