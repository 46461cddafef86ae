// Creation of the setup window's controls, at their designed places.
#include "uSetupDesktop.h"

#include "eyeicon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Both file dialogs share this filter. The text before the bar is what the operator reads, the
// part after it is the pattern that selects files.
const QString SettingsFilter = QStringLiteral("Nockline FMX files (.nclk)|*.nclk");
// Written without a dot, the form in which both dialogs carry it. The load and save handlers hand
// it to WithDefaultExtension for names the operator typed.
const QString SettingsExt = QStringLiteral("NCLK");

// The help icon: a white question mark in a blue disc.
QPixmap helpIcon(int aSize, qreal aPixelRatio)
{
    // The pixmap holds device pixels, while the painter works in logical ones once the ratio is
    // set. With aSize 48 and a ratio of 2 it has 96 x 96 pixels, yet everything below still draws
    // on a 48 x 48 area and comes out sharp.
    QPixmap pixmap(QSize(aSize, aSize) * aPixelRatio);
    pixmap.setDevicePixelRatio(aPixelRatio);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the disc
    // then let the button show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline, which is 1.5 wide and lies half outside the ellipse.
    // For size 48 the disc runs from 1 to 47 and the outline from 0.25 to 47.75, so its edge is
    // not cut off.
    const QRectF disc(1, 1, aSize - 2, aSize - 2);
    painter.setPen(QPen(QColor(0x0B, 0x4F, 0x9C), 1.5));
    painter.setBrush(QColor(0x1E, 0x78, 0xD7));
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setBold(true);
    // Multiplying before dividing matters in whole numbers: 48 * 2 / 3 gives 32, while 2 / 3 on
    // its own would be 0.
    font.setPixelSize(aSize * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}


} // namespace

// Must run first in the constructor: connectHandlers and SetupToControls use the pointers set
// here, which are null until then. Each control gets a Qt parent that deletes it, so the members
// only refer to them. The order of creation is also the order in which Tab walks through the
// controls.
void TfrmSetup::createControls()
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(tr("Setup Veldmark NocklineFMX"));
    // This replaces the dialog's flags as a whole. CustomizeWindowHint drops the default
    // decorations, so just the title and the close button named here remain.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The controls sit at fixed coordinates without a layout, so a resized window would cut them
    // off or show empty space.
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    createTop();
    createWaves();
    createTimes();
    createRemote();
    createAdverts();
    createMusic();
    // Needs GroupBox4, which createMusic has just made.
    createSoundOutput();
    createButtons();
}

void TfrmSetup::createTop()
{
    Label1 = createLabel(this, QStringLiteral("Label1"), tr("Tournament name"), 16, 24);
    // Starts 12 px further right than designed (same right edge) so the label is not covered.
    edTournamentName = createEdit(this, QStringLiteral("edTournamentName"), QRect(132, 24, 533, 22));
}

void TfrmSetup::createWaves()
{
    // 21 px wider than designed: "Reorder Wave text after end" needs it at the default font.
    GroupBox1 = createGroupBox(QStringLiteral("GroupBox1"), tr(" Waves "), QRect(32, 64, 214, 164));
    chkbxShowWaves = createCheckBox(GroupBox1, QStringLiteral("chkbxShowWaves"), tr("Show Waveletters"), 17, 24);
    Label2 = createLabel(GroupBox1, QStringLiteral("Label2"), tr("Number Waves"), 16, 54);
    // The box accepts any text while typing; ReadNumberBoxes converts it on OK or on saving. A new
    // number box must be added there too, or its value is never checked or stored.
    edNoWaves = createEdit(GroupBox1, QStringLiteral("edNoWaves"), QRect(112, 51, 41, 22));
    Label4 = createLabel(GroupBox1, QStringLiteral("Label4"), tr("Wave texts"), 16, 77);
    mmoWaveNames = new QPlainTextEdit(GroupBox1);
    mmoWaveNames->setObjectName(QStringLiteral("mmoWaveNames"));
    mmoWaveNames->setGeometry(112, 77, 57, 57);
    // One line is one wave name, so a long name scrolls sideways instead of looking like two.
    mmoWaveNames->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Otherwise Tab would put a tab character into a wave name instead of moving on to the next
    // control.
    mmoWaveNames->setTabChangesFocus(true);
    mmoWaveNames->document()->setDocumentMargin(2);
    chkBxReorderWaves =
        createCheckBox(GroupBox1, QStringLiteral("chkBxReorderWaves"), tr("Reorder Wave text after end"), 16, 136);
}

void TfrmSetup::createTimes()
{
    // Moved right behind the wider waves box and 10 px wider, so that the number column can
    // start after "Yellow Shooting time" and be wide enough for the prompt "Max 240".
    grpBoxTimes = createGroupBox(QStringLiteral("grpBoxTimes"), tr(" Timing "), QRect(261, 64, 211, 163));
    constexpr int numberX = 146;
    constexpr int numberWidth = 59;
    Label3 = createLabel(grpBoxTimes, QStringLiteral("Label3"), tr("Total Shooting time"), 17, 24);
    // Each number box starts 3 px above its label, because it is 22 high and the label usually 17;
    // their middles then meet at about y = 32 in this row.
    edTotalTime = createEdit(grpBoxTimes, QStringLiteral("edTotalTime"), QRect(numberX, 21, numberWidth, 22));
    // Shows only while the box is empty, so it appears once the operator clears the number that
    // SetupToControls filled in.
    edTotalTime->setPlaceholderText(tr("Max 240"));
    Label6 = createLabel(grpBoxTimes, QStringLiteral("Label6"), tr("Yellow Shooting time"), 17, 48);
    edYellowTime = createEdit(grpBoxTimes, QStringLiteral("edYellowTime"), QRect(numberX, 45, numberWidth, 22));
    Label7 = createLabel(grpBoxTimes, QStringLiteral("Label7"), tr("Red Prepare time"), 17, 72);
    edRedTime = createEdit(grpBoxTimes, QStringLiteral("edRedTime"), QRect(numberX, 69, numberWidth, 22));
    Label8 = createLabel(grpBoxTimes, QStringLiteral("Label8"), tr("One Arrow time"), 16, 99);
    edOneArrow = createEdit(grpBoxTimes, QStringLiteral("edOneArrow"), QRect(numberX, 96, numberWidth, 22));
}

void TfrmSetup::createRemote()
{
    // Moved 23 px right with the timing box; its right edge now lines up with Cancel.
    GroupBox2 = createGroupBox(QStringLiteral("GroupBox2"), tr(" Remote Control "), QRect(487, 64, 209, 161));
    chkbxRemote = createCheckBox(GroupBox2, QStringLiteral("chkbxRemote"), tr("Enable Remote Control"), 16, 24);
    Label5 = createLabel(GroupBox2, QStringLiteral("Label5"), tr("Password"), 16, 51);
    edPassword = createEdit(GroupBox2, QStringLiteral("edPassword"), QRect(80, 48, 100, 22));
    // The password is a secret: masked unless the operator asks to see it.
    edPassword->setEchoMode(QLineEdit::Password);
    btnShowPassword = new QToolButton(GroupBox2);
    btnShowPassword->setObjectName(QStringLiteral("btnShowPassword"));
    btnShowPassword->setGeometry(182, 48, 22, 22);
    // Being checkable makes the button a switch. It starts unchecked, which matches the masked
    // password box, and each change reaches showPassword as true or false.
    btnShowPassword->setCheckable(true);
    btnShowPassword->setAutoRaise(true);
    btnShowPassword->setIcon(eyeIcon());
    btnShowPassword->setIconSize(QSize(16, 16));
    btnShowPassword->setToolTip(tr("Show password"));
    btnShowPassword->setAccessibleName(tr("Show password"));

    TMSFMXBarButton1 = new QToolButton(GroupBox2);
    TMSFMXBarButton1->setObjectName(QStringLiteral("TMSFMXBarButton1"));
    TMSFMXBarButton1->setGeometry(120, 88, 57, 49);
    TMSFMXBarButton1->setAutoRaise(true);
    TMSFMXBarButton1->setToolTip(tr("Remote Control for Nockline FMX"));
    TMSFMXBarButton1->setAccessibleName(tr("Remote Control for Nockline FMX"));
    Image1 = new QLabel(TMSFMXBarButton1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture nearly covers the button: 3 px stay free on the left and 4 on the right, while
    // (49 - 50) / 2 is cut to 0. Clicks on those strips reach the button itself, clicks on the
    // picture go through eventFilter, and both open the same description.
    Image1->setGeometry((57 - 50) / 2, (49 - 50) / 2, 50, 50);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(helpIcon(48, devicePixelRatio()));
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches its mouse events; without this line
    // eventFilter would never see the release that runs Image1Click.
    Image1->installEventFilter(this);
}

void TfrmSetup::createAdverts()
{
    GroupBox3 = createGroupBox(QStringLiteral("GroupBox3"), tr(" Adverts "), QRect(32, 232, 305, 137));
    chkbxAdds = createCheckBox(GroupBox3, QStringLiteral("chkbxAdds"), tr("Enable Advertisments"), 24, 24);
    Label10 = createLabel(GroupBox3, QStringLiteral("Label10"), tr("Path to advert library"), 25, 48);
    // One box stands for a list: SetupToControls shows the first entry, or the pictures folder
    // when there is none, and ControlsToSetup stores at most one path, and only with adverts
    // enabled.
    edCommercialPath = createEdit(GroupBox3, QStringLiteral("edCommercialPath"), QRect(24, 64, 225, 22));
}

void TfrmSetup::createMusic()
{
    GroupBox4 = createGroupBox(QStringLiteral("GroupBox4"), tr(" Music "), QRect(360, 232, 312, 137));
    chkbxMusic = createCheckBox(GroupBox4, QStringLiteral("chkbxMusic"), tr("Enable Music"), 24, 24);
    Label9 = createLabel(GroupBox4, QStringLiteral("Label9"), tr("Path to music library"), 24, 48);
    edMusicDir = createEdit(GroupBox4, QStringLiteral("edMusicDir"), QRect(24, 64, 225, 22));
}

void TfrmSetup::createSoundOutput()
{
    // Below the music folder, in the free part of the sound box: where the signals sound.
    lblSoundOutput = createLabel(GroupBox4, QStringLiteral("lblSoundOutput"), tr("Signals on"), 24, 90);
    // Stays empty here. fillSoundOutputs fills it whenever the record is shown and attaches the
    // output's id to each entry, which is what gets stored and tested, not the visible name.
    cbSoundOutput = new QComboBox(GroupBox4);
    cbSoundOutput->setObjectName(QStringLiteral("cbSoundOutput"));
    cbSoundOutput->setGeometry(24, 108, 186, 22);
    cbSoundOutput->setAccessibleName(tr("Sound output of the signals"));
    btnTestSignal = new QPushButton(tr("Test signal"), GroupBox4);
    btnTestSignal->setObjectName(QStringLiteral("btnTestSignal"));
    btnTestSignal->setGeometry(216, 108, 84, 22);
    // Set by hand because this button does not come from createButton, which does it for the
    // bottom row.
    btnTestSignal->setAutoDefault(false);
    btnTestSignal->setEnabled(bool(fPlatform.TestSignal));
}

void TfrmSetup::createButtons()
{
    btnLoadConfig = createButton(QStringLiteral("btnLoadConfig"), tr("Load Settings"), 32, 113);
    btnSaveConfig = createButton(QStringLiteral("btnSaveConfig"), tr("Save Settings"), 154, 113);
    btnSaveAsConfig = createButton(QStringLiteral("btnSaveAsConfig"), tr("Save Settings as"), 276, 113);
    btnOK = createButton(QStringLiteral("btnOK"), tr("OK"), 528, 80);
    btnCancel = createButton(QStringLiteral("btnCancel"), tr("Cancel"), 616, 80);
}

// Only describes the two dialogs; they open in the load and save handlers, which set the folder
// just before, as the current file can change in between.
void TfrmSetup::createFileDialogs()
{
    fOpenDialog.ObjectName = QStringLiteral("odlgSettings");
    fOpenDialog.Title = tr("Load NocklineFMX configuration");
    fOpenDialog.Filter = QtFileFilter(SettingsFilter);
    fOpenDialog.DefaultExt = SettingsExt;
    // The save dialog has always carried the load dialog's title; operators know it so.
    fSaveDialog.ObjectName = QStringLiteral("SaveDialog1");
    fSaveDialog.Title = tr("Load NocklineFMX configuration");
    fSaveDialog.Filter = QtFileFilter(SettingsFilter);
    fSaveDialog.DefaultExt = SettingsExt;
}

// An exception must not escape from a slot into Qt's event loop, so the click handlers run through
// runReported. Image1 is absent here because eventFilter serves it.
void TfrmSetup::connectHandlers()
{
    connect(btnLoadConfig, &QPushButton::clicked, this, [this] { runReported(&TfrmSetup::btnLoadConfigClick); });
    connect(btnSaveConfig, &QPushButton::clicked, this, [this] { runReported(&TfrmSetup::btnSaveConfigClick); });
    connect(btnSaveAsConfig, &QPushButton::clicked, this, [this] { runReported(&TfrmSetup::btnSaveAsConfigClick); });
    connect(TMSFMXBarButton1, &QToolButton::clicked, this, [this] { runReported(&TfrmSetup::TMSFMXBarButton1Click); });
    // Needs no runReported, since accept catches the conversion error itself. It only checks the
    // boxes; Setup stores them after exec has returned.
    connect(btnOK, &QPushButton::clicked, this, &TfrmSetup::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSetup::reject);
    connect(btnShowPassword, &QToolButton::toggled, this, &TfrmSetup::showPassword);
    connect(btnTestSignal, &QPushButton::clicked, this, [this] { runReported(&TfrmSetup::btnTestSignalClick); });
}

QLabel *TfrmSetup::createLabel(QWidget *aParent, const QString &aName, const QString &aText, int aX, int aY)
{
    auto *label = new QLabel(aText, aParent);
    label->setObjectName(aName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QSize hint = label->sizeHint();
    // The width follows the text and font, so a longer translation is not cut but grows to the
    // right, towards the box beside it. A hint of 15 px still gives 17, one of 20 gives 20.
    label->setGeometry(aX, aY, hint.width(), std::max(17, hint.height()));
    return label;
}

QLineEdit *TfrmSetup::createEdit(QWidget *aParent, const QString &aName, const QRect &aGeometry)
{
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(aName);
    edit->setGeometry(aGeometry);
    return edit;
}

QCheckBox *TfrmSetup::createCheckBox(QWidget *aParent, const QString &aName, const QString &aText, int aX, int aY)
{
    auto *checkBox = new QCheckBox(aText, aParent);
    checkBox->setObjectName(aName);
    const QSize hint = checkBox->sizeHint();
    checkBox->setGeometry(aX, aY, hint.width(), std::max(19, hint.height()));
    return checkBox;
}

// Controls placed inside count their coordinates from the box's own corner, so moving a box takes
// its contents along.
QGroupBox *TfrmSetup::createGroupBox(const QString &aName, const QString &aTitle, const QRect &aGeometry)
{
    auto *groupBox = new QGroupBox(aTitle, this);
    groupBox->setObjectName(aName);
    groupBox->setGeometry(aGeometry);
    return groupBox;
}

QPushButton *TfrmSetup::createButton(const QString &aName, const QString &aText, int aX, int aWidth)
{
    auto *button = new QPushButton(aText, this);
    button->setObjectName(aName);
    // The bottom row shares this height: it ends at 398, 8 px above the window's lower edge at
    // 406.
    button->setGeometry(aX, 376, aWidth, 22);
    // Enter in a box must not press a button the operator did not choose.
    button->setAutoDefault(false);
    return button;
}
