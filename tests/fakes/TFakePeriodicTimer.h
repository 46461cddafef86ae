#pragma once
// A periodic timer whose ticks the test fires; it fires only while enabled.

#include "IPeriodicTimer.h"

class TFakePeriodicTimer final : public IPeriodicTimer {
public:
    void SetInterval(int aMilliseconds) override { fInterval = aMilliseconds; }
    int Interval() const override { return fInterval; }
    void SetEnabled(bool aEnabled) override { fEnabled = aEnabled; }
    bool Enabled() const override { return fEnabled; }
    void SetOnTimer(std::function<void()> aCallback) override { fOnTimer = std::move(aCallback); }
    void Restart() override
    {
        if (fEnabled)
            ++fRestarts;
    }

    // How often the period was started anew while the timer ran.
    int restarts() const { return fRestarts; }

    // One tick, as the event loop would deliver it; returns false when the timer is off.
    bool fire()
    {
        if (!fEnabled || !fOnTimer)
            return false;
        fOnTimer();
        return true;
    }

private:
    int fInterval = 0;
    int fRestarts = 0;
    bool fEnabled = false;
    std::function<void()> fOnTimer;
};
