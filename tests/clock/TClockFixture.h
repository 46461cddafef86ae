#pragma once
// A clock on fake time that records every event it calls, in order, as short texts
// such as "state(10,prep,2)" or "time(9,prep,1)", so that whole sequences can be compared.

#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "uArcheryStopWatchClass.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

#include <algorithm>

#include <functional>
#include <memory>

using St = TArcheryStopWatchState;
inline constexpr St stopped = St::Stopped;
inline constexpr St prep = St::RunningPreparetime;
inline constexpr St green = St::RunningGreentime;
inline constexpr St yellow = St::RunningYellowTime;

inline QString StateName(St aState)
{
    switch (aState) {
    case St::Stopped:
        return QStringLiteral("stopped");
    case St::RunningPreparetime:
        return QStringLiteral("prep");
    case St::RunningGreentime:
        return QStringLiteral("green");
    case St::RunningYellowTime:
        return QStringLiteral("yellow");
    }
    return QStringLiteral("state#%1").arg(int(aState));
}

// Expected entries of a trace.
inline QString TimeEv(int aTime, St aState, int aWave)
{
    return QStringLiteral("time(%1,%2,%3)").arg(aTime).arg(StateName(aState)).arg(aWave);
}
inline QString StateEv(int aTime, St aState, int aWave)
{
    return QStringLiteral("state(%1,%2,%3)").arg(aTime).arg(StateName(aState)).arg(aWave);
}
inline QString DoneEv()
{
    return QStringLiteral("done");
}
inline QString TextEv(const QString &aText)
{
    return QStringLiteral("text'%1'").arg(aText);
}

// time(aFrom), time(aFrom - 1), ... time(aTo): a countdown without a change of state.
inline QStringList Countdown(int aFrom, int aTo, St aState, int aWave)
{
    QStringList list;
    for (int t = aFrom; t >= aTo; --t)
        list << TimeEv(t, aState, aWave);
    return list;
}

struct TClockFixture {
    TFakeStopWatch *stopWatch = nullptr;
    TFakePeriodicTimer *timer = nullptr;
    std::unique_ptr<TArcheryStopWatch> clock;
    QStringList trace;
    // Also record WaveDisplayText as every state-changed handler would see it.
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
    TClockFixture()
    {
        auto sw = std::make_unique<TFakeStopWatch>();
        auto tm = std::make_unique<TFakePeriodicTimer>();
        stopWatch = sw.get();
        timer = tm.get();
        clock = std::make_unique<TArcheryStopWatch>(std::move(sw), std::move(tm));
        clock->SetOnTimeChanged([this](TArcheryStopWatch *s, int t, St st, int w) {
            checkSender(s);
            trace << TimeEv(t, st, w);
            eventTimes << nowMs;
        });
        clock->SetOnStateChanged([this](TArcheryStopWatch *s, int t, St st, int w) {
            checkSender(s);
            trace << StateEv(t, st, w);
            eventTimes << nowMs;
            if (recordText)
                trace << TextEv(clock->WaveDisplayText());
        });
        clock->SetOnSingleArrowsDone([this](TArcheryStopWatch *s) {
            checkSender(s);
            trace << DoneEv();
            eventTimes << nowMs;
        });
        clock->SetPrepareTime(10);
        clock->SetTotalTime(120);
        clock->SetYellowTime(30);
        clock->SetSingleArrowTime(40);
        clock->SetNumberWaves(2);
        clock->WaveNames() = QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
        clock->SetReorderWaves(true);
    }

    void checkSender(TArcheryStopWatch *aSender)
    {
        if (aSender != clock.get())
            ++foreignSenders;
    }

    // Let aMilliseconds pass, with a tick every 10 ms as the event loop delivers them.
    void run(int aMilliseconds)
    {
        if (onSchedule) {
            runOnSchedule(aMilliseconds);
            return;
        }
        for (int t = 0; t < aMilliseconds; t += 10) {
            stopWatch->advance(10);
            nowMs += 10;
            timer->fire();
        }
    }

    // Let aMilliseconds pass with a tick whenever one is due, and no other.
    void runOnSchedule(int aMilliseconds)
    {
        int left = aMilliseconds;
        while (left > 0 || (timer->Enabled() && timer->dueInMs() == 0)) {
            const int step = timer->Enabled() ? std::min(left, timer->dueInMs()) : left;
            stopWatch->advance(step);
            timer->advance(step);
            nowMs += step;
            left -= step;
            if (timer->Enabled() && timer->dueInMs() == 0) {
                tickTimes << nowMs;
                timer->fire();
            }
        }
    }

    // A late tick: aMilliseconds pass without any tick, then one tick comes.
    void lateTick(int aMilliseconds)
    {
        stopWatch->advance(aMilliseconds);
        nowMs += aMilliseconds;
        timer->fire();
    }

    void start(int aWave)
    {
        int t = 0;
        St s = stopped;
        clock->Start(aWave, t, s);
    }
    void changeWave()
    {
        int t = 0;
        int w = 0;
        St s = stopped;
        clock->ChangeWave(t, s, w);
    }
    void startSingleArrows(int aArrows, bool aWithPreparation)
    {
        int t = 0;
        St s = stopped;
        clock->StartSingleArrows(aArrows, aWithPreparation, t, s);
    }

    // Wave aWave in its preparation period, aElapsedMs after the start.
    void toPrep(int aWave, int aElapsedMs = 0)
    {
        start(aWave);
        run(aElapsedMs);
    }
    // Wave aWave at the first tick of its shooting period (TotalTime remaining), then aElapsedMs more.
    void toGreen(int aWave, int aElapsedMs = 0)
    {
        start(aWave);
        run(clock->PrepareTime() * 1000);
        run(aElapsedMs);
    }
    // Wave aWave at the first tick in yellow (YellowTime remaining), then aElapsedMs more.
    void toYellow(int aWave, int aElapsedMs = 0)
    {
        toGreen(aWave, (clock->TotalTime() - clock->YellowTime()) * 1000);
        run(aElapsedMs);
    }
};

// One step of a scenario, for the data rows.
using TClockStep = std::function<void(TClockFixture &)>;
Q_DECLARE_METATYPE(TClockStep)
Q_DECLARE_METATYPE(TArcheryStopWatchState)
Q_DECLARE_METATYPE(TWaveDirection)
