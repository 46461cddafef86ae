#include "aboutdialog.h"

#include "makerlinks.h"
#include "linkbutton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>

// Resources of a static library are only linked in when something asks for them by name,
// and Q_INIT_RESOURCE has to be used outside any class or namespace.
static void initAboutResources()
{
    Q_INIT_RESOURCE(about);
}

namespace {
// 96 px taller than the product and maker part: the keys of keyboard control go below.
constexpr QSize clientSize(469, 311 + 96);
constexpr QColor powderBlue(0xB0, 0xE0, 0xE6);
constexpr QPoint visibleAboutPosition(50, 50);
constexpr int titlePadding = 6;
// The logo sits at the top with 5 left, 10 top and 5 right to spare.
constexpr QRect logoArea(5, 10, 469 - 5 - 5, 87);
const auto logoResource = QStringLiteral(":/about/VeldmarkLogo.svg");
} // namespace

AboutDialog *AboutDialog::s_instance = nullptr;

AboutDialog::AboutDialog(QWidget *mainWindow, std::unique_ptr<LinkOpener> opener)
    // Not a child of the main window: that would hand it the main window's look (style sheets).
    : QWidget(nullptr, Qt::Tool), m_mainWindow(mainWindow),
      m_opener(opener ? std::move(opener) : std::make_unique<DesktopLinkOpener>())
{
    initAboutResources();
    setObjectName(QStringLiteral("aboutDialog"));
    // Closing the main window ends the run even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Veldmark Nockline FMX"));
    setFixedSize(clientSize);
    createControls();
    createLinks();
    createKeyList();
    loadLogo();
    if (!s_instance)
        s_instance = this;
}

AboutDialog::~AboutDialog()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void AboutDialog::createControls()
{
    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setGeometry(logoArea);
    m_logoLabel->setAlignment(Qt::AlignCenter);

    m_titleLabel = new QLabel(tr("Veldmark Nockline FMX"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // Ends just above the version line, whose box it must not reach into.
    m_titleLabel->setGeometry(0, logoArea.bottom() + 1 + 10, clientSize.width(), 45);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    // The window is laid out in pixels, so the title's size is one too. Wide fonts would clip
    // it at size 40, so those are narrowed instead of made smaller.
    titleFont.setPixelSize(38);
    const int room = m_titleLabel->width() - 2 * titlePadding;
    const int needed = QFontMetrics(titleFont).horizontalAdvance(m_titleLabel->text());
    if (needed > room)
        titleFont.setStretch(qMax(50, 100 * room / needed));
    m_titleLabel->setFont(titleFont);

    m_versionLabel = new QLabel(tr("Version %1").arg(QStringLiteral(NOCKLINE_VERSION_STRING)), this);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setGeometry(40, 152, 120, 17);

    m_makerGroupBox = new QGroupBox(tr(" Veldmark "), this);
    m_makerGroupBox->setObjectName(QStringLiteral("makerGroupBox"));
    m_makerGroupBox->setGeometry(24, 206, 401, 65);
}

void AboutDialog::changeEvent(QEvent *event)
{
    // Made once at start-up: a language chosen later reaches it here.
    if (event->type() == QEvent::LanguageChange) {
        m_versionLabel->setText(tr("Version %1").arg(QStringLiteral(NOCKLINE_VERSION_STRING)));
        m_phoneAppLink->setText(tr("PocketNock for iPhone"));
        translateKeyList();
    }
    QWidget::changeEvent(event);
}

void AboutDialog::createLinks()
{
    m_mailLink = new LinkButton(MakerLinks::EMailAddress.toString(), m_makerGroupBox);
    m_mailLink->setObjectName(QStringLiteral("mailLink"));
    placeLink(m_mailLink, QRect(16, 24, 169, 22));
    connect(m_mailLink, &LinkButton::clicked, this, &AboutDialog::writeMail);

    m_webSiteLink = new LinkButton(MakerLinks::webCaption.toString(), m_makerGroupBox);
    m_webSiteLink->setObjectName(QStringLiteral("webSiteLink"));
    placeLink(m_webSiteLink, QRect(200, 24, 169, 22));
    connect(m_webSiteLink, &LinkButton::clicked, this, &AboutDialog::openWebSite);

    m_phoneAppLink = new LinkButton(tr("PocketNock for iPhone"), this);
    m_phoneAppLink->setObjectName(QStringLiteral("phoneAppLink"));
    placeLink(m_phoneAppLink, QRect(24, 275, 121, 22));
    connect(m_phoneAppLink, &LinkButton::clicked, this, &AboutDialog::openPhoneAppPage);
}

void AboutDialog::createKeyList()
{
    m_keysGroupBox = new QGroupBox(this);
    m_keysGroupBox->setObjectName(QStringLiteral("keysGroupBox"));
    m_keysGroupBox->setGeometry(24, 305, 421, 92);
    m_keysLabel = new QLabel(m_keysGroupBox);
    m_keysLabel->setObjectName(QStringLiteral("keysLabel"));
    m_keysLabel->setGeometry(16, 20, 397, 68);
    m_keysLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    translateKeyList();
}

void AboutDialog::translateKeyList()
{
    m_keysGroupBox->setTitle(tr(" Keys (Setup: Keyboard and presenter control) "));
    m_keysLabel->setText(tr("Space, Enter, Page Down, Right: the Start button\n"
                            "B or . : Stop        E: Emergency Stop        R: Resume\n"
                            "1 to 6: single arrows        M: music on/off\n"
                            "F11: full screen on/off        Escape: leave full screen"));
}

void AboutDialog::loadLogo()
{
    QSvgRenderer renderer(logoResource);
    if (!renderer.isValid())
        return;
    // Rendered once at the size it is shown, so it stays sharp instead of being scaled as a bitmap.
    const QSize shown = renderer.defaultSize().scaled(logoArea.size(), Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    QImage logo(shown * ratio, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    renderer.render(&painter);
    painter.end();
    logo.setDevicePixelRatio(ratio);
    m_logoLabel->setPixmap(QPixmap::fromImage(logo));
}

void AboutDialog::showAboutBox()
{
    AboutDialog *form = s_instance;
    if (!form)
        return;
    if (form->isVisible()) {
        form->move(visibleAboutPosition);
        return;
    }
    // Changing window flags makes the native window anew, so only while the hint is missing.
    if (!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->attachToMainWindow();
    // A hidden window keeps its place, so later showings come back where it was closed.
    if (!form->m_shownBefore) {
        form->centreOverMainWindow();
        form->m_shownBefore = true;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void AboutDialog::centreOverMainWindow()
{
    QRect over;
    if (m_mainWindow)
        over = m_mainWindow->frameGeometry();
    else if (const QScreen *shownOn = screen())
        over = shownOn->availableGeometry();
    else
        return;
    // The title bar is not known before the first showing, so the client area is what is centred.
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(over.center());
    setGeometry(placed);
}

void AboutDialog::attachToMainWindow()
{
    // As the main window's transient the window manager keeps it in front of the full-screen
    // main window; this is lost whenever the native window is made again, so it is set anew.
    if (!m_mainWindow || !m_mainWindow->windowHandle())
        return;
    winId();
    windowHandle()->setTransientParent(m_mainWindow->windowHandle());
}

void AboutDialog::placeLink(LinkButton *link, const QRect &designed)
{
    // Fonts wider than the one the window was drawn for would cut a caption short: such a link
    // grows to the right, where nothing sits next to it.
    QRect place = designed;
    place.setWidth(qMax(designed.width(), link->sizeHint().width()));
    link->setGeometry(place);
}

void AboutDialog::writeMail()
{
    QString target = MakerLinks::mailToScheme.toString();
    target += MakerLinks::EMailAddress;
    m_opener->openUrl(target);
}

void AboutDialog::openWebSite()
{
    m_opener->openUrl(MakerLinks::webSite.toString());
}

void AboutDialog::openPhoneAppPage()
{
    m_opener->openUrl(MakerLinks::phoneAppStorePage.toString());
}

void AboutDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, powderBlue);
    fade.setColorAt(1, Qt::white);
    painter.fillRect(rect(), fade);
}
