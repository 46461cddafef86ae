#pragma once
// The program as a whole: the settings record, the clock control, the main window, the phone
// service, the signals' output, the music and the language, made and wired together. It
// applies a settings record everywhere (Setup's OK, a settings file); main() makes one.

#include "musicplayer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ClockControl;
class ClockSettings;
class EventLog;
class LinkOpener;
class MainWindow;
class MediaPlayer;
class MessageBox;
class PeriodicTimer;
class RecentFiles;
class RoundJournal;
class RoundKeeper;
struct RoundRecord;
class RemoteCommands;
class RemotePairingStore;
struct RemoteKept;
class RemoteServer;
class SignalOutput;
class SignalPlayer;
class SignalSoundLoader;
class StopWatch;

// What the program takes from outside. An empty member means the production piece: the
// QElapsedTimer/QTimer clocks, the signals on one always-open audio output, QMessageBox, the
// desktop's folder opener, no event log.
struct ProgramDeps {
    // Made and destroyed where the parts' types are known: a user needs none of their headers.
    ProgramDeps();
    ~ProgramDeps();
    ProgramDeps(ProgramDeps &&) noexcept;
    ProgramDeps &operator=(ProgramDeps &&) noexcept;

    std::unique_ptr<StopWatch> stopWatch; // with timer; both or neither
    std::unique_ptr<PeriodicTimer> timer;
    // The clock of finals' time sources; both or neither.
    std::unique_ptr<StopWatch> alternatingStopWatch;
    std::unique_ptr<PeriodicTimer> alternatingTimer;
    // Signals 1, 2 and 3 (one, two, three beeps) and 4, the emergency signal.
    std::array<std::unique_ptr<SignalPlayer>, 4> signalPlayers;
    std::shared_ptr<MessageBox> messageBox;
    QString programFolder; // where the signal sounds are; ends with a separator
    // Where an installed program finds its sounds when they are not beside the executable.
    QString dataFolder;
    std::unique_ptr<MediaPlayer> musicMediaPlayer;
    std::unique_ptr<PeriodicTimer> musicTimer;
    // The judges' event log (the production one writes to the user's data folder); the
    // folder opener shows its folder.
    std::shared_ptr<EventLog> eventLog;
    std::shared_ptr<LinkOpener> folderOpener;
    std::unique_ptr<StopWatch> keyStopWatch; // times key presses (keyboard control)
    // The settings file the program was started with; the event log's first line names it.
    QString settingsFileAtStart;
    // Where the recent settings files are kept; empty: for this run only.
    QString recentFilesStore;
    // Where the round is journaled for a restart after an unexpected end; empty: nowhere.
    QString roundJournalFolder;
    std::function<qint64()> wallClockMs; // UTC ms for the journal; empty: the system's clock
    // Where the remote control keeps its pairings and password for the next run (the user's
    // own file, never the settings file); empty: for this run only.
    QString remoteStore;
};

class ClockProgram : public QObject {
    Q_OBJECT
public:
    ClockProgram();
    explicit ClockProgram(ProgramDeps deps);
    ~ClockProgram() override;
    // What the program itself uses: its folders and the event log in the user's data folder.
    static ProgramDeps productionDeps();

    MainWindow &window() { return *m_window; }
    ClockControl &control() { return *m_control; }
    ClockSettings &settings() { return *m_settings; }
    // The remote control's service, made at the end of start-up.
    RemoteServer *remoteServer() const { return m_remoteServer; }
    QString programFolder() const { return m_programFolder; }
    // The round journal, from takeUp() on (tests wait for it to have written).
    RoundJournal *roundJournal() const { return m_journal.get(); }
    // The signal sounds are in their players and what could not be read has been reported:
    // once the window's first frame is drawn, or at the first signal before then (tests wait
    // for it).
    bool signalSoundsTaken() const;

    // Start-up's last step, once the window shows: the settings file named on the command line
    // (empty: none) is opened; after an unexpected end of the run before, less than
    // cRestoreWithinMs ago, its settings file is opened again and its round restored, frozen,
    // with a bar that says so and offers to discard it. From then on the round is journaled.
    void takeUp(const QString &settingsFile);
    static constexpr qint64 cRestoreWithinMs = 30 * 60 * 1000;

    // Opens a settings file and applies it as the setup dialog's Load followed by OK does (the
    // file named on the command line, or opened from the desktop). A file that does not
    // exist or cannot be read is reported as every error is; the settings stay as they were.
    void openSettingsFile(const QString &fileName);
    // The settings record was changed in place: the clock's times and waves follow.
    void applySettingsToClock();
    void loadMusicFolder(const QString &folder);
    // Publishes the operator's commands to the phone service: each command id of the protocol
    // bound to the command it runs and to whether the face offers it (clockprogramremote.cpp).
    void publishRemoteCommands(RemoteCommands &commands);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // The setup command: the dialog over the window, then the record applied everywhere.
    void openSetup();
    void startOrStopMusic();

private:
    // Start-up, in this order (clockprogram.cpp).
    std::array<std::unique_ptr<SignalPlayer>, 4> createSignalPlayers();
    void createMusicPlayer();
    // The sounds are read on a thread of their own from the start on; taken over here.
    void takeSignalSounds();
    // Once the window's first frame is on the screen (or cFirstFrameWaitMs after its show, for a
    // window nothing draws): the sounds are taken over and the notices held back are shown.
    void firstFrameDrawn();
    static constexpr int cFirstFrameWaitMs = 1000;
    // A notice from another thread (the signal output, the event log, the journal, the remote
    // control): held back while the window is shown but not yet drawn.
    void showQueuedNotice(const QString &text);
    void applySoundOutput();
    void connectEventLog();
    // The phone service (clockprogramremote.cpp), going on from what the run before kept.
    void createRemote(const RemoteKept &kept);
    void shutdownRemote();
    // What Setup's OK and a settings file bring about (clockprogramsetup.cpp). fromFile: the
    // settings file it came from, for the event log; empty after Setup's OK.
    void loadSettingsFile(const QString &fileName);
    void applySetup(const QString &fromFile = QString());
    void applyLanguage(const QString &language);
    void runCommand(const std::function<void()> &command);
    // The settings file now in use (opened, or loaded or saved in Setup) heads the menu's list.
    void rememberSettingsFile();
    // The round journal (clockprogramrestore.cpp).
    void restoreRound(const RoundRecord &record, qint64 countingMs, qint64 aliveAtMs);
    QString describeRestored(const RoundRecord &record, qint64 aliveAtMs) const;
    // The window's close or Exit: nothing is left to restore.
    void endCleanly();

    ProgramDeps m_deps;
    std::shared_ptr<MessageBox> m_messageBox;
    QString m_programFolder;
    std::unique_ptr<ClockSettings> m_settings;
    // The audio output the production players share; declared before the control that holds
    // the players, so it outlives them.
    std::unique_ptr<SignalOutput> m_signalOutput;
    // Reads the sounds into the players the control holds; goes first in the destructor.
    std::unique_ptr<SignalSoundLoader> m_soundLoader;
    bool m_firstFrameDrawn = false;
    QStringList m_heldNotices;
    std::unique_ptr<ClockControl> m_control;
    std::unique_ptr<MainWindow> m_window;
    // The music's media player and timer, declared before the player that uses them.
    QStringList m_musicList;
    std::unique_ptr<MediaPlayer> m_musicMediaPlayer;
    std::unique_ptr<PeriodicTimer> m_musicTimer;
    std::unique_ptr<MusicPlayer> m_musicPlayer;
    // The remote control: the service and the commands it publishes, children of the program.
    RemoteServer *m_remoteServer = nullptr;
    RemoteCommands *m_remoteCommands = nullptr;
    std::shared_ptr<RemotePairingStore> m_remoteStore;
    // The language the last applied record asked for; empty: the one the program started in.
    QString m_language;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<RoundJournal> m_journal;
    std::unique_ptr<RoundKeeper> m_roundKeeper; // from takeUp() on
};
