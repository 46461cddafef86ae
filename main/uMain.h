#pragma once
// The shooting clock's full-screen window: wave strip, countdown and control band. Every
// operator command is a named action shared by the buttons, the menu, the arrow images and
// the remote control; the clock's events drive the display, the strip and the signals.

#include "uAdvertSlideshow.h"
#include "uArcheryStopWatchClass.h"
#include "uMP3PlayerClass.h"
#include "ufrmCommercial.h"

#include <QHash>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class IMessageBox;
class IPeriodicTimer;
class ISignalPlayer;
class SignalOutput;
class IStopWatch;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class TActionButton;
class TArcheryTimerSetup;
class TClickImage;
class TSevenSegLED;

// What the window takes from outside. An empty member means the production piece: the
// QElapsedTimer/QTimer clock, the signals on one always-open audio output, QMessageBox, the
// executable's folder.
struct TMainWindowDeps {
    std::unique_ptr<IStopWatch> StopWatch; // with Timer; both or neither
    std::unique_ptr<IPeriodicTimer> Timer;
    std::array<std::unique_ptr<ISignalPlayer>, 3> SignalPlayers; // signals 1, 2 and 3
    std::shared_ptr<IMessageBox> MessageBox;
    QString ProgramFolder; // ends with a separator
    // Where an installed program finds its sounds when they are not beside the executable.
    QString DataFolder;
    std::unique_ptr<IMediaPlayer> MusicMediaPlayer; // MpMusicPlayer
    std::unique_ptr<IPeriodicTimer> MusicTimer;     // TmrMusic
};

class TfrmMainArcheryTimer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMainArcheryTimer(QWidget *aParent = nullptr);
    explicit TfrmMainArcheryTimer(TMainWindowDeps aDeps, QWidget *aParent = nullptr);
    ~TfrmMainArcheryTimer() override;

    // The parts other subsystems work with.
    TArcheryStopWatch &ArcheryStopWatch() { return *fArcheryStopWatch; }
    TArcheryTimerSetup &SetupObject() { return *fSetupObject; }
    QAction *FindAction(const QString &aName) const;
    // Runs an action's command for a caller that reports errors itself (the remote control):
    // false for an unknown or disabled action; an error of the command is thrown to the
    // caller. Buttons and the menu trigger the actions instead, and their errors are shown.
    bool ExecuteAction(const QString &aName);
    QString ProgramFolder() const { return fProgramFolder; }

    // Start-up and life cycle (uMain.cpp).
    void ApplySetupToClock();
    void ActExitProgExecute();
    void AcFullScreenExecute();
    void ToggleFullScreen();

    // Start command and the clock's reactions (uMainClock.cpp).
    void Start_stopExecute();
    void ClockStateChanged(TArcheryStopWatch *Sender, int CurTime, TArcheryStopWatchState CurState, int curWave);
    void ClockTimeChanged(TArcheryStopWatch *Sender, int CurTime, TArcheryStopWatchState CurState, int curWave);
    void ClockSingleArrowsDone(TArcheryStopWatch *Sender);
    void PlaySignal(int aSignal);
    void UpdateStartButton();
    void UpdateStartCaption();
    void RefreshTimeArea();

    // Operator commands (uMainCommands.cpp).
    void RunSingleArrows(int NoArrows);
    void Act1ArrowExecute();
    void Act2ArrowExecute();
    void Act3ArrowExecute();
    void Act4ArrowExecute();
    void Act5ArrowExecute();
    void Act6ArrowExecute();
    void acStopSingleArrowsExecute();
    void JudgeStopCommand();
    void AcJudgeStopExecute();
    void AcResetRoundExecute();
    void AcResetWaveExecute();
    void AcReorderWaveLeftExecute();
    void AcReorderWaveRightExecute();
    void imgLeftClick();
    void imgRightClick();

    // Music and adverts (uMainMedia.cpp).
    void LoadMusicFolder(const QString &aFolder);
    void acStart_stop_musicExecute();
    void LoadAdvertFolder(const QString &aFolder);
    void ShowNextAdvert();
    void HideAdvert();

    // Setup (uMainSetup.cpp), about (uMainAbout.cpp).
    void ActSetupExecute();
    void acAboutExecute();

signals:
    // The window has closed; the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    // Creation helpers (uMainCreate.cpp).
    void createActions();
    QAction *createAction(const QString &aName, const QString &aCaption, const QString &aCategory,
                          void (TfrmMainArcheryTimer::*aHandler)());
    void createLayout();
    void createStrip();
    void createTimeArea();
    void createControlBand();
    void createMenu();
    void placeTimeDisplay();
    void placeControls();

    // Life cycle (uMain.cpp).
    void FormCreate();
    void FormCloseQuery(bool &CanClose);
    void FormDestroy();
    void DetachClockEvents();
    void SetFullScreenGeometry(const QRect &aGeometry);
    void PlaceWindowed();
    void lblOrderResize();
    void ledTimeApplyStyleLookup(TSevenSegLED *Sender);
    void ledTimePaint(TSevenSegLED *Sender);

    // Signals (uMainClock.cpp).
    void CreateSignalPlayers();
    void ApplySoundOutput();
    void LoadSignalSounds();
    void SetPeriodColour(const QColor &aLit);

    // Media, remote control: the pieces of start-up and shut-down that belong to them
    // (uMainMedia.cpp, uMainRemote.cpp).
    void CreateMusicPlayer();
    void CreateAdvertFrame();
    void DestroyMedia();
    void SetDefaultRemotePassword();
    void ShutdownRemote();

    using THandler = void (TfrmMainArcheryTimer::*)();
    QHash<QAction *, THandler> fHandlers;
    TMainWindowDeps fDeps;
    std::shared_ptr<IMessageBox> fMessageBox;
    QString fProgramFolder;

    // The window's own fields.
    std::unique_ptr<TArcheryStopWatch> fArcheryStopWatch;
    std::unique_ptr<TArcheryTimerSetup> fSetupObject;
    int fScreenHeight = 0;
    int fScreenWidth = 0;
    QRect fWindowedGeometry; // where the window goes when full screen is switched off
    QRect fWindowedFrame;    // the same with the window manager's frame around it
    QStringList fMusicList;
    // The music's media player and timer are components of the window; declared before the
    // player that uses them, so they outlive it.
    std::unique_ptr<IMediaPlayer> MpMusicPlayer;
    std::unique_ptr<IPeriodicTimer> TmrMusic;
    std::unique_ptr<TMP3Player> fMp3Player;
    QStringList fCommercialList;
    int fCurrentCommercial = 0;
    std::unique_ptr<TfrmCommercial> frmCommercial;
    // The slideshow's rules over the list, the index and the frame; declared after them, so it goes first.
    std::unique_ptr<TAdvertSlideshow> fAdvertSlideshow;

    // Controls.
    QWidget *rectOrder = nullptr;
    TClickImage *imgLeft = nullptr;
    QLabel *lblOrder = nullptr;
    TClickImage *imgRight = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *rectTime = nullptr;
    TSevenSegLED *ledTime = nullptr;
    QWidget *rectControls = nullptr;
    QWidget *pnlController = nullptr;
    TActionButton *btnStop = nullptr;
    TActionButton *btnStart = nullptr;
    TActionButton *btnResetCompleteRound = nullptr;
    TActionButton *btnResetWave = nullptr;
    QMenu *ppMnu = nullptr;
    // The audio output the production players share; declared before them, so it outlives them.
    std::unique_ptr<SignalOutput> fSignalOutput;
    std::array<std::unique_ptr<ISignalPlayer>, 3> fSignalPlayers; // MediaPlayer1..3

    // Actions.
    QAction *Start_stop = nullptr;
    QAction *Act1Arrow = nullptr;
    QAction *Act2Arrow = nullptr;
    QAction *Act3Arrow = nullptr;
    QAction *Act4Arrow = nullptr;
    QAction *Act5Arrow = nullptr;
    QAction *Act6Arrow = nullptr;
    QAction *ActSetup = nullptr;
    QAction *ActExitProg = nullptr;
    QAction *AcFullScreen = nullptr;
    QAction *AcResetRound = nullptr;
    QAction *AcResetWave = nullptr;
    QAction *AcJudgeStop = nullptr;
    QAction *AcReorderWaveRight = nullptr;
    QAction *AcReorderWaveLeft = nullptr;
    QAction *acStart_stop_music = nullptr;
    QAction *acAbout = nullptr;
    QAction *acStopSingleArrows = nullptr;
};
