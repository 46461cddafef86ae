// Creation helpers of the main window: actions, regions, control band and pop-up menu.
#include "mainwindow.h"

#include "actionbutton.h"
#include "alternatingpanel.h"
#include "clickableimage.h"
#include "clockcontrol.h"
#include "commandguard.h"
#include "keyboardcontrol.h"
#include "sevensegmentdisplay.h"
#include "striplabel.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The designed layout, in device-independent units.
constexpr int cDesignWidth = 640;
constexpr int cDesignHeight = 480;
constexpr int cStripHeight = 105;
// The splitter's panes cannot be collapsed, so dragging the handle up stops when the strip is this
// high.
constexpr int cStripMinimum = 20;
constexpr int cSplitterHeight = 4;
constexpr int cControlBandHeight = 80;
constexpr int cArrowWidth = 50;
// At the design width the row divides as 50 + 60 + 420 + 60 + 50 = 640, which leaves 420 for the
// text.
constexpr int cStripTextMargin = 60;
// The time display keeps these distances to the time area's edges.
constexpr int cLedLeft = 57;
constexpr int cLedTop = 32;
constexpr int cLedRight = 29;
constexpr int cLedBottom = 11;

const QColor cBlack(0x00, 0x00, 0x00);
// The same value as cStripText, which setStripAlarm() puts back when an alarm ends; change both
// together, or the strip's text comes out of an alarm in another colour than it started with.
const QColor cCornsilk(0xFF, 0xF8, 0xDC);

} // namespace

// Makes an action owned by the window and routes its trigger through runCommand(), so a button, a
// menu entry or a strip picture that triggers it runs the command as the operator and inside the
// guard. The command is moved into the connection and lives as long as the action does.
QAction *MainWindow::createAction(const QString &name, const QString &caption, const QString &category,
                                  std::function<void()> command)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("category", category);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] { runCommand(command); });
    return action;
}

// Has to run before createStrip(), createControlBand() and createMenu(), which connect to these
// actions or hand them to buttons and menus. The captions are repeated in retranslate(): one
// changed or added here needs the same change there, or it stays in the old language after a
// switch.
void MainWindow::createActions()
{
    const QString running = QStringLiteral("Running");
    const QString setup = QStringLiteral("Setup");
    // Each command holds the object it runs on by pointer, not the window's `this` captured again
    // inside a lambda: the sanitizer's type check misreads such a nested capture.
    MainWindow *const window = this;
    // Turns a member function into a callable without arguments. Both captures are copies, because
    // the callable is run long after this function has returned.
    const auto run = [window](void (MainWindow::*command)()) { return [window, command] { (window->*command)(); }; };
    // The clock's commands are the control's: the window only offers them.
    ClockControl *const control = &m_control;
    const auto clock = [control](void (ClockControl::*command)()) {
        return [control, command] { (control->*command)(); };
    };
    // The count is bound now: the action for 3 arrows calls startSingleArrows(3) whenever it is
    // triggered.
    const auto arrows = [control](int count) { return [control, count] { control->startSingleArrows(count); }; };
    // The Start button does not show this caption: its text is set separately, by renderFace() and
    // retranslate().
    m_startAction =
        createAction(QStringLiteral("startAction"), tr("Start_stop"), running, clock(&ClockControl::startOrChangeWave));
    m_arrows1Action = createAction(QStringLiteral("arrows1Action"), tr("1 arrow"), running, arrows(1));
    m_arrows2Action = createAction(QStringLiteral("arrows2Action"), tr("2 arrows"), running, arrows(2));
    m_arrows3Action = createAction(QStringLiteral("arrows3Action"), tr("3 arrows"), running, arrows(3));
    m_arrows4Action = createAction(QStringLiteral("arrows4Action"), tr("4 arrows"), running, arrows(4));
    m_arrows5Action = createAction(QStringLiteral("arrows5Action"), tr("5 arrows"), running, arrows(5));
    m_arrows6Action = createAction(QStringLiteral("arrows6Action"), tr("6 arrows"), running, arrows(6));
    // The window does not open the setup itself, it emits a signal; the music action below works
    // the same way.
    m_setupAction = createAction(QStringLiteral("setupAction"), tr("Setup"), setup, [this] { emit setupRequested(); });
    m_exitAction = createAction(QStringLiteral("exitAction"), tr("Exit"), setup, run(&MainWindow::exitProgram));
    m_fullScreenAction =
        createAction(QStringLiteral("fullScreenAction"), tr("Full Screen"), setup, run(&MainWindow::toggleFullScreen));
    m_resetRoundAction =
        createAction(QStringLiteral("resetRoundAction"), tr("Reset Round"), running, clock(&ClockControl::resetRound));
    m_resetWaveAction =
        createAction(QStringLiteral("resetWaveAction"), tr("Reset Wave"), running, clock(&ClockControl::resetWave));
    m_judgeStopAction =
        createAction(QStringLiteral("judgeStopAction"), tr("Stop"), running, clock(&ClockControl::judgeStop));
    m_reorderRightAction = createAction(QStringLiteral("reorderRightAction"), tr("Reorder Wave Right"), setup,
                                        clock(&ClockControl::reorderWavesRight));
    m_reorderLeftAction = createAction(QStringLiteral("reorderLeftAction"), tr("Reorder Wave Left"), setup,
                                       clock(&ClockControl::reorderWavesLeft));
    m_musicAction = createAction(QStringLiteral("musicAction"), tr("Start/stop music"), QStringLiteral("Music"),
                                 [this] { emit musicRequested(); });
    m_aboutAction = createAction(QStringLiteral("aboutAction"), tr("About"), setup, run(&MainWindow::openAbout));
    m_stopSingleArrowsAction = createAction(QStringLiteral("stopSingleArrowsAction"), tr("Stop Single Arrows"), running,
                                            clock(&ClockControl::stopSingleArrows));
    m_undoAction = createAction(QStringLiteral("undoAction"), tr("Undo"), running, clock(&ClockControl::undo));
    m_emergencyStopAction = createAction(QStringLiteral("emergencyStopAction"), tr("Emergency Stop"), running,
                                         clock(&ClockControl::emergencyStop));
    m_resumeAction =
        createAction(QStringLiteral("resumeAction"), tr("Resume"), running, clock(&ClockControl::resumeAfterEmergency));
    m_eventLogAction =
        createAction(QStringLiteral("eventLogAction"), tr("Event log"), setup, run(&MainWindow::openEventLogFolder));
    m_nextEndAction =
        createAction(QStringLiteral("nextEndAction"), tr("Next end"), running, clock(&ClockControl::nextEnd));
    m_previousEndAction = createAction(QStringLiteral("previousEndAction"), tr("Previous end"), running,
                                       clock(&ClockControl::previousEnd));
    m_resetEndsAction = createAction(QStringLiteral("resetEndsAction"), tr("Reset end count"), running,
                                     clock(&ClockControl::resetEnds));

    // A checkable action flips its own tick when triggered, before toggleFullScreen() is called.
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setChecked(true);
#ifdef Q_OS_MACOS
    // This takes away the menu entry alone: the keyboard control is given toggleFullScreen()
    // directly and does not go through the action.
    m_fullScreenAction->setVisible(false);
#endif
    // Both resets stay out of sight until renderFace() draws a face that offers them.
    m_resetRoundAction->setVisible(false);
    m_resetWaveAction->setVisible(false);
    // Offered only while a period runs, and while one is stopped by them; hidden, they are
    // also disabled, so a remote cannot run them either.
    for (QAction *action : {m_emergencyStopAction, m_resumeAction}) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    // Disabled until the first face is drawn; from then on renderFace() enables it unless the face
    // lists "music" among its disabled commands.
    m_musicAction->setEnabled(false);
}

// Gives the keyboard control a set of callbacks instead of the window itself, and passes ownership
// of the stop watch on to it. The callbacks capture the window, which is sound because the window
// owns the keyboard control. Must have run before the first key press, since keyPressEvent() uses
// the control without checking for it.
void MainWindow::createKeyboardControl(std::unique_ptr<StopWatch> stopWatch)
{
    KeyboardControl::WindowCommands window;
    window.toggleFullScreen = [this] { toggleFullScreen(); };
    // Reads the member at the time of the call, so the answer follows later changes of mode.
    window.isFullScreen = [this] { return m_fullScreen; };
    window.music = [this] { emit musicRequested(); };
    // Sends a command started from the keyboard the same way as a triggered action: as the
    // operator and through the guard.
    window.run = [this](const std::function<void()> &command) { runCommand(command); };
    m_keyboardControl =
        std::make_unique<KeyboardControl>(m_control, m_settings, std::move(window), std::move(stopWatch));
}

// The keyboard control sees a key first; one it does not take goes to QWidget's own handling,
// which by default leaves the event ignored so that it can travel on to a parent.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_keyboardControl->keyPressed(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Stacks a splitter, with the strip above the time area, over the control band of fixed height.
// The actions must exist by now, because the strip's pictures and the band's buttons are tied to
// them as they are made.
void MainWindow::createLayout()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, cBlack);
    setPalette(black);
    setAutoFillBackground(true);
    resize(cDesignWidth, cDesignHeight);
    m_windowedGeometry = QRect(0, 0, cDesignWidth, cDesignHeight);
    m_windowedFrame = m_windowedGeometry; // the frame is not known before the window is shown framed

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setHandleWidth(cSplitterHeight);
    m_splitter->setChildrenCollapsible(false);
    createStrip();
    createTimeArea();
    // The order of these two calls gives the strip index 0 and the time area index 1, which the
    // stretch factors and sizes below count on. The splitter also becomes the parent of both,
    // which were made without one.
    m_splitter->addWidget(m_stripArea);
    m_splitter->addWidget(m_timeArea);
    // The strip keeps its height when the window is resized; the time area takes the rest.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The time area gets 480 - 80 - 105 - 4 = 291, so that strip, handle, time area and band add
    // up to the design height of 480.
    m_splitter->setSizes({cStripHeight, cDesignHeight - cControlBandHeight - cStripHeight - cSplitterHeight});

    createControlBand();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_splitter, 1);
    column->addWidget(m_controlArea);
}

// Puts a bar at the very top, above the splitter; a second bar would land above the first. The
// cast relies on createLayout() having installed a QVBoxLayout, so that must have run. The layout
// makes the window the bar's parent.
void MainWindow::addBar(QWidget *bar)
{
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, bar);
}

void MainWindow::createStrip()
{
    m_stripArea = new QWidget;
    m_stripArea->setObjectName(QStringLiteral("stripArea"));
    m_stripArea->setMinimumHeight(cStripMinimum);

    m_reorderLeftImage = new ClickableImage(m_stripArea);
    m_reorderLeftImage->setObjectName(QStringLiteral("reorderLeftImage"));
    m_reorderLeftImage->setFixedWidth(cArrowWidth);
    m_reorderLeftImage->setOpacity(0.5);
    m_reorderLeftImage->loadPicture(QStringLiteral(":/pictures/arrow-left.svg"));
    // The click goes through the action, so a disabled action ignores it and an enabled one runs
    // like any other command. The action must already exist here.
    connect(m_reorderLeftImage, &ClickableImage::clicked, m_reorderLeftAction, &QAction::trigger);

    m_waveStrip = new StripLabel(m_stripArea);
    m_waveStrip->setObjectName(QStringLiteral("waveStrip"));
    m_waveStrip->setAlignment(Qt::AlignCenter);
    m_waveStrip->setWordWrap(false);
    // The letters follow the strip's height, never the other way round: the label must not
    // ask for room, or the strip could not be dragged smaller.
    m_waveStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_waveStrip->setMinimumSize(0, 0);
    QPalette text = m_waveStrip->palette();
    text.setColor(QPalette::WindowText, cCornsilk);
    m_waveStrip->setPalette(text);
    // Lets eventFilter() refit the text when the label's size changes.
    m_waveStrip->installEventFilter(this);

    m_reorderRightImage = new ClickableImage(m_stripArea);
    m_reorderRightImage->setObjectName(QStringLiteral("reorderRightImage"));
    m_reorderRightImage->setFixedWidth(cArrowWidth);
    m_reorderRightImage->setOpacity(0.5);
    m_reorderRightImage->loadPicture(QStringLiteral(":/pictures/arrow-right.svg"));
    connect(m_reorderRightImage, &ClickableImage::clicked, m_reorderRightAction, &QAction::trigger);

    // Hidden during a final, the arrows keep their room: the strip's text stays where it was.
    for (ClickableImage *arrow : {m_reorderLeftImage, m_reorderRightImage}) {
        QSizePolicy policy = arrow->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        arrow->setSizePolicy(policy);
    }

    auto *row = new QHBoxLayout(m_stripArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_reorderLeftImage);
    row->addSpacing(cStripTextMargin);
    row->addWidget(m_waveStrip, 1);
    row->addSpacing(cStripTextMargin);
    row->addWidget(m_reorderRightImage);
}

// No layout manages this area: eventFilter() places the display and the alternating panel whenever
// the area is resized.
void MainWindow::createTimeArea()
{
    m_timeArea = new QWidget;
    m_timeArea->setObjectName(QStringLiteral("timeArea"));
    m_timeArea->installEventFilter(this);

    m_timeDisplay = new SevenSegmentDisplay(m_timeArea);
    m_timeDisplay->setObjectName(QStringLiteral("timeDisplay"));
    // A starting colour: renderFace() replaces it with the face's own through setPeriodColour().
    m_timeDisplay->segmentTemplate().fillActive = QColor(0xFF, 0x00, 0x00);
    // Unlit segments are black on the window's black, so they do not show.
    m_timeDisplay->segmentTemplate().fill = cBlack;
    connect(m_timeDisplay, &SevenSegmentDisplay::styleApplied, this, [this] { styleTimeDisplay(m_timeDisplay); });
    connect(m_timeDisplay, &SevenSegmentDisplay::aboutToPaint, this,
            [this](QPainter &, const QRectF &) { paintTimeDisplay(m_timeDisplay); });
    // Finals shot alternately: the two sides' clocks fill the time area in place of the one.
    m_alternatingPanel = new AlternatingPanel(m_timeArea);
}

// The band has no layout either. Sizes are fixed here and placeControls() works out positions from
// them, so a changed width here may need changed distances there.
void MainWindow::createControlBand()
{
    m_controlArea = new QWidget(this);
    m_controlArea->setObjectName(QStringLiteral("controlArea"));
    m_controlArea->setFixedHeight(cControlBandHeight);
    m_controlArea->installEventFilter(this);

    auto *panel = new QFrame(m_controlArea);
    panel->setObjectName(QStringLiteral("controlPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->resize(345, 56);
    auto *faint = new QGraphicsOpacityEffect(panel);
    // The effect changes how the panel is drawn, not how it takes the mouse: nearly invisible, it
    // still receives the right-click that opens the menu.
    faint->setOpacity(0.1);
    panel->setGraphicsEffect(faint);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is looked up at the click, not now, so createMenu() may run after this function as
    // long as it runs before the first right-click. The position arrives in the panel's
    // coordinates, while popup() wants the screen's.
    connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel](const QPoint &pos) { m_popupMenu->popup(panel->mapToGlobal(pos)); });
    m_controlPanel = panel;

    auto button = [this](const char *name, QAction *action, int width) {
        auto *b = new ActionButton(m_controlArea);
        b->setObjectName(QString::fromLatin1(name));
        // A button that took the focus on a click would also take keys such as the space bar;
        // without it they keep going to the window and its keyboard control.
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(width, 22);
        b->setAction(action);
        return b;
    };
    m_stopButton = button("stopButton", m_judgeStopAction, 104);
    m_startButton = button("startButton", m_startAction, 105);
    // The caption changes with the clock's state, so this button carries its own text instead of
    // the action's "Start_stop".
    m_startButton->setOwnCaption(true);
    m_startButton->setText(tr("Start"));
    m_resetRoundButton = button("resetRoundButton", m_resetRoundAction, 104);
    m_resetWaveButton = button("resetWaveButton", m_resetWaveAction, 105);
    m_emergencyStopButton = button("emergencyStopButton", m_emergencyStopAction, 128);
    // Unmistakable beside the judge's plain Stop: a judge reaching for one must not press the
    // other, whose six beeps halt the whole field.
    m_emergencyStopButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #c40000; color: #ffffff; font-weight: bold;"
                       " border: 1px solid #7a0000; border-radius: 3px; }"
                       " QPushButton:pressed { background-color: #8a0000; }"));
    m_resumeButton = button("resumeButton", m_resumeAction, 104);
}

// Builds the menu from the actions the buttons use, so hiding or disabling an action shows in both
// places. Needs createActions() before it; applySettings() and setRecentFiles() need the submenus
// made here.
void MainWindow::createMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("popupMenu"));
    QMenu *single = m_popupMenu->addMenu(tr("Single Arrows"));
    // Kept because a submenu's title is not an action's caption in the table of retranslate(),
    // which sets it separately.
    m_singleArrowsMenu = single;
    single->setObjectName(QStringLiteral("singleArrowsMenu"));
    single->addActions(
        {m_arrows1Action, m_arrows2Action, m_arrows3Action, m_arrows4Action, m_arrows5Action, m_arrows6Action});
    m_popupMenu->addAction(m_stopSingleArrowsAction);
    m_popupMenu->addAction(m_emergencyStopAction);
    m_popupMenu->addAction(m_resumeAction);
    m_popupMenu->addAction(m_undoAction);
    m_popupMenu->addAction(m_musicAction);
    // Only while the settings count ends.
    m_endsMenu = m_popupMenu->addMenu(tr("Ends"));
    m_endsMenu->setObjectName(QStringLiteral("endsMenu"));
    m_endsMenu->addActions({m_nextEndAction, m_previousEndAction, m_resetEndsAction});
    m_popupMenu->addSeparator();
    // Only once a settings file has been opened.
    m_recentFilesMenu = m_popupMenu->addMenu(tr("Recent Files"));
    m_recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
    // A submenu is shown or hidden through the action that stands for it in its parent menu;
    // setRecentFiles() and applySettings() do the same.
    m_recentFilesMenu->menuAction()->setVisible(false);
    m_popupMenu->addAction(m_setupAction);
    m_popupMenu->addAction(m_fullScreenAction);
    m_popupMenu->addAction(m_eventLogAction);
    m_popupMenu->addAction(m_aboutAction);
    m_popupMenu->addAction(m_exitAction);
}

// Replaces the whole submenu with the given files, in their given order. An empty list leaves it
// empty and hidden.
void MainWindow::setRecentFiles(const QStringList &files)
{
    // Also deletes the old entries, which belong to this menu, and their connections with them.
    m_recentFilesMenu->clear();
    for (const QString &file : files) {
        // The file's name to choose by, the whole path beside it in the menu's tooltip.
        QAction *entry = m_recentFilesMenu->addAction(QFileInfo(file).fileName());
        entry->setToolTip(QDir::toNativeSeparators(file));
        entry->setData(file);
        // The path is captured as a copy, since the entry can outlive the caller's list.
        connect(entry, &QAction::triggered, this, [this, file] { emit recentFileChosen(file); });
    }
    // A QMenu does not show its actions' tooltips unless told to.
    m_recentFilesMenu->setToolTipsVisible(true);
    m_recentFilesMenu->menuAction()->setVisible(!files.isEmpty());
}

// Fits the display between its four margins. At the design size the time area is 640 by 291, which
// gives a display of 640 - 57 - 29 = 554 by 291 - 32 - 11 = 248.
void MainWindow::placeTimeDisplay()
{
    // An area narrower than the two margins gives 0 instead of a negative width: 80 wide would
    // otherwise come to -6. The height is held the same way.
    const int w = std::max(0, m_timeArea->width() - cLedLeft - cLedRight);
    const int h = std::max(0, m_timeArea->height() - cLedTop - cLedBottom);
    m_timeDisplay->setGeometry(cLedLeft, cLedTop, w, h);
}

// Keeps the panel at the band's lower left and the buttons at its lower right as the width
// changes. The buttons stand in two rows, 34 and 8 above the bottom edge; being 22 high, they have
// a gap of 4 between the rows.
void MainWindow::placeControls()
{
    const int w = m_controlArea->width();
    const int h = m_controlArea->height();
    // The distances run from the band's right and bottom edges to the same edges of the control.
    // In a band of 640 by 80, Stop, 104 by 22, goes to x = 640 - 192 - 104 = 344 and y = 80 - 34 -
    // 22 = 24.
    auto anchorRightBottom = [w, h](QWidget *control, int right, int bottom) {
        control->move(w - right - control->width(), h - bottom - control->height());
    };
    // At the design width the panel ends at 16 + 345 = 361, past Stop's left edge at 344. The
    // buttons are made after the panel and so lie on top of it.
    m_controlPanel->move(16, h - 3 - m_controlPanel->height());
    anchorRightBottom(m_stopButton, 192, 34);
    anchorRightBottom(m_startButton, 79, 34);
    anchorRightBottom(m_resetRoundButton, 192, 8);
    anchorRightBottom(m_resetWaveButton, 79, 8);
    // A button's width away from Stop, so the two are never side by side.
    anchorRightBottom(m_emergencyStopButton, 192 + 104 + 104, 34);
    // The lower row, left of Reset Round: at the design width it ends at 335, and Reset Round
    // begins at 344.
    anchorRightBottom(m_resumeButton, 305, 8);
}

// Does the placing by hand that no layout does, for the three widgets that have this filter
// installed. A resize event arrives after the widget has its new size, so the helpers can read
// width() and height() directly.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The filter is installed before the display is made, hence the check; the control band's
        // branch waits for its button for the same reason.
        if (watched == m_timeArea && m_timeDisplay) {
            placeTimeDisplay();
            // The alternating panel covers the whole area, without the display's margins.
            m_alternatingPanel->setGeometry(m_timeArea->rect());
        } else if (watched == m_controlArea && m_resetWaveButton)
            placeControls();
        else if (watched == m_waveStrip)
            fitWaveStrip();
    }
    // The base class returns false, so the watched widget still handles its own event.
    return QWidget::eventFilter(watched, event);
}
