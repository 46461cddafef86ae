// The operator's commands and the settings: each command runs through the published face,
// which runs the clock's operation; the face changes and the reactions follow from the
// clocks' events (clockcontrolreactions.cpp).
#include "clockcontrol.h"

#include "archeryerror.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "eventlog.h"
#include "qttimesources.h"
#include "signalplayer.h"

#include <QDir>
#include <QScopedValueRollback>

#include <utility>

// Turns each operator command into the same sequence: snapshot for undo where the command takes
// one, log entry, then the call on the face, so that snapshot and log entry come before the
// change. One undo record is held at a time, and new settings or a restored round drop it. The
// constructor fills the clock with its settings before the publisher is built on it, and starts an
// undo stopwatch whose running count dates the records. Injected time sources count only in pairs:
// if the stopwatch or the timer is missing, that clock makes its own.
ClockControl::ClockControl(ClockControlDeps deps, const ClockSettings &settings, QObject *parent)
    : QObject(parent), m_eventLog(std::move(deps.eventLog)), m_signalPlayers(std::move(deps.signalPlayers))
{
    if (deps.stopWatch && deps.timer)
        m_clock = std::make_unique<ShootingClock>(std::move(deps.stopWatch), std::move(deps.timer));
    else
        m_clock = std::make_unique<ShootingClock>();
    if (deps.alternatingStopWatch && deps.alternatingTimer)
        m_alternatingClock =
            std::make_unique<AlternatingClock>(std::move(deps.alternatingStopWatch), std::move(deps.alternatingTimer));
    else
        m_alternatingClock = std::make_unique<AlternatingClock>();
    applyClockSettings(settings);
    m_face = std::make_unique<ClockFacePublisher>(*m_clock);
    connectFace();
    connectAlternating();
    applyEndCounter(settings);
    m_undoWatch = deps.undoStopWatch ? std::move(deps.undoStopWatch) : std::make_unique<QtStopWatch>();
    m_undoWatch->reset();
    m_undoWatch->start();
}

ClockControl::~ClockControl()
{
    // Events first: nothing of the screens or the signals may run while the clock stops.
    detach();
    m_clock->stop(true);
}

const ClockFace &ClockControl::face() const
{
    return m_face->face();
}

bool ClockControl::isAlternating() const
{
    return m_face->isAlternating();
}

bool ClockControl::isPeriodRunning() const
{
    // A period frozen by an emergency stop still counts as running, because it can be resumed; the
    // timer alone would not tell, so the pause is asked for separately. Which clock answers
    // depends on the mode.
    if (isAlternating())
        return m_alternatingClock->isRunning() || m_alternatingClock->isPaused();
    return m_clock->isTimerActive() || m_clock->isPaused();
}

SignalPlayer *ClockControl::signalPlayer(int signal) const
{
    // Signals are numbered from 1: signal 1 is entry 0 of the list, while 0, a negative number or
    // one past the end gives nullptr, which the caller has to expect.
    if (signal < 1 || signal > static_cast<int>(m_signalPlayers.size()))
        return nullptr;
    return m_signalPlayers[static_cast<std::size_t>(signal - 1)].get();
}

void ClockControl::detach()
{
    m_face->detach();
}

// The time setters only store their values, so a remaining time already on the clock is not
// recalculated here.
void ClockControl::applyClockSettings(const ClockSettings &settings)
{
    ShootingClock &clock = *m_clock;
    clock.setSingleArrowTime(settings.oneArrowShootingTime());
    clock.setTotalTime(settings.totalShootingTime());
    clock.setPrepareTime(settings.redPrepareTime());
    clock.setYellowTime(settings.yellowShootingTime());
    clock.setNumberWaves(settings.numberOfWaves());
    // Replaces the whole list, so an order reached by moving the names between waves is lost.
    clock.waveNames() = settings.waves();
    clock.setReordersWaves(settings.reorderWavesAfterEnd());
}

void ClockControl::applySettings(const ClockSettings &settings, const QString &fromFile)
{
    // The clock may have other times and waves now: what it was before is not given back.
    m_undo.reset();
    applyClockSettings(settings);
    applyEndCounter(settings);
    logEvent(QStringLiteral("settings-applied"),
             fromFile.isEmpty() ? QString() : QStringLiteral("settings ") + QDir::toNativeSeparators(fromFile));
    m_face->applySettings(settings.enableWaves(), settings.enableMusic());
    applyAlternatingSettings(settings);
}

void ClockControl::applyAlternatingSettings(const ClockSettings &settings)
{
    const AlternatingSettings &alternating = settings.alternating();
    AlternatingClock &clock = *m_alternatingClock;
    clock.setTiming(alternating.timing == AlternatingSettings::Timing::Team ? AlternatingTiming::Team
                                                                            : AlternatingTiming::Individual);
    clock.setSideTime(alternating.sideTime());
    clock.setWalkUpTime(alternating.walkUpTime);
    clock.setTurnsPerSide(alternating.turnsPerSide());
    clock.setStartingSide(alternating.startingSide == AlternatingSettings::Side::Right ? AlternatingSide::Right
                                                                                       : AlternatingSide::Left);
    m_leftName = alternating.leftName;
    m_rightName = alternating.rightName;
    // Switching the mode stops what runs silently, through resets that begin no period.
    const QScopedValueRollback resetting(m_resetting, true);
    // Comes last, so the alternating clock already has the new times, turns and starting side when
    // the mode switches.
    m_face->setAlternating(alternating.enabled, alternating.leftName, alternating.rightName);
}

void ClockControl::applyEndCounter(const ClockSettings &settings)
{
    m_endCounter.setCounts(settings.practiceEnds(), settings.scoringEnds());
    const bool counting = settings.countEnds();
    // Switched on, the count begins at the first end, not where the rounds shot since
    // start-up would have taken it.
    if (counting && !m_countingEnds)
        m_endCounter.reset();
    // Written after the comparison above, which needs the old value: settings applied while
    // counting is already on do not reset the count.
    m_countingEnds = counting;
    showEndCount();
}

void ClockControl::showEndCount()
{
    m_face->setEndCount(m_countingEnds ? m_endCounter.text() : QString());
}

// The three cases differ only in the undo name, the log entry and whether the time area is asked
// for; the single call at the end does the work for all of them. The mode is tested first, so the
// state of the clock of rounds decides only when the finals mode is off.
void ClockControl::startOrChangeWave()
{
    // A round ended here moves the adverts on in the stopped reaction: one picture per round
    // end, so every sponsor gets a turn.
    if (isAlternating()) {
        rememberForUndo(QStringLiteral("next-turn"));
        emit timeAreaNeeded();
        logEvent(QStringLiteral("next-turn"));
    } else if (m_clock->currentState() == ClockState::Stopped) {
        rememberForUndo(QStringLiteral("start"));
        emit timeAreaNeeded();
        logEvent(QStringLiteral("start"));
    } else {
        rememberForUndo(QStringLiteral("change-wave"));
        // With the seconds left at the press: a judge can tell how early the wave ended.
        logEvent(QStringLiteral("change-wave"));
    }
    m_face->startOrChangeWave();
}

void ClockControl::startSingleArrows(int arrows)
{
    rememberForUndo(QStringLiteral("single-arrows:%1").arg(arrows));
    emit timeAreaNeeded();
    // Stored before the face starts the clock, because callbacks run synchronously and code
    // reached from them must find the new count.
    m_singleArrows = arrows;
    logEvent(QStringLiteral("single-arrows:%1").arg(arrows));
    m_face->startSingleArrows(arrows);
}

void ClockControl::stopSingleArrows()
{
    rememberForUndo(QStringLiteral("stop-single-arrows"));
    logEvent(QStringLiteral("stop-single-arrows"));
    m_face->stopSingleArrows();
}

// Takes no undo record, so that of an earlier command stays, and an undo still goes back to before
// that command.
void ClockControl::judgeStop()
{
    logEvent(QStringLiteral("judge-stop"));
    m_face->judgeStop();
}

void ClockControl::emergencyStop()
{
    // The log and the emergency signal follow from the face's emergencyStopped event, before
    // the face changes.
    m_face->emergencyStop();
}

void ClockControl::resumeAfterEmergency()
{
    m_face->resumeAfterEmergency();
}

void ClockControl::resetRound()
{
    rememberForUndo(QStringLiteral("reset-round"));
    logEvent(QStringLiteral("reset-round"));
    // Holds for the whole call, callbacks included, and the former value returns even when an
    // exception leaves the method.
    const QScopedValueRollback resetting(m_resetting, true);
    m_face->resetRound();
}

void ClockControl::resetWave()
{
    rememberForUndo(QStringLiteral("reset-wave"));
    logEvent(QStringLiteral("reset-wave"));
    const QScopedValueRollback resetting(m_resetting, true);
    m_face->resetWave();
}

void ClockControl::reorderWavesLeft()
{
    m_face->reorderWaves(WaveDirection::Left);
}

void ClockControl::reorderWavesRight()
{
    m_face->reorderWaves(WaveDirection::Right);
}

// Steps by hand take no undo record either, but the counter is part of every record: after a start
// and a step, undoing the start also takes the step back.
void ClockControl::nextEnd()
{
    if (!m_countingEnds)
        return;
    m_endCounter.stepForward();
    logEvent(QStringLiteral("next-end"));
    showEndCount();
}

void ClockControl::previousEnd()
{
    if (!m_countingEnds)
        return;
    m_endCounter.stepBack();
    logEvent(QStringLiteral("previous-end"));
    showEndCount();
}

void ClockControl::resetEnds()
{
    if (!m_countingEnds)
        return;
    m_endCounter.reset();
    logEvent(QStringLiteral("reset-ends"));
    showEndCount();
}

// Must be called before the command changes anything, since it copies the face and the end counter
// as they stand. It overwrites the previous record, so undo reaches back one command only.
void ClockControl::rememberForUndo(const QString &command)
{
    m_undo = UndoRecord{command, m_undoWatch->elapsedTicks(), m_face->snapshot(), m_endCounter};
}

QString ClockControl::undoableCommand() const
{
    constexpr qint64 cTicksPerMs = 10'000;
    // A record from the other mode does not fit the clock now shown. With 10 000 ticks to the
    // millisecond, a window of 30 000 ms is 300 000 000 ticks, and a command exactly that old can
    // still be undone.
    if (!m_undo || m_undo->face.alternatingOn != isAlternating() ||
        m_undoWatch->elapsedTicks() - m_undo->givenAtTicks > undoWindowMs * cTicksPerMs)
        return QString();
    return m_undo->command;
}

void ClockControl::undo()
{
    const QString command = undoableCommand();
    if (command.isEmpty()) {
        m_undo.reset();
        throw ArcheryError(tr("There is no command of the last 30 seconds to undo."));
    }
    // Taken out before restoring, so a record serves once; undo makes no record of itself, and a
    // second undo in a row is refused.
    const UndoRecord record = *std::exchange(m_undo, std::nullopt);
    m_face->restoreFrozen(record.face);
    m_endCounter = record.ends;
    showEndCount();
    logEvent(QStringLiteral("undo"), command);
}

RoundRecord ClockControl::roundRecord() const
{
    RoundRecord record;
    record.face = m_face->snapshot();
    record.countingEnds = m_countingEnds;
    record.endPosition = m_endCounter.position();
    return record;
}

qint64 ClockControl::countingMs() const
{
    return isAlternating() ? m_alternatingClock->periodElapsedMs() : m_clock->periodElapsedMs();
}

// Returns false and changes nothing when the record's mode is not the current one, so matching
// settings must be applied first. A negative countingMs means no later progress is known, and the
// record is used as it is; 12 500 ms becomes 125 000 000 ticks into the period.
bool ClockControl::restoreRound(const RoundRecord &record, qint64 countingMs)
{
    if (record.face.alternatingOn != isAlternating())
        return false;
    constexpr qint64 cTicksPerMs = 10'000;
    FaceSnapshot face = record.face;
    if (countingMs >= 0) {
        // The heartbeat's progress is newer than the record: the clock stands where it was then.
        if (face.alternatingOn)
            face.finals = m_alternatingClock->advancedTo(face.finals, countingMs * cTicksPerMs);
        else
            face.clock = m_clock->advancedTo(face.clock, countingMs * cTicksPerMs);
    }
    // The remembered command belongs to the round being replaced, so it can no longer be undone.
    m_undo.reset();
    m_face->restoreFrozen(face);
    // The position is replayed as steps from the first end: position 3 means a reset and three
    // steps, 0 just the reset. If either side was not counting, the present counter stays.
    if (m_countingEnds && record.countingEnds) {
        m_endCounter.reset();
        for (int i = 0; i < record.endPosition; ++i)
            m_endCounter.stepForward();
    }
    showEndCount();
    return true;
}
