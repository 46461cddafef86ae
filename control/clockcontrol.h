#pragma once
// What the clock does, apart from how it is shown: the clock of rounds and the clock of
// finals, the face every screen draws, the end counter, when each signal sounds and what the
// judges' event log receives. The window, keyboard control and the phone service run the
// operator's commands here; nothing that draws decides when a signal sounds.

#include "alternatingclock.h"
#include "clockface.h"
#include "clockfacepublisher.h"
#include "endcounter.h"
#include "roundrecord.h"
#include "shootingclock.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClockSettings;
class EventLog;
class PeriodicTimer;
class SignalPlayer;
class StopWatch;
struct EventLogEntry;

// What the control takes from outside. An empty member means the production piece: the
// QElapsedTimer/QTimer clocks; no signal player sounds nothing, no event log logs nothing.
struct ClockControlDeps {
    std::unique_ptr<StopWatch> stopWatch; // with timer; both or neither
    std::unique_ptr<PeriodicTimer> timer;
    std::unique_ptr<StopWatch> alternatingStopWatch; // the clock of finals; both or neither
    std::unique_ptr<PeriodicTimer> alternatingTimer;
    // Signals 1, 2 and 3 (one, two, three beeps) and 4, the emergency signal.
    std::array<std::unique_ptr<SignalPlayer>, 4> signalPlayers;
    std::shared_ptr<EventLog> eventLog;
    // Times how long ago the command an undo would take back was given; none: the real clock.
    std::unique_ptr<StopWatch> undoStopWatch;
};

class ClockControl : public QObject {
    Q_OBJECT
public:
    // settings: the times, waves and end counter the clocks start with.
    ClockControl(ClockControlDeps deps, const ClockSettings &settings, QObject *parent = nullptr);
    ~ClockControl() override;

    ShootingClock &clock() { return *m_clock; }
    const ShootingClock &clock() const { return *m_clock; }
    AlternatingClock &alternatingClock() { return *m_alternatingClock; }
    ClockFacePublisher &facePublisher() { return *m_face; }
    const ClockFace &face() const;
    bool isAlternating() const;
    // A period counts, or stands frozen by an emergency stop: a round is under way that
    // closing the program would lose.
    bool isPeriodRunning() const;
    SignalPlayer *signalPlayer(int signal) const;
    const std::shared_ptr<EventLog> &eventLog() const { return m_eventLog; }

    // A settings record applied: the clocks' times and waves, the end counter, the finals'
    // mode, the strip and the music command on the face. fromFile names the file it came
    // from for the event log (empty after Setup's OK).
    void applySettings(const ClockSettings &settings, const QString &fromFile = QString());
    // Only the times and waves of the clock of rounds (a settings record changed in place).
    void applyClockSettings(const ClockSettings &settings);

    // Runs command as source's ("operator", or the phone that sent it): what it causes in the
    // event log is that source's, what the clock does meanwhile in another event loop is not.
    void runAs(const QString &source, const std::function<void()> &command);
    // The run's first line of the event log.
    void logStarted(const QString &detail);
    // A line of the event log with the clock's wave, period and the seconds on the screen.
    void logEvent(const QString &event, const QString &detail = QString());
    // Where the round stands: the clocks, the face and the end count (the settings file, the
    // time and the sequence are the journal's to fill in).
    RoundRecord roundRecord() const;
    // How far the counting clock (a period, or a final's walk-up or turn) has gone, in ms.
    qint64 countingMs() const;
    // A round kept by the journal of a run that ended unexpectedly, countingMs into its
    // counting period: the clocks stand where they were, frozen as after an emergency stop and
    // silent; Resume continues, Start and the resets work as after a stop. The settings it was
    // shot with must be applied first. Returns whether it was taken (the finals' mode of the
    // record and the settings agree).
    bool restoreRound(const RoundRecord &record, qint64 countingMs);

    // Sounds a signal (1 to 4) without deciding anything: Setup's test of an output.
    void soundSignal(int signal);
    // From now on the clocks' events reach nobody (the program is closing).
    void detach();

public slots:
    // The operator's commands.
    void startOrChangeWave();
    void startSingleArrows(int arrows);
    void stopSingleArrows();
    void judgeStop();
    void emergencyStop();
    void resumeAfterEmergency();
    void resetRound();
    void resetWave();
    void reorderWavesLeft();
    void reorderWavesRight();
    void nextEnd();
    void previousEnd();
    void resetEnds();
    // Takes back the last of Start, Change Wave, Get Arrows, the resets, single arrows and
    // their stop, given at most undoWindowMs ago: the clock stands frozen where it was before
    // it, as after an emergency stop, silent; Resume continues with the time it had. Throws
    // ArcheryError when there is nothing to take back.
    void undo();

public:
    static constexpr qint64 undoWindowMs = 30'000;
    // What undo() would take back now ("change-wave", "reset-round", ...); empty: nothing.
    QString undoableCommand() const;

signals:
    // Every change of the face, as it happens; the window, the phones and the follower
    // displays draw it.
    void faceChanged(const ClockFace &face);
    // A round or single arrows are about to start: the time area is needed for the digits.
    void timeAreaNeeded();
    // The clock stopped (a round ended, or a reset stopped it): the next advert may show.
    void clockStopped();

private:
    void connectFace();
    void connectAlternating();
    void applyAlternatingSettings(const ClockSettings &settings);
    void applyEndCounter(const ClockSettings &settings);
    void showEndCount();
    // The reactions to the clock's events: the signals, the end count, the adverts.
    void onFaceChanged(const ClockFace &face);
    void onClockStateChanged(ClockState state);
    void onSingleArrowsFinished();
    void playSignal(int signal);
    void describeAlternating(EventLogEntry &entry) const;
    QString eventSource() const;
    int remainingAtStart(ClockState state) const;
    // Keeps where the clock is before command, for undo().
    void rememberForUndo(const QString &command);

    std::shared_ptr<EventLog> m_eventLog;
    std::array<std::unique_ptr<SignalPlayer>, 4> m_signalPlayers;
    std::unique_ptr<ShootingClock> m_clock;
    std::unique_ptr<AlternatingClock> m_alternatingClock;
    // Made from the clocks' events; goes before them.
    std::unique_ptr<ClockFacePublisher> m_face;
    EndCounter m_endCounter;
    bool m_countingEnds = false;
    QString m_leftName;
    QString m_rightName;

    // The event log's view of the clock: the seconds shown, the arrows of the single-arrow
    // run, and the source of the command running now (with the event-loop level it runs at:
    // what a dialog's own loop does meanwhile is the clock's doing, not the command's).
    int m_shownRemaining = 0;
    int m_singleArrows = 0;
    QString m_commandSource;
    int m_commandLoopLevel = -1;
    // A reset runs the clock through periods that never begin; the log leaves them out.
    bool m_resetting = false;
    // The clock before the command undo() would take back.
    struct UndoRecord {
        QString command;
        qint64 givenAtTicks = 0;
        FaceSnapshot face;
        EndCounter ends;
    };
    std::optional<UndoRecord> m_undo;
    std::unique_ptr<StopWatch> m_undoWatch;
};
