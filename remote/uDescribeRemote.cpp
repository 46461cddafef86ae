#include "uDescribeRemote.h"

#include "uRemoteQrCode.h"
#include "uTetheringManager.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>

#include <memory>

const QColor TfrmDescribeRemote::GradientStart = QColor(0xB0, 0xE0, 0xE6); // powder blue
const QColor TfrmDescribeRemote::GradientStop = QColor(Qt::white);

namespace {

// aPicture scaled to fit aSize with its proportions kept, centred, on a transparent ground.
// Photographs of the phone's screens get a dark frame, as a phone has.
QPixmap fittedPicture(const QString &aPicture, const QSize &aSize, qreal aPixelRatio)
{
    QPixmap pixmap(aSize * aPixelRatio);
    pixmap.setDevicePixelRatio(aPixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (aPicture.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(aPicture);
        if (!renderer.isValid())
            return pixmap;
        const QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(QSizeF(aSize), Qt::KeepAspectRatio);
        renderer.render(
            &painter,
            QRectF(QPointF((aSize.width() - fitted.width()) / 2, (aSize.height() - fitted.height()) / 2), fitted));
        return pixmap;
    }
    const QImage image(aPicture);
    if (image.isNull())
        return pixmap;
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(aSize) - QSizeF(6, 6), Qt::KeepAspectRatio);
    const QRectF target(QPointF((aSize.width() - fitted.width()) / 2, (aSize.height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target,
                      image.scaled((fitted * aPixelRatio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(target.adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
    return pixmap;
}

} // namespace

bool TfrmDescribeRemote::ShowDescription(QWidget *aOwner)
{
    QWidget *owner = aOwner ? aOwner : QApplication::activeWindow();
    // Watched: an owner that goes away while the window is open takes the window with it.
    QPointer<TfrmDescribeRemote> frmDescribeRemote = new TfrmDescribeRemote(owner);
    const int result = frmDescribeRemote->exec();
    const std::unique_ptr<TfrmDescribeRemote> release(frmDescribeRemote.data());
    return result == QDialog::Accepted;
}

TfrmDescribeRemote::TfrmDescribeRemote(QWidget *aParent) : QDialog(aParent)
{
    createControls();
}

TfrmDescribeRemote::~TfrmDescribeRemote() = default;

void TfrmDescribeRemote::createControls()
{
    setObjectName(QStringLiteral("frmDescribeRemote"));
    setWindowTitle(tr("Remote Control for Nockline FMX"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    Image1 = createImage(QStringLiteral("Image1"), QStringLiteral(":/describe/VeldmarkBanner.svg"),
                         QRect(0, 0, ClientWidth, 121));
    Label1 = createText(
        QStringLiteral("Label1"),
        tr("Its possible to enable Nockline FMX for remote controling. Set the Enabled checkbox, and set a password. "
           "You can use the default password, but everyone knows that. Depending on the setup, you should have a "
           "unique password for each tournament. The users of the remote controls need to have the password to "
           "connect"),
        QRect(72, 88, 505, 113));
    // The label's top lies over the banner; its text keeps to the bottom so the first line
    // clears the picture.
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label2 = createText(QStringLiteral("Label2"),
                        tr("The actual remote control is an app for your smartphone. Once downloaded you just enter "
                           "the password in the box and press \"Connect\". The remote control and the Nockline FMX "
                           "application must be on the same subnet. Internet connection is not needed."),
                        QRect(72, 200, 505, 97));
    Image2 =
        createImage(QStringLiteral("Image2"), QStringLiteral(":/describe/PhoneConnect.png"), QRect(96, 296, 201, 225));
    Image3 =
        createImage(QStringLiteral("Image3"), QStringLiteral(":/describe/PhoneControl.png"), QRect(344, 295, 169, 226));

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(568, 504, 80, 22);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDescribeRemote::accept);
    createRemotePage();
}

void TfrmDescribeRemote::createRemotePage()
{
    // The running remote control belongs to the main window; this window only reads it.
    TTetheringManager *manager = nullptr;
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        if ((manager = topLevel->findChild<TTetheringManager *>()))
            break;
    const QStringList addresses = manager && manager->Enabled() ? manager->PageAddresses() : QStringList();

    lblRemotePage = createText(QStringLiteral("lblRemotePage"), tr("Remote control page"), QRect(520, 298, 176, 22));
    lblRemotePage->setAlignment(Qt::AlignCenter);
    imgQrCode = new QLabel(this);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    imgQrCode->setGeometry(548, 322, 120, 120);
    imgQrCode->setAlignment(Qt::AlignCenter);
    lblAddress = createText(QStringLiteral("lblAddress"), QString(), QRect(520, 444, 176, 56));
    lblAddress->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (addresses.isEmpty()) {
        lblAddress->setText(tr("The remote control is switched off."));
        imgQrCode->hide();
        return;
    }
    lblAddress->setText(addresses.mid(0, 2).join(QLatin1Char('\n')));
    const QImage code = TRemoteQrCode::Image(addresses.first(), 1);
    if (code.isNull()) {
        imgQrCode->hide();
        return;
    }
    // Whole pixels per module keep the code sharp enough for any phone camera.
    const qreal ratio = devicePixelRatio();
    const int modulePixels = qMax(1, int(120 * ratio) / code.width());
    QPixmap pixmap = QPixmap::fromImage(TRemoteQrCode::Image(addresses.first(), modulePixels));
    pixmap.setDevicePixelRatio(ratio);
    imgQrCode->setPixmap(pixmap);
}

QLabel *TfrmDescribeRemote::createImage(const QString &aName, const QString &aPicture, const QRect &aGeometry)
{
    auto *image = new QLabel(this);
    image->setObjectName(aName);
    image->setGeometry(aGeometry);
    image->setPixmap(fittedPicture(aPicture, aGeometry.size(), devicePixelRatio()));
    return image;
}

QLabel *TfrmDescribeRemote::createText(const QString &aName, const QString &aText, const QRect &aGeometry)
{
    auto *label = new QLabel(aText, this);
    label->setObjectName(aName);
    label->setGeometry(aGeometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void TfrmDescribeRemote::paintEvent(QPaintEvent *aEvent)
{
    QDialog::paintEvent(aEvent);
    QPainter painter(this);
    QLinearGradient gradient(QPointF(0.08 * width(), height()), QPointF(0.92 * width(), 0));
    gradient.setColorAt(0, GradientStart);
    gradient.setColorAt(1, GradientStop);
    painter.fillRect(rect(), gradient);
}
