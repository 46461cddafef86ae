// The description window's right-hand column: how a phone connects (the QR code of a
// one-time pairing link, the page's address, the password behind an eye button) and the
// phones paired, with a button that disconnects them all.
#include "remotedescriptiondialog.h"

#include "eyeicon.h"

#include "remoteqrcode.h"
#include "remoteserver.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The column below the code, right of the phone pictures.
constexpr int panelLeft = 520;
constexpr int panelWidth = 272;
// The code's hint begins right of the texts on the left, which reach down beside it.
constexpr int hintLeft = 580;

} // namespace

void RemoteDescriptionDialog::createConnectPanel()
{
    const bool on = m_server && m_server->isEnabled() && m_server->isListening();
    const QStringList addresses = on ? m_server->pageAddresses() : QStringList();
    // A new link each time the window opens; the one before stops working.
    if (on)
        m_pairingLink = m_server->newPairingLink();

    m_connectTitleLabel = createText(QStringLiteral("connectTitleLabel"), tr("Connect a phone"), QRect(585, 124, 215, 20));
    m_connectTitleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = m_connectTitleLabel->font();
    bold.setBold(true);
    m_connectTitleLabel->setFont(bold);
    m_qrCodeImage = new QLabel(this);
    m_qrCodeImage->setObjectName(QStringLiteral("qrCodeImage"));
    // The code sits right of the texts, the rest of the column below it; its hint has room for
    // three lines, as the languages need.
    m_qrCodeImage->setGeometry(626, 146, 120, 120);
    m_qrCodeImage->setAlignment(Qt::AlignCenter);
    m_qrHintLabel = createText(QStringLiteral("qrHintLabel"), QString(),
                               QRect(hintLeft, 270, panelLeft + panelWidth - hintLeft, 66));
    m_qrHintLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_addressLabel = createText(QStringLiteral("addressLabel"), QString(), QRect(panelLeft, 338, panelWidth, 34));
    m_addressLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    createPasswordRow();
    createPhoneList();

    if (!on) {
        m_addressLabel->setText(tr("The remote control is switched off."));
        m_qrCodeImage->hide();
        m_qrHintLabel->hide();
        m_passwordLabel->hide();
        m_passwordEdit->hide();
        m_showPasswordButton->hide();
    } else {
        m_addressLabel->setText(tr("Or open %1 and enter the password:").arg(addresses.value(0)));
        m_passwordEdit->setText(m_server->password());
        showQrCode();
    }
    createDisplayBand();
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &RemoteDescriptionDialog::refreshPhones);
    m_refreshTimer->start();
    refreshPhones();
}

void RemoteDescriptionDialog::createPasswordRow()
{
    m_passwordLabel = createText(QStringLiteral("passwordLabel"), tr("Password"), QRect(panelLeft, 374, 64, 22));
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setGeometry(panelLeft + 66, 374, panelWidth - 66 - 26, 22);
    m_passwordEdit->setReadOnly(true);
    // Masked, as in Setup: the screen may face the shooting line.
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_showPasswordButton = new QToolButton(this);
    m_showPasswordButton->setObjectName(QStringLiteral("showPasswordButton"));
    m_showPasswordButton->setGeometry(panelLeft + panelWidth - 22, 374, 22, 22);
    m_showPasswordButton->setCheckable(true);
    m_showPasswordButton->setAutoRaise(true);
    m_showPasswordButton->setIcon(eyeIcon());
    m_showPasswordButton->setIconSize(QSize(16, 16));
    m_showPasswordButton->setToolTip(tr("Show password"));
    m_showPasswordButton->setAccessibleName(tr("Show password"));
    connect(m_showPasswordButton, &QToolButton::toggled, this,
            [this](bool show) { m_passwordEdit->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password); });
}

void RemoteDescriptionDialog::createPhoneList()
{
    m_phonesLabel = createText(QStringLiteral("phonesLabel"), QString(), QRect(panelLeft, 400, panelWidth, 20));
    m_phoneList = new QTreeWidget(this);
    m_phoneList->setObjectName(QStringLiteral("phoneList"));
    m_phoneList->setGeometry(panelLeft, 420, panelWidth, 78);
    m_phoneList->setRootIsDecorated(false);
    m_phoneList->setSelectionMode(QAbstractItemView::NoSelection);
    m_phoneList->setHeaderLabels({tr("Phone"), tr("Address"), tr("Last seen")});
    m_phoneList->header()->setStretchLastSection(true);
    // Each heading whole in every language; the address column keeps room for an address.
    m_phoneList->setColumnWidth(0, std::max(70, m_phoneList->header()->sectionSizeHint(0)));
    m_phoneList->setColumnWidth(1, std::max(100, m_phoneList->header()->sectionSizeHint(1)));
    m_disconnectAllButton = new QPushButton(tr("Disconnect all phones"), this);
    m_disconnectAllButton->setObjectName(QStringLiteral("disconnectAllButton"));
    m_disconnectAllButton->setGeometry(panelLeft, 504, 184, 22);
    m_disconnectAllButton->setAutoDefault(false);
    connect(m_disconnectAllButton, &QPushButton::clicked, this, &RemoteDescriptionDialog::disconnectAllPhones);
}

void RemoteDescriptionDialog::showQrCode()
{
    showQrCode(m_qrCodeImage, m_pairingLink);
}

void RemoteDescriptionDialog::showQrCode(QLabel *image, const QString &text)
{
    const QImage code = RemoteQrCode::image(text, 1);
    if (code.isNull()) {
        image->hide();
        return;
    }
    // Whole pixels per module keep the code sharp enough for any phone camera.
    const qreal ratio = image->devicePixelRatio();
    const int modulePixels = qMax(1, int(image->width() * ratio) / code.width());
    QPixmap pixmap = QPixmap::fromImage(RemoteQrCode::image(text, modulePixels));
    pixmap.setDevicePixelRatio(ratio);
    image->setPixmap(pixmap);
}

void RemoteDescriptionDialog::createDisplayBand()
{
    const bool on = m_server && m_server->isEnabled() && m_server->isListening() && m_server->displaysEnabled();
    const QString address = on ? m_server->displayAddress() : QString();
    if (address.isEmpty())
        return;
    // Below everything else, so the window is as it was while displays are off.
    setFixedSize(clientWidth, clientHeight + displayBandHeight);
    const int top = clientHeight;
    m_displaysTitleLabel = createText(QStringLiteral("displaysTitleLabel"), tr("Follower displays"), QRect(72, top + 8, 505, 20));
    QFont bold = m_displaysTitleLabel->font();
    bold.setBold(true);
    m_displaysTitleLabel->setFont(bold);
    m_displaysLabel = createText(QStringLiteral("displaysLabel"),
                                 tr("Any screen with a browser can show this clock: a TV, a tablet, a small computer "
                                    "in kiosk mode. Scan the code with it, or open %1 in its browser. A display only "
                                    "reads: it needs no password and cannot control the clock.")
                                     .arg(address),
                                 QRect(72, top + 30, 505, 90));
    m_displaysLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_displaysLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Under the phone's code, on the same axis.
    m_displayQrCodeImage = new QLabel(this);
    m_displayQrCodeImage->setObjectName(QStringLiteral("displayQrCodeImage"));
    m_displayQrCodeImage->setGeometry(637, top + 6, 110, 110);
    m_displayQrCodeImage->setAlignment(Qt::AlignCenter);
    m_displayQrCodeImage->setToolTip(address);
    showQrCode(m_displayQrCodeImage, address);
}

void RemoteDescriptionDialog::refreshPhones()
{
    const QList<PairedPhone> phones = m_server ? m_server->pairedPhones() : QList<PairedPhone>();
    m_phonesLabel->setText(phones.isEmpty() ? tr("Paired phones: none") : tr("Paired phones: %1").arg(phones.size()));
    m_phoneList->clear();
    for (const PairedPhone &phone : phones) {
        const QString seen = phone.connected
                                 ? tr("connected")
                                 : QLocale().toString(phone.lastSeen.toLocalTime().time(), QLocale::ShortFormat);
        auto *item = new QTreeWidgetItem(m_phoneList, {phone.deviceId.left(8), phone.address, seen});
        item->setToolTip(0, phone.deviceId);
    }
    m_disconnectAllButton->setEnabled(!phones.isEmpty());
    if (m_pairingLink.isEmpty())
        return;
    // A used or expired code is taken away, so nobody scans it in vain.
    const bool valid = m_server && m_server->pairingLinkValid(m_pairingLink);
    m_qrCodeImage->setVisible(valid);
    m_qrHintLabel->setText(valid ? tr("Scan with the phone's camera: the code pairs one phone, within 5 minutes.")
                             : tr("This code has been used or has expired. Open this window again for a new one."));
}

void RemoteDescriptionDialog::disconnectAllPhones()
{
    if (m_server)
        m_server->revokeAll();
    refreshPhones();
}
