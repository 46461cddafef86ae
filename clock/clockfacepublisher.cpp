#include "clockfacepublisher.h"

#include <QCoreApplication>

namespace {

// The strip while single arrows run and after a judge stop.
QString judgeText()
{
    return QStringLiteral("JUDGE");
}

// The strip during an emergency stop, in red.
QString emergencyText()
{
    return QStringLiteral("STOP");
}

// The captions keep the main window's translation context, where they were translated first.
QString caption(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

bool offers(const ClockFace &face, const QString &command)
{
    if (command == QLatin1String("emergency-stop"))
        return face.emergencyOffered;
    if (command == QLatin1String("resume"))
        return face.resumeOffered;
    if (command == QLatin1String("reset-round") || command == QLatin1String("reset-wave"))
        return face.resetOffered;
    if (command == QLatin1String("previous-end") || command == QLatin1String("next-end") ||
        command == QLatin1String("reset-ends"))
        return !face.endCount.isEmpty();
    return !face.disabledCommands.contains(command);
}

ClockFacePublisher::ClockFacePublisher(ShootingClock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    qRegisterMetaType<ClockFace>();
    m_clock.setRunningSingleArrows(false);
    showWaves();
    updateCaption();
    m_face.closingAt = m_clock.yellowTime();
    m_face.disabledCommands = QStringList{QStringLiteral("music")};
    m_face.period = m_clock.currentState();
    m_shown = m_face;
    attach();
}

ClockFacePublisher::~ClockFacePublisher()
{
    detach();
}

void ClockFacePublisher::attach()
{
    m_clock.setTimeChangedCallback([this](ShootingClock *, int time, ClockState, int) { onTimeChanged(time); });
    m_clock.setStateChangedCallback([this](ShootingClock *, int, ClockState state, int) { onStateChanged(state); });
    m_clock.setSingleArrowsFinishedCallback([this](ShootingClock *) { onSingleArrowsFinished(); });
}

void ClockFacePublisher::detach()
{
    m_clock.setTimeChangedCallback({});
    m_clock.setStateChangedCallback({});
    m_clock.setSingleArrowsFinishedCallback({});
    if (m_alternating) {
        m_alternating->setChangedCallback({});
        m_alternating->setSignalCallback({});
    }
}

void ClockFacePublisher::showWaves()
{
    const int wave = m_waveAfterReset > 0 ? m_waveAfterReset : m_clock.currentWave();
    m_face.waves = m_clock.waveDisplayNames(wave);
    m_face.strip.clear();
    for (const QString &name : std::as_const(m_face.waves))
        m_face.strip += QLatin1Char(' ') + name;
    m_face.highlightedWave = wave >= 1 && wave <= m_face.waves.size() ? wave : 0;
}

void ClockFacePublisher::showJudge()
{
    showWord(judgeText());
}

void ClockFacePublisher::showWord(const QString &word)
{
    m_face.strip = word;
    m_face.waves.clear();
    m_face.highlightedWave = 0;
}

void ClockFacePublisher::updateCaption()
{
    // Names what a press does: Start from stopped, otherwise changeWave, which ends the round
    // from the last wave on (also when the number of waves was lowered below the current one).
    if (m_clock.currentState() == ClockState::Stopped)
        m_face.startCaption = caption(QT_TRANSLATE_NOOP("MainWindow", "Start"));
    else
        m_face.startCaption = m_clock.currentWave() >= m_clock.numberWaves()
                                  ? caption(QT_TRANSLATE_NOOP("MainWindow", "Get Arrows"))
                                  : caption(QT_TRANSLATE_NOOP("MainWindow", "Change Wave"));
}

void ClockFacePublisher::publish()
{
    m_face.period = m_clock.currentState();
    m_face.singleArrows = m_clock.isRunningSingleArrows();
    m_face.judgeStopped = m_clock.isJudgeStopped();
    m_face.closingAt = m_clock.yellowTime();
    const bool paused = m_clock.isPaused();
    m_face.emergencyStopped = paused;
    m_face.stripAlarm = paused;
    m_face.resumeOffered = paused;
    m_face.emergencyOffered = !paused && m_face.period != ClockState::Stopped && m_clock.isTimerActive();
    // The digits count down by themselves only while the engine's timer runs them.
    const bool counting =
        m_face.digitsVisible && m_face.period != ClockState::Stopped && m_clock.isTimerActive() && !m_face.judgeStopped;
    m_face.remainingMs = counting ? qint64(m_face.time) * 1000 - m_clock.periodElapsedMs() % 1000 : -1;
    m_shown = m_face;
    // Held by an emergency stop, the digits are red whatever the period: archers far away
    // read the colour before the strip.
    if (paused)
        m_shown.colour = cFaceRed;
    if (m_alternatingOn)
        showAlternating(m_shown);
    emit faceChanged(m_shown);
}

void ClockFacePublisher::onStateChanged(ClockState state)
{
    if (!m_clock.isRunningSingleArrows()) {
        showWaves();
        updateCaption();
        m_face.digitsVisible = state != ClockState::Stopped;
    }
    switch (state) {
    case ClockState::Stopped:
        m_face.time = 0;
        setColour(cFaceRed);
        showWaves();
        // Also in single-arrow mode: the next press starts a round.
        updateCaption();
        break;
    case ClockState::Preparation:
        m_face.time = m_clock.prepareTime();
        setColour(cFaceRed);
        break;
    case ClockState::Shooting:
        setColour(cFaceGreen);
        break;
    case ClockState::Closing:
        setColour(cFaceYellow);
        break;
    }
    publish();
    emit clockStateChanged(state);
}

void ClockFacePublisher::onTimeChanged(int time)
{
    m_face.time = time;
    publish();
}

void ClockFacePublisher::onSingleArrowsFinished()
{
    m_face.digitsVisible = false;
    // The clock has stopped: the next press starts a round, whatever the caption said before.
    updateCaption();
    publish();
    emit singleArrowsFinished();
}

void ClockFacePublisher::startOrChangeWave()
{
    if (m_alternatingOn) {
        advanceAlternating();
        return;
    }
    m_face.resetOffered = false;
    m_waveAfterReset = 0;
    m_clock.setRunningSingleArrows(false);
    if (m_clock.currentState() == ClockState::Stopped)
        m_clock.start(1);
    else
        m_clock.changeWave();
    showWaves();
    setColour(cFaceRed);
    publish();
}

void ClockFacePublisher::startSingleArrows(int arrows)
{
    // A final has no single arrows: every arrow has its side's own clock.
    if (m_alternatingOn)
        return;
    m_face.digitsVisible = true;
    // The run starts afresh, judge stop or not: the resets answered the judge stop, not it.
    m_face.resetOffered = false;
    m_waveAfterReset = 0;
    m_clock.startSingleArrows(arrows, true);
    m_face.time = m_clock.currentTime();
    showJudge();
    publish();
}

void ClockFacePublisher::stopSingleArrows()
{
    m_clock.stopSingleArrows();
    publish();
}

void ClockFacePublisher::judgeStop()
{
    if (m_alternatingOn) {
        judgeStopAlternating();
        return;
    }
    m_clock.judgeStop();
    showJudge();
    m_face.resetOffered = true;
    m_face.digitsVisible = false;
    publish();
}

bool ClockFacePublisher::emergencyStop()
{
    if (m_alternatingOn)
        return emergencyStopAlternating();
    if (!m_clock.pause())
        return false;
    emit emergencyStopped();
    m_face.time = m_clock.currentTime();
    showWord(emergencyText());
    m_face.resetOffered = true;
    publish();
    return true;
}

FaceSnapshot ClockFacePublisher::snapshot() const
{
    FaceSnapshot snapshot{m_clock.snapshot(), m_face, m_waveAfterReset, m_holding, m_alternatingOn, {}};
    if (m_alternatingOn)
        snapshot.finals = m_alternating->snapshot();
    return snapshot;
}

void ClockFacePublisher::restoreFrozen(const FaceSnapshot &snapshot)
{
    if (snapshot.alternatingOn != m_alternatingOn)
        return;
    if (m_alternatingOn) {
        m_holding = true;
        m_alternating->restoreFrozen(snapshot.finals);
        m_holding = false;
        publish();
        return;
    }
    m_clock.restoreFrozen(snapshot.clock);
    m_face = snapshot.face;
    m_waveAfterReset = snapshot.waveAfterReset;
    m_holding = snapshot.holding;
    m_face.time = m_clock.currentTime();
    if (m_clock.isPaused()) {
        // As an emergency stop leaves it: the word on the strip, the resets and Resume offered.
        showWord(emergencyText());
        m_face.resetOffered = true;
    }
    updateCaption();
    publish();
}

bool ClockFacePublisher::resumeAfterEmergency()
{
    if (m_alternatingOn)
        return resumeAlternating();
    if (!m_clock.resume())
        return false;
    emit resumed();
    m_face.resetOffered = false;
    if (m_clock.isRunningSingleArrows())
        showJudge();
    else
        showWaves();
    publish();
    return true;
}

void ClockFacePublisher::resetRound()
{
    if (m_alternatingOn) {
        resetAlternating(true);
        return;
    }
    m_clock.resetRound();
    showWavesAfterReset();
    publish();
}

void ClockFacePublisher::resetWave()
{
    if (m_alternatingOn) {
        resetAlternating(false);
        return;
    }
    m_clock.resetWave();
    updateCaption();
    m_face.digitsVisible = m_clock.currentState() != ClockState::Stopped;
    showWavesAfterReset();
    publish();
}

void ClockFacePublisher::showWavesAfterReset()
{
    // Whatever the strip said (JUDGE, STOP, or the wave that was stopped), it now names the
    // wave that Start will run: the first after Reset Round, the interrupted one after Reset
    // Wave, whose clock waits on the wave before it.
    m_waveAfterReset =
        m_clock.currentState() == ClockState::Stopped ? m_clock.currentWave() : m_clock.currentWave() + 1;
    showWaves();
}

void ClockFacePublisher::reorderWaves(WaveDirection direction)
{
    m_clock.reorderWaves(direction, true);
    showWaves();
    publish();
}

void ClockFacePublisher::applySettings(bool wavesShown, bool musicEnabled)
{
    // A new number of waves may make the running wave the last one, or no longer the last.
    updateCaption();
    if (wavesShown)
        showWaves();
    m_face.stripVisible = wavesShown;
    m_face.disabledCommands.removeAll(QStringLiteral("music"));
    if (!musicEnabled)
        m_face.disabledCommands << QStringLiteral("music");
    publish();
}

void ClockFacePublisher::setEndCount(const QString &text)
{
    if (text == m_face.endCount)
        return;
    m_face.endCount = text;
    publish();
}
