// Creation of the setup window's controls, at their designed places.
#include "setupdialog.h"

#include "endcounter.h"
#include "eyeicon.h"
#include "languages.h"
#include "roundpreset.h"
#include "wrappingcombobox.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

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
    setObjectName(QStringLiteral("setupDialog"));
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
    createEnds();
    createButtons();
    createLanguage();
}

void SetupDialog::createTop()
{
    m_tournamentNameLabel = createLabel(this, QStringLiteral("tournamentNameLabel"), tr("Tournament name"), 16, 24);
    // Starts 12 px further right than designed so the label is not covered; it leaves room for
    // the keyboard control's box, which ends where the language list begins.
    m_tournamentNameEdit = createEdit(this, QStringLiteral("tournamentNameEdit"), QRect(132, 24, 200, 22));
    // Beside the name: how the operator drives the clock.
    m_keyboardCheckBox = createCheckBox(this, QStringLiteral("keyboardCheckBox"), tr("Keyboard and presenter control"), 342, 25);
    m_keyboardCheckBox->setToolTip(tr("Space, Enter, Page Down, Right: Start. B, '.': Stop. E: Emergency Stop. "
                                      "R: Resume. 1-6: single arrows. M: music. F11, Escape: full screen."));
}

void SetupDialog::createWaves()
{
    // 21 px wider than designed: "Reorder Wave text after end" needs it at the default font.
    m_wavesGroupBox = createGroupBox(QStringLiteral("wavesGroupBox"), tr(" Waves "), QRect(32, 64, 214, 178));
    m_wavesCheckBox = createCheckBox(m_wavesGroupBox, QStringLiteral("wavesCheckBox"), tr("Show Waveletters"), 17, 24);
    m_waveCountLabel = createLabel(m_wavesGroupBox, QStringLiteral("waveCountLabel"), tr("Number Waves"), 16, 54);
    m_waveCountEdit = createEdit(m_wavesGroupBox, QStringLiteral("waveCountEdit"), QRect(112, 51, 41, 22));
    m_waveNamesLabel = createLabel(m_wavesGroupBox, QStringLiteral("waveNamesLabel"), tr("Wave texts"), 16, 77);
    m_waveNamesEdit = new QPlainTextEdit(m_wavesGroupBox);
    m_waveNamesEdit->setObjectName(QStringLiteral("waveNamesEdit"));
    m_waveNamesEdit->setGeometry(112, 77, 57, 57);
    m_waveNamesEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_waveNamesEdit->setTabChangesFocus(true);
    m_waveNamesEdit->document()->setDocumentMargin(2);
    m_reorderWavesCheckBox =
        createCheckBox(m_wavesGroupBox, QStringLiteral("reorderWavesCheckBox"), tr("Reorder Wave text after end"), 16, 136);
}

void SetupDialog::createTimes()
{
    // Moved right behind the wider waves box and 10 px wider, so that the number column can
    // start after "Yellow Shooting time" and be wide enough for the prompt "Max 240".
    m_timingGroupBox = createGroupBox(QStringLiteral("timingGroupBox"), tr(" Timing "), QRect(261, 64, 211, 177));
    constexpr int numberX = 146;
    constexpr int numberWidth = 59;
    m_totalTimeLabel = createLabel(m_timingGroupBox, QStringLiteral("totalTimeLabel"), tr("Total Shooting time"), 17, 24);
    m_totalTimeEdit = createEdit(m_timingGroupBox, QStringLiteral("totalTimeEdit"), QRect(numberX, 21, numberWidth, 22));
    m_totalTimeEdit->setPlaceholderText(tr("Max 240"));
    m_yellowTimeLabel = createLabel(m_timingGroupBox, QStringLiteral("yellowTimeLabel"), tr("Yellow Shooting time"), 17, 48);
    m_yellowTimeEdit = createEdit(m_timingGroupBox, QStringLiteral("yellowTimeEdit"), QRect(numberX, 45, numberWidth, 22));
    m_redTimeLabel = createLabel(m_timingGroupBox, QStringLiteral("redTimeLabel"), tr("Red Prepare time"), 17, 72);
    m_redTimeEdit = createEdit(m_timingGroupBox, QStringLiteral("redTimeEdit"), QRect(numberX, 69, numberWidth, 22));
    m_oneArrowTimeLabel = createLabel(m_timingGroupBox, QStringLiteral("oneArrowTimeLabel"), tr("One Arrow time"), 16, 99);
    m_oneArrowTimeEdit = createEdit(m_timingGroupBox, QStringLiteral("oneArrowTimeEdit"), QRect(numberX, 96, numberWidth, 22));
    createRoundType();
}

void SetupDialog::createRoundType()
{
    // In the foot of the timing box, under the boxes it fills: the list as wide as the box,
    // two lines high, so the chosen round type's whole name shows ("Mixed team shoot-off,
    // 2 arrows (40 s)" is twice as wide as the box's number column).
    m_roundTypeLabel = createLabel(m_timingGroupBox, QStringLiteral("roundTypeLabel"), tr("Round type"), 17, 123);
    m_roundTypeComboBox = new WrappingComboBox(m_timingGroupBox);
    m_roundTypeComboBox->setObjectName(QStringLiteral("roundTypeComboBox"));
    m_roundTypeComboBox->setGeometry(16, 139, 189, 32);
    m_roundTypeComboBox->setAccessibleName(tr("Round type"));
    m_roundTypeComboBox->addItem(tr("Custom"), -1);
    const QList<RoundPreset> presets = roundPresets();
    for (int i = 0; i < presets.size(); ++i)
        m_roundTypeComboBox->addItem(presets[i].name, i);
    // The open list is as wide as its longest name.
    m_roundTypeComboBox->view()->setMinimumWidth(m_roundTypeComboBox->view()->sizeHintForColumn(0) + 8);
}

void SetupDialog::createRemote()
{
    // Moved 23 px right with the timing box; its right edge now lines up with Cancel.
    m_remoteGroupBox =
        createGroupBox(QStringLiteral("remoteGroupBox"), tr(" Remote Control "), QRect(487, 64, 209, 175));
    m_remoteCheckBox = createCheckBox(m_remoteGroupBox, QStringLiteral("remoteCheckBox"), tr("Enable Remote Control"), 16, 24);
    m_passwordLabel = createLabel(m_remoteGroupBox, QStringLiteral("passwordLabel"), tr("Password"), 16, 51);
    m_passwordEdit = createEdit(m_remoteGroupBox, QStringLiteral("passwordEdit"), QRect(80, 48, 100, 22));
    // The password is a secret: masked unless the operator asks to see it.
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_showPasswordButton = new QToolButton(m_remoteGroupBox);
    m_showPasswordButton->setObjectName(QStringLiteral("showPasswordButton"));
    m_showPasswordButton->setGeometry(182, 48, 22, 22);
    m_showPasswordButton->setCheckable(true);
    m_showPasswordButton->setAutoRaise(true);
    m_showPasswordButton->setIcon(eyeIcon());
    m_showPasswordButton->setIconSize(QSize(16, 16));
    m_showPasswordButton->setToolTip(tr("Show password"));
    m_showPasswordButton->setAccessibleName(tr("Show password"));
    // In the free space left of the description button: screens that follow the clock on
    // the same service, read-only.
    m_displaysCheckBox = createCheckBox(m_remoteGroupBox, QStringLiteral("displaysCheckBox"), tr("Displays"), 16, 103);
    m_displaysCheckBox->setToolTip(tr("Follower displays: any browser on the network can show the clock at /display"));

    m_remoteDescriptionButton = new QToolButton(m_remoteGroupBox);
    m_remoteDescriptionButton->setObjectName(QStringLiteral("remoteDescriptionButton"));
    m_remoteDescriptionButton->setGeometry(120, 88, 57, 49);
    m_remoteDescriptionButton->setAutoRaise(true);
    m_remoteDescriptionButton->setToolTip(tr("Remote Control for Nockline FMX"));
    m_remoteDescriptionButton->setAccessibleName(tr("Remote Control for Nockline FMX"));
    m_remoteDescriptionIcon = new QLabel(m_remoteDescriptionButton);
    m_remoteDescriptionIcon->setObjectName(QStringLiteral("remoteDescriptionIcon"));
    m_remoteDescriptionIcon->setGeometry((57 - 50) / 2, (49 - 50) / 2, 50, 50);
    m_remoteDescriptionIcon->setAlignment(Qt::AlignCenter);
    m_remoteDescriptionIcon->setPixmap(helpIcon(48, devicePixelRatio()));
    m_remoteDescriptionIcon->setCursor(Qt::PointingHandCursor);
    m_remoteDescriptionIcon->installEventFilter(this);
}

void SetupDialog::createAdverts()
{
    m_advertsGroupBox = createGroupBox(QStringLiteral("advertsGroupBox"), tr(" Adverts "), QRect(32, 246, 305, 137));
    m_advertsCheckBox = createCheckBox(m_advertsGroupBox, QStringLiteral("advertsCheckBox"), tr("Enable Advertisments"), 24, 24);
    m_advertFolderLabel = createLabel(m_advertsGroupBox, QStringLiteral("advertFolderLabel"), tr("Path to advert library"), 25, 48);
    m_advertFolderEdit = createEdit(m_advertsGroupBox, QStringLiteral("advertFolderEdit"), QRect(24, 64, 225, 22));
}

void SetupDialog::createMusic()
{
    m_musicGroupBox = createGroupBox(QStringLiteral("musicGroupBox"), tr(" Music "), QRect(360, 246, 312, 137));
    m_musicCheckBox = createCheckBox(m_musicGroupBox, QStringLiteral("musicCheckBox"), tr("Enable Music"), 24, 24);
    m_musicFolderLabel = createLabel(m_musicGroupBox, QStringLiteral("musicFolderLabel"), tr("Path to music library"), 24, 48);
    m_musicFolderEdit = createEdit(m_musicGroupBox, QStringLiteral("musicFolderEdit"), QRect(24, 64, 225, 22));
}

void SetupDialog::createSoundOutput()
{
    // Below the music folder, in the free part of the sound box: where the signals sound.
    m_soundOutputLabel = createLabel(m_musicGroupBox, QStringLiteral("soundOutputLabel"), tr("Signals on"), 24, 90);
    m_soundOutputComboBox = new QComboBox(m_musicGroupBox);
    m_soundOutputComboBox->setObjectName(QStringLiteral("soundOutputComboBox"));
    m_soundOutputComboBox->setGeometry(24, 108, 186, 22);
    m_soundOutputComboBox->setAccessibleName(tr("Sound output of the signals"));
    m_testSignalButton = new QPushButton(tr("Test signal"), m_musicGroupBox);
    m_testSignalButton->setObjectName(QStringLiteral("testSignalButton"));
    m_testSignalButton->setGeometry(216, 108, 84, 22);
    m_testSignalButton->setAutoDefault(false);
    m_testSignalButton->setEnabled(bool(m_platform.testSignal));
}

void SetupDialog::createEnds()
{
    m_endsGroupBox = createGroupBox(QStringLiteral("endsGroupBox"), tr(" Ends "), QRect(32, 388, 640, 48));
    m_countEndsCheckBox = createCheckBox(m_endsGroupBox, QStringLiteral("countEndsCheckBox"), tr("Count ends"), 24, 20);
    m_practiceEndsLabel = createLabel(m_endsGroupBox, QStringLiteral("practiceEndsLabel"), tr("Practice ends"), 200, 21);
    m_practiceEndsSpinBox = new QSpinBox(m_endsGroupBox);
    m_practiceEndsSpinBox->setObjectName(QStringLiteral("practiceEndsSpinBox"));
    m_practiceEndsSpinBox->setGeometry(300, 18, 56, 22);
    m_practiceEndsSpinBox->setRange(0, EndCounter::maxPracticeEnds);
    m_practiceEndsSpinBox->setAccessibleName(tr("Practice ends"));
    m_scoringEndsLabel = createLabel(m_endsGroupBox, QStringLiteral("scoringEndsLabel"), tr("Scoring ends"), 400, 21);
    m_scoringEndsSpinBox = new QSpinBox(m_endsGroupBox);
    m_scoringEndsSpinBox->setObjectName(QStringLiteral("scoringEndsSpinBox"));
    m_scoringEndsSpinBox->setGeometry(506, 18, 56, 22);
    m_scoringEndsSpinBox->setRange(1, EndCounter::maxScoringEnds);
    m_scoringEndsSpinBox->setAccessibleName(tr("Scoring ends"));
}

void SetupDialog::createButtons()
{
    m_loadSettingsButton = createButton(QStringLiteral("loadSettingsButton"), tr("Load Settings"), 32, 113);
    m_saveSettingsButton = createButton(QStringLiteral("saveSettingsButton"), tr("Save Settings"), 154, 113);
    m_saveSettingsAsButton = createButton(QStringLiteral("saveSettingsAsButton"), tr("Save Settings as"), 276, 113);
    m_alternatingButton = createButton(QStringLiteral("alternatingButton"), tr("Alternating..."), 398, 113);
    m_okButton = createButton(QStringLiteral("okButton"), tr("OK"), 528, 80);
    m_cancelButton = createButton(QStringLiteral("cancelButton"), tr("Cancel"), 616, 80);
}

void SetupDialog::createLanguage()
{
    // At the end of the top row, its right edge in line with Cancel's: each language in its
    // own words, so an operator who does not read the one shown still finds theirs.
    m_languageComboBox = new QComboBox(this);
    m_languageComboBox->setObjectName(QStringLiteral("languageComboBox"));
    m_languageComboBox->setGeometry(565, 24, 131, 22);
    m_languageComboBox->setToolTip(tr("Language"));
    m_languageComboBox->setAccessibleName(tr("Language"));
    m_languageComboBox->addItem(tr("System language"), QString());
    for (const LanguageChoice &language : availableLanguages())
        m_languageComboBox->addItem(language.nativeName, language.code);
    m_languageComboBox->view()->setMinimumWidth(m_languageComboBox->view()->sizeHintForColumn(0) + 8);
}

void SetupDialog::createFileDialogs()
{
    m_openDialog.objectName = QStringLiteral("openSettingsDialog");
    m_openDialog.title = tr("Load NocklineFMX configuration");
    const QString settingsFilter = tr("Nockline FMX files (.nclk)") + QStringLiteral("|*.nclk");
    m_openDialog.filter = qtFileFilter(settingsFilter);
    m_openDialog.defaultExt = settingsExt;
    // The save dialog has always carried the load dialog's title; operators know it so.
    m_saveDialog.objectName = QStringLiteral("saveSettingsDialog");
    m_saveDialog.title = tr("Load NocklineFMX configuration");
    m_saveDialog.filter = qtFileFilter(settingsFilter);
    m_saveDialog.defaultExt = settingsExt;
}

void SetupDialog::connectHandlers()
{
    connect(m_loadSettingsButton, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::loadSettings); });
    connect(m_saveSettingsButton, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::saveSettings); });
    connect(m_saveSettingsAsButton, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::saveSettingsAs); });
    connect(m_remoteDescriptionButton, &QToolButton::clicked, this, [this] { runReported(&SetupDialog::showRemoteDescription); });
    connect(m_alternatingButton, &QPushButton::clicked, this, &SetupDialog::editAlternating);
    connect(m_okButton, &QPushButton::clicked, this, &SetupDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &SetupDialog::reject);
    connect(m_showPasswordButton, &QToolButton::toggled, this, &SetupDialog::showPassword);
    connect(m_testSignalButton, &QPushButton::clicked, this, [this] { runReported(&SetupDialog::playTestSignal); });
    connect(m_roundTypeComboBox, &QComboBox::activated, this, &SetupDialog::applyRoundPreset);
    for (QLineEdit *box : {m_waveCountEdit, m_totalTimeEdit, m_yellowTimeEdit, m_redTimeEdit, m_oneArrowTimeEdit})
        connect(box, &QLineEdit::textChanged, this, &SetupDialog::showMatchingRoundType);
}

QLabel *SetupDialog::createLabel(QWidget *parent, const QString &name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QSize hint = label->sizeHint();
    label->setGeometry(x, y, hint.width(), std::max(17, hint.height()));
    return label;
}

QLineEdit *SetupDialog::createEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QCheckBox *SetupDialog::createCheckBox(QWidget *parent, const QString &name, const QString &text, int x, int y)
{
    auto *checkBox = new QCheckBox(text, parent);
    checkBox->setObjectName(name);
    const QSize hint = checkBox->sizeHint();
    checkBox->setGeometry(x, y, hint.width(), std::max(19, hint.height()));
    return checkBox;
}

QGroupBox *SetupDialog::createGroupBox(const QString &name, const QString &title, const QRect &geometry)
{
    auto *groupBox = new QGroupBox(title, this);
    groupBox->setObjectName(name);
    groupBox->setGeometry(geometry);
    return groupBox;
}

QPushButton *SetupDialog::createButton(const QString &name, const QString &text, int x, int width)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(x, 444, width, 22);
    // Enter in a box must not press a button the operator did not choose.
    button->setAutoDefault(false);
    return button;
}
