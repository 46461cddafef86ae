// Start-up, shut-down, full screen and the window's small adjustments to its controls.
#include "mainwindow.h"

#include "clockcontrol.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "eventlog.h"
#include "messagebox.h"
#include "qtmessagebox.h"
#include "qttimesources.h"
#include "sevensegmentcell.h"
#include "sevensegmentdisplay.h"
#include "signaloutput.h"
#include "signalplayer.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <QTimer>

#include <algorithm>

namespace {

// How long a window manager is given to frame a window that has left full screen.
constexpr int cFramePlacementDelayMs = 300;

} // namespace

MainWindowDeps MainWindow::productionDeps()
{
    MainWindowDeps deps;
    const QString programFolder = QCoreApplication::applicationDirPath();
    deps.programFolder = QDir::toNativeSeparators(programFolder + QLatin1Char('/'));
    deps.dataFolder =
        QDir::cleanPath(programFolder + QStringLiteral("/" NOCKLINE_DATA_RELDIR "/sounds")) + QLatin1Char('/');
    EventLog::Options log;
    log.folder = EventLog::userFolder();
    deps.eventLog = std::make_shared<EventLog>(std::move(log));
    return deps;
}

MainWindow::MainWindow(QWidget *parent) : MainWindow(productionDeps(), parent) {}

MainWindow::MainWindow(MainWindowDeps deps, QWidget *parent)
    : QWidget(parent), m_deps(std::move(deps)),
      m_messageBox(m_deps.messageBox ? m_deps.messageBox : std::make_shared<QtMessageBox>())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Veldmark Nockline"));
    createActions();
    createLayout();
    createMenu();
    // Full screen from the first show on, which a window manager shows without a border.
    // Full screen is a request to the window manager; where there is none (a bare X server
    // at a venue, or a virtual one), the window covers the screen by its own size, and no
    // border is drawn there anyway. Sized before it is first shown, the window keeps its
    // full-screen state. No frameless flag: changing it would make a new native window, whose
    // state a window manager takes afresh, and a windowed clock needs its title bar.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    setWindowState(Qt::WindowFullScreen);
    initialize();
}

MainWindow::~MainWindow()
{
    shutDown();
}

void MainWindow::comeToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QAction *MainWindow::findAction(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void MainWindow::initialize()
{
    m_settings = std::make_unique<ClockSettings>();
    ClockControlDeps control;
    control.stopWatch = std::move(m_deps.stopWatch);
    control.timer = std::move(m_deps.timer);
    control.alternatingStopWatch = std::move(m_deps.alternatingStopWatch);
    control.alternatingTimer = std::move(m_deps.alternatingTimer);
    control.signalPlayers = createSignalPlayers();
    control.eventLog = m_deps.eventLog;
    m_control = std::make_unique<ClockControl>(std::move(control), *m_settings);
    // The window draws the published face; the adverts follow the clock's events.
    connect(m_control.get(), &ClockControl::faceChanged, this, &MainWindow::renderFace);
    renderFace(m_control->face());

    m_programFolder = m_deps.programFolder;
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(QLatin1Char('/')) &&
        !m_programFolder.endsWith(QDir::separator()))
        m_programFolder += QDir::separator();

    m_screenHeight = height();
    m_screenWidth = width();
    m_keyCommands = std::make_unique<KeyCommands>(m_deps.keyStopWatch ? std::move(m_deps.keyStopWatch)
                                                                      : std::make_unique<QtStopWatch>());

    m_musicList.clear();
    createMusicPlayer();
    loadSignalSounds();
    m_commercialList.clear();
    m_currentCommercial = 0;
    createAdvertFrame();
    connect(m_control.get(), &ClockControl::timeAreaNeeded, this, &MainWindow::hideAdvert);
    connect(m_control.get(), &ClockControl::clockStopped, this, &MainWindow::showNextAdvert);
    setDefaultRemotePassword();
    connectEventLog();
    applyEndCounter();
}

ShootingClock &MainWindow::clock()
{
    return m_control->clock();
}

ClockFacePublisher &MainWindow::clockFace()
{
    return m_control->facePublisher();
}

void MainWindow::applySettingsToClock()
{
    m_control->applyClockSettings(*m_settings);
}

void MainWindow::exitProgram()
{
    m_control->detach();
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing is always allowed.
    shutdownRemote();
    event->accept();
    emit closed();
}

void MainWindow::shutDown()
{
    // The clocks go first, their events detached: nothing of the display or the signals may
    // run while they stop.
    m_control.reset();
    m_settings.reset();
    destroyMedia();
    m_musicList.clear();
    m_commercialList.clear();
}

void MainWindow::toggleFullScreen()
{
    // The mode asked for, not windowState(): a window manager answers in its own time, and
    // the next F11 or Escape must act on what the operator last asked for.
    m_fullScreen = !m_fullScreen;
    m_awaitedState = m_fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState;
    if (!m_fullScreen) {
        m_screenHeight = height();
        m_screenWidth = width();
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        // Without a window manager nobody gives the window its old size back; with one, the
        // window is placed again once it has left full screen (changeEvent).
        placeWindowed();
        show();
    } else {
        m_windowedGeometry = geometry();
        m_windowedFrame = frameGeometry();
        setWindowState(windowState() | Qt::WindowFullScreen);
        show();
        // A window manager (which framed the window) makes it full screen in its own time; a
        // geometry given meanwhile would undo that. Without one, the window covers the screen
        // itself.
        if (!windowHandle() || windowHandle()->frameMargins().isNull())
            setFullScreenGeometry(QRect(0, 0, m_screenWidth, m_screenHeight));
    }
    m_fullScreenAction->setChecked(m_fullScreen);
}

void MainWindow::windowStateChanged()
{
    const bool fullScreen = isFullScreen();
    if (m_awaitedState) {
        // The answers on the way to the state asked for are not the operator's doing.
        if (fullScreen != (*m_awaitedState == Qt::WindowFullScreen))
            return;
        m_awaitedState.reset();
        // Out of full screen, a window manager puts the window back where it was before it
        // went full screen, and only then frames it: the whole frame goes on the screen once
        // the window manager has had its say.
        if (!fullScreen)
            QTimer::singleShot(cFramePlacementDelayMs, this, [this] { keepFrameOnScreen(); });
        return;
    }
    // Changed by the window manager itself (its own key or menu): the clock follows it.
    if (fullScreen != m_fullScreen) {
        m_fullScreen = fullScreen;
        m_fullScreenAction->setChecked(fullScreen);
    }
}

void MainWindow::keepFrameOnScreen()
{
    const QWindow *window = windowHandle();
    const QScreen *onScreen = screen();
    if (m_fullScreen || !window || !onScreen || onScreen->availableGeometry().contains(window->frameGeometry()))
        return;
    // The frame is known now: place the window by it.
    m_windowedFrame = window->frameGeometry();
    m_windowedGeometry = window->geometry();
    placeWindowed();
}

void MainWindow::placeWindowed()
{
    // The whole frame, title bar included, goes on the screen, or the window could not be
    // dragged (to the projector, say). A top-level widget is moved by its frame's corner, so
    // the window manager puts the title bar there even before the frame's size is known.
    const QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins frame(
        m_windowedGeometry.left() - m_windowedFrame.left(), m_windowedGeometry.top() - m_windowedFrame.top(),
        m_windowedFrame.right() - m_windowedGeometry.right(), m_windowedFrame.bottom() - m_windowedGeometry.bottom());
    QSize client = m_windowedGeometry.size();
    QPoint corner = m_windowedFrame.topLeft();
    if (onScreen) {
        const QRect available = onScreen->availableGeometry();
        client = client.boundedTo(available.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
        const QSize outer = client.grownBy(frame);
        corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - outer.width())));
        corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - outer.height())));
    }
    resize(client);
    move(corner);
}

void MainWindow::setFullScreenGeometry(const QRect &fullScreen)
{
    // Moving or resizing the widget itself would drop its full-screen state; its platform
    // window can be given a geometry without that.
    QWindow *window = windowHandle();
    if (window && fullScreen.isValid() && window->geometry() != fullScreen)
        window->setGeometry(fullScreen);
}

void MainWindow::fitWaveStrip()
{
    // The letters fill the strip: a font as many device-independent pixels high as the label.
    QFont font = m_waveStrip->font();
    const double dpi = m_waveStrip->logicalDpiY() > 0 ? m_waveStrip->logicalDpiY() : 96.0;
    const double height = m_waveStrip->height();
    if (height <= 0)
        return;
    font.setPointSizeF(height * 72.0 / dpi);
    m_waveStrip->setFont(font);
}

void MainWindow::styleTimeDisplay(SevenSegmentDisplay *sender)
{
    const QList<SevenSegmentCell *> &cells = sender->cells();
    for (auto it = cells.crbegin(); it != cells.crend(); ++it) {
        (*it)->setLeft((*it)->left() + 10);
        (*it)->setCellWidth((*it)->cellWidth() - 10);
    }
}

void MainWindow::paintTimeDisplay(SevenSegmentDisplay *sender)
{
    sender->segmentTemplate().strokeKind = StrokeKind::None;
}
