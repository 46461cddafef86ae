#pragma once
// The timing engine of the shooting clock: period lengths, state, waves and their names.
// Turns the time elapsed on a monotonic stopwatch into whole remaining seconds and
// announces every change through three callbacks, called synchronously where the change
// happens.

#include "periodictimer.h"
#include "stopwatch.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class ShootingClock;

enum class ClockState : std::uint8_t {
    Stopped,
    Preparation,
    Shooting,
    Closing,
};

// The period's name in the event log and the follower displays' feed ("stopped", "preparation",
// "shooting", "closing").
QString clockStateName(ClockState state);

enum class WaveDirection : std::uint8_t {
    Right, // the last name moves to the front
    Left   // the first name moves to the end
};

// The clock's events; an empty callback is switched off. clock is the clock that calls.
using TimeChangedCallback = std::function<void(ShootingClock *clock, int time, ClockState state, int wave)>;
using StateChangedCallback = std::function<void(ShootingClock *clock, int time, ClockState state, int wave)>;
using SingleArrowsFinishedCallback = std::function<void(ShootingClock *clock)>;

// What the clock of rounds is doing at one moment, to be given back later (an undone command).
struct ShootingClockSnapshot {
    ClockState state = ClockState::Stopped;
    int time = 0;
    int wave = 1;
    QStringList waveNames;
    bool singleArrows = false;
    int singleArrowCount = 0;
    bool judgeStopped = false; // the judge's own stop; an emergency stop's is not counted
    bool counting = false;     // a period ran, or stood frozen by an emergency stop
    qint64 elapsedTicks = 0;   // how far into that period, to the stopwatch's tick

    bool operator==(const ShootingClockSnapshot &) const = default;
};

class ShootingClock {
public:
    // Production clock: a QElapsedTimer stopwatch and a precise QTimer that wakes once a second.
    // The timer runs on the thread that creates the clock (the UI thread).
    ShootingClock();
    // Clock with injected time sources (tests, benchmarks); takes ownership of both.
    ShootingClock(std::unique_ptr<StopWatch> stopWatch, std::unique_ptr<PeriodicTimer> timer);
    ~ShootingClock();

    ShootingClock(const ShootingClock &) = delete;
    ShootingClock &operator=(const ShootingClock &) = delete;

    // The operations. What they leave (time, state, wave) is read from the properties below.
    // Starts wave's preparation period.
    void start(int wave);
    void stop(bool completely);
    // Starts the next wave's preparation, or from the last wave on ends the round (wave 1, stopped).
    void changeWave();
    void judgeStop();
    void resetRound();
    void resetWave();
    void startSingleArrows(int arrows, bool includePrepareTime);
    void stopSingleArrows();
    void reorderWaves(WaveDirection direction, bool forced);
    // The emergency stop: freezes a running period (also single arrows) at once, keeping the
    // time elapsed in it to the stopwatch's tick, and counts as a judge stop until resumed
    // (isJudgeStopped(), so a reset stays silent). The time is brought up to date first, as a
    // tick due now would. False, changing nothing, when no period runs (stopped, judge
    // stopped or reset, already paused), or when the period ran out in that catch-up.
    bool pause();
    // Continues the paused period from the tick at which it stopped: the same wave, period and
    // remaining time, the next change of the seconds coming as long after the resume as it
    // was still away at the pause. Calls no event. False when the clock is not paused.
    bool resume();

    // Properties: x() reads, setX() writes.
    int prepareTime() const { return m_prepareTime; }
    void setPrepareTime(int value) { m_prepareTime = value; }
    int totalTime() const { return m_totalTime; }
    void setTotalTime(int value) { m_totalTime = value; }
    int yellowTime() const { return m_yellowTime; }
    void setYellowTime(int value) { m_yellowTime = value; }
    int singleArrowTime() const { return m_singleArrowTime; }
    void setSingleArrowTime(int value) { m_singleArrowTime = value; }

    int currentTime() const { return m_currentTime; }
    void setCurrentTime(int value); // the time rule
    ClockState currentState() const { return m_currentState; }
    void setCurrentState(ClockState value); // the state rule

    // Every change of the time, including the one a start makes.
    void setTimeChangedCallback(TimeChangedCallback callback) { m_timeChanged = std::move(callback); }
    // Every change of the state; called before the time change that comes with it.
    void setStateChangedCallback(StateChangedCallback callback) { m_stateChanged = std::move(callback); }
    // Single arrows have run out or were stopped.
    void setSingleArrowsFinishedCallback(SingleArrowsFinishedCallback callback)
    {
        m_singleArrowsFinished = std::move(callback);
    }

    int numberWaves() const { return m_numberWaves; }
    void setNumberWaves(int value); // below 1 is stored as 1
    int currentWave() const { return m_currentWave; }
    void setCurrentWave(int value) { m_currentWave = value; }
    QStringList &waveNames() { return m_waveNames; }
    const QStringList &waveNames() const { return m_waveNames; }
    QString waveDisplayText() const;
    // The wave names as the strip shows them: the current wave (or highlighted, 1-based) in
    // capitals, the others in lower case.
    QStringList waveDisplayNames() const { return waveDisplayNames(m_currentWave); }
    QStringList waveDisplayNames(int highlighted) const;
    bool reordersWaves() const { return m_reordersWaves; }
    void setReordersWaves(bool value) { m_reordersWaves = value; }
    bool isJudgeStopped() const { return m_judgeStopped; }
    // Paused by an emergency stop, waiting for resume() or any other command.
    bool isPaused() const { return m_paused; }
    bool isRunningSingleArrows() const { return m_runningSingleArrows; }
    void setRunningSingleArrows(bool value) { m_runningSingleArrows = value; }

    // Where the clock is now, to the tick.
    ShootingClockSnapshot snapshot() const;
    // Back to a snapshot's moment, calling no event: a period that was counting stands frozen
    // as after an emergency stop (isPaused(), a judge stop until resumed), and resume()
    // continues it from the snapshot's tick; a clock that stood stands as it stood.
    void restoreFrozen(const ShootingClockSnapshot &snapshot);
    // A snapshot of a counting period moved on to elapsedTicks into it (never into the next
    // period, nor back): where a clock that went on counting after it would stand.
    ShootingClockSnapshot advancedTo(const ShootingClockSnapshot &snapshot, qint64 elapsedTicks) const;

    // For tests and diagnostics: whether the periodic timer is on.
    bool isTimerActive() const;
    // Milliseconds on the stopwatch since the running period began (0 while it stands).
    qint64 periodElapsedMs() const;

private:
    void timerTick();
    void updateTime();
    void restartTiming();
    void scheduleNextTick();
    qint64 elapsedTicks() const;
    int elapsedSeconds() const;
    void endPause();
    void clearPause();

    int m_totalTime = 0;
    int m_prepareTime = 0;
    int m_yellowTime = 0;
    std::unique_ptr<StopWatch> m_stopWatch;
    std::unique_ptr<PeriodicTimer> m_timer;
    int m_currentTime = 0;
    ClockState m_currentState = ClockState::Stopped;
    TimeChangedCallback m_timeChanged;
    int m_numberWaves = 0;
    int m_currentWave = 0;
    QStringList m_waveNames;
    bool m_reordersWaves = false;
    int m_singleArrowTime = 0;
    bool m_runningSingleArrows = false;
    int m_singleArrowCount = 0;
    StateChangedCallback m_stateChanged;
    SingleArrowsFinishedCallback m_singleArrowsFinished;
    bool m_judgeStopped = false;
    bool m_paused = false;
    bool m_judgeStoppedBeforePause = false; // what the emergency stop's judge flag hid
    // The period's time elapsed before the stopwatch was last started: what a pause kept.
    qint64 m_elapsedBeforeTicks = 0;
    // A reset answers a judge stop. With no preparation time, writing P ends the period on the
    // way, and a wave started by that end must neither run nor lift the judge stop: after
    // either reset the clock waits, silent, for the operator.
    bool m_resetting = false;
    struct ResetScope {
        explicit ResetScope(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~ResetScope() { m_flag = m_was; }
        ResetScope(const ResetScope &) = delete;
        ResetScope &operator=(const ResetScope &) = delete;
        bool &m_flag;
        bool m_was;
    };
};
