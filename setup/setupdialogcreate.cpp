// Creation of the setup window's controls, at their designed places.
#include "setupdialog.h"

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

const QString settingsFilter = QStringLiteral("Nockline FMX files (.nclk)|*.nclk");
const QString settingsExt = QStringLiteral("NCLK");

// The help icon: a white question mark in a blue disc.
QPixmap helpIcon(int size, qreal pixelRatio)
{
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, size - 2, size - 2);
    painter.setPen(QPen(QColor(0x0B, 0x4F, 0x9C), 1.5));
    painter.setBrush(QColor(0x1E, 0x78, 0xD7));
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}


} // namespace

void SetupDialog::createControls()
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(tr("Setup Veldmark NocklineFMX"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(clientWidth, clientHeight);
    setModal(true);

    createTop();
    createWaves();
    createTimes();
    createRemote();
    createAdverts();
    createMusic();
    createSoundOutput();
    createButtons();
}

void SetupDialog::createTop()
{
    label1 = createLabel(this, QStringLiteral("Label1"), tr("Tournament name"), 16, 24);
    // Starts 12 px further right than designed (same right edge) so the label is not covered.
    edTournamentName = createEdit(this, QStringLiteral("edTournamentName"), QRect(132, 24, 533, 22));
}

void SetupDialog::createWaves()
{
    // 21 px wider than designed: "Reorder Wave text after end" needs it at the default font.
    groupBox1 = createGroupBox(QStringLiteral("GroupBox1"), tr(" Waves "), QRect(32, 64, 214, 164));
    chkbxShowWaves = createCheckBox(groupBox1, QStringLiteral("chkbxShowWaves"), tr("Show Waveletters"), 17, 24);
    label2 = createLabel(groupBox1, QStringLiteral("Label2"), tr("Number Waves"), 16, 54);
    edNoWaves = createEdit(groupBox1, QStringLiteral("edNoWaves"), QRect(112, 51, 41, 22));
    label4 = createLabel(groupBox1, QStringLiteral("Label4"), tr("Wave texts"), 16, 77);
    mmoWaveNames = new QPlainTextEdit(groupBox1);
    mmoWaveNames->setObjectName(QStringLiteral("mmoWaveNames"));
    mmoWaveNames->setGeometry(112, 77, 57, 57);
    mmoWaveNames->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoWaveNames->setTabChangesFocus(true);
    mmoWaveNames->document()->setDocumentMargin(2);
    chkBxReorderWaves =
        createCheckBox(groupBox1, QStringLiteral("chkBxReorderWaves"), tr("Reorder Wave text after end"), 16, 136);
}

void SetupDialog::createTimes()
{
    // Moved right behind the wider waves box and 10 px wider, so that the number column can
    // start after "Yellow Shooting time" and be wide enough for the prompt "Max 240".
    grpBoxTimes = createGroupBox(QStringLiteral("grpBoxTimes"), tr(" Timing "), QRect(261, 64, 211, 163));
    constexpr int numberX = 146;
    constexpr int numberWidth = 59;
    label3 = createLabel(grpBoxTimes, QStringLiteral("Label3"), tr("Total Shooting time"), 17, 24);
    edTotalTime = createEdit(grpBoxTimes, QStringLiteral("edTotalTime"), QRect(numberX, 21, numberWidth, 22));
    edTotalTime->setPlaceholderText(tr("Max 240"));
    label6 = createLabel(grpBoxTimes, QStringLiteral("Label6"), tr("Yellow Shooting time"), 17, 48);
    edYellowTime = createEdit(grpBoxTimes, QStringLiteral("edYellowTime"), QRect(numberX, 45, numberWidth, 22));
    label7 = createLabel(grpBoxTimes, QStringLiteral("Label7"), tr("Red Prepare time"), 17, 72);
    edRedTime = createEdit(grpBoxTimes, QStringLiteral("edRedTime"), QRect(numberX, 69, numberWidth, 22));
    label8 = createLabel(grpBoxTimes, QStringLiteral("Label8"), tr("One Arrow time"), 16, 99);
    edOneArrow = createEdit(grpBoxTimes, QStringLiteral("edOneArrow"), QRect(numberX, 96, numberWidth, 22));
}

void SetupDialog::createRemote()
{
    // Moved 23 px right with the timing box; its right edge now lines up with Cancel.
    groupBox2 = createGroupBox(QStringLiteral("GroupBox2"), tr(" Remote Control "), QRect(487, 64, 209, 161));
    chkbxRemote = createCheckBox(groupBox2, QStringLiteral("chkbxRemote"), tr("Enable Remote Control"), 16, 24);
    label5 = createLabel(groupBox2, QStringLiteral("Label5"), tr("Password"), 16, 51);
    edPassword = createEdit(groupBox2, QStringLiteral("edPassword"), QRect(80, 48, 100, 22));
    // The password is a secret: masked unless the operator asks to see it.
    edPassword->setEchoMode(QLineEdit::Password);
    btnShowPassword = new QToolButton(groupBox2);
    btnShowPassword->setObjectName(QStringLiteral("btnShowPassword"));
    btnShowPassword->setGeometry(182, 48, 22, 22);
    btnShowPassword->setCheckable(true);
    btnShowPassword->setAutoRaise(true);
    btnShowPassword->setIcon(eyeIcon());
    btnShowPassword->setIconSize(QSize(16, 16));
    btnShowPassword->setToolTip(tr("Show password"));
    btnShowPassword->setAccessibleName(tr("Show password"));

    TMSFMXBarButton1 = new QToolButton(groupBox2);
    TMSFMXBarButton1->setObjectName(QStringLiteral("TMSFMXBarButton1"));
    TMSFMXBarButton1->setGeometry(120, 88, 57, 49);
    TMSFMXBarButton1->setAutoRaise(true);
    TMSFMXBarButton1->setToolTip(tr("Remote Control for Nockline FMX"));
    TMSFMXBarButton1->setAccessibleName(tr("Remote Control for Nockline FMX"));
    image1 = new QLabel(TMSFMXBarButton1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry((57 - 50) / 2, (49 - 50) / 2, 50, 50);
    image1->setAlignment(Qt::AlignCenter);
    image1->setPixmap(helpIcon(48, devicePixelRatio()));
    image1->setCursor(Qt::PointingHandCursor);
    image1->installEventFilter(this);
}

void SetupDialog::createAdverts()
{
    groupBox3 = createGroupBox(QStringLiteral("GroupBox3"), tr(" Adverts "), QRect(32, 232, 305, 137));
    chkbxAdds = createCheckBox(groupBox3, QStringLiteral("chkbxAdds"), tr("Enable Advertisments"), 24, 24);
    label10 = createLabel(groupBox3, QStringLiteral("Label10"), tr("Path to advert library"), 25, 48);
    edCommercialPath = createEdit(groupBox3, QStringLiteral("edCommercialPath"), QRect(24, 64, 225, 22));
}

void SetupDialog::createMusic()
{
    groupBox4 = createGroupBox(QStringLiteral("GroupBox4"), tr(" Music "), QRect(360, 232, 312, 137));
    chkbxMusic = createCheckBox(groupBox4, QStringLiteral("chkbxMusic"), tr("Enable Music"), 24, 24);
    label9 = createLabel(groupBox4, QStringLiteral("Label9"), tr("Path to music library"), 24, 48);
    edMusicDir = createEdit(groupBox4, QStringLiteral("edMusicDir"), QRect(24, 64, 225, 22));
}

void SetupDialog::createSoundOutput()
{
    // Below the music folder, in the free part of the sound box: where the signals sound.
    lblSoundOutput = createLabel(groupBox4, QStringLiteral("lblSoundOutput"), tr("Signals on"), 24, 90);
    cbSoundOutput = new QComboBox(groupBox4);
    cbSoundOutput->setObjectName(QStringLiteral("cbSoundOutput"));
    cbSoundOutput->setGeometry(24, 108, 186, 22);
    cbSoundOutput->setAccessibleName(tr("Sound output of the signals"));
    btnTestSignal = new QPushButton(tr("Test signal"), groupBox4);
    btnTestSignal->setObjectName(QStringLiteral("btnTestSignal"));
    btnTestSignal->setGeometry(216, 108, 84, 22);
    btnTestSignal->setAutoDefault(false);
    btnTestSignal->setEnabled(bool(m_platform.testSignal));
}

void SetupDialog::createButtons()
{
    btnLoadConfig = createButton(QStringLiteral("btnLoadConfig"), tr("Load Settings"), 32, 113);
    btnSaveConfig = createButton(QStringLiteral("btnSaveConfig"), tr("Save Settings"), 154, 113);
    btnSaveAsConfig = createButton(QStringLiteral("btnSaveAsConfig"), tr("Save Settings as"), 276, 113);
    btnOK = createButton(QStringLiteral("btnOK"), tr("OK"), 528, 80);
    btnCancel = createButton(QStringLiteral("btnCancel"), tr("Cancel"), 616, 80);
}

void SetupDialog::createFileDialogs()
{
    m_openDialog.objectName = QStringLiteral("odlgSettings");
    m_openDialog.title = tr("Load NocklineFMX configuration");
    m_openDialog.filter = QtFileFilter(settingsFilter);
    m_openDialog.defaultExt = settingsExt;
    // The save dialog has always carried the load dialog's title; operators know it so.
    m_saveDialog.objectName = QStringLiteral("SaveDialog1");
    m_saveDialog.title = tr("Load NocklineFMX configuration");
    m_saveDialog.filter = QtFileFilter(settingsFilter);
    m_saveDialog.defaultExt = settingsExt;
}

void SetupDialog::connectHandlers()
{
    connect(btnLoadConfig, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::btnLoadConfigClick); });
    connect(btnSaveConfig, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::btnSaveConfigClick); });
    connect(btnSaveAsConfig, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::btnSaveAsConfigClick); });
    connect(TMSFMXBarButton1, &QToolButton::clicked, this, [this] { runReported(&SetupDialog::TMSFMXBarButton1Click); });
    connect(btnOK, &QPushButton::clicked, this, &SetupDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &SetupDialog::reject);
    connect(btnShowPassword, &QToolButton::toggled, this, &SetupDialog::showPassword);
    connect(btnTestSignal, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::btnTestSignalClick); });
}

QLabel *SetupDialog::createLabel(QWidget *parent, const QString &aName, const QString &aText, int x, int y)
{
    auto *label = new QLabel(aText, parent);
    label->setObjectName(aName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QSize hint = label->sizeHint();
    label->setGeometry(x, y, hint.width(), std::max(17, hint.height()));
    return label;
}

QLineEdit *SetupDialog::createEdit(QWidget *parent, const QString &aName, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(aName);
    edit->setGeometry(geometry);
    return edit;
}

QCheckBox *SetupDialog::createCheckBox(QWidget *parent, const QString &aName, const QString &aText, int x, int y)
{
    auto *checkBox = new QCheckBox(aText, parent);
    checkBox->setObjectName(aName);
    const QSize hint = checkBox->sizeHint();
    checkBox->setGeometry(x, y, hint.width(), std::max(19, hint.height()));
    return checkBox;
}

QGroupBox *SetupDialog::createGroupBox(const QString &aName, const QString &aTitle, const QRect &geometry)
{
    auto *groupBox = new QGroupBox(aTitle, this);
    groupBox->setObjectName(aName);
    groupBox->setGeometry(geometry);
    return groupBox;
}

QPushButton *SetupDialog::createButton(const QString &aName, const QString &aText, int x, int aWidth)
{
    auto *button = new QPushButton(aText, this);
    button->setObjectName(aName);
    button->setGeometry(x, 376, aWidth, 22);
    // Enter in a box must not press a button the operator did not choose.
    button->setAutoDefault(false);
    return button;
}
