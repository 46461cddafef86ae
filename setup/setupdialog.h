#pragma once
// The setup dialog: edits the one settings record of the run in place, loads and saves
// settings files. Lives only while the class-level Setup runs.

#include "alternatingsettings.h"
#include "setupplatform.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class ClockSettings;

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog modally on setupObject, centred over popupParent. True when the operator
    // confirmed with OK; the controls are then in the record. Cancel or closing stores nothing
    // more (a load or save made inside the dialog has changed the record already).
    static bool setup(QWidget *popupParent, ClockSettings &setupObject, const SetupPlatform &platform = {});

    // The window on setupObject, filled from it. Setup builds one; tests build their own.
    explicit SetupDialog(ClockSettings &setupObject, const SetupPlatform &platform = {},
                       QWidget *parent = nullptr);
    ~SetupDialog() override;

    SetupDialog(const SetupDialog &) = delete;
    SetupDialog &operator=(const SetupDialog &) = delete;

    // The buttons' commands. Run from a button, an error they raise is shown in the message
    // box and the dialog stays open; called directly, they throw ArcheryError.
    void loadSettings();
    void saveSettings();
    void saveSettingsAs();
    void showRemoteDescription();
    void playTestSignal();
    // Opens the alternate-shooting settings; what OK there gives is stored with the dialog's OK.
    void editAlternating();

    // Record to controls; controls to record. controlsToSetup converts every number box before
    // it stores anything: a box that is not an integer gets the focus and throws ArcheryError
    // "'<text>' is not a valid integer value" with the record untouched.
    void setupToControls();
    void controlsToSetup();

    // OK: only with every number box an integer; otherwise the error is shown and the dialog
    // stays open with everything typed.
    void accept() override;

    // The two file dialogs of the window.
    const FileDialogProperties &openSettingsDialog() const { return m_openDialog; }
    const FileDialogProperties &saveSettingsDialog() const { return m_saveDialog; }

    static constexpr int clientWidth = 728;
    // 68 px taller than designed: the end counter's row sits above the buttons, and the round
    // type's list shows its name on two lines.
    static constexpr int clientHeight = 474;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Numbers {
        int numberOfWaves = 0;
        int totalShootingTime = 0;
        int yellowShootingTime = 0;
        int redPrepareTime = 0;
        int oneArrowShootingTime = 0;
    };

    // Creation helpers (setupdialogcreate.cpp).
    void createControls();
    void createTop();
    void createWaves();
    void createTimes();
    void createRoundType();
    void createRemote();
    void createAdverts();
    void createMusic();
    void createSoundOutput();
    void createEnds();
    void fillSoundOutputs(const QString &selected);
    void createButtons();
    void createLanguage();
    void createFileDialogs();
    void connectHandlers();
    QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, int x, int y);
    QLineEdit *createEdit(QWidget *parent, const QString &name, const QRect &geometry);
    QCheckBox *createCheckBox(QWidget *parent, const QString &name, const QString &text, int x, int y);
    QGroupBox *createGroupBox(const QString &name, const QString &title, const QRect &geometry);
    QPushButton *createButton(const QString &name, const QString &text, int x, int width);

    Numbers readNumberBoxes();
    // Runs a button's command, showing an error it raises instead of letting it leave the event loop.
    void runReported(void (SetupDialog::*command)());
    void showPassword(bool show);
    // The round type list: a choice fills the timing and wave boxes; typing in them shows
    // the preset they now match, or "Custom".
    void applyRoundPreset(int index);
    void showMatchingRoundType();

    ClockSettings &m_setup;
    SetupPlatform m_platform;
    FileDialogProperties m_openDialog;
    FileDialogProperties m_saveDialog;

    QLabel *m_tournamentNameLabel = nullptr;
    QLineEdit *m_tournamentNameEdit = nullptr;
    QCheckBox *m_keyboardCheckBox = nullptr;
    QGroupBox *m_wavesGroupBox = nullptr;
    QCheckBox *m_wavesCheckBox = nullptr;
    QLabel *m_waveCountLabel = nullptr;
    QLineEdit *m_waveCountEdit = nullptr;
    QLabel *m_waveNamesLabel = nullptr;
    QPlainTextEdit *m_waveNamesEdit = nullptr;
    QCheckBox *m_reorderWavesCheckBox = nullptr;
    QGroupBox *m_timingGroupBox = nullptr;
    QLabel *m_totalTimeLabel = nullptr;
    QLineEdit *m_totalTimeEdit = nullptr;
    QLabel *m_yellowTimeLabel = nullptr;
    QLineEdit *m_yellowTimeEdit = nullptr;
    QLabel *m_redTimeLabel = nullptr;
    QLineEdit *m_redTimeEdit = nullptr;
    QLabel *m_oneArrowTimeLabel = nullptr;
    QLineEdit *m_oneArrowTimeEdit = nullptr;
    QLabel *m_roundTypeLabel = nullptr;
    QComboBox *m_roundTypeComboBox = nullptr;
    QGroupBox *m_remoteGroupBox = nullptr;
    QCheckBox *m_remoteCheckBox = nullptr;
    QCheckBox *m_displaysCheckBox = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QToolButton *m_showPasswordButton = nullptr;
    QToolButton *m_remoteDescriptionButton = nullptr;
    QLabel *m_remoteDescriptionIcon = nullptr;
    QGroupBox *m_advertsGroupBox = nullptr;
    QCheckBox *m_advertsCheckBox = nullptr;
    QLabel *m_advertFolderLabel = nullptr;
    QLineEdit *m_advertFolderEdit = nullptr;
    QGroupBox *m_musicGroupBox = nullptr;
    QCheckBox *m_musicCheckBox = nullptr;
    QLabel *m_musicFolderLabel = nullptr;
    QLineEdit *m_musicFolderEdit = nullptr;
    QLabel *m_soundOutputLabel = nullptr;
    QComboBox *m_soundOutputComboBox = nullptr;
    QPushButton *m_testSignalButton = nullptr;
    QGroupBox *m_endsGroupBox = nullptr;
    QCheckBox *m_countEndsCheckBox = nullptr;
    QLabel *m_practiceEndsLabel = nullptr;
    QSpinBox *m_practiceEndsSpinBox = nullptr;
    QLabel *m_scoringEndsLabel = nullptr;
    QSpinBox *m_scoringEndsSpinBox = nullptr;
    QComboBox *m_languageComboBox = nullptr;
    QPushButton *m_loadSettingsButton = nullptr;
    QPushButton *m_saveSettingsButton = nullptr;
    QPushButton *m_saveSettingsAsButton = nullptr;
    QPushButton *m_alternatingButton = nullptr;
    // The alternate-shooting settings as edited, stored into the record with the rest.
    AlternatingSettings m_alternating;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
