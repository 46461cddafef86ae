#include "uArcheryStopWatchClass.h"

#include "TQtTimeSources.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The timer's period, which the clock only falls back on: every tick schedules the next one
// for the next whole second of the stopwatch (see ScheduleNextTick).
constexpr int cTimerIntervalMs = 10;
constexpr qint64 cTicksPerMs = 10'000; // the stopwatch counts 100 ns
constexpr qint64 cTicksPerSecond = 1000 * cTicksPerMs;

// The clock works in signed 32-bit seconds; sums and products wrap as 32-bit
// arithmetic does instead of overflowing into undefined behaviour.
int Wrap32(qint64 aValue)
{
    return static_cast<int>(static_cast<quint32>(static_cast<quint64>(aValue)));
}

int Mul32(int a, int b)
{
    return Wrap32(static_cast<qint64>(a) * static_cast<qint64>(b));
}

} // namespace

TArcheryStopWatch::TArcheryStopWatch(QObject *aOwner)
    : TArcheryStopWatch(std::make_unique<TQtStopWatch>(), std::make_unique<TQtPeriodicTimer>())
{
    Q_UNUSED(aOwner); // the timer lives on the thread that creates the clock: the owner's
}

TArcheryStopWatch::TArcheryStopWatch(std::unique_ptr<IStopWatch> aStopWatch, std::unique_ptr<IPeriodicTimer> aTimer)
    : fStopWatch(std::move(aStopWatch)), fTimer(std::move(aTimer))
{
    fTimer->SetInterval(cTimerIntervalMs);
    fTimer->SetEnabled(false);
    fTimer->SetOnTimer([this] { TimerTick(); });
    FCurrenttime = FTotalTime;
    FCurrentState = TArcheryStopWatchState::Stopped;
    fJudgeStopped = false;
}

TArcheryStopWatch::~TArcheryStopWatch()
{
    fTimer->SetEnabled(false);
    fTimer->SetOnTimer({});
}

bool TArcheryStopWatch::TimerEnabled() const
{
    return fTimer->Enabled();
}

int TArcheryStopWatch::ElapsedSeconds() const
{
    const double seconds = std::trunc(static_cast<double>(fStopWatch->ElapsedTicks()) * 1e-7);
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

void TArcheryStopWatch::RestartTiming()
{
    fStopWatch->Reset();
    fStopWatch->Start();
    // Ticks keep the phase of their first start. Started anew right after the stopwatch, they
    // fall just after each whole second of the new period instead of up to one period later.
    fTimer->Restart();
    ScheduleNextTick();
}

void TArcheryStopWatch::ScheduleNextTick()
{
    // Values and states change only when the stopwatch passes a whole second (a period starts
    // with the stopwatch and lasts whole seconds), so one wake-up a second, as soon after that
    // moment as the timer can wait for, reports each change when it is due. A tick that comes
    // early changes nothing and schedules the rest of the wait.
    const qint64 elapsed = std::max<qint64>(0, fStopWatch->ElapsedTicks());
    const qint64 toNextSecond = cTicksPerSecond - elapsed % cTicksPerSecond;
    fTimer->ScheduleNextNs(toNextSecond * 100);
}

void TArcheryStopWatch::TimerTick()
{
    switch (FCurrentState) {
    case TArcheryStopWatchState::Stopped:
        fTimer->SetEnabled(false);
        break;
    case TArcheryStopWatchState::RunningPreparetime:
        SetCurrenttime(Wrap32(static_cast<qint64>(FPrepareTime) - ElapsedSeconds()));
        break;
    case TArcheryStopWatchState::RunningGreentime:
    case TArcheryStopWatchState::RunningYellowTime: {
        const int base = FRunningSingleArrows ? Mul32(FSingleArrowTime, FNoSingleArrows) : FTotalTime;
        SetCurrenttime(Wrap32(static_cast<qint64>(base) - ElapsedSeconds()));
        break;
    }
    }
    // Still running (the tick may have stopped the clock): wake again at the next second.
    if (fTimer->Enabled())
        ScheduleNextTick();
}

void TArcheryStopWatch::SetCurrenttime(int aValue)
{
    if (aValue == FCurrenttime)
        return;

    int stored = aValue;
    switch (FCurrentState) {
    case TArcheryStopWatchState::Stopped:
        stored = FPrepareTime;
        break;
    case TArcheryStopWatchState::RunningPreparetime:
        if (aValue <= 0) {
            stored = FRunningSingleArrows ? Mul32(FSingleArrowTime, FNoSingleArrows) : FTotalTime;
            SetCurrentState(TArcheryStopWatchState::RunningGreentime);
            // The shooting period is timed from this moment.
            RestartTiming();
        }
        break;
    case TArcheryStopWatchState::RunningGreentime:
        if (aValue <= FYellowTime)
            SetCurrentState(TArcheryStopWatchState::RunningYellowTime);
        break;
    case TArcheryStopWatchState::RunningYellowTime:
        if (aValue > 0)
            break;
        if (FRunningSingleArrows) {
            Stop(false);
            stored = 0;
            if (FOnSingleArrowsDone)
                FOnSingleArrowsDone(this);
        } else if (FCurrentWave >= FNumberWaves) {
            // ">=": a round whose wave count was lowered below the current wave still ends here.
            stored = 0;
            Stop(true);
        } else {
            Stop(false);
            stored = FPrepareTime;
            int discardedTime = 0;
            TArcheryStopWatchState discardedState = TArcheryStopWatchState::Stopped;
            Start(FCurrentWave + 1, discardedTime, discardedState);
        }
        break;
    }

    if (FOnTimeChanged)
        FOnTimeChanged(this, stored, FCurrentState, FCurrentWave);
    FCurrenttime = stored;
}

void TArcheryStopWatch::SetCurrentState(TArcheryStopWatchState aValue)
{
    if (aValue == FCurrentState)
        return;
    FCurrentState = aValue;
    if (FOnStateChanged)
        FOnStateChanged(this, FCurrenttime, FCurrentState, FCurrentWave);
}

void TArcheryStopWatch::SetNumberWaves(int aValue)
{
    FNumberWaves = aValue < 1 ? 1 : aValue;
}

void TArcheryStopWatch::Start(int waveNo, int &curTime, TArcheryStopWatchState &curState)
{
    // Started by a reset's own end of period, the wave keeps the judge stop and stays frozen.
    if (!fResetting)
        fJudgeStopped = false;
    FRunningSingleArrows = false;
    if (FCurrentState != TArcheryStopWatchState::Stopped)
        Stop(false);
    FCurrentWave = waveNo;
    SetCurrentState(TArcheryStopWatchState::RunningPreparetime);
    FCurrenttime = FPrepareTime;
    if (!fResetting)
        fTimer->SetEnabled(true);
    RestartTiming();
    curTime = FPrepareTime;
    curState = TArcheryStopWatchState::RunningPreparetime;
    if (FOnTimeChanged)
        FOnTimeChanged(this, FPrepareTime, TArcheryStopWatchState::RunningPreparetime, waveNo);
}

void TArcheryStopWatch::Stop(bool completely)
{
    if (fStopWatch->IsRunning())
        fStopWatch->Reset();
    fTimer->SetEnabled(false);
    FCurrenttime = FPrepareTime;
    if (completely) {
        FCurrentWave = 1;
        DoReorderWaves(TWaveDirection::right, false);
        SetCurrentState(TArcheryStopWatchState::Stopped);
    }
    FCurrentState = TArcheryStopWatchState::Stopped;
}

void TArcheryStopWatch::ChangeWave(int &curTime, TArcheryStopWatchState &curState, int &curWave)
{
    if (FCurrentWave >= FNumberWaves) {
        Stop(true);
        curWave = 1;
    } else {
        Stop(false);
        Start(FCurrentWave + 1, curTime, curState);
        curWave = FCurrentWave;
    }
    fJudgeStopped = false;
}

void TArcheryStopWatch::JudgeStop()
{
    fTimer->SetEnabled(false);
    fJudgeStopped = true;
}

void TArcheryStopWatch::ResetRound()
{
    const TResetScope reset(fResetting);
    SetCurrenttime(FPrepareTime);
    SetCurrentState(TArcheryStopWatchState::Stopped);
    // After the events: their handlers still see the wave that was interrupted.
    FCurrentWave = 1;
}

void TArcheryStopWatch::ResetWave()
{
    // At wave 1 or below (before the first start) there is no earlier wave to go back to.
    if (FCurrentWave <= 1) {
        ResetRound();
        return;
    }
    const TResetScope reset(fResetting);
    SetCurrenttime(FPrepareTime);
    FCurrentWave = FCurrentWave - 1;
    SetCurrentState(TArcheryStopWatchState::RunningPreparetime);
}

void TArcheryStopWatch::StartSingleArrows(int NoArrows, bool includePrepareTime, int &curTime,
                                          TArcheryStopWatchState &curState)
{
    FRunningSingleArrows = true;
    FNoSingleArrows = NoArrows;
    if (fStopWatch->IsRunning())
        fStopWatch->Reset();
    if (includePrepareTime) {
        SetCurrentState(TArcheryStopWatchState::RunningPreparetime);
        FCurrenttime = FPrepareTime;
    } else {
        SetCurrentState(TArcheryStopWatchState::RunningGreentime);
        FCurrenttime = Mul32(FSingleArrowTime, NoArrows);
    }
    fTimer->SetEnabled(true);
    RestartTiming();
    curTime = FCurrenttime;
    curState = FCurrentState;
}

void TArcheryStopWatch::StopSingleArrows()
{
    Stop(false);
    if (FOnSingleArrowsDone)
        FOnSingleArrowsDone(this);
    FCurrenttime = 0;
}

void TArcheryStopWatch::DoReorderWaves(TWaveDirection direction, bool forced)
{
    if (!FReorderWaves && !forced)
        return;
    const qsizetype count = FWaveNames.size();
    if (count < 2) // no name, or one name: nothing to move
        return;
    if (direction == TWaveDirection::right)
        FWaveNames.move(count - 1, 0);
    else
        FWaveNames.move(0, count - 1);
}

QString TArcheryStopWatch::WaveDisplayText() const
{
    // The case follows the user's locale (a Turkish 'i' becomes 'İ'), with full Unicode
    // mappings: a name keeps every character, even where its case changes its length ('ß').
    const QLocale locale;
    QString text;
    for (qsizetype i = 0; i < FWaveNames.size(); ++i) {
        text += QLatin1Char(' ');
        text += (i + 1 == FCurrentWave) ? locale.toUpper(FWaveNames.at(i)) : locale.toLower(FWaveNames.at(i));
    }
    return text;
}
