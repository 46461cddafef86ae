#include "alternatingclock.h"

#include "qttimesources.h"

#include <algorithm>

namespace {

// The timer's fallback period: every tick schedules the next for the stopwatch's next whole
// second, as the shooting clock does.
constexpr int cTimerIntervalMs = 10;
constexpr qint64 cTicksPerSecond = 10'000'000; // the stopwatch counts 100 ns
constexpr qint64 cTicksPerMs = 10'000;

// The whole seconds a clock shows for the time left: a second shows until it has fully passed.
int shownSeconds(qint64 ticks)
{
    if (ticks <= 0)
        return 0;
    return static_cast<int>(std::min<qint64>((ticks + cTicksPerSecond - 1) / cTicksPerSecond, 1'000'000'000));
}

} // namespace

AlternatingClock::Side AlternatingClock::fullSide(int seconds)
{
    const qint64 ticks = qint64(seconds) * cTicksPerSecond;
    return Side{seconds, 0, ticks, ticks};
}

AlternatingClock::AlternatingClock()
    : AlternatingClock(std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>())
{
}

AlternatingClock::AlternatingClock(std::unique_ptr<StopWatch> stopWatch, std::unique_ptr<PeriodicTimer> timer)
    : m_stopWatch(std::move(stopWatch)), m_timer(std::move(timer))
{
    m_timer->setInterval(cTimerIntervalMs);
    m_timer->setEnabled(false);
    m_timer->setOnTimer([this] { timerTick(); });
    for (Side &s : m_sides)
        s = fullSide(m_sideTime);
}

AlternatingClock::~AlternatingClock()
{
    m_timer->setEnabled(false);
    // The callback holds this, so it must not outlive the clock.
    m_timer->setOnTimer({});
}

void AlternatingClock::setSideTime(int value)
{
    m_sideTime = qMax(1, value);
    if (m_phase != AlternatingPhase::Stopped)
        return;
    for (Side &s : m_sides)
        s = fullSide(m_sideTime);
}

bool AlternatingClock::hasTurnsLeft(AlternatingSide s) const
{
    return m_sides[index(s)].turnsTaken < m_turnsPerSide;
}

void AlternatingClock::advance()
{
    if (m_phase == AlternatingPhase::Stopped || m_phase == AlternatingPhase::Finished) {
        startEnd();
        return;
    }
    // Must come before the phase checks below, as a frozen clock is still in its walk-up or
    // shooting phase. The signal sounds again here, unlike in resume().
    if (m_judgeStopped || m_paused) {
        m_judgeStopped = false;
        m_paused = false;
        thaw();
        emitSignal(m_phase == AlternatingPhase::WalkUp ? AlternatingSignal::WalkUp : AlternatingSignal::TurnStart);
        emitChanged();
        return;
    }
    if (m_phase == AlternatingPhase::WalkUp) {
        stopTiming();
        startTurn(m_startingSide);
        return;
    }
    // A tick due now comes first: a turn that has just run out has passed already, and the
    // press must not take the next side's turn away.
    const AlternatingSide before = m_activeSide;
    // The side alone does not tell whether a turn ran out: when the other side has no turns left,
    // an individual's next turn belongs to the same side and only the count moves.
    const int taken = side(before).turnsTaken;
    updateTime();
    if (m_phase != AlternatingPhase::Shooting || m_activeSide != before || side(before).turnsTaken != taken)
        return;
    endTurn(false);
}

void AlternatingClock::startEnd()
{
    stopTiming();
    m_judgeStopped = false;
    m_paused = false;
    for (Side &s : m_sides)
        s = fullSide(m_sideTime);
    m_activeSide = m_startingSide;
    if (m_walkUpTime <= 0) {
        startTurn(m_startingSide);
        return;
    }
    m_phase = AlternatingPhase::WalkUp;
    m_walkUpRemaining = m_walkUpTime;
    startTiming();
    emitSignal(AlternatingSignal::WalkUp);
    emitChanged();
}

void AlternatingClock::startTurn(AlternatingSide s)
{
    m_phase = AlternatingPhase::Shooting;
    m_activeSide = s;
    m_walkUpRemaining = 0;
    Side &shooting = side(s);
    if (m_timing == AlternatingTiming::Individual)
        shooting.leftTicks = qint64(m_sideTime) * cTicksPerSecond;
    shooting.turnStartTicks = shooting.leftTicks;
    shooting.remaining = shownSeconds(shooting.leftTicks);
    startTiming();
    emitSignal(AlternatingSignal::TurnStart);
    emitChanged();
}

void AlternatingClock::endTurn(bool timeRanOut)
{
    const AlternatingSide s = m_activeSide;
    Side &done = side(s);
    ++done.turnsTaken;
    // What is left is kept to the tick, not to the second the digits show.
    done.leftTicks = timeRanOut ? 0 : std::max<qint64>(0, runningLeftTicks());
    // A team's time is for the whole end: with it gone, so are its arrows still to shoot.
    if (timeRanOut && m_timing == AlternatingTiming::Team)
        done.turnsTaken = m_turnsPerSide;
    // An individual's next arrow has the full time again: the waiting side shows it.
    if (m_timing == AlternatingTiming::Individual)
        done.leftTicks = qint64(m_sideTime) * cTicksPerSecond;
    done.remaining = shownSeconds(done.leftTicks);

    const AlternatingSide other = otherSide(s);
    if (hasTurnsLeft(other)) {
        stopTiming();
        startTurn(other);
    } else if (hasTurnsLeft(s)) {
        if (m_timing == AlternatingTiming::Individual) {
            stopTiming();
            startTurn(s);
        } else {
            // The other team is done: this one shoots its next arrows on its running time.
            continueTurn();
        }
    } else {
        finishEnd();
    }
}

void AlternatingClock::continueTurn()
{
    Side &shooting = side(m_activeSide);
    shooting.turnStartTicks = shooting.leftTicks;
    startTiming();
    emitChanged();
}

void AlternatingClock::finishEnd()
{
    stopTiming();
    m_phase = AlternatingPhase::Finished;
    m_judgeStopped = false;
    m_paused = false;
    emitSignal(AlternatingSignal::EndFinished);
    emitChanged();
}

void AlternatingClock::judgeStop()
{
    if (m_phase != AlternatingPhase::WalkUp && m_phase != AlternatingPhase::Shooting)
        return;
    if (m_timer->isEnabled()) {
        freeze();
        // The catch-up may have finished the end.
        if (m_phase != AlternatingPhase::WalkUp && m_phase != AlternatingPhase::Shooting)
            return;
    }
    // Over an emergency stop it ends the emergency: only advance() or a reset follows.
    m_paused = false;
    m_judgeStopped = true;
    emitChanged();
}

bool AlternatingClock::pause()
{
    if (m_paused || !m_timer->isEnabled())
        return false;
    freeze();
    // The catch-up in freeze() may have run out the last turn, and a finished end cannot be
    // paused.
    if (m_phase != AlternatingPhase::WalkUp && m_phase != AlternatingPhase::Shooting)
        return false;
    m_paused = true;
    // Both flags are set, so a paused clock can be continued by resume() or by advance().
    m_judgeStopped = true;
    emitChanged();
    return true;
}

bool AlternatingClock::resume()
{
    if (!m_paused)
        return false;
    m_paused = false;
    m_judgeStopped = false;
    thaw();
    emitChanged();
    return true;
}

void AlternatingClock::resetEnd()
{
    stopTiming();
    m_phase = AlternatingPhase::Stopped;
    m_judgeStopped = false;
    m_paused = false;
    m_walkUpRemaining = 0;
    m_activeSide = m_startingSide;
    for (Side &s : m_sides)
        s = fullSide(m_sideTime);
    emitChanged();
}

void AlternatingClock::resetTurn()
{
    if (m_phase != AlternatingPhase::Shooting) {
        resetEnd();
        return;
    }
    stopTiming();
    Side &shooting = side(m_activeSide);
    shooting.leftTicks = shooting.turnStartTicks;
    shooting.remaining = shownSeconds(shooting.leftTicks);
    m_paused = false;
    m_judgeStopped = true;
    emitChanged();
}

AlternatingClockSnapshot AlternatingClock::snapshot() const
{
    AlternatingClockSnapshot s;
    s.phase = m_phase;
    s.activeSide = m_activeSide;
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        s.sides[i] = {m_sides[i].remaining, m_sides[i].turnsTaken, m_sides[i].leftTicks, m_sides[i].turnStartTicks};
    s.walkUpRemaining = m_walkUpRemaining;
    s.counting = m_paused || m_timer->isEnabled();
    s.judgeStopped = m_judgeStopped && !m_paused;
    // A judge stop keeps the time used so far as an emergency stop does.
    s.elapsedTicks = std::max<qint64>(0, elapsedTicks());
    return s;
}

void AlternatingClock::restoreFrozen(const AlternatingClockSnapshot &s)
{
    stopTiming();
    m_phase = s.phase;
    m_activeSide = s.activeSide;
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        m_sides[i] = {s.sides[i].remaining, s.sides[i].turnsTaken, s.sides[i].leftTicks, s.sides[i].turnStartTicks};
    m_walkUpRemaining = s.walkUpRemaining;
    const bool underWay = m_phase == AlternatingPhase::WalkUp || m_phase == AlternatingPhase::Shooting;
    m_elapsedBeforeTicks = underWay ? s.elapsedTicks : 0;
    // As pause() leaves a running clock; a judge stop's frozen turn waits for advance().
    m_paused = underWay && s.counting;
    m_judgeStopped = underWay && (s.counting || s.judgeStopped);
    emitChanged();
}

AlternatingClockSnapshot AlternatingClock::advancedTo(const AlternatingClockSnapshot &s, qint64 elapsed) const
{
    const bool walkUp = s.phase == AlternatingPhase::WalkUp;
    if (!s.counting || (!walkUp && s.phase != AlternatingPhase::Shooting) || elapsed <= s.elapsedTicks)
        return s;
    AlternatingClockSnapshot moved = s;
    const qint64 total = walkUp ? qint64(m_walkUpTime) * cTicksPerSecond : s.sides[index(s.activeSide)].turnStartTicks;
    // Never past the clock's end: what comes after it is for the clock to decide when it runs.
    moved.elapsedTicks = std::min(elapsed, std::max<qint64>(s.elapsedTicks, total - 1));
    const int shown = shownSeconds(total - moved.elapsedTicks);
    if (walkUp)
        moved.walkUpRemaining = shown;
    else
        moved.sides[index(s.activeSide)].remaining = shown;
    return moved;
}

void AlternatingClock::freeze()
{
    // A tick may be late: the seconds shown at the stop are the seconds that had passed.
    updateTime();
    if (!m_timer->isEnabled())
        return;
    // Read before the stopwatch is reset, or the time since its last start would be lost. Stopped
    // 7.35 s into a turn of 20, the clock shows 13 and 73,500,000 ticks are kept.
    m_elapsedBeforeTicks = elapsedTicks();
    m_timer->setEnabled(false);
    m_stopWatch->reset();
}

void AlternatingClock::thaw()
{
    m_stopWatch->reset();
    m_stopWatch->start();
    m_timer->setEnabled(true);
    m_timer->restart();
    // The kept time counts here: after a freeze at 7.35 s the first tick is due in 0.65 s, not in
    // a full second.
    scheduleNextTick();
}

void AlternatingClock::startTiming()
{
    m_elapsedBeforeTicks = 0;
    thaw();
}

void AlternatingClock::stopTiming()
{
    m_timer->setEnabled(false);
    m_stopWatch->reset();
    m_elapsedBeforeTicks = 0;
}

qint64 AlternatingClock::elapsedTicks() const
{
    return m_elapsedBeforeTicks + m_stopWatch->elapsedTicks();
}

qint64 AlternatingClock::runningLeftTicks() const
{
    const qint64 elapsed = std::max<qint64>(0, elapsedTicks());
    if (m_phase == AlternatingPhase::WalkUp)
        return qint64(m_walkUpTime) * cTicksPerSecond - elapsed;
    return m_sides[index(m_activeSide)].turnStartTicks - elapsed;
}

qint64 AlternatingClock::periodElapsedMs() const
{
    return std::max<qint64>(0, elapsedTicks()) / cTicksPerMs;
}

qint64 AlternatingClock::runningRemainingMs() const
{
    return std::max<qint64>(0, runningLeftTicks()) / cTicksPerMs;
}

void AlternatingClock::scheduleNextTick()
{
    // The digits change when the time left passes a whole second; a team's turn may begin
    // with part of a second, so that moment is counted from what is left, not from the start.
    const qint64 left = runningLeftTicks();
    qint64 toNextChange = left % cTicksPerSecond;
    if (toNextChange <= 0)
        toNextChange = cTicksPerSecond;
    m_timer->scheduleNextNs(toNextChange * 100);
}

void AlternatingClock::timerTick()
{
    updateTime();
    // The update may have finished the end and disabled the timer, and then no further tick is
    // wanted.
    if (m_timer->isEnabled())
        scheduleNextTick();
}

void AlternatingClock::updateTime()
{
    if (!m_timer->isEnabled())
        return;
    if (m_phase == AlternatingPhase::WalkUp) {
        const int left = shownSeconds(runningLeftTicks());
        if (left <= 0) {
            stopTiming();
            startTurn(m_startingSide);
        } else if (left != m_walkUpRemaining) {
            m_walkUpRemaining = left;
            emitChanged();
        }
        return;
    }
    if (m_phase != AlternatingPhase::Shooting)
        return;
    Side &shooting = side(m_activeSide);
    const int left = shownSeconds(runningLeftTicks());
    if (left <= 0) {
        shooting.remaining = 0;
        shooting.leftTicks = 0;
        emitChanged();
        endTurn(true);
    } else if (left != shooting.remaining) {
        shooting.remaining = left;
        emitChanged();
    }
}

void AlternatingClock::emitChanged()
{
    if (m_changed)
        m_changed();
}

void AlternatingClock::emitSignal(AlternatingSignal signal)
{
    if (m_signal)
        m_signal(signal);
}
