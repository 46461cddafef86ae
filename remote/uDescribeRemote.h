#pragma once
// The window that explains the remote control to the operator: what it does, pictures of the
// phone page's two screens, and how a phone connects: a QR code with a one-time pairing link,
// the page's address and the password (masked), and the paired phones with a button that
// disconnects them all. Opened modally from the setup dialog's help button.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class TTetheringManager;

class TfrmDescribeRemote : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally, centred over aOwner (the active window when null). True when
    // it was closed with OK; false for the close box or Escape.
    static bool ShowDescription(QWidget *aOwner = nullptr);

    explicit TfrmDescribeRemote(QWidget *aParent = nullptr);
    ~TfrmDescribeRemote() override;

    TfrmDescribeRemote(const TfrmDescribeRemote &) = delete;
    TfrmDescribeRemote &operator=(const TfrmDescribeRemote &) = delete;

    // The explanation keeps its place; a column on the right connects phones. Wide enough
    // for that column, and no wider than the smallest screens.
    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 551;

    // The link behind the QR code, made when the window opened; empty when the remote
    // control is off.
    QString PairingLink() const { return fPairingLink; }
    // Reads the paired phones and whether the link still works; done every second while open.
    void RefreshPhones();

    // The background runs from powder blue low on the left to white high on the right.
    static const QColor GradientStart;
    static const QColor GradientStop;

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void createControls();
    QLabel *createImage(const QString &aName, const QString &aPicture, const QRect &aGeometry);
    QLabel *createText(const QString &aName, const QString &aText, const QRect &aGeometry);
    // How a phone connects, and the phones paired (uDescribeRemoteConnect.cpp).
    void createConnectPanel();
    void createPasswordRow();
    void createPhoneList();
    void showQrCode();
    void disconnectAllPhones();

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *btnOK = nullptr;
    QLabel *lblRemotePage = nullptr;
    QLabel *imgQrCode = nullptr;
    QLabel *lblQrHint = nullptr;
    QLabel *lblAddress = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *edPassword = nullptr;
    QToolButton *btnShowPassword = nullptr;
    QLabel *lblPhones = nullptr;
    QTreeWidget *lstPhones = nullptr;
    QPushButton *btnDisconnectAll = nullptr;
    QTimer *tmrRefresh = nullptr;

    // The running remote control belongs to the main window; this window reads it and asks
    // it for the link and to end pairings.
    QPointer<TTetheringManager> fManager;
    QString fPairingLink;
};
