// The control's side of the judges' event log: what each line says of the clock and who
// caused the event.
#include "clockcontrol.h"

#include "eventlog.h"

#include <QThread>

#include <algorithm>
#include <utility>

// Swaps in source and the current event-loop level, runs command before returning, then puts the
// saved pair back, so a command run from inside another hands the log back to the outer one's
// source.
void ClockControl::runAs(const QString &source, const std::function<void()> &command)
{
    const QString saved = std::exchange(m_commandSource, source);
    const int savedLevel = std::exchange(m_commandLoopLevel, QThread::currentThread()->loopLevel());
    command();
    m_commandSource = saved;
    m_commandLoopLevel = savedLevel;
}

void ClockControl::logStarted(const QString &detail)
{
    if (!m_eventLog)
        return;
    EventLogEntry started;
    started.event = QStringLiteral("started");
    started.source = QStringLiteral("operator");
    started.detail = detail;
    m_eventLog->append(started);
}

void ClockControl::logEvent(const QString &event, const QString &detail)
{
    if (!m_eventLog)
        return;
    EventLogEntry entry;
    entry.event = event;
    entry.source = eventSource();
    entry.detail = detail;
    if (isAlternating()) {
        describeAlternating(entry);
    } else {
        // The wave number counts from 1 while the list of names counts from 0: waves 0 and 1 both
        // give index 0, wave 3 gives index 2.
        const ShootingClock &clock = *m_clock;
        const ClockState state = clock.currentState();
        // Before the first start the clock has no wave yet; a start is always the first one's.
        entry.wave = clock.waveNames().value(std::max(clock.currentWave(), 1) - 1);
        entry.period = clockStateName(state);
        // A stopped clock logs -1, which keeps it apart from a period that has counted down to 0.
        // Otherwise the seconds are those last stored by onFaceChanged or onClockStateChanged; the
        // latter stores a period's full length before it logs the period.
        entry.remaining = state == ClockState::Stopped ? -1 : m_shownRemaining;
    }
    m_eventLog->append(entry);
}

void ClockControl::describeAlternating(EventLogEntry &entry) const
{
    const AlternatingClock &clock = *m_alternatingClock;
    // A name of blanks counts as none after trimming, so the line always says which side is meant.
    const auto label = [this](AlternatingSide side) {
        const QString name = (side == AlternatingSide::Left ? m_leftName : m_rightName).trimmed();
        if (!name.isEmpty())
            return name;
        return side == AlternatingSide::Left ? QStringLiteral("left") : QStringLiteral("right");
    };
    switch (clock.phase()) {
    case AlternatingPhase::WalkUp:
        entry.period = QStringLiteral("walk-up");
        entry.remaining = clock.walkUpRemaining();
        break;
    case AlternatingPhase::Shooting:
        entry.wave = label(clock.activeSide());
        entry.period = clockStateName(ClockState::Shooting);
        entry.remaining = clock.remaining(clock.activeSide());
        break;
    // Nobody's turn is running here, so wave and remaining keep the values the entry was created
    // with.
    case AlternatingPhase::Stopped:
    case AlternatingPhase::Finished:
        entry.period = clockStateName(ClockState::Stopped);
        break;
    }
    const QString sides = QStringLiteral("%1 %2, %3 %4")
                              .arg(label(AlternatingSide::Left))
                              .arg(clock.remaining(AlternatingSide::Left))
                              .arg(label(AlternatingSide::Right))
                              .arg(clock.remaining(AlternatingSide::Right));
    // Both sides' seconds go into every finals line, whatever the phase. With unnamed sides at 80
    // and 60, an empty detail becomes "left 80, right 60"; a given one stays in front, followed by
    // "; ".
    entry.detail = entry.detail.isEmpty() ? sides : entry.detail + QStringLiteral("; ") + sides;
}

QString ClockControl::eventSource() const
{
    // The level tells a command from what happens while it waits: given at level 1, a dialog it
    // opens runs its loop at level 2, and events logged from there come from "clock".
    if (!m_commandSource.isEmpty() && QThread::currentThread()->loopLevel() == m_commandLoopLevel)
        return m_commandSource;
    return QStringLiteral("clock");
}

// The seconds a period begins with, worked out from the clock's settings. Single arrows multiply
// the time for one by their number: 3 arrows of 40 s give 120.
int ClockControl::remainingAtStart(ClockState state) const
{
    const ShootingClock &clock = *m_clock;
    const int shooting = clock.isRunningSingleArrows() ? clock.singleArrowTime() * m_singleArrows : clock.totalTime();
    switch (state) {
    case ClockState::Stopped:
        return 0;
    case ClockState::Preparation:
        return clock.prepareTime();
    case ClockState::Shooting:
        return shooting;
    case ClockState::Closing:
        // Closing cannot begin with more than the whole shooting time: 30 s of yellow in a 20 s
        // run starts at 20.
        return std::min(clock.yellowTime(), shooting);
    }
    return 0;
}
