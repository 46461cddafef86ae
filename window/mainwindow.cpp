// Start-up, shut-down, full screen and the window's small adjustments to its controls.
#include "mainwindow.h"

#include "aboutdialog.h"
#include "clockcontrol.h"
#include "clocksettings.h"
#include "keyboardcontrol.h"
#include "messagebox.h"
#include "qtmessagebox.h"
#include "qttimesources.h"
#include "sevensegmentcell.h"
#include "sevensegmentdisplay.h"
#include "striplabel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <QTimer>

#include <algorithm>

namespace {

// How long a window manager is given to frame a window that has left full screen.
constexpr int cFramePlacementDelayMs = 300;

} // namespace

MainWindow::MainWindow(ClockControl &control, const ClockSettings &settings, WindowDeps deps, QWidget *parent)
    : QWidget(parent), m_control(control), m_settings(settings),
      m_messageBox(deps.messageBox ? deps.messageBox : std::make_shared<QtMessageBox>()),
      m_folderOpener(std::move(deps.folderOpener))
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
    m_screenHeight = height();
    m_screenWidth = width();
    createKeyboardControl(deps.keyStopWatch ? std::move(deps.keyStopWatch) : std::make_unique<QtStopWatch>());

    // The window draws the published face; the adverts follow the clock's events.
    connect(&m_control, &ClockControl::faceChanged, this, &MainWindow::renderFace);
    renderFace(m_control.face());
    createAdvertFrame();
    connect(&m_control, &ClockControl::timeAreaNeeded, this, &MainWindow::hideAdvert);
    connect(&m_control, &ClockControl::clockStopped, this, &MainWindow::showNextAdvert);
    m_eventLogAction->setEnabled(bool(m_control.eventLog()));
    applySettings();
}

MainWindow::~MainWindow()
{
    // The slideshow goes before the frame it fills, which goes with its parent.
    m_advertSlideshow.reset();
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

void MainWindow::exitProgram()
{
    confirmClosing([this] {
        m_control.detach();
        close();
    });
}

void MainWindow::confirmClosing(const std::function<void()> &close)
{
    // While a period runs the operator is asked first; the clock goes on counting, and
    // sounding, behind the question. A stopped clock closes at once.
    if (m_closeConfirmed || !m_control.isPeriodRunning()) {
        close();
        return;
    }
    if (m_askingToClose)
        return;
    m_askingToClose = true;
    QPointer<MainWindow> window(this);
    m_messageBox->ask(this, tr("A period is running. Close the clock anyway?"), [window, close](bool yes) {
        if (!window)
            return;
        window->m_askingToClose = false;
        if (!yes)
            return;
        window->m_closeConfirmed = true;
        close();
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeConfirmed && m_control.isPeriodRunning()) {
        event->ignore();
        confirmClosing([this] { close(); });
        return;
    }
    // The program unpairs the remotes on the way out.
    event->accept();
    emit closed();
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
