// The face of alternate shooting: the two sides' clocks drawn over the normal face while the
// mode is on, and the operator's operations run on the clock of finals.
#include "clockfacepublisher.h"

#include <QCoreApplication>

namespace {

QString caption(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// The commands that have no place in a final: single arrows and the waves' order.
QStringList finalsOnlyDisabled()
{
    return {QStringLiteral("arrows-1"),     QStringLiteral("arrows-2"),      QStringLiteral("arrows-3"),
            QStringLiteral("arrows-4"),     QStringLiteral("arrows-5"),      QStringLiteral("arrows-6"),
            QStringLiteral("reorder-left"), QStringLiteral("reorder-right"), QStringLiteral("stop-single-arrows")};
}

} // namespace

void ClockFacePublisher::setAlternatingClock(AlternatingClock &clock)
{
    if (m_alternating) {
        m_alternating->setChangedCallback({});
        m_alternating->setSignalCallback({});
    }
    m_alternating = &clock;
    m_alternating->setChangedCallback([this] { onAlternatingChanged(); });
    // Called where the clock changes turn: the signal is not held up by the screens.
    m_alternating->setSignalCallback([this](AlternatingSignal signal) {
        if (m_alternatingOn)
            emit alternatingSignal(signal);
    });
}

void ClockFacePublisher::setAlternating(bool on, const QString &leftName, const QString &rightName)
{
    on = on && m_alternating;
    m_leftName = leftName;
    m_rightName = rightName;
    if (on && !m_alternatingOn && m_clock.currentState() != ClockState::Stopped) {
        // The normal round must not run on unseen: stopped as a judge stops it, then reset.
        m_clock.judgeStop();
        m_clock.resetRound();
        m_waveAfterReset = 0;
        showWaves();
        updateCaption();
        m_face.resetOffered = false;
        m_face.digitsVisible = false;
    }
    if (!on && m_alternatingOn) {
        // The final's clock stops with its mode: no more of its signals.
        m_holding = true;
        m_alternatingOn = false;
        m_alternating->resetEnd();
        m_holding = false;
    }
    m_alternatingOn = on;
    publish();
}

void ClockFacePublisher::onAlternatingChanged()
{
    if (m_alternatingOn && !m_holding)
        publish();
}

void ClockFacePublisher::showAlternating(ClockFace &face) const
{
    const AlternatingClock &clock = *m_alternating;
    const AlternatingPhase phase = clock.phase();
    const bool walkUp = phase == AlternatingPhase::WalkUp;
    const bool held = clock.isJudgeStopped();
    const bool paused = clock.isPaused();
    const bool running = clock.isRunning();
    const qint64 runningMs = clock.runningRemainingMs();

    face.mode = FaceMode::Alternating;
    face.digitsVisible = false;
    face.remainingMs = -1;
    for (const AlternatingSide side : {AlternatingSide::Left, AlternatingSide::Right}) {
        AlternatingFaceSide &shown = side == AlternatingSide::Left ? face.left : face.right;
        shown.name = side == AlternatingSide::Left ? m_leftName : m_rightName;
        shown.time = walkUp ? clock.walkUpRemaining() : clock.remaining(side);
        shown.shooting = phase == AlternatingPhase::Shooting && clock.activeSide() == side;
        // The walk-up is red on both; only the side shooting, and not held, is green.
        shown.colour = shown.shooting && !held ? cFaceGreen : cFaceRed;
        const bool counting = running && (walkUp || shown.shooting);
        shown.remainingMs = counting ? runningMs : -1;
        if (counting || (shown.shooting && face.remainingMs < 0)) {
            // The face's own number follows the clock that runs (or the one a judge holds).
            face.time = shown.time;
            face.colour = shown.colour;
            face.remainingMs = shown.remainingMs;
        }
    }
    if (!walkUp && phase != AlternatingPhase::Shooting) {
        face.time = clock.remaining(clock.activeSide());
        face.colour = cFaceRed;
    }

    face.strip = paused ? QStringLiteral("STOP") : held ? QStringLiteral("JUDGE") : QString();
    face.waves.clear();
    face.highlightedWave = 0;
    face.stripAlarm = paused;
    face.singleArrows = false;
    face.judgeStopped = held;
    face.emergencyStopped = paused;
    face.resumeOffered = paused;
    face.emergencyOffered = running && !paused;
    face.resetOffered = held;
    if (held)
        face.startCaption = caption(QT_TRANSLATE_NOOP("MainWindow", "Continue"));
    else if (phase == AlternatingPhase::Shooting)
        face.startCaption = caption(QT_TRANSLATE_NOOP("MainWindow", "Next Turn"));
    else
        face.startCaption = caption(QT_TRANSLATE_NOOP("MainWindow", "Start"));
    for (const QString &command : finalsOnlyDisabled())
        if (!face.disabledCommands.contains(command))
            face.disabledCommands << command;
}

void ClockFacePublisher::advanceAlternating()
{
    m_holding = true;
    m_alternating->advance();
    m_holding = false;
    publish();
}

void ClockFacePublisher::judgeStopAlternating()
{
    m_holding = true;
    m_alternating->judgeStop();
    m_holding = false;
    publish();
}

bool ClockFacePublisher::emergencyStopAlternating()
{
    m_holding = true;
    const bool paused = m_alternating->pause();
    m_holding = false;
    // The signal first: the archers must hear it at once.
    if (paused)
        emit emergencyStopped();
    publish();
    return paused;
}

bool ClockFacePublisher::resumeAlternating()
{
    m_holding = true;
    const bool resumed = m_alternating->resume();
    m_holding = false;
    if (resumed)
        emit this->resumed();
    publish();
    return resumed;
}

void ClockFacePublisher::resetAlternating(bool wholeEnd)
{
    m_holding = true;
    if (wholeEnd)
        m_alternating->resetEnd();
    else
        m_alternating->resetTurn();
    m_holding = false;
    publish();
}
