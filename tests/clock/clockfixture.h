#pragma once
// A clock on fake time that records every event it calls, in order, as short texts
// such as "state(10,prep,2)" or "time(9,prep,1)", so that whole sequences can be compared.

#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "shootingclock.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

#include <algorithm>

#include <functional>
#include <memory>

using St = ClockState;
inline constexpr St stopped = St::Stopped;
inline constexpr St prep = St::Preparation;
inline constexpr St green = St::Shooting;
inline constexpr St yellow = St::Closing;

inline QString stateName(St state)
{
    switch (state) {
    case St::Stopped:
        return QStringLiteral("stopped");
    case St::Preparation:
        return QStringLiteral("prep");
    case St::Shooting:
        return QStringLiteral("green");
    case St::Closing:
        return QStringLiteral("yellow");
    }
    return QStringLiteral("state#%1").arg(int(state));
}

// Expected entries of a trace.
inline QString timeEv(int time, St state, int wave)
{
    return QStringLiteral("time(%1,%2,%3)").arg(time).arg(stateName(state)).arg(wave);
}
inline QString stateEv(int time, St state, int wave)
{
    return QStringLiteral("state(%1,%2,%3)").arg(time).arg(stateName(state)).arg(wave);
}
inline QString doneEv()
{
    return QStringLiteral("done");
}
inline QString textEv(const QString &text)
{
    return QStringLiteral("text'%1'").arg(text);
}

// time(from), time(from - 1), ... time(to): a countdown without a change of state.
inline QStringList countdown(int from, int to, St state, int wave)
{
    QStringList list;
    for (int t = from; t >= to; --t)
        list << timeEv(t, state, wave);
    return list;
}

struct ClockFixture {
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<ShootingClock> clock;
    QStringList trace;
    // Also record waveDisplayText as every state-changed handler would see it.
    bool recordText = false;
    // Events whose sender was not the clock.
    int foreignSenders = 0;
    // Ticks come only when the timer asked for them, as the event loop delivers a real timer's
    // callbacks, instead of every 10 ms.
    bool onSchedule = false;
    // Fake time since the fixture was made; when each event came and each tick was delivered.
    qint64 nowMs = 0;
    QList<qint64> eventTimes;
    QList<qint64> tickTimes;

    // The default settings: 10/120/30 s, 40 s per single arrow, two waves AB and CD, rotation on.
    ClockFixture()
    {
        auto sw = std::make_unique<FakeStopWatch>();
        auto tm = std::make_unique<FakePeriodicTimer>();
        stopWatch = sw.get();
        timer = tm.get();
        clock = std::make_unique<ShootingClock>(std::move(sw), std::move(tm));
        clock->setTimeChangedCallback([this](ShootingClock *s, int t, St st, int w) {
            checkSender(s);
            trace << timeEv(t, st, w);
            eventTimes << nowMs;
        });
        clock->setStateChangedCallback([this](ShootingClock *s, int t, St st, int w) {
            checkSender(s);
            trace << stateEv(t, st, w);
            eventTimes << nowMs;
            if (recordText)
                trace << textEv(clock->waveDisplayText());
        });
        clock->setSingleArrowsFinishedCallback([this](ShootingClock *s) {
            checkSender(s);
            trace << doneEv();
            eventTimes << nowMs;
        });
        clock->setPrepareTime(10);
        clock->setTotalTime(120);
        clock->setYellowTime(30);
        clock->setSingleArrowTime(40);
        clock->setNumberWaves(2);
        clock->waveNames() = QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
        clock->setReordersWaves(true);
    }

    void checkSender(ShootingClock *sender)
    {
        if (sender != clock.get())
            ++foreignSenders;
    }

    // Let milliseconds pass, with a tick every 10 ms as the event loop delivers them.
    void run(int milliseconds)
    {
        if (onSchedule) {
            runOnSchedule(milliseconds);
            return;
        }
        for (int t = 0; t < milliseconds; t += 10) {
            stopWatch->advance(10);
            nowMs += 10;
            timer->fire();
        }
    }

    // Let milliseconds pass with a tick whenever one is due, and no other.
    void runOnSchedule(int milliseconds)
    {
        int left = milliseconds;
        while (left > 0 || (timer->isEnabled() && timer->dueInMs() == 0)) {
            const int step = timer->isEnabled() ? std::min(left, timer->dueInMs()) : left;
            stopWatch->advance(step);
            timer->advance(step);
            nowMs += step;
            left -= step;
            if (timer->isEnabled() && timer->dueInMs() == 0) {
                tickTimes << nowMs;
                timer->fire();
            }
        }
    }

    // A late tick: milliseconds pass without any tick, then one tick comes.
    void lateTick(int milliseconds)
    {
        stopWatch->advance(milliseconds);
        nowMs += milliseconds;
        timer->fire();
    }

    void start(int wave) { clock->start(wave); }
    void changeWave() { clock->changeWave(); }
    void startSingleArrows(int arrows, bool withPreparation) { clock->startSingleArrows(arrows, withPreparation); }

    // Wave wave in its preparation period, elapsedMs after the start.
    void toPrep(int wave, int elapsedMs = 0)
    {
        start(wave);
        run(elapsedMs);
    }
    // Wave wave at the first tick of its shooting period (totalTime remaining), then elapsedMs more.
    void toGreen(int wave, int elapsedMs = 0)
    {
        start(wave);
        run(clock->prepareTime() * 1000);
        run(elapsedMs);
    }
    // Wave wave at the first tick in yellow (yellowTime remaining), then elapsedMs more.
    void toYellow(int wave, int elapsedMs = 0)
    {
        toGreen(wave, (clock->totalTime() - clock->yellowTime()) * 1000);
        run(elapsedMs);
    }
};

// One step of a scenario, for the data rows.
using ClockStep = std::function<void(ClockFixture &)>;
Q_DECLARE_METATYPE(ClockStep)
Q_DECLARE_METATYPE(ClockState)
Q_DECLARE_METATYPE(WaveDirection)
