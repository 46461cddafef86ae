#pragma once
// Makes the one published ClockFace from the engine's events and the operator's operations.
// It takes the engine's three callbacks for its lifetime and passes each event on after the
// face has taken it, so a screen renders the face and a listener (signals, adverts) reacts.

#include "clockface.h"
#include "shootingclock.h"

#include <QObject>

class ClockFacePublisher : public QObject {
    Q_OBJECT
public:
    // clock must outlive the publisher; its settings are applied already.
    explicit ClockFacePublisher(ShootingClock &clock, QObject *parent = nullptr);
    ~ClockFacePublisher() override;

    const ClockFace &face() const { return m_face; }
    ShootingClock &clock() const { return m_clock; }

    // The operator's operations that change what the screens show. Each runs the engine's
    // operation; the engine's events on the way update the face too.
    void startOrChangeWave();
    void startSingleArrows(int arrows);
    void stopSingleArrows();
    void judgeStop();
    // The emergency stop and its resume; false (and nothing changes) when the clock cannot
    // pause or is not paused.
    bool emergencyStop();
    bool resumeAfterEmergency();
    void resetRound();
    void resetWave();
    void reorderWaves(WaveDirection direction);
    // New settings have been applied to the clock: the caption, the strip, the music command.
    void applySettings(bool wavesShown, bool musicEnabled);
    // From now on the engine's events reach nobody (the window is closing).
    void detach();

signals:
    // The face differs from the one before; called synchronously, as the change happens.
    void faceChanged(const ClockFace &face);
    // The engine's events, passed on after the face has been changed and published.
    void clockStateChanged(ClockState state);
    void singleArrowsFinished();
    // The period has been held or continues; called before the face changes, so the signal
    // that goes with them is not held up.
    void emergencyStopped();
    void resumed();

private:
    void attach();
    void onStateChanged(ClockState state);
    void onTimeChanged(int time);
    void onSingleArrowsFinished();
    void showWaves();
    void showJudge();
    void showWord(const QString &word);
    // A reset during an emergency stop takes STOP off the strip, unless its events did.
    void leaveEmergencyStrip(bool emergency);
    void updateCaption();
    void setColour(std::uint32_t colour) { m_face.colour = colour; }
    void publish();

    ShootingClock &m_clock;
    ClockFace m_face;
};
