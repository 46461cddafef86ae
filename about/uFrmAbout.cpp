#include "uFrmAbout.h"

#include "MakerLinks.h"
#include "TLinkButton.h"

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
constexpr QSize ClientSize(469, 311);
constexpr QColor PowderBlue(0xB0, 0xE0, 0xE6);
constexpr QPoint VisibleAboutPosition(50, 50);
constexpr int TitlePadding = 6;
// The logo sits at the top with 5 left, 10 top and 5 right to spare.
constexpr QRect LogoArea(5, 10, 469 - 5 - 5, 87);
const auto LogoResource = QStringLiteral(":/about/VeldmarkLogo.svg");
} // namespace

TfrmAbout *TfrmAbout::sfrmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget *aMainWindow, std::unique_ptr<IUrlOpener> aOpener)
    // Not a child of the main window: that would hand it the main window's look (style sheets).
    : QWidget(nullptr, Qt::Tool), fMainWindow(aMainWindow),
      fOpener(aOpener ? std::move(aOpener) : std::make_unique<TShellUrlOpener>())
{
    initAboutResources();
    setObjectName(QStringLiteral("frmAbout"));
    // Closing the main window ends the run even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Veldmark Nockline FMX"));
    setFixedSize(ClientSize);
    createControls();
    createLinks();
    loadLogo();
    if (!sfrmAbout)
        sfrmAbout = this;
}

TfrmAbout::~TfrmAbout()
{
    if (sfrmAbout == this)
        sfrmAbout = nullptr;
}

void TfrmAbout::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(LogoArea);
    Image1->setAlignment(Qt::AlignCenter);

    Label1 = new QLabel(tr("Veldmark Nockline FMX"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, LogoArea.bottom() + 1 + 10, ClientSize.width(), 46);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    // The window is laid out in pixels, so the title's size is one too. Wide fonts would clip
    // it at size 40, so those are narrowed instead of made smaller.
    titleFont.setPixelSize(40);
    const int room = Label1->width() - 2 * TitlePadding;
    const int needed = QFontMetrics(titleFont).horizontalAdvance(Label1->text());
    if (needed > room)
        titleFont.setStretch(qMax(50, 100 * room / needed));
    Label1->setFont(titleFont);

    lblVersion = new QLabel(tr("Version %1").arg(QStringLiteral(NOCKLINE_VERSION_STRING)), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(40, 152, 120, 17);

    GroupBox1 = new QGroupBox(tr(" Veldmark "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(24, 206, 401, 65);
}

void TfrmAbout::createLinks()
{
    btnMailTo = new TLinkButton(MakerLinks::EMailAddress.toString(), GroupBox1);
    btnMailTo->setObjectName(QStringLiteral("btnMailTo"));
    placeLink(btnMailTo, QRect(16, 24, 169, 22));
    connect(btnMailTo, &TLinkButton::clicked, this, &TfrmAbout::btnMailToClick);

    btnWebSite = new TLinkButton(MakerLinks::WebCaption.toString(), GroupBox1);
    btnWebSite->setObjectName(QStringLiteral("btnWebSite"));
    placeLink(btnWebSite, QRect(200, 24, 169, 22));
    connect(btnWebSite, &TLinkButton::clicked, this, &TfrmAbout::btnWebSiteClick);

    btnPhoneApp = new TLinkButton(tr("PocketNock for iPhone"), this);
    btnPhoneApp->setObjectName(QStringLiteral("btnPhoneApp"));
    placeLink(btnPhoneApp, QRect(24, 275, 121, 22));
    connect(btnPhoneApp, &TLinkButton::clicked, this, &TfrmAbout::btnPhoneAppClick);
}

void TfrmAbout::loadLogo()
{
    QSvgRenderer renderer(LogoResource);
    if (!renderer.isValid())
        return;
    // Rendered once at the size it is shown, so it stays sharp instead of being scaled as a bitmap.
    const QSize shown = renderer.defaultSize().scaled(LogoArea.size(), Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    QImage logo(shown * ratio, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    renderer.render(&painter);
    painter.end();
    logo.setDevicePixelRatio(ratio);
    Image1->setPixmap(QPixmap::fromImage(logo));
}

void TfrmAbout::ShowAboutBox()
{
    TfrmAbout *form = sfrmAbout;
    if (!form)
        return;
    if (form->isVisible()) {
        form->move(VisibleAboutPosition);
        return;
    }
    // Changing window flags makes the native window anew, so only while the hint is missing.
    if (!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->attachToMainWindow();
    // A hidden window keeps its place, so later showings come back where it was closed.
    if (!form->fShownBefore) {
        form->centreOverMainWindow();
        form->fShownBefore = true;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void TfrmAbout::centreOverMainWindow()
{
    QRect over;
    if (fMainWindow)
        over = fMainWindow->frameGeometry();
    else if (const QScreen *shownOn = screen())
        over = shownOn->availableGeometry();
    else
        return;
    // The title bar is not known before the first showing, so the client area is what is centred.
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(over.center());
    setGeometry(placed);
}

void TfrmAbout::attachToMainWindow()
{
    // As the main window's transient the window manager keeps it in front of the full-screen
    // main window; this is lost whenever the native window is made again, so it is set anew.
    if (!fMainWindow || !fMainWindow->windowHandle())
        return;
    winId();
    windowHandle()->setTransientParent(fMainWindow->windowHandle());
}

void TfrmAbout::placeLink(TLinkButton *aLink, const QRect &aPlace)
{
    // Fonts wider than the one the window was drawn for would cut a caption short: such a link
    // grows to the right, where nothing sits next to it.
    QRect place = aPlace;
    place.setWidth(qMax(aPlace.width(), aLink->sizeHint().width()));
    aLink->setGeometry(place);
}

void TfrmAbout::btnMailToClick()
{
    QString target = MakerLinks::MailToScheme.toString();
    target += MakerLinks::EMailAddress;
    fOpener->OpenUrl(target);
}

void TfrmAbout::btnWebSiteClick()
{
    fOpener->OpenUrl(MakerLinks::WebSite.toString());
}

void TfrmAbout::btnPhoneAppClick()
{
    fOpener->OpenUrl(MakerLinks::PhoneAppStorePage.toString());
}

void TfrmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, PowderBlue);
    fade.setColorAt(1, Qt::white);
    painter.fillRect(rect(), fade);
}
