// The reactions to the clocks' events: which signal sounds when, the end count as rounds end,
// and the adverts' cue when the clock stops.
#include "clockcontrol.h"

#include "clockfacepublisher.h"
#include "signalplayer.h"

void ClockControl::connectFace()
{
    connect(m_face.get(), &ClockFacePublisher::faceChanged, this, &ClockControl::onFaceChanged);
    connect(m_face.get(), &ClockFacePublisher::clockStateChanged, this, &ClockControl::onClockStateChanged);
    connect(m_face.get(), &ClockFacePublisher::singleArrowsFinished, this, &ClockControl::onSingleArrowsFinished);
    // The archers must hear an emergency stop at once: the signal comes before the face changes.
    connect(m_face.get(), &ClockFacePublisher::emergencyStopped, this, [this] {
        logEvent(QStringLiteral("emergency-stop"));
        playSignal(4);
    });
    connect(m_face.get(), &ClockFacePublisher::resumed, this, [this] {
        logEvent(QStringLiteral("resume"));
        playSignal(1);
    });
}

void ClockControl::connectAlternating()
{
    m_face->setAlternatingClock(*m_alternatingClock);
    connect(m_face.get(), &ClockFacePublisher::alternatingSignal, this, [this](AlternatingSignal signal) {
        switch (signal) {
        case AlternatingSignal::TurnStart:
            playSignal(1);
            break;
        case AlternatingSignal::WalkUp:
            playSignal(2);
            break;
        case AlternatingSignal::EndFinished:
            playSignal(3);
            break;
        }
    });
}

void ClockControl::onFaceChanged(const ClockFace &face)
{
    m_shownRemaining = face.time;
    emit faceChanged(face);
}

void ClockControl::onClockStateChanged(ClockState state)
{
    // The face has been drawn already; what is left are the sounds and the adverts.
    const ShootingClock &clock = *m_clock;
    m_shownRemaining = remainingAtStart(state);
    // Only periods that begin: a reset passes through periods on its way and begins none.
    if (!m_resetting)
        logEvent(QStringLiteral("period"));
    switch (state) {
    case ClockState::Stopped:
        if (!clock.isRunningSingleArrows() && !clock.isJudgeStopped()) {
            playSignal(3);
            // A round that ran to its end (not one a judge stopped and reset) is an end shot,
            // counted only while ends are counted.
            if (m_countingEnds) {
                m_endCounter.stepForward();
                showEndCount();
            }
        }
        emit clockStopped();
        break;
    case ClockState::Preparation:
    case ClockState::Shooting:
        if (!clock.isJudgeStopped())
            playSignal(state == ClockState::Preparation ? 2 : 1);
        break;
    case ClockState::Closing:
        break;
    }
}

void ClockControl::onSingleArrowsFinished()
{
    logEvent(QStringLiteral("single-arrows-end"));
    playSignal(1);
}

void ClockControl::playSignal(int signal)
{
    logEvent(QStringLiteral("signal:%1").arg(signal));
    soundSignal(signal);
}

void ClockControl::soundSignal(int signal)
{
    if (SignalPlayer *player = signalPlayer(signal))
        player->play();
}
