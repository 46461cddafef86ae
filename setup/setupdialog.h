#pragma once
// The setup dialog: edits the one settings record of the run in place, loads and saves
// settings files. Lives only while the class-level Setup runs.

#include "setupplatform.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

    // Click handlers; an error they raise is shown in the message box and the dialog stays open.
    void btnLoadConfigClick();
    void btnSaveConfigClick();
    void btnSaveAsConfigClick();
    void TMSFMXBarButton1Click();
    void image1Click();
    void btnTestSignalClick();

    // Record to controls; controls to record. controlsToSetup converts every number box before
    // it stores anything: a box that is not an integer gets the focus and throws ArcheryError
    // "'<text>' is not a valid integer value" with the record untouched.
    void setupToControls();
    void controlsToSetup();

    // OK: only with every number box an integer; otherwise the error is shown and the dialog
    // stays open with everything typed.
    void accept() override;

    // The two file dialogs of the window.
    const FileDialogProperties &odlgSettings() const { return m_openDialog; }
    const FileDialogProperties &saveDialog1() const { return m_saveDialog; }

    static constexpr int clientWidth = 728;
    static constexpr int clientHeight = 406;

protected:
    bool eventFilter(QObject *watched, QEvent *aEvent) override;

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
    void createRemote();
    void createAdverts();
    void createMusic();
    void createSoundOutput();
    void fillSoundOutputs(const QString &selected);
    void createButtons();
    void createFileDialogs();
    void connectHandlers();
    QLabel *createLabel(QWidget *parent, const QString &name, const QString &aText, int x, int y);
    QLineEdit *createEdit(QWidget *parent, const QString &name, const QRect &geometry);
    QCheckBox *createCheckBox(QWidget *parent, const QString &name, const QString &aText, int x, int y);
    QGroupBox *createGroupBox(const QString &name, const QString &title, const QRect &geometry);
    QPushButton *createButton(const QString &name, const QString &aText, int x, int width);

    void saveSettingsAs();
    Numbers readNumberBoxes();
    // Runs a click handler, showing an error it raises instead of letting it leave the event loop.
    void runReported(void (SetupDialog::*aHandler)());
    void showPassword(bool show);

    ClockSettings &m_setup;
    SetupPlatform m_platform;
    FileDialogProperties m_openDialog;
    FileDialogProperties m_saveDialog;

    QLabel *label1 = nullptr;
    QLineEdit *edTournamentName = nullptr;
    QGroupBox *groupBox1 = nullptr;
    QCheckBox *chkbxShowWaves = nullptr;
    QLabel *label2 = nullptr;
    QLineEdit *edNoWaves = nullptr;
    QLabel *label4 = nullptr;
    QPlainTextEdit *mmoWaveNames = nullptr;
    QCheckBox *chkBxReorderWaves = nullptr;
    QGroupBox *grpBoxTimes = nullptr;
    QLabel *label3 = nullptr;
    QLineEdit *edTotalTime = nullptr;
    QLabel *label6 = nullptr;
    QLineEdit *edYellowTime = nullptr;
    QLabel *label7 = nullptr;
    QLineEdit *edRedTime = nullptr;
    QLabel *label8 = nullptr;
    QLineEdit *edOneArrow = nullptr;
    QGroupBox *groupBox2 = nullptr;
    QCheckBox *chkbxRemote = nullptr;
    QLabel *label5 = nullptr;
    QLineEdit *edPassword = nullptr;
    QToolButton *btnShowPassword = nullptr;
    QToolButton *TMSFMXBarButton1 = nullptr;
    QLabel *image1 = nullptr;
    QGroupBox *groupBox3 = nullptr;
    QCheckBox *chkbxAdds = nullptr;
    QLabel *label10 = nullptr;
    QLineEdit *edCommercialPath = nullptr;
    QGroupBox *groupBox4 = nullptr;
    QCheckBox *chkbxMusic = nullptr;
    QLabel *label9 = nullptr;
    QLineEdit *edMusicDir = nullptr;
    QLabel *lblSoundOutput = nullptr;
    QComboBox *cbSoundOutput = nullptr;
    QPushButton *btnTestSignal = nullptr;
    QPushButton *btnLoadConfig = nullptr;
    QPushButton *btnSaveConfig = nullptr;
    QPushButton *btnSaveAsConfig = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
