#pragma once
// Makes the one published ClockFace from the engine's events and the operator's operations.
// It takes the engine's three callbacks for its lifetime and passes each event on after the
// face has taken it, so a screen renders the face and a listener (signals, adverts) reacts.

#include "alternatingclock.h"
#include "clockface.h"
#include "shootingclock.h"

#include <QObject>

// The face and the clocks at one moment, to be given back by an undo or after a restart.
struct FaceSnapshot {
    ShootingClockSnapshot clock;
    ClockFace face;
    int waveAfterReset = 0;
    bool holding = false;
    // In a final: the clock of finals, which is the one the operator drives then.
    bool alternatingOn = false;
    AlternatingClockSnapshot finals;

    bool operator==(const FaceSnapshot &) const = default;
};

class ClockFacePublisher : public QObject {
    Q_OBJECT
public:
    // clock must outlive the publisher; its settings are applied already.
    explicit ClockFacePublisher(ShootingClock &clock, QObject *parent = nullptr);
    ~ClockFacePublisher() override;

    const ClockFace &face() const { return m_shown; }
    ShootingClock &clock() const { return m_clock; }

    // The operator's operations that change what the screens show. Each runs the engine's
    // operation; the engine's events on the way update the face too.
    void startOrChangeWave();
    void startSingleArrows(int arrows);
    void stopSingleArrows();
    void judgeStop();
    // The emergency stop and its resume; false (and nothing changes) when the clock cannot
    // pause or is not paused. The held digits turn red: a green clock says "shoot".
    bool emergencyStop();
    bool resumeAfterEmergency();
    void resetRound();
    void resetWave();
    void reorderWaves(WaveDirection direction);
    // New settings have been applied to the clock: the caption, the strip, the music command.
    void applySettings(bool wavesShown, bool musicEnabled);
    // The end counter's text as the strip's corner shows it; empty while ends are not counted.
    void setEndCount(const QString &text);
    // From now on the engine's events reach nobody (the window is closing).
    void detach();

    FaceSnapshot snapshot() const;
    // Back to a snapshot, silently: a period (or a final's turn) that was counting stands
    // frozen as after an emergency stop, and Resume continues it from the snapshot's second.
    // A final's snapshot is given back only while the mode is on, and a normal one only
    // while it is off (the settings decide the mode).
    void restoreFrozen(const FaceSnapshot &snapshot);

    // Alternate shooting for finals (clockfacepublisheralternating.cpp). The clock of finals
    // must outlive the publisher; its events reach the face from now on. While the mode is on,
    // the operations above run on it: Start passes the turn, the judge and emergency stops
    // hold the running clock, Reset Round starts the end again, Reset Wave the turn.
    void setAlternatingClock(AlternatingClock &clock);
    // Switches the mode, with the names above the two clocks. Switching on stops a running
    // round silently; switching off ends the final's end silently.
    void setAlternating(bool on, const QString &leftName, const QString &rightName);
    bool isAlternating() const { return m_alternatingOn; }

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
    // The alternating clock's signal, sent where it happens, before the face changes.
    void alternatingSignal(AlternatingSignal signal);

private:
    void attach();
    void onStateChanged(ClockState state);
    void onTimeChanged(int time);
    void onSingleArrowsFinished();
    // The wave names with the wave shooting in capitals; after a reset, the wave Start runs.
    void showWaves();
    void showJudge();
    void showWord(const QString &word);
    void showWavesAfterReset();
    void updateCaption();
    void setColour(std::uint32_t colour) { m_face.colour = colour; }
    void publish();
    void showAlternating(ClockFace &face) const;
    void onAlternatingChanged();
    // The operations while the mode is on; each publishes once, after the clock's changes.
    void advanceAlternating();
    void judgeStopAlternating();
    bool emergencyStopAlternating();
    bool resumeAlternating();
    void resetAlternating(bool wholeEnd);

    ShootingClock &m_clock;
    // The normal clock's face; what goes out (m_shown) has the two clocks over it while the
    // mode is on, so the normal face is intact when the mode goes off.
    ClockFace m_face;
    ClockFace m_shown;
    AlternatingClock *m_alternating = nullptr;
    bool m_alternatingOn = false;
    bool m_holding = false;
    // After a reset the clock waits for Start: the wave that Start will run (its own current
    // wave is the one before after Reset Wave); 0 otherwise.
    int m_waveAfterReset = 0;
    QString m_leftName;
    QString m_rightName;
};
