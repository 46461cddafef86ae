#pragma once
// The window that explains the remote control to the operator: what it does, the password,
// and pictures of the phone's two screens. Opened modally from the setup dialog's help button.

#include <QDialog>

class QLabel;
class QPushButton;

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

    static constexpr int ClientWidth = 698;
    static constexpr int ClientHeight = 551;

    // The background runs from powder blue low on the left to white high on the right.
    static const QColor GradientStart;
    static const QColor GradientStop;

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void createControls();
    QLabel *createImage(const QString &aName, const QString &aPicture, const QRect &aGeometry);
    QLabel *createText(const QString &aName, const QString &aText, const QRect &aGeometry);
    // Where phones open the remote page on this machine, with a QR code of it.
    void createRemotePage();

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *btnOK = nullptr;
    QLabel *lblRemotePage = nullptr;
    QLabel *imgQrCode = nullptr;
    QLabel *lblAddress = nullptr;
};
