// Start-up, shut-down, full screen and the window's small adjustments to its controls.
#include "uMain.h"

#include "IMessageBox.h"
#include "ISignalPlayer.h"
#include "TQtMessageBox.h"
#include "TSevenSegCell.h"
#include "TSevenSegLED.h"
#include "signaloutput.h"
#include "uSetupClass.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

TMainWindowDeps ProductionDeps()
{
    TMainWindowDeps deps;
    const QString programFolder = QCoreApplication::applicationDirPath();
    deps.ProgramFolder = QDir::toNativeSeparators(programFolder + QLatin1Char('/'));
    deps.DataFolder =
        QDir::cleanPath(programFolder + QStringLiteral("/" NOCKLINE_DATA_RELDIR "/sounds")) + QLatin1Char('/');
    return deps;
}

} // namespace

TfrmMainArcheryTimer::TfrmMainArcheryTimer(QWidget *aParent) : TfrmMainArcheryTimer(ProductionDeps(), aParent) {}

TfrmMainArcheryTimer::TfrmMainArcheryTimer(TMainWindowDeps aDeps, QWidget *aParent)
    : QWidget(aParent), fDeps(std::move(aDeps)),
      fMessageBox(fDeps.MessageBox ? fDeps.MessageBox : std::make_shared<TQtMessageBox>())
{
    setObjectName(QStringLiteral("frmMainArcheryTimer"));
    setWindowTitle(QStringLiteral("Veldmark Nockline"));
    createActions();
    createLayout();
    createMenu();
    // Borderless and full screen from the first show on. Full screen is a request to the
    // window manager; where there is none (a bare X server at a venue, or a virtual one),
    // the window covers the screen by its own size. Sized before it is first shown, the
    // window keeps its full-screen state.
    setWindowFlag(Qt::FramelessWindowHint);
    if (QScreen *primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    setWindowState(Qt::WindowFullScreen);
    FormCreate();
}

TfrmMainArcheryTimer::~TfrmMainArcheryTimer()
{
    FormDestroy();
}

QAction *TfrmMainArcheryTimer::FindAction(const QString &aName) const
{
    return findChild<QAction *>(aName, Qt::FindDirectChildrenOnly);
}

bool TfrmMainArcheryTimer::ExecuteAction(const QString &aName)
{
    QAction *action = FindAction(aName);
    const auto handler = fHandlers.constFind(action);
    if (!action || !action->isEnabled() || handler == fHandlers.constEnd())
        return false;
    (this->*handler.value())();
    return true;
}

void TfrmMainArcheryTimer::FormCreate()
{
    fSetupObject = std::make_unique<TArcheryTimerSetup>();
    if (fDeps.StopWatch && fDeps.Timer)
        fArcheryStopWatch = std::make_unique<TArcheryStopWatch>(std::move(fDeps.StopWatch), std::move(fDeps.Timer));
    else
        fArcheryStopWatch = std::make_unique<TArcheryStopWatch>(this);
    ApplySetupToClock();

    fArcheryStopWatch->SetOnTimeChanged([this](TArcheryStopWatch *aSender, int aTime, TArcheryStopWatchState aState,
                                               int aWave) { ClockTimeChanged(aSender, aTime, aState, aWave); });
    fArcheryStopWatch->SetOnStateChanged([this](TArcheryStopWatch *aSender, int aTime, TArcheryStopWatchState aState,
                                                int aWave) { ClockStateChanged(aSender, aTime, aState, aWave); });
    fArcheryStopWatch->SetOnSingleArrowsDone([this](TArcheryStopWatch *aSender) { ClockSingleArrowsDone(aSender); });
    fArcheryStopWatch->SetRunningSingleArrows(false);
    lblOrder->setText(fArcheryStopWatch->WaveDisplayText());

    fProgramFolder = fDeps.ProgramFolder;
    if (!fProgramFolder.isEmpty() && !fProgramFolder.endsWith(QLatin1Char('/')) &&
        !fProgramFolder.endsWith(QDir::separator()))
        fProgramFolder += QDir::separator();

    fScreenHeight = height();
    fScreenWidth = width();

    CreateSignalPlayers();

    fMusicList.clear();
    CreateMusicPlayer();
    LoadSignalSounds();
    fCommercialList.clear();
    fCurrentCommercial = 0;
    CreateAdvertFrame();
    SetDefaultRemotePassword();
}

void TfrmMainArcheryTimer::ApplySetupToClock()
{
    TArcheryStopWatch &clock = *fArcheryStopWatch;
    const TArcheryTimerSetup &setup = *fSetupObject;
    clock.SetSingleArrowTime(setup.OneArrowShootingTime());
    clock.SetTotalTime(setup.TotalShootingTime());
    clock.SetPrepareTime(setup.RedPrepareTime());
    clock.SetYellowTime(setup.YellowShootingTime());
    clock.SetNumberWaves(setup.NumberOfWaves());
    clock.WaveNames() = setup.Waves();
    clock.SetReorderWaves(setup.ReorderWavesAfterEnd());
}

void TfrmMainArcheryTimer::DetachClockEvents()
{
    if (!fArcheryStopWatch)
        return;
    fArcheryStopWatch->SetOnTimeChanged({});
    fArcheryStopWatch->SetOnStateChanged({});
    fArcheryStopWatch->SetOnSingleArrowsDone({});
}

void TfrmMainArcheryTimer::ActExitProgExecute()
{
    DetachClockEvents();
    close();
}

void TfrmMainArcheryTimer::closeEvent(QCloseEvent *aEvent)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        aEvent->ignore();
        return;
    }
    aEvent->accept();
    emit Closed();
}

void TfrmMainArcheryTimer::FormCloseQuery(bool &CanClose)
{
    Q_UNUSED(CanClose); // closing is always allowed
    ShutdownRemote();
}

void TfrmMainArcheryTimer::FormDestroy()
{
    // Events first: nothing of the display or the signals may run while the clock stops.
    DetachClockEvents();
    fSetupObject.reset();
    if (fArcheryStopWatch)
        fArcheryStopWatch->Stop(true);
    fArcheryStopWatch.reset();
    DestroyMedia();
    fMusicList.clear();
    fCommercialList.clear();
}

void TfrmMainArcheryTimer::AcFullScreenExecute()
{
    ToggleFullScreen();
}

void TfrmMainArcheryTimer::ToggleFullScreen()
{
    if (isFullScreen()) {
        fScreenHeight = height();
        fScreenWidth = width();
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        // A change of window flags hides a top-level window; show it again as it was.
        setWindowFlag(Qt::FramelessWindowHint, false);
        // Without a window manager nobody gives the window its old size back.
        PlaceWindowed();
        show();
    } else {
        fWindowedGeometry = geometry();
        fWindowedFrame = frameGeometry();
        setWindowFlag(Qt::FramelessWindowHint, true);
        setWindowState(windowState() | Qt::WindowFullScreen);
        show();
        SetFullScreenGeometry(QRect(0, 0, fScreenWidth, fScreenHeight));
    }
    AcFullScreen->setChecked(isFullScreen());
}

void TfrmMainArcheryTimer::PlaceWindowed()
{
    // The whole frame, title bar included, goes on the screen, or the window could not be
    // dragged (to the projector, say). A top-level widget is moved by its frame's corner, so
    // the window manager puts the title bar there even before the frame's size is known.
    const QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins frame(
        fWindowedGeometry.left() - fWindowedFrame.left(), fWindowedGeometry.top() - fWindowedFrame.top(),
        fWindowedFrame.right() - fWindowedGeometry.right(), fWindowedFrame.bottom() - fWindowedGeometry.bottom());
    QSize client = fWindowedGeometry.size();
    QPoint corner = fWindowedFrame.topLeft();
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

void TfrmMainArcheryTimer::SetFullScreenGeometry(const QRect &aGeometry)
{
    // Moving or resizing the widget itself would drop its full-screen state; its platform
    // window can be given a geometry without that.
    QWindow *window = windowHandle();
    if (window && aGeometry.isValid() && window->geometry() != aGeometry)
        window->setGeometry(aGeometry);
}

void TfrmMainArcheryTimer::lblOrderResize()
{
    // The letters fill the strip: a font as many device-independent pixels high as the label.
    QFont font = lblOrder->font();
    const double dpi = lblOrder->logicalDpiY() > 0 ? lblOrder->logicalDpiY() : 96.0;
    const double height = lblOrder->height();
    if (height <= 0)
        return;
    font.setPointSizeF(height * 72.0 / dpi);
    lblOrder->setFont(font);
}

void TfrmMainArcheryTimer::ledTimeApplyStyleLookup(TSevenSegLED *Sender)
{
    const QList<TSevenSegCell *> &cells = Sender->Cells();
    for (auto it = cells.crbegin(); it != cells.crend(); ++it) {
        (*it)->SetLeft((*it)->Left() + 10);
        (*it)->SetWidth((*it)->Width() - 10);
    }
}

void TfrmMainArcheryTimer::ledTimePaint(TSevenSegLED *Sender)
{
    Sender->Template().StrokeKind = TSevenSegStrokeKind::None;
}
