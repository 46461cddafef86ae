#pragma once
// The shooting clock's full-screen window: wave strip, countdown and control band. Every
// operator command is a named action shared by the buttons, the menu, the arrow images and
// the remote control; the clock's events drive the display, the strip and the signals.

#include "advertslideshow.h"
#include "advertwindow.h"
#include "clockface.h"
#include "keycommands.h"
#include "musicplayer.h"
#include "striplabel.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class EventLog;
struct EventLogEntry;
class LinkOpener;
class MessageBox;
class PeriodicTimer;
class SignalPlayer;
class SignalOutput;
class StopWatch;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class ActionButton;
class ClockSettings;
class ClickableImage;
class ClockFacePublisher;
class RemoteCommands;
class RemoteServer;
class SevenSegmentDisplay;
class AlternatingPanel;
class ClockControl;
class ShootingClock;

// What the window takes from outside. An empty member means the production piece: the
// QElapsedTimer/QTimer clock, the signals on one always-open audio output, QMessageBox, the
// executable's folder.
struct MainWindowDeps {
    std::unique_ptr<StopWatch> stopWatch; // with Timer; both or neither
    std::unique_ptr<PeriodicTimer> timer;
    // Signals 1, 2 and 3 (one, two, three beeps) and 4, the emergency signal.
    std::array<std::unique_ptr<SignalPlayer>, 4> signalPlayers;
    std::shared_ptr<MessageBox> messageBox;
    QString programFolder; // ends with a separator
    // Where an installed program finds its sounds when they are not beside the executable.
    QString dataFolder;
    std::unique_ptr<MediaPlayer> musicMediaPlayer; // m_musicMediaPlayer
    std::unique_ptr<PeriodicTimer> musicTimer;     // m_musicTimer
    // The judges' event log; none logs nothing (the production one writes to the user's data
    // folder). The folder opener shows its folder (default: the desktop's).
    std::shared_ptr<EventLog> eventLog;
    std::shared_ptr<LinkOpener> folderOpener;
    // The alternating clock's time sources (finals); both or neither.
    std::unique_ptr<StopWatch> alternatingStopWatch;
    std::unique_ptr<PeriodicTimer> alternatingTimer;
    std::unique_ptr<StopWatch> keyStopWatch; // times key presses (keyboard control)
    // The settings file the program was started with (opened once the window shows); the
    // event log's first line of the run names it.
    QString settingsFileAtStart;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    explicit MainWindow(MainWindowDeps deps, QWidget *parent = nullptr);
    ~MainWindow() override;
    // What the program itself gives the window: its folders and the event log in the user's
    // data folder.
    static MainWindowDeps productionDeps();

    // The parts other subsystems work with.
    ClockControl &control() { return *m_control; }
    ShootingClock &clock();
    // The one published state of the clock that this window, the phones and the follower
    // displays render.
    ClockFacePublisher &clockFace();
    ClockSettings &settings() { return *m_settings; }
    QAction *findAction(const QString &name) const;
    QString programFolder() const { return m_programFolder; }
    // The remote control's service, made at the end of start-up and owned by the window.
    RemoteServer *remoteServer() const { return m_remoteServer; }
    // Publishes the window's remote commands to commands: each command id of the protocol
    // bound to its action (mainwindowremote.cpp).
    void publishRemoteCommands(RemoteCommands &commands) const;

    void applySettingsToClock();
    // Opens a settings file and applies it as the setup dialog's Load followed by OK does (the
    // file named on the command line). A file that does not exist or cannot be read is
    // reported as every error is, and the settings stay as they were.
    void openSettingsFile(const QString &fileName);
    void loadMusicFolder(const QString &folder);
    void loadAdvertFolder(const QString &folder);

public slots:
    // The operator's commands; the actions run them, so buttons, menu, arrow images and the
    // remote control share them. Life cycle (mainwindow.cpp):
    void exitProgram();
    void toggleFullScreen();
    // A later start of the program asked for this clock: shown, raised and active.
    void comeToFront();
    // The emergency stop (also run by a remote):
    void emergencyStop();
    // Music and adverts (mainwindowmedia.cpp):
    void startOrStopMusic();
    void showNextAdvert();
    void hideAdvert();
    // Setup (mainwindowsetup.cpp), about (mainwindowabout.cpp):
    void openSetup();
    void openAbout();
    // The event log's folder in the desktop's file manager (mainwindoweventlog.cpp).
    void openEventLogFolder();

signals:
    // The window has closed; the program ends.
    void closed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Creation helpers (mainwindowcreate.cpp).
    void createActions();
    QAction *createAction(const QString &name, const QString &caption, const QString &category,
                          std::function<void()> command);
    void createLayout();
    void createStrip();
    void createTimeArea();
    void createControlBand();
    void createMenu();
    void placeTimeDisplay();
    void placeControls();

    // Keyboard and presenter control (mainwindowkeys.cpp).
    QAction *actionFor(KeyCommand command) const;

    // Life cycle (mainwindow.cpp).
    void initialize();
    void shutDown();
    void setFullScreenGeometry(const QRect &geometry);
    // The window's state changed: the answer to a request, or the window manager's own doing.
    void windowStateChanged();
    // Windowed, with the frame the window manager gave it: every part of it on the screen.
    void keepFrameOnScreen();
    void placeWindowed();
    void fitWaveStrip();
    void styleTimeDisplay(SevenSegmentDisplay *sender);
    void paintTimeDisplay(SevenSegmentDisplay *sender);

    // The face drawn, the time area refreshed, the signal players (mainwindowclock.cpp).
    void renderFace(const ClockFace &face);
    void refreshTimeArea();
    std::array<std::unique_ptr<SignalPlayer>, 4> createSignalPlayers();
    // What OK in the setup dialog brings about: the record applied everywhere (mainwindowsetup.cpp).
    // fromFile: the settings file it came from, for the event log; empty after Setup's OK.
    void applySetup(const QString &fromFile = QString());
    // The language of the record, switched to when it changed (mainwindowlanguage.cpp).
    void applyLanguage(const QString &language);
    void retranslate();
    void loadSettingsFile(const QString &fileName);
    void applySoundOutput();
    void loadSignalSounds();
    void setPeriodColour(const QColor &lit);
    void setStripAlarm(bool alarm);

    // The event log (mainwindoweventlog.cpp): the run's first line and the log's notices.
    void connectEventLog();
    // Runs an action's command with its source (the operator, or the phone that sent it).
    void runCommand(const std::function<void()> &command);

    // The end counter's menu (mainwindowends.cpp): shown while the settings count ends.
    void applyEndCounter();

    // Media, remote control: the pieces of start-up and shut-down that belong to them
    // (mainwindowmedia.cpp, mainwindowremote.cpp).
    void createMusicPlayer();
    void createAdvertFrame();
    void destroyMedia();
    void setDefaultRemotePassword();
    void shutdownRemote();

    MainWindowDeps m_deps;
    std::shared_ptr<MessageBox> m_messageBox;
    QString m_programFolder;

    // The window's own fields.
    std::unique_ptr<ClockSettings> m_settings;
    // The audio output the production players share; declared before the control that
    // holds the players, so it outlives them.
    std::unique_ptr<SignalOutput> m_signalOutput;
    // The clocks, the face, the signals and the event log's feed; made from the deps.
    std::unique_ptr<ClockControl> m_control;
    int m_screenHeight = 0;
    int m_screenWidth = 0;
    QRect m_windowedGeometry; // where the window goes when full screen is switched off
    QRect m_windowedFrame;    // the same with the window manager's frame around it
    bool m_fullScreen = true; // the mode the operator asked for last
    // The state asked of the window manager and not yet reached.
    std::optional<Qt::WindowState> m_awaitedState;
    QStringList m_musicList;
    // The music's media player and timer are components of the window; declared before the
    // player that uses them, so they outlive it.
    std::unique_ptr<MediaPlayer> m_musicMediaPlayer;
    std::unique_ptr<PeriodicTimer> m_musicTimer;
    std::unique_ptr<MusicPlayer> m_musicPlayer;
    QStringList m_commercialList;
    int m_currentCommercial = 0;
    // Owned by its Qt parent: hidden under the window until the first advert makes the time
    // area its parent. Children die after the members, so the slideshow goes first.
    AdvertWindow *m_advertWindow = nullptr;
    // The slideshow's rules over the list, the index and the frame.
    std::unique_ptr<AdvertSlideshow> m_advertSlideshow;
    // The remote control: the service and the commands it publishes, children of the window.
    RemoteServer *m_remoteServer = nullptr;
    RemoteCommands *m_remoteCommands = nullptr;
    std::unique_ptr<KeyCommands> m_keyCommands;

    // Controls.
    QWidget *m_stripArea = nullptr;
    ClickableImage *m_reorderLeftImage = nullptr;
    StripLabel *m_waveStrip = nullptr;
    ClickableImage *m_reorderRightImage = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_timeArea = nullptr;
    SevenSegmentDisplay *m_timeDisplay = nullptr;
    AlternatingPanel *m_alternatingPanel = nullptr; // over the time area while alternating
    QWidget *m_controlArea = nullptr;
    QWidget *m_controlPanel = nullptr;
    ActionButton *m_stopButton = nullptr;
    ActionButton *m_startButton = nullptr;
    ActionButton *m_resetRoundButton = nullptr;
    ActionButton *m_resetWaveButton = nullptr;
    ActionButton *m_emergencyStopButton = nullptr;
    ActionButton *m_resumeButton = nullptr;
    bool m_stripAlarm = false; // the strip's text is red: STOP
    QMenu *m_popupMenu = nullptr;
    QMenu *m_endsMenu = nullptr;
    QMenu *m_singleArrowsMenu = nullptr;
    // The language the last applied record asked for; empty: the one the program started in.
    QString m_language;

    // Actions.
    QAction *m_startAction = nullptr;
    QAction *m_arrows1Action = nullptr;
    QAction *m_arrows2Action = nullptr;
    QAction *m_arrows3Action = nullptr;
    QAction *m_arrows4Action = nullptr;
    QAction *m_arrows5Action = nullptr;
    QAction *m_arrows6Action = nullptr;
    QAction *m_setupAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_resetRoundAction = nullptr;
    QAction *m_resetWaveAction = nullptr;
    QAction *m_judgeStopAction = nullptr;
    QAction *m_reorderRightAction = nullptr;
    QAction *m_reorderLeftAction = nullptr;
    QAction *m_musicAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_stopSingleArrowsAction = nullptr;
    QAction *m_emergencyStopAction = nullptr;
    QAction *m_resumeAction = nullptr;
    QAction *m_eventLogAction = nullptr;
    QAction *m_nextEndAction = nullptr;
    QAction *m_previousEndAction = nullptr;
    QAction *m_resetEndsAction = nullptr;
};
