#pragma once
// The shooting clock's full-screen window, a view of the clock control: wave strip, countdown
// and control band, drawn from the face the control publishes. Every operator command is a
// named action shared by the buttons, the menu and the arrow images; the clock's commands run
// on the control, the program's (Setup, music) are asked of it by signals.

#include "advertslideshow.h"
#include "advertwindow.h"
#include "clockface.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AboutDialog;
class ActionButton;
class AlternatingPanel;
class ClickableImage;
class ClockControl;
class ClockSettings;
class KeyboardControl;
class LinkOpener;
class MessageBox;
class QAction;
class QMenu;
class QSplitter;
class SevenSegmentDisplay;
class StopWatch;
class StripLabel;

// What the window takes besides the control and the settings. An empty member means the
// production piece: QMessageBox, the desktop's folder opener, a QElapsedTimer for the keys.
struct WindowDeps {
    std::shared_ptr<MessageBox> messageBox;
    std::shared_ptr<LinkOpener> folderOpener; // opens the event log's folder
    std::unique_ptr<StopWatch> keyStopWatch;  // times key presses (keyboard control)
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // control and settings must outlive the window.
    MainWindow(ClockControl &control, const ClockSettings &settings, WindowDeps deps, QWidget *parent = nullptr);
    ~MainWindow() override;

    QAction *findAction(const QString &name) const;
    // A settings record was applied: the end counter's menu and whatever else only the window shows.
    void applySettings();
    void loadAdvertFolder(const QString &folder);
    // The settings files opened last, newest first: the menu's Recent Files, shown only when
    // there are some.
    void setRecentFiles(const QStringList &files);
    // A bar across the top of the window, above the strip; the window owns it from now on.
    void addBar(QWidget *bar);

public slots:
    // The window's own commands (mainwindow.cpp).
    void exitProgram();
    void toggleFullScreen();
    // A later start of the program asked for this clock: shown, raised and active.
    void comeToFront();
    // Adverts (mainwindowmedia.cpp): shown when the clock stops, gone when it needs the area.
    void showNextAdvert();
    void hideAdvert();
    void openAbout();
    // The event log's folder in the desktop's file manager (mainwindoweventlog.cpp).
    void openEventLogFolder();

signals:
    // The operator asked for what the program does, not the window.
    void setupRequested();
    void musicRequested();
    void recentFileChosen(const QString &file);
    // The window has closed; the program ends.
    void closed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Runs close now, or once the operator has said yes to closing a running period.
    void confirmClosing(const std::function<void()> &close);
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
    void createKeyboardControl(std::unique_ptr<StopWatch> stopWatch);
    void placeTimeDisplay();
    void placeControls();

    // Full screen and the window's small adjustments to its controls (mainwindow.cpp).
    void setFullScreenGeometry(const QRect &geometry);
    // The window's state changed: the answer to a request, or the window manager's own doing.
    void windowStateChanged();
    // Windowed, with the frame the window manager gave it: every part of it on the screen.
    void keepFrameOnScreen();
    void placeWindowed();
    void fitWaveStrip();
    void styleTimeDisplay(SevenSegmentDisplay *sender);
    void paintTimeDisplay(SevenSegmentDisplay *sender);

    // The face drawn (mainwindowclock.cpp).
    void renderFace(const ClockFace &face);
    void refreshTimeArea();
    void setPeriodColour(const QColor &lit);
    void setStripAlarm(bool alarm);
    // The window in the language now installed (mainwindowlanguage.cpp).
    void retranslate();
    // Runs an action's command as the operator's, its error shown as every error is.
    void runCommand(const std::function<void()> &command);
    void createAdvertFrame();

    ClockControl &m_control;
    const ClockSettings &m_settings;
    std::shared_ptr<MessageBox> m_messageBox;
    std::shared_ptr<LinkOpener> m_folderOpener;
    std::unique_ptr<KeyboardControl> m_keyboardControl;

    int m_screenHeight = 0;
    int m_screenWidth = 0;
    QRect m_windowedGeometry;      // where the window goes when full screen is switched off
    QRect m_windowedFrame;         // the same with the window manager's frame around it
    bool m_fullScreen = true;      // the mode the operator asked for last
    bool m_askingToClose = false;  // the question to close a running period is open
    bool m_closeConfirmed = false; // the operator said yes to it
    // The state asked of the window manager and not yet reached.
    std::optional<Qt::WindowState> m_awaitedState;
    QStringList m_commercialList;
    int m_currentCommercial = 0;
    // Owned by its Qt parent: hidden under the window until the first advert makes the time
    // area its parent. Children die after the members, so the slideshow goes first.
    AdvertWindow *m_advertWindow = nullptr;
    // The slideshow's rules over the list, the index and the frame.
    std::unique_ptr<AdvertSlideshow> m_advertSlideshow;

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
    QMenu *m_recentFilesMenu = nullptr;
    std::unique_ptr<AboutDialog> m_about; // made by the first About
    QMenu *m_singleArrowsMenu = nullptr;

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
    QAction *m_undoAction = nullptr;
    QAction *m_eventLogAction = nullptr;
    QAction *m_nextEndAction = nullptr;
    QAction *m_previousEndAction = nullptr;
    QAction *m_resetEndsAction = nullptr;
};
