#pragma once
// The setup dialog: edits the one settings record of the run in place, loads and saves
// settings files. Lives only while the class-level Setup runs.

#include "uSetupPlatform.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TArcheryTimerSetup;

class TfrmSetup : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog modally on aSetupObject, centred over popupParent. True when the operator
    // confirmed with OK; the controls are then in the record. Cancel or closing stores nothing
    // more (a load or save made inside the dialog has changed the record already).
    static bool Setup(QWidget *popupParent, TArcheryTimerSetup &aSetupObject, const TSetupPlatform &aPlatform = {});

    // The window on aSetupObject, filled from it. Setup builds one; tests build their own.
    explicit TfrmSetup(TArcheryTimerSetup &aSetupObject, const TSetupPlatform &aPlatform = {},
                       QWidget *aParent = nullptr);
    ~TfrmSetup() override;

    TfrmSetup(const TfrmSetup &) = delete;
    TfrmSetup &operator=(const TfrmSetup &) = delete;

    // Click handlers; an error they raise is shown in the message box and the dialog stays open.
    void btnLoadConfigClick();
    void btnSaveConfigClick();
    void btnSaveAsConfigClick();
    void TMSFMXBarButton1Click();
    void Image1Click();
    void btnTestSignalClick();

    // Record to controls; controls to record. ControlsToSetup converts every number box before
    // it stores anything: a box that is not an integer gets the focus and throws EArcheryError
    // "'<text>' is not a valid integer value" with the record untouched.
    void SetupToControls();
    void ControlsToSetup();

    // OK: only with every number box an integer; otherwise the error is shown and the dialog
    // stays open with everything typed.
    void accept() override;

    // The two file dialogs of the window.
    const TFileDialogProperties &odlgSettings() const { return fOpenDialog; }
    const TFileDialogProperties &SaveDialog1() const { return fSaveDialog; }

    static constexpr int ClientWidth = 728;
    static constexpr int ClientHeight = 406;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    struct TNumbers {
        int NumberOfWaves = 0;
        int TotalShootingTime = 0;
        int YellowShootingTime = 0;
        int RedPrepareTime = 0;
        int OneArrowShootingTime = 0;
    };

    // Creation helpers (uSetupDesktopCreate.cpp).
    void createControls();
    void createTop();
    void createWaves();
    void createTimes();
    void createRemote();
    void createAdverts();
    void createMusic();
    void createSoundOutput();
    void fillSoundOutputs(const QString &aSelected);
    void createButtons();
    void createFileDialogs();
    void connectHandlers();
    QLabel *createLabel(QWidget *aParent, const QString &aName, const QString &aText, int aX, int aY);
    QLineEdit *createEdit(QWidget *aParent, const QString &aName, const QRect &aGeometry);
    QCheckBox *createCheckBox(QWidget *aParent, const QString &aName, const QString &aText, int aX, int aY);
    QGroupBox *createGroupBox(const QString &aName, const QString &aTitle, const QRect &aGeometry);
    QPushButton *createButton(const QString &aName, const QString &aText, int aX, int aWidth);

    void SaveSettingsAs();
    TNumbers ReadNumberBoxes();
    // Runs a click handler, showing an error it raises instead of letting it leave the event loop.
    void runReported(void (TfrmSetup::*aHandler)());
    void showPassword(bool aShow);

    TArcheryTimerSetup &fSetup;
    TSetupPlatform fPlatform;
    TFileDialogProperties fOpenDialog;
    TFileDialogProperties fSaveDialog;

    QLabel *Label1 = nullptr;
    QLineEdit *edTournamentName = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *chkbxShowWaves = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edNoWaves = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *mmoWaveNames = nullptr;
    QCheckBox *chkBxReorderWaves = nullptr;
    QGroupBox *grpBoxTimes = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *edTotalTime = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *edYellowTime = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *edRedTime = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *edOneArrow = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QCheckBox *chkbxRemote = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *edPassword = nullptr;
    QToolButton *btnShowPassword = nullptr;
    QToolButton *TMSFMXBarButton1 = nullptr;
    QLabel *Image1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QCheckBox *chkbxAdds = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *edCommercialPath = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QCheckBox *chkbxMusic = nullptr;
    QLabel *Label9 = nullptr;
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
