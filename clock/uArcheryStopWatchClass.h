#pragma once
// The timing engine of the shooting clock: period lengths, state, waves and their names.
// Turns the time elapsed on a monotonic stopwatch into whole remaining seconds and
// announces every change through three events, called synchronously.

#include "IPeriodicTimer.h"
#include "IStopWatch.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class TArcheryStopWatch;

enum class TArcheryStopWatchState : std::uint8_t {
    Stopped,
    RunningPreparetime,
    RunningGreentime,
    RunningYellowTime,
};

enum class TWaveDirection : std::uint8_t {
    right, // the last name moves to the front
    left   // the first name moves to the end
};

// Events: empty means switched off.
using TOnArcheryStopWatchTimeChanged =
    std::function<void(TArcheryStopWatch *Sender, int CurTime, TArcheryStopWatchState CurState, int curWave)>;
using TOnArcheryStopWatchStateChanged =
    std::function<void(TArcheryStopWatch *Sender, int CurTime, TArcheryStopWatchState CurState, int curWave)>;
using TOnArcheryStopWatchNotify = std::function<void(TArcheryStopWatch *Sender)>;

class TArcheryStopWatch {
public:
    // Production clock: a QElapsedTimer stopwatch and a precise QTimer that wakes once a second.
    // aOwner is the owning window; the timer runs on its (the UI) thread.
    explicit TArcheryStopWatch(QObject *aOwner = nullptr);
    // Clock with injected time sources (tests, benchmarks); takes ownership of both.
    TArcheryStopWatch(std::unique_ptr<IStopWatch> aStopWatch, std::unique_ptr<IPeriodicTimer> aTimer);
    ~TArcheryStopWatch();

    TArcheryStopWatch(const TArcheryStopWatch &) = delete;
    TArcheryStopWatch &operator=(const TArcheryStopWatch &) = delete;

    void Start(int waveNo, int &curTime, TArcheryStopWatchState &curState);
    void Stop(bool completely);
    void ChangeWave(int &curTime, TArcheryStopWatchState &curState, int &curWave);
    void JudgeStop();
    void ResetRound();
    void ResetWave();
    void StartSingleArrows(int NoArrows, bool includePrepareTime, int &curTime, TArcheryStopWatchState &curState);
    void StopSingleArrows();
    void DoReorderWaves(TWaveDirection direction, bool forced);

    // Properties: X() reads, SetX() writes.
    int PrepareTime() const { return FPrepareTime; }
    void SetPrepareTime(int aValue) { FPrepareTime = aValue; }
    int TotalTime() const { return FTotalTime; }
    void SetTotalTime(int aValue) { FTotalTime = aValue; }
    int YellowTime() const { return FYellowTime; }
    void SetYellowTime(int aValue) { FYellowTime = aValue; }
    int SingleArrowTime() const { return FSingleArrowTime; }
    void SetSingleArrowTime(int aValue) { FSingleArrowTime = aValue; }

    int Currenttime() const { return FCurrenttime; }
    void SetCurrenttime(int aValue); // the time rule
    TArcheryStopWatchState CurrentState() const { return FCurrentState; }
    void SetCurrentState(TArcheryStopWatchState aValue); // the state rule

    const TOnArcheryStopWatchTimeChanged &OnTimeChanged() const { return FOnTimeChanged; }
    void SetOnTimeChanged(TOnArcheryStopWatchTimeChanged aEvent) { FOnTimeChanged = std::move(aEvent); }
    const TOnArcheryStopWatchStateChanged &OnStateChanged() const { return FOnStateChanged; }
    void SetOnStateChanged(TOnArcheryStopWatchStateChanged aEvent) { FOnStateChanged = std::move(aEvent); }
    const TOnArcheryStopWatchNotify &OnSingleArrowsDone() const { return FOnSingleArrowsDone; }
    void SetOnSingleArrowsDone(TOnArcheryStopWatchNotify aEvent) { FOnSingleArrowsDone = std::move(aEvent); }

    int NumberWaves() const { return FNumberWaves; }
    void SetNumberWaves(int aValue); // below 1 is stored as 1
    int CurrentWave() const { return FCurrentWave; }
    void SetCurrentWave(int aValue) { FCurrentWave = aValue; }
    QStringList &WaveNames() { return FWaveNames; }
    const QStringList &WaveNames() const { return FWaveNames; }
    QString WaveDisplayText() const;
    bool ReorderWaves() const { return FReorderWaves; }
    void SetReorderWaves(bool aValue) { FReorderWaves = aValue; }
    bool JudgeStopped() const { return fJudgeStopped; }
    bool RunningSingleArrows() const { return FRunningSingleArrows; }
    void SetRunningSingleArrows(bool aValue) { FRunningSingleArrows = aValue; }

    // For tests and diagnostics: whether the periodic timer is on.
    bool TimerEnabled() const;

private:
    void TimerTick();
    void RestartTiming();
    void ScheduleNextTick();
    int ElapsedSeconds() const;

    int FTotalTime = 0;
    int FPrepareTime = 0;
    int FYellowTime = 0;
    std::unique_ptr<IStopWatch> fStopWatch;
    std::unique_ptr<IPeriodicTimer> fTimer;
    int FCurrenttime = 0;
    TArcheryStopWatchState FCurrentState = TArcheryStopWatchState::Stopped;
    TOnArcheryStopWatchTimeChanged FOnTimeChanged;
    int FNumberWaves = 0;
    int FCurrentWave = 0;
    QStringList FWaveNames;
    bool FReorderWaves = false;
    int FSingleArrowTime = 0;
    bool FRunningSingleArrows = false;
    int FNoSingleArrows = 0;
    TOnArcheryStopWatchStateChanged FOnStateChanged;
    TOnArcheryStopWatchNotify FOnSingleArrowsDone;
    bool fJudgeStopped = false;
    // A reset answers a judge stop. With no preparation time, writing P ends the period on the
    // way, and a wave started by that end must neither run nor lift the judge stop: after
    // either reset the clock waits, silent, for the operator.
    bool fResetting = false;
    struct TResetScope {
        explicit TResetScope(bool &aFlag) : fFlag(aFlag), fWas(aFlag) { fFlag = true; }
        ~TResetScope() { fFlag = fWas; }
        TResetScope(const TResetScope &) = delete;
        TResetScope &operator=(const TResetScope &) = delete;
        bool &fFlag;
        bool fWas;
    };
};
