#include "shootingclock.h"

#include "qttimesources.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The timer's period, which the clock only falls back on: every tick schedules the next one
// for the next whole second of the stopwatch (see scheduleNextTick).
constexpr int cTimerIntervalMs = 10;
constexpr qint64 cTicksPerMs = 10'000; // the stopwatch counts 100 ns
constexpr qint64 cTicksPerSecond = 1000 * cTicksPerMs;

// The clock works in signed 32-bit seconds; sums and products wrap as 32-bit
// arithmetic does instead of overflowing into undefined behaviour.
int wrap32(qint64 value)
{
    return static_cast<int>(static_cast<quint32>(static_cast<quint64>(value)));
}

int mul32(int a, int b)
{
    return wrap32(static_cast<qint64>(a) * static_cast<qint64>(b));
}

} // namespace

QString clockStateName(ClockState state)
{
    switch (state) {
    case ClockState::Stopped:
        return QStringLiteral("stopped");
    case ClockState::Preparation:
        return QStringLiteral("preparation");
    case ClockState::Shooting:
        return QStringLiteral("shooting");
    case ClockState::Closing:
        return QStringLiteral("closing");
    }
    return QStringLiteral("stopped");
}

ShootingClock::ShootingClock() : ShootingClock(std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>()) {}

ShootingClock::ShootingClock(std::unique_ptr<StopWatch> stopWatch, std::unique_ptr<PeriodicTimer> timer)
    : m_stopWatch(std::move(stopWatch)), m_timer(std::move(timer))
{
    m_timer->setInterval(cTimerIntervalMs);
    m_timer->setEnabled(false);
    m_timer->setOnTimer([this] { timerTick(); });
    m_currentTime = m_totalTime;
    m_currentState = ClockState::Stopped;
    m_judgeStopped = false;
}

ShootingClock::~ShootingClock()
{
    m_timer->setEnabled(false);
    m_timer->setOnTimer({});
}

bool ShootingClock::isTimerActive() const
{
    return m_timer->isEnabled();
}

qint64 ShootingClock::elapsedTicks() const
{
    return m_elapsedBeforeTicks + m_stopWatch->elapsedTicks();
}

qint64 ShootingClock::periodElapsedMs() const
{
    return std::max<qint64>(0, elapsedTicks() / cTicksPerMs);
}

int ShootingClock::elapsedSeconds() const
{
    const double seconds = std::trunc(static_cast<double>(elapsedTicks()) * 1e-7);
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

void ShootingClock::restartTiming()
{
    clearPause();
    m_stopWatch->reset();
    m_stopWatch->start();
    // Ticks keep the phase of their first start. Started anew right after the stopwatch, they
    // fall just after each whole second of the new period instead of up to one period later.
    m_timer->restart();
    scheduleNextTick();
}

void ShootingClock::scheduleNextTick()
{
    // Values and states change only when the stopwatch passes a whole second (a period starts
    // with the stopwatch and lasts whole seconds), so one wake-up a second, as soon after that
    // moment as the timer can wait for, reports each change when it is due. A tick that comes
    // early changes nothing and schedules the rest of the wait.
    const qint64 elapsed = std::max<qint64>(0, elapsedTicks());
    const qint64 toNextSecond = cTicksPerSecond - elapsed % cTicksPerSecond;
    m_timer->scheduleNextNs(toNextSecond * 100);
}

void ShootingClock::timerTick()
{
    updateTime();
    // Still running (the tick may have stopped the clock): wake again at the next second.
    if (m_timer->isEnabled())
        scheduleNextTick();
}

void ShootingClock::updateTime()
{
    switch (m_currentState) {
    case ClockState::Stopped:
        m_timer->setEnabled(false);
        break;
    case ClockState::Preparation:
        setCurrentTime(wrap32(static_cast<qint64>(m_prepareTime) - elapsedSeconds()));
        break;
    case ClockState::Shooting:
    case ClockState::Closing: {
        const int base = m_runningSingleArrows ? mul32(m_singleArrowTime, m_singleArrowCount) : m_totalTime;
        setCurrentTime(wrap32(static_cast<qint64>(base) - elapsedSeconds()));
        break;
    }
    }
}

void ShootingClock::setCurrentTime(int value)
{
    if (value == m_currentTime)
        return;

    int stored = value;
    switch (m_currentState) {
    case ClockState::Stopped:
        stored = m_prepareTime;
        break;
    case ClockState::Preparation:
        if (value <= 0) {
            stored = m_runningSingleArrows ? mul32(m_singleArrowTime, m_singleArrowCount) : m_totalTime;
            setCurrentState(ClockState::Shooting);
            // The shooting period is timed from this moment.
            restartTiming();
        }
        break;
    case ClockState::Shooting:
        if (value <= m_yellowTime)
            setCurrentState(ClockState::Closing);
        break;
    case ClockState::Closing:
        if (value > 0)
            break;
        if (m_runningSingleArrows) {
            stop(false);
            stored = 0;
            if (m_singleArrowsFinished)
                m_singleArrowsFinished(this);
        } else if (m_currentWave >= m_numberWaves) {
            // ">=": a round whose wave count was lowered below the current wave still ends here.
            stored = 0;
            stop(true);
        } else {
            stop(false);
            stored = m_prepareTime;
            start(m_currentWave + 1);
        }
        break;
    }

    if (m_timeChanged)
        m_timeChanged(this, stored, m_currentState, m_currentWave);
    m_currentTime = stored;
}

void ShootingClock::setCurrentState(ClockState value)
{
    if (value == m_currentState)
        return;
    m_currentState = value;
    if (m_stateChanged)
        m_stateChanged(this, m_currentTime, m_currentState, m_currentWave);
}

void ShootingClock::setNumberWaves(int value)
{
    m_numberWaves = value < 1 ? 1 : value;
}

void ShootingClock::start(int wave)
{
    // Started by a reset's own end of period, the wave keeps the judge stop and stays frozen.
    if (!m_resetting)
        m_judgeStopped = false;
    m_runningSingleArrows = false;
    if (m_currentState != ClockState::Stopped)
        stop(false);
    m_currentWave = wave;
    setCurrentState(ClockState::Preparation);
    m_currentTime = m_prepareTime;
    if (!m_resetting)
        m_timer->setEnabled(true);
    restartTiming();
    if (m_timeChanged)
        m_timeChanged(this, m_prepareTime, ClockState::Preparation, wave);
}

void ShootingClock::stop(bool completely)
{
    clearPause();
    if (m_stopWatch->isRunning())
        m_stopWatch->reset();
    m_timer->setEnabled(false);
    m_currentTime = m_prepareTime;
    if (completely) {
        m_currentWave = 1;
        reorderWaves(WaveDirection::Right, false);
        setCurrentState(ClockState::Stopped);
    }
    m_currentState = ClockState::Stopped;
}

void ShootingClock::changeWave()
{
    if (m_currentWave >= m_numberWaves) {
        stop(true);
    } else {
        stop(false);
        start(m_currentWave + 1);
    }
    m_judgeStopped = false;
}

void ShootingClock::judgeStop()
{
    // A judge stop over an emergency stop ends the emergency: only a reset or a start follows.
    endPause();
    m_timer->setEnabled(false);
    m_judgeStopped = true;
}

bool ShootingClock::pause()
{
    if (m_paused || m_currentState == ClockState::Stopped || !m_timer->isEnabled())
        return false;
    // A tick may be late: the seconds shown at the stop are the seconds that had passed.
    updateTime();
    if (m_currentState == ClockState::Stopped || !m_timer->isEnabled())
        return false;
    const qint64 elapsed = elapsedTicks();
    m_timer->setEnabled(false);
    m_stopWatch->reset();
    m_elapsedBeforeTicks = elapsed;
    m_paused = true;
    m_judgeStoppedBeforePause = m_judgeStopped;
    m_judgeStopped = true;
    return true;
}

bool ShootingClock::resume()
{
    if (!m_paused)
        return false;
    m_paused = false;
    m_judgeStopped = m_judgeStoppedBeforePause;
    m_stopWatch->reset();
    m_stopWatch->start();
    m_timer->setEnabled(true);
    m_timer->restart();
    scheduleNextTick();
    return true;
}

void ShootingClock::endPause()
{
    // Only a restart of the stopwatch gives up the time kept at the pause: until then the
    // period's elapsed time is that time plus the stopwatch's, as if it had never paused.
    m_paused = false;
}

void ShootingClock::clearPause()
{
    m_paused = false;
    m_elapsedBeforeTicks = 0;
}

ShootingClockSnapshot ShootingClock::snapshot() const
{
    ShootingClockSnapshot s;
    s.state = m_currentState;
    s.time = m_currentTime;
    s.wave = m_currentWave;
    s.waveNames = m_waveNames;
    s.singleArrows = m_runningSingleArrows;
    s.singleArrowCount = m_singleArrowCount;
    s.counting = m_paused || m_timer->isEnabled();
    s.judgeStopped = m_paused ? m_judgeStoppedBeforePause : m_judgeStopped;
    s.elapsedTicks = s.counting ? std::max<qint64>(0, elapsedTicks()) : 0;
    return s;
}

void ShootingClock::restoreFrozen(const ShootingClockSnapshot &s)
{
    m_timer->setEnabled(false);
    m_stopWatch->reset();
    m_currentState = s.state;
    m_currentTime = s.time;
    m_currentWave = s.wave;
    m_waveNames = s.waveNames;
    m_runningSingleArrows = s.singleArrows;
    m_singleArrowCount = s.singleArrowCount;
    if (s.counting && s.state != ClockState::Stopped) {
        // As pause() leaves it: resume() starts the stopwatch on from the kept time.
        m_elapsedBeforeTicks = s.elapsedTicks;
        m_paused = true;
        m_judgeStoppedBeforePause = s.judgeStopped;
        m_judgeStopped = true;
    } else {
        m_elapsedBeforeTicks = 0;
        m_paused = false;
        m_judgeStoppedBeforePause = false;
        m_judgeStopped = s.judgeStopped;
    }
}

ShootingClockSnapshot ShootingClock::advancedTo(const ShootingClockSnapshot &s, qint64 elapsed) const
{
    if (!s.counting || s.state == ClockState::Stopped || elapsed <= s.elapsedTicks)
        return s;
    const int base = s.state == ClockState::Preparation ? m_prepareTime
                     : s.singleArrows                   ? mul32(m_singleArrowTime, s.singleArrowCount)
                                                        : m_totalTime;
    // The last second the period shows: the closing period begins below the yellow time.
    const int lowest = s.state == ClockState::Shooting ? m_yellowTime + 1 : 1;
    ShootingClockSnapshot moved = s;
    moved.elapsedTicks = std::min(elapsed, std::max(s.elapsedTicks, qint64(base - lowest) * cTicksPerSecond));
    moved.time = std::max(lowest, wrap32(qint64(base) - moved.elapsedTicks / cTicksPerSecond));
    return moved;
}

void ShootingClock::resetRound()
{
    const ResetScope reset(m_resetting);
    setCurrentTime(m_prepareTime);
    setCurrentState(ClockState::Stopped);
    // After the events: their handlers still see the wave that was interrupted.
    m_currentWave = 1;
    endPause();
}

void ShootingClock::resetWave()
{
    // At wave 1 or below (before the first start) there is no earlier wave to go back to.
    if (m_currentWave <= 1) {
        resetRound();
        return;
    }
    const ResetScope reset(m_resetting);
    setCurrentTime(m_prepareTime);
    m_currentWave = m_currentWave - 1;
    setCurrentState(ClockState::Preparation);
    endPause();
}

void ShootingClock::startSingleArrows(int arrows, bool includePrepareTime)
{
    // Make-up arrows come right after a judge stop: the run is a fresh start and its archers
    // must hear the walk-up and the start of shooting.
    m_judgeStopped = false;
    m_runningSingleArrows = true;
    m_singleArrowCount = arrows;
    if (m_stopWatch->isRunning())
        m_stopWatch->reset();
    if (includePrepareTime) {
        setCurrentState(ClockState::Preparation);
        m_currentTime = m_prepareTime;
    } else {
        setCurrentState(ClockState::Shooting);
        m_currentTime = mul32(m_singleArrowTime, arrows);
    }
    m_timer->setEnabled(true);
    restartTiming();
}

void ShootingClock::stopSingleArrows()
{
    stop(false);
    if (m_singleArrowsFinished)
        m_singleArrowsFinished(this);
    m_currentTime = 0;
}

void ShootingClock::reorderWaves(WaveDirection direction, bool forced)
{
    if (!m_reordersWaves && !forced)
        return;
    const qsizetype count = m_waveNames.size();
    if (count < 2) // no name, or one name: nothing to move
        return;
    if (direction == WaveDirection::Right)
        m_waveNames.move(count - 1, 0);
    else
        m_waveNames.move(0, count - 1);
}

QStringList ShootingClock::waveDisplayNames(int highlighted) const
{
    // The case follows the user's locale (a Turkish 'i' becomes 'İ'), with full Unicode
    // mappings: a name keeps every character, even where its case changes its length ('ß').
    const QLocale locale;
    QStringList names;
    names.reserve(m_waveNames.size());
    for (qsizetype i = 0; i < m_waveNames.size(); ++i)
        names << ((i + 1 == highlighted) ? locale.toUpper(m_waveNames.at(i)) : locale.toLower(m_waveNames.at(i)));
    return names;
}

QString ShootingClock::waveDisplayText() const
{
    QString text;
    for (const QString &name : waveDisplayNames()) {
        text += QLatin1Char(' ');
        text += name;
    }
    return text;
}
