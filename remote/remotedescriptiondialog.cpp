#include "remotedescriptiondialog.h"

#include "remoteserver.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>

#include <memory>

const QColor RemoteDescriptionDialog::gradientStart = QColor(0xB0, 0xE0, 0xE6); // powder blue
const QColor RemoteDescriptionDialog::gradientStop = QColor(Qt::white);

namespace {

// picture scaled to fit size with its proportions kept, centred, on a transparent ground.
// Photographs of the phone's screens get a dark frame, as a phone has.
QPixmap fittedPicture(const QString &picture, const QSize &size, qreal pixelRatio)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(picture);
        if (!renderer.isValid())
            return pixmap;
        const QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
        renderer.render(
            &painter,
            QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
        return pixmap;
    }
    const QImage image(picture);
    if (image.isNull())
        return pixmap;
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(size) - QSizeF(6, 6), Qt::KeepAspectRatio);
    const QRectF target(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target,
                      image.scaled((fitted * pixelRatio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(target.adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
    return pixmap;
}

} // namespace

bool RemoteDescriptionDialog::showDescription(RemoteServer *server, QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    // Watched: an owner that goes away while the window is open takes the window with it.
    QPointer<RemoteDescriptionDialog> dialog = new RemoteDescriptionDialog(server, owner);
    const int result = dialog->exec();
    const std::unique_ptr<RemoteDescriptionDialog> release(dialog.data());
    return result == QDialog::Accepted;
}

RemoteDescriptionDialog::RemoteDescriptionDialog(RemoteServer *server, QWidget *parent)
    : QDialog(parent), m_server(server)
{
    createControls();
}

RemoteDescriptionDialog::~RemoteDescriptionDialog() = default;

void RemoteDescriptionDialog::createControls()
{
    setObjectName(QStringLiteral("remoteDescriptionDialog"));
    setWindowTitle(tr("Remote Control for Nockline FMX"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(clientWidth, clientHeight);
    setModal(true);

    m_bannerImage = createImage(QStringLiteral("bannerImage"), QStringLiteral(":/describe/VeldmarkBanner.svg"),
                         QRect(0, 0, clientWidth, 121));
    m_introLabel =
        createText(QStringLiteral("introLabel"),
                   tr("Nockline FMX can be run from phones on the same network. Set \"Enable Remote Control\" "
                      "in Setup. Each start of the program makes a new random password; for a tournament you "
                      "can set your own in Setup or in a settings file. Changing the password or switching the "
                      "remote control off disconnects every phone."),
                   QRect(72, 88, 505, 112));
    // The label's top lies over the banner; its text keeps to the bottom so the first line
    // clears the picture.
    m_introLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_howToConnectLabel = createText(QStringLiteral("howToConnectLabel"),
                        tr("The remote control is a web page served by this clock: there is no app to download. Scan "
                           "the code on the right with the phone's camera, or open the address in the phone's "
                           "browser, enter the password and press \"Connect\". Phone and clock must be on the same "
                           "network; no Internet connection is needed."),
                        QRect(72, 200, 505, 97));
    // The pictures are the phone page itself, taken in each language it speaks; the window
    // shows them in its own language.
    const QString pictures = phonePictureFolder();
    m_connectScreenImage = createImage(QStringLiteral("connectScreenImage"),
                                       pictures + QStringLiteral("/PhoneConnect.png"), QRect(96, 296, 201, 225));
    m_controlScreenImage = createImage(QStringLiteral("controlScreenImage"),
                                       pictures + QStringLiteral("/PhoneControl.png"), QRect(344, 295, 169, 226));

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // In the corner of the wider window, beside "Disconnect all phones".
    m_okButton->setGeometry(clientWidth - 88, 504, 80, 22);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &RemoteDescriptionDialog::accept);
    createConnectPanel();
}

QString RemoteDescriptionDialog::phonePictureFolder()
{
    //: The code of this language (de, en, es, fr, it, nl): the window shows the phone page's
    //: pictures taken in it.
    const QString language = tr("en", "language code of the phone pictures");
    const QString folder = QStringLiteral(":/describe/") + language;
    return QFile::exists(folder + QStringLiteral("/PhoneConnect.png")) ? folder : QStringLiteral(":/describe/en");
}

QLabel *RemoteDescriptionDialog::createImage(const QString &name, const QString &picture, const QRect &geometry)
{
    auto *image = new QLabel(this);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setPixmap(fittedPicture(picture, geometry.size(), devicePixelRatio()));
    return image;
}

QLabel *RemoteDescriptionDialog::createText(const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void RemoteDescriptionDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    QLinearGradient gradient(QPointF(0.08 * width(), height()), QPointF(0.92 * width(), 0));
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientStop);
    painter.fillRect(rect(), gradient);
}
