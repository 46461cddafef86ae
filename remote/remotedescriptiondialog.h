#pragma once
// The window that explains the remote control to the operator: what it does, pictures of the
// phone page's two screens, and how a phone connects: a QR code with a one-time pairing link,
// the page's address and the password (masked), and the paired phones with a button that
// disconnects them all; below, while follower displays are on, a QR code of their page.
// Opened modally from the setup dialog's help button.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class RemoteServer;

class RemoteDescriptionDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally, centred over owner (the active window when null), for the
    // running remote control server (none: shown as switched off). True when it was closed
    // with OK; false for the close box or Escape.
    static bool showDescription(RemoteServer *server, QWidget *owner = nullptr);

    explicit RemoteDescriptionDialog(RemoteServer *server = nullptr, QWidget *parent = nullptr);
    ~RemoteDescriptionDialog() override;

    RemoteDescriptionDialog(const RemoteDescriptionDialog &) = delete;
    RemoteDescriptionDialog &operator=(const RemoteDescriptionDialog &) = delete;

    // The explanation keeps its place; a column on the right connects phones. Wide enough
    // for that column, and no wider than the smallest screens.
    static constexpr int clientWidth = 800;
    static constexpr int clientHeight = 551;
    // The band below for follower displays, added to the height while they are served.
    static constexpr int displayBandHeight = 124;

    // The link behind the QR code, made when the window opened; empty when the remote
    // control is off.
    QString pairingLink() const { return m_pairingLink; }
    // Reads the paired phones and whether the link still works; done every second while open.
    void refreshPhones();

    // Where the phone page's pictures in the window's language are (English where there are none).
    static QString phonePictureFolder();

    // The background runs from powder blue low on the left to white high on the right.
    static const QColor gradientStart;
    static const QColor gradientStop;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    QLabel *createImage(const QString &name, const QString &picture, const QRect &geometry);
    QLabel *createText(const QString &name, const QString &text, const QRect &geometry);
    // How a phone connects, and the phones paired (remotedescriptionconnect.cpp).
    void createConnectPanel();
    void createPasswordRow();
    void createPhoneList();
    void showQrCode();
    static void showQrCode(QLabel *image, const QString &text);
    // The band that links follower displays, shown while the service serves them.
    void createDisplayBand();
    void disconnectAllPhones();

    QLabel *m_bannerImage = nullptr;
    QLabel *m_introLabel = nullptr;
    QLabel *m_howToConnectLabel = nullptr;
    QLabel *m_connectScreenImage = nullptr;
    QLabel *m_controlScreenImage = nullptr;
    QPushButton *m_okButton = nullptr;
    QLabel *m_connectTitleLabel = nullptr;
    QLabel *m_qrCodeImage = nullptr;
    QLabel *m_qrHintLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QToolButton *m_showPasswordButton = nullptr;
    QLabel *m_phonesLabel = nullptr;
    QTreeWidget *m_phoneList = nullptr;
    QPushButton *m_disconnectAllButton = nullptr;
    QLabel *m_displaysTitleLabel = nullptr;
    QLabel *m_displaysLabel = nullptr;
    QLabel *m_displayQrCodeImage = nullptr;
    QTimer *m_refreshTimer = nullptr;

    // The running remote control belongs to the main window; this window reads it and asks
    // it for the link and to end pairings.
    QPointer<RemoteServer> m_server;
    QString m_pairingLink;
};
