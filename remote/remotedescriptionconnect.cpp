// The description window's right-hand column: how a phone connects (the QR code of a
// one-time pairing link, the page's address, the password behind an eye button) and the
// phones paired, with a button that disconnects them all.
#include "remotedescriptiondialog.h"

#include "eyeicon.h"

#include "remoteqrcode.h"
#include "remoteserver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The column below the code, right of the phone pictures.
constexpr int panelLeft = 520;
constexpr int panelWidth = 272;


RemoteServer *runningManager()
{
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        if (auto *manager = topLevel->findChild<RemoteServer *>())
            return manager;
    return nullptr;
}

} // namespace

void RemoteDescriptionDialog::createConnectPanel()
{
    m_manager = runningManager();
    const bool on = m_manager && m_manager->isEnabled() && m_manager->isListening();
    const QStringList addresses = on ? m_manager->pageAddresses() : QStringList();
    // A new link each time the window opens; the one before stops working.
    if (on)
        m_pairingLink = m_manager->newPairingLink();

    lblRemotePage = createText(QStringLiteral("lblRemotePage"), tr("Connect a phone"), QRect(585, 124, 215, 20));
    lblRemotePage->setAlignment(Qt::AlignCenter);
    QFont bold = lblRemotePage->font();
    bold.setBold(true);
    lblRemotePage->setFont(bold);
    imgQrCode = new QLabel(this);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    // The code sits right of the texts, the rest of the column below it.
    imgQrCode->setGeometry(617, 146, 150, 150);
    imgQrCode->setAlignment(Qt::AlignCenter);
    lblQrHint = createText(QStringLiteral("lblQrHint"), QString(), QRect(panelLeft, 300, panelWidth, 34));
    lblQrHint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAddress = createText(QStringLiteral("lblAddress"), QString(), QRect(panelLeft, 336, panelWidth, 34));
    lblAddress->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    createPasswordRow();
    createPhoneList();

    if (!on) {
        lblAddress->setText(tr("The remote control is switched off."));
        imgQrCode->hide();
        lblQrHint->hide();
        lblPassword->hide();
        edPassword->hide();
        btnShowPassword->hide();
    } else {
        lblAddress->setText(tr("Or open %1 and enter the password:").arg(addresses.value(0)));
        edPassword->setText(m_manager->password());
        showQrCode();
    }
    tmrRefresh = new QTimer(this);
    tmrRefresh->setInterval(1000);
    connect(tmrRefresh, &QTimer::timeout, this, &RemoteDescriptionDialog::refreshPhones);
    tmrRefresh->start();
    refreshPhones();
}

void RemoteDescriptionDialog::createPasswordRow()
{
    lblPassword = createText(QStringLiteral("lblPassword"), tr("Password"), QRect(panelLeft, 372, 64, 22));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setGeometry(panelLeft + 66, 372, panelWidth - 66 - 26, 22);
    edPassword->setReadOnly(true);
    // Masked, as in Setup: the screen may face the shooting line.
    edPassword->setEchoMode(QLineEdit::Password);
    btnShowPassword = new QToolButton(this);
    btnShowPassword->setObjectName(QStringLiteral("btnShowPassword"));
    btnShowPassword->setGeometry(panelLeft + panelWidth - 22, 372, 22, 22);
    btnShowPassword->setCheckable(true);
    btnShowPassword->setAutoRaise(true);
    btnShowPassword->setIcon(eyeIcon());
    btnShowPassword->setIconSize(QSize(16, 16));
    btnShowPassword->setToolTip(tr("Show password"));
    btnShowPassword->setAccessibleName(tr("Show password"));
    connect(btnShowPassword, &QToolButton::toggled, this,
            [this](bool show) { edPassword->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password); });
}

void RemoteDescriptionDialog::createPhoneList()
{
    lblPhones = createText(QStringLiteral("lblPhones"), QString(), QRect(panelLeft, 400, panelWidth, 20));
    lstPhones = new QTreeWidget(this);
    lstPhones->setObjectName(QStringLiteral("lstPhones"));
    lstPhones->setGeometry(panelLeft, 420, panelWidth, 78);
    lstPhones->setRootIsDecorated(false);
    lstPhones->setSelectionMode(QAbstractItemView::NoSelection);
    lstPhones->setHeaderLabels({tr("Phone"), tr("Address"), tr("Last seen")});
    lstPhones->header()->setStretchLastSection(true);
    lstPhones->setColumnWidth(0, 70);
    lstPhones->setColumnWidth(1, 110);
    btnDisconnectAll = new QPushButton(tr("Disconnect all phones"), this);
    btnDisconnectAll->setObjectName(QStringLiteral("btnDisconnectAll"));
    btnDisconnectAll->setGeometry(panelLeft, 504, 176, 22);
    btnDisconnectAll->setAutoDefault(false);
    connect(btnDisconnectAll, &QPushButton::clicked, this, &RemoteDescriptionDialog::disconnectAllPhones);
}

void RemoteDescriptionDialog::showQrCode()
{
    const QImage code = RemoteQrCode::image(m_pairingLink, 1);
    if (code.isNull()) {
        imgQrCode->hide();
        return;
    }
    // Whole pixels per module keep the code sharp enough for any phone camera.
    const qreal ratio = devicePixelRatio();
    const int modulePixels = qMax(1, int(imgQrCode->width() * ratio) / code.width());
    QPixmap pixmap = QPixmap::fromImage(RemoteQrCode::image(m_pairingLink, modulePixels));
    pixmap.setDevicePixelRatio(ratio);
    imgQrCode->setPixmap(pixmap);
}

void RemoteDescriptionDialog::refreshPhones()
{
    const QList<RemoteServerInfo> phones = m_manager ? m_manager->pairedManagers() : QList<RemoteServerInfo>();
    lblPhones->setText(phones.isEmpty() ? tr("Paired phones: none") : tr("Paired phones: %1").arg(phones.size()));
    lstPhones->clear();
    for (const RemoteServerInfo &phone : phones) {
        const QString seen = phone.connected
                                 ? tr("connected")
                                 : QLocale().toString(phone.lastSeen.toLocalTime().time(), QLocale::ShortFormat);
        auto *item = new QTreeWidgetItem(lstPhones, {phone.deviceId.left(8), phone.address, seen});
        item->setToolTip(0, phone.deviceId);
    }
    btnDisconnectAll->setEnabled(!phones.isEmpty());
    if (m_pairingLink.isEmpty())
        return;
    // A used or expired code is taken away, so nobody scans it in vain.
    const bool valid = m_manager && m_manager->pairingLinkValid(m_pairingLink);
    imgQrCode->setVisible(valid);
    lblQrHint->setText(valid ? tr("Scan with the phone's camera: the code pairs one phone, within 5 minutes.")
                             : tr("This code has been used or has expired. Open this window again for a new one."));
}

void RemoteDescriptionDialog::disconnectAllPhones()
{
    if (m_manager)
        m_manager->revokeAll();
    refreshPhones();
}
