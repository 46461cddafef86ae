// Creation helpers of the main window: actions, regions, control band and pop-up menu.
#include "uMain.h"

#include "TActionButton.h"
#include "TClickImage.h"
#include "TSevenSegLED.h"
#include "striplabel.h"
#include "uCommandGuard.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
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
constexpr int cStripMinimum = 20;
constexpr int cSplitterHeight = 4;
constexpr int cControlBandHeight = 80;
constexpr int cArrowWidth = 50;
constexpr int cStripTextMargin = 60;
// The time display keeps these distances to the time area's edges.
constexpr int cLedLeft = 57;
constexpr int cLedTop = 32;
constexpr int cLedRight = 29;
constexpr int cLedBottom = 11;

const QColor cBlack(0x00, 0x00, 0x00);
const QColor cCornsilk(0xFF, 0xF8, 0xDC);

} // namespace

// Makes one named command and gives its handler two routes: the triggered signal runs it inside
// RunGuarded with the message box, while fHandlers keeps the bare member pointer, so the same
// command can also be run without that guard. The window is the action's parent and deletes it.
QAction *TfrmMainArcheryTimer::createAction(const QString &aName, const QString &aCaption, const QString &aCategory,
                                            void (TfrmMainArcheryTimer::*aHandler)())
{
    auto *action = new QAction(aCaption, this);
    action->setObjectName(aName);
    action->setProperty("category", aCategory);
    fHandlers.insert(action, aHandler);
    // The lambda takes no argument, so the checked flag that triggered carries is dropped and a
    // checkable action's handler has to find the state itself. fMessageBox is dereferenced when
    // the command runs, not here, so it must be set before the first trigger.
    connect(action, &QAction::triggered, this,
            [this, aHandler] { RunGuarded([this, aHandler] { (this->*aHandler)(); }, *fMessageBox, this); });
    return action;
}

// Must run before createControlBand and createMenu: both pass these member pointers on as they
// are, and they are null until this has run.
void TfrmMainArcheryTimer::createActions()
{
    const QString running = QStringLiteral("Running");
    const QString setup = QStringLiteral("Setup");
    using T = TfrmMainArcheryTimer;
    Start_stop = createAction(QStringLiteral("Start_stop"), tr("Start_stop"), running, &T::Start_stopExecute);
    Act1Arrow = createAction(QStringLiteral("Act1Arrow"), tr("1 arrow"), running, &T::Act1ArrowExecute);
    Act2Arrow = createAction(QStringLiteral("Act2Arrow"), tr("2 arrows"), running, &T::Act2ArrowExecute);
    Act3Arrow = createAction(QStringLiteral("Act3Arrow"), tr("3 arrows"), running, &T::Act3ArrowExecute);
    Act4Arrow = createAction(QStringLiteral("Act4Arrow"), tr("4 arrows"), running, &T::Act4ArrowExecute);
    Act5Arrow = createAction(QStringLiteral("Act5Arrow"), tr("5 arrows"), running, &T::Act5ArrowExecute);
    Act6Arrow = createAction(QStringLiteral("Act6Arrow"), tr("6 arrows"), running, &T::Act6ArrowExecute);
    ActSetup = createAction(QStringLiteral("ActSetup"), tr("Setup"), setup, &T::ActSetupExecute);
    ActExitProg = createAction(QStringLiteral("ActExitProg"), tr("Exit"), setup, &T::ActExitProgExecute);
    AcFullScreen = createAction(QStringLiteral("AcFullScreen"), tr("Full Screen"), setup, &T::AcFullScreenExecute);
    AcResetRound = createAction(QStringLiteral("AcResetRound"), tr("Reset Round"), running, &T::AcResetRoundExecute);
    AcResetWave = createAction(QStringLiteral("AcResetWave"), tr("Reset Wave"), running, &T::AcResetWaveExecute);
    AcJudgeStop = createAction(QStringLiteral("AcJudgeStop"), tr("Stop"), running, &T::AcJudgeStopExecute);
    AcReorderWaveRight = createAction(QStringLiteral("AcReorderWaveRight"), tr("Reorder Wave Right"), setup,
                                      &T::AcReorderWaveRightExecute);
    AcReorderWaveLeft =
        createAction(QStringLiteral("AcReorderWaveLeft"), tr("Reorder Wave Left"), setup, &T::AcReorderWaveLeftExecute);
    acStart_stop_music = createAction(QStringLiteral("acStart_stop_music"), tr("Start/stop music"),
                                      QStringLiteral("Music"), &T::acStart_stop_musicExecute);
    acAbout = createAction(QStringLiteral("acAbout"), tr("About"), setup, &T::acAboutExecute);
    acStopSingleArrows = createAction(QStringLiteral("acStopSingleArrows"), tr("Stop Single Arrows"), running,
                                      &T::acStopSingleArrowsExecute);

    AcFullScreen->setCheckable(true);
    // setChecked emits toggled but not triggered, so setting the initial tick does not run the
    // full-screen command.
    AcFullScreen->setChecked(true);
#ifdef Q_OS_MACOS
    AcFullScreen->setVisible(false);
#endif
    // The two resets are offered only after a judge stop: JudgeStopCommand makes them visible and
    // the next Start_stopExecute hides them again.
    AcResetRound->setVisible(false);
    AcResetWave->setVisible(false);
    acStart_stop_music->setEnabled(false);
}

// Builds the window from the top down: a vertical splitter holding strip and time area, then the
// control band below it. The actions must exist already, because the band's buttons are bound to
// them here; the pop-up menu may follow later.
void TfrmMainArcheryTimer::createLayout()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, cBlack);
    setPalette(black);
    setAutoFillBackground(true);
    resize(cDesignWidth, cDesignHeight);
    fWindowedGeometry = QRect(0, 0, cDesignWidth, cDesignHeight);
    fWindowedFrame = fWindowedGeometry; // the frame is not known before the window is shown framed

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(cSplitterHeight);
    // Without this a drag of the handle could collapse the strip to nothing in spite of its
    // minimum height of 20.
    Splitter1->setChildrenCollapsible(false);
    createStrip();
    createTimeArea();
    // Strip and time area are created without a parent; adding them to the splitter gives them
    // one, and with it an owner. The order also fixes the indexes used for the stretch factors and
    // sizes below.
    Splitter1->addWidget(rectOrder);
    Splitter1->addWidget(rectTime);
    // The strip keeps its height when the window is resized; the time area takes the rest.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // At the design height the time area gets 480 - 80 - 105 - 4 = 291 units, what is left after
    // control band, strip and handle.
    Splitter1->setSizes({cStripHeight, cDesignHeight - cControlBandHeight - cStripHeight - cSplitterHeight});

    createControlBand();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Splitter1, 1);
    column->addWidget(rectControls);
}

void TfrmMainArcheryTimer::createStrip()
{
    rectOrder = new QWidget;
    rectOrder->setObjectName(QStringLiteral("rectOrder"));
    rectOrder->setMinimumHeight(cStripMinimum);

    imgLeft = new TClickImage(rectOrder);
    imgLeft->setObjectName(QStringLiteral("imgLeft"));
    imgLeft->setFixedWidth(cArrowWidth);
    imgLeft->SetOpacity(0.5);
    imgLeft->LoadPicture(QStringLiteral(":/pictures/arrow-left.svg"));
    // The click handlers trigger the reorder actions instead of calling the clock, so an error
    // takes the same guarded route as one from a button or the menu.
    connect(imgLeft, &TClickImage::Clicked, this, &TfrmMainArcheryTimer::imgLeftClick);

    lblOrder = new StripLabel(rectOrder);
    lblOrder->setObjectName(QStringLiteral("lblOrder"));
    lblOrder->setAlignment(Qt::AlignCenter);
    lblOrder->setWordWrap(false);
    // The letters follow the strip's height, never the other way round: the label must not
    // ask for room, or the strip could not be dragged smaller.
    lblOrder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lblOrder->setMinimumSize(0, 0);
    QPalette text = lblOrder->palette();
    text.setColor(QPalette::WindowText, cCornsilk);
    lblOrder->setPalette(text);
    // Strip height changes, including drags of the splitter, reach lblOrderResize through this
    // filter.
    lblOrder->installEventFilter(this);

    imgRight = new TClickImage(rectOrder);
    imgRight->setObjectName(QStringLiteral("imgRight"));
    imgRight->setFixedWidth(cArrowWidth);
    imgRight->SetOpacity(0.5);
    imgRight->LoadPicture(QStringLiteral(":/pictures/arrow-right.svg"));
    connect(imgRight, &TClickImage::Clicked, this, &TfrmMainArcheryTimer::imgRightClick);

    auto *row = new QHBoxLayout(rectOrder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(imgLeft);
    // Equal gaps on both sides keep the text centred between the arrows. At the design width the
    // label gets 640 - 2 * 50 - 2 * 60 = 420 units.
    row->addSpacing(cStripTextMargin);
    row->addWidget(lblOrder, 1);
    row->addSpacing(cStripTextMargin);
    row->addWidget(imgRight);
}

// The time area has no layout: ledTime is placed by hand in placeTimeDisplay whenever the filter
// sees rectTime resized.
void TfrmMainArcheryTimer::createTimeArea()
{
    rectTime = new QWidget;
    rectTime->setObjectName(QStringLiteral("rectTime"));
    rectTime->installEventFilter(this);

    ledTime = new TSevenSegLED(rectTime);
    ledTime->setObjectName(QStringLiteral("ledTime"));
    // Starts in the same red that SetPeriodColour gives the stopped and the prepare periods.
    ledTime->Template().FillActive = QColor(0xFF, 0x00, 0x00);
    ledTime->Template().Fill = cBlack;
    ledTime->SetOnApplyStyleLookup([this](TSevenSegLED *aSender) { ledTimeApplyStyleLookup(aSender); });
    ledTime->SetOnPaint([this](TSevenSegLED *aSender, QPainter &, const QRectF &) { ledTimePaint(aSender); });
}

void TfrmMainArcheryTimer::createControlBand()
{
    rectControls = new QWidget(this);
    rectControls->setObjectName(QStringLiteral("rectControls"));
    rectControls->setFixedHeight(cControlBandHeight);
    rectControls->installEventFilter(this);

    auto *panel = new QFrame(rectControls);
    panel->setObjectName(QStringLiteral("pnlController"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->resize(345, 56);
    // The effect fades the panel and whatever is a child of it. The buttons are therefore children
    // of rectControls, not of the panel, and keep their full strength.
    auto *faint = new QGraphicsOpacityEffect(panel);
    faint->setOpacity(0.1);
    panel->setGraphicsEffect(faint);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the position in the panel's coordinates while popup wants screen
    // coordinates. ppMnu is read at the click, so createMenu may run after this function.
    connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel](const QPoint &aPos) { ppMnu->popup(panel->mapToGlobal(aPos)); });
    pnlController = panel;

    auto button = [this](const char *aName, QAction *aAction, int aWidth) {
        auto *b = new TActionButton(rectControls);
        b->setObjectName(QString::fromLatin1(aName));
        // Keeps a click from moving the keyboard focus to the button.
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(aWidth, 22);
        b->SetAction(aAction);
        return b;
    };
    btnStop = button("btnStop", AcJudgeStop, 104);
    btnStart = button("btnStart", Start_stop, 105);
    // The start button's text differs from its action's: the action stays "Start_stop", while
    // UpdateStartCaption switches the button between Start, Change Wave and Get Arrows.
    btnStart->SetOwnCaption(true);
    btnStart->setText(tr("Start"));
    btnResetCompleteRound = button("btnResetCompleteRound", AcResetRound, 104);
    btnResetWave = button("btnResetWave", AcResetWave, 105);
}

// The menu shares its QAction objects with the other controls, so disabling or hiding an action
// also affects its entry here. Start, stop and the resets are left to the band's buttons, wave
// rotation to the arrow images.
void TfrmMainArcheryTimer::createMenu()
{
    ppMnu = new QMenu(this);
    ppMnu->setObjectName(QStringLiteral("ppMnu"));
    QMenu *single = ppMnu->addMenu(tr("Single Arrows"));
    single->setObjectName(QStringLiteral("mnuSingleArrows"));
    single->addActions({Act1Arrow, Act2Arrow, Act3Arrow, Act4Arrow, Act5Arrow, Act6Arrow});
    ppMnu->addAction(acStopSingleArrows);
    ppMnu->addAction(acStart_stop_music);
    ppMnu->addSeparator();
    ppMnu->addAction(ActSetup);
    ppMnu->addAction(AcFullScreen);
    ppMnu->addAction(acAbout);
    ppMnu->addAction(ActExitProg);
}

// Fits the display inside the fixed margins. A time area of 640 by 291 gives 640 - 57 - 29 = 554
// by 291 - 32 - 11 = 248; an area smaller than its margins gives 0 instead of a negative size.
void TfrmMainArcheryTimer::placeTimeDisplay()
{
    const int w = std::max(0, rectTime->width() - cLedLeft - cLedRight);
    const int h = std::max(0, rectTime->height() - cLedTop - cLedBottom);
    ledTime->setGeometry(cLedLeft, cLedTop, w, h);
}

void TfrmMainArcheryTimer::placeControls()
{
    const int w = rectControls->width();
    const int h = rectControls->height();
    // Distances run from the band's right and bottom edges to the control's own, so the buttons
    // follow the right edge as the window widens. With a band of 640 by 80, btnStop (104 by 22)
    // lands at x = 640 - 192 - 104 = 344, y = 80 - 34 - 22 = 24.
    auto anchorRightBottom = [w, h](QWidget *aControl, int aRight, int aBottom) {
        aControl->move(w - aRight - aControl->width(), h - aBottom - aControl->height());
    };
    // The panel is anchored to the left instead and does not move when only the width changes.
    pnlController->move(16, h - 3 - pnlController->height());
    anchorRightBottom(btnStop, 192, 34);
    anchorRightBottom(btnStart, 79, 34);
    anchorRightBottom(btnResetCompleteRound, 192, 8);
    anchorRightBottom(btnResetWave, 79, 8);
}

// Reacts to resizes of the three watched widgets, which have their new size by the time the filter
// runs, so the placement functions can read width and height directly.
bool TfrmMainArcheryTimer::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::Resize) {
        // The filters on rectTime and rectControls are installed before their children exist.
        // ledTime is tested for that reason, and btnResetWave stands for the whole band because it
        // is created last; a control added after it would need the test moved.
        if (aWatched == rectTime && ledTime)
            placeTimeDisplay();
        else if (aWatched == rectControls && btnResetWave)
            placeControls();
        else if (aWatched == lblOrder)
            lblOrderResize();
    }
    // The base class returns false, so the resize still goes on to the widget itself.
    return QWidget::eventFilter(aWatched, aEvent);
}
