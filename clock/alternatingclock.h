#pragma once
// The timing of alternate shooting in finals: two sides (archers or teams) each with their own
// clock, one shooting at a time. Individual matches give every arrow the full time; team
// matches give each side one budget per end that is kept between its turns, to the
// stopwatch's tick: the digits show whole seconds, but no turn gives back a second begun.

#include "periodictimer.h"
#include "stopwatch.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

enum class AlternatingSide : std::uint8_t { Left, Right };

enum class AlternatingTiming : std::uint8_t {
    Individual, // the time is per arrow and starts full at every turn
    Team        // the time is per end; what a turn leaves is kept for the side's next turn
};

enum class AlternatingPhase : std::uint8_t {
    Stopped,  // before the end: both clocks full
    WalkUp,   // the athletes come to the line: no side shoots yet
    Shooting, // one side's clock runs
    Finished  // both sides have shot their arrows or spent their time
};

// The signals the rule asks for; the window plays them.
enum class AlternatingSignal : std::uint8_t {
    WalkUp,     // two beeps: come to the line
    TurnStart,  // one beep: a side's clock starts (also where the other's ran out)
    EndFinished // three beeps: the end is over
};

// What the clock of finals is doing at one moment, to be given back later (an undone command,
// a round restored after the program ended unexpectedly).
struct AlternatingClockSnapshot {
    struct Side {
        int remaining = 0;
        int turnsTaken = 0;
        qint64 leftTicks = 0;
        qint64 turnStartTicks = 0;
        bool operator==(const Side &) const = default;
    };
    AlternatingPhase phase = AlternatingPhase::Stopped;
    AlternatingSide activeSide = AlternatingSide::Left;
    std::array<Side, 2> sides{};
    int walkUpRemaining = 0;
    bool judgeStopped = false; // the judge's own stop; an emergency stop's is not counted
    bool counting = false;     // a clock ran, or stood frozen by an emergency stop
    qint64 elapsedTicks = 0;   // how far the running clock had gone, to the stopwatch's tick

    bool operator==(const AlternatingClockSnapshot &) const = default;
};

inline AlternatingSide otherSide(AlternatingSide side)
{
    return side == AlternatingSide::Left ? AlternatingSide::Right : AlternatingSide::Left;
}

class AlternatingClock {
public:
    // Production clock: a QElapsedTimer stopwatch and a precise QTimer, on this thread.
    AlternatingClock();
    // Clock with injected time sources (tests); takes ownership of both.
    AlternatingClock(std::unique_ptr<StopWatch> stopWatch, std::unique_ptr<PeriodicTimer> timer);
    ~AlternatingClock();

    AlternatingClock(const AlternatingClock &) = delete;
    AlternatingClock &operator=(const AlternatingClock &) = delete;

    // The rule's figures; read at the next start of an end.
    AlternatingTiming timing() const { return m_timing; }
    void setTiming(AlternatingTiming value) { m_timing = value; }
    // While stopped, both clocks show the new time at once.
    // Seconds per arrow (individual) or per end (team); below 1 is stored as 1.
    int sideTime() const { return m_sideTime; }
    void setSideTime(int value);
    int walkUpTime() const { return m_walkUpTime; }
    void setWalkUpTime(int value) { m_walkUpTime = qMax(0, value); }
    // How many turns each side has in an end (individual: one arrow per turn); at least 1.
    int turnsPerSide() const { return m_turnsPerSide; }
    void setTurnsPerSide(int value) { m_turnsPerSide = qMax(1, value); }
    AlternatingSide startingSide() const { return m_startingSide; }
    void setStartingSide(AlternatingSide value) { m_startingSide = value; }

    // The one command of the shooting line: from stopped or finished it starts an end (the
    // walk-up, or the first turn when there is none); in the walk-up it starts the first turn
    // now; while a side shoots it passes the turn; after a judge or emergency stop it
    // continues the frozen turn.
    void advance();
    // Freezes the running clock silently, to the stopwatch's tick, until advance() or a reset:
    // a turn continued after a judge stop neither loses nor gains time.
    void judgeStop();
    // The emergency stop: freezes to the stopwatch's tick and counts as a judge stop until
    // resume(). False, changing nothing, when no clock runs.
    bool pause();
    // Continues a paused clock from the tick at which it stopped. Silent. False when not paused.
    bool resume();
    // Back to the start of the end, both clocks full; silent.
    void resetEnd();
    // The running or frozen turn back to the time it began with, frozen (waiting for advance());
    // a team shooting on after the other ran out begins a turn with each of its arrows. Before
    // the first turn or after the end, as resetEnd().
    void resetTurn();

    AlternatingPhase phase() const { return m_phase; }
    // The side whose turn it is (meaningful while shooting, frozen or not).
    AlternatingSide activeSide() const { return m_activeSide; }
    // The seconds a side's clock shows: what is left of its time, rounded up to whole seconds.
    int remaining(AlternatingSide side) const { return m_sides[index(side)].remaining; }
    int turnsTaken(AlternatingSide side) const { return m_sides[index(side)].turnsTaken; }
    int walkUpRemaining() const { return m_walkUpRemaining; }
    bool isJudgeStopped() const { return m_judgeStopped; }
    bool isPaused() const { return m_paused; }
    // A clock (walk-up or a side's) is counting down now.
    bool isRunning() const { return m_timer->isEnabled(); }
    // Milliseconds left on the clock that runs (walk-up or a side's), or on the one frozen: a
    // screen that counts by itself changes the digits as this passes whole seconds.
    qint64 runningRemainingMs() const;

    AlternatingClockSnapshot snapshot() const;
    // Back to a snapshot's moment: a clock that was counting stands frozen as after an
    // emergency stop (resume() or advance() continues it from the snapshot's tick), a clock
    // that stood stands as it stood. Only the changed callback is called, no signal.
    void restoreFrozen(const AlternatingClockSnapshot &snapshot);
    // A snapshot of a counting clock moved on to elapsedTicks into its walk-up or turn (never
    // to its end, nor back): where a clock that went on counting after it would stand.
    AlternatingClockSnapshot advancedTo(const AlternatingClockSnapshot &snapshot, qint64 elapsedTicks) const;
    // How far the running (or frozen) clock has gone, in milliseconds.
    qint64 periodElapsedMs() const;

    // Every change of what the clocks show, called where it happens.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }
    void setSignalCallback(std::function<void(AlternatingSignal)> callback) { m_signal = std::move(callback); }

private:
    struct Side {
        int remaining = 0; // shown: the time left rounded up to whole seconds
        int turnsTaken = 0;
        qint64 leftTicks = 0;      // the side's time left when its clock last stopped
        qint64 turnStartTicks = 0; // what the running turn began with
    };
    static Side fullSide(int seconds);
    static std::size_t index(AlternatingSide side) { return side == AlternatingSide::Left ? 0 : 1; }
    Side &side(AlternatingSide s) { return m_sides[index(s)]; }
    bool hasTurnsLeft(AlternatingSide s) const;

    void startEnd();
    void startTurn(AlternatingSide s);
    // A team shooting on after the other ran out: its next arrow's turn begins now, silently.
    void continueTurn();
    qint64 runningLeftTicks() const;
    void endTurn(bool timeRanOut);
    void finishEnd();
    void freeze();
    void thaw();
    void startTiming();
    void stopTiming();
    void timerTick();
    void updateTime();
    void scheduleNextTick();
    qint64 elapsedTicks() const;
    void emitChanged();
    void emitSignal(AlternatingSignal signal);

    std::unique_ptr<StopWatch> m_stopWatch;
    std::unique_ptr<PeriodicTimer> m_timer;
    AlternatingTiming m_timing = AlternatingTiming::Individual;
    int m_sideTime = 20;
    int m_walkUpTime = 10;
    int m_turnsPerSide = 3;
    AlternatingSide m_startingSide = AlternatingSide::Left;

    AlternatingPhase m_phase = AlternatingPhase::Stopped;
    AlternatingSide m_activeSide = AlternatingSide::Left;
    std::array<Side, 2> m_sides{};
    int m_walkUpRemaining = 0;
    bool m_judgeStopped = false;
    bool m_paused = false;
    // Time the running clock had used before the stopwatch was last started (kept by a freeze).
    qint64 m_elapsedBeforeTicks = 0;
    std::function<void()> m_changed;
    std::function<void(AlternatingSignal)> m_signal;
};
