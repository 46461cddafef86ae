#include "ufrmCommercial.h"

#include "EArcheryError.h"
#include "uAdvertImage.h"
#include "uAdvertPicture.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>
#include <QPen>

namespace {

constexpr int cCloseSize = 50;
constexpr int cCloseTop = 16;
constexpr int cCloseRight = 24;
// The cross is drawn at four times its nominal 32 x 32 so it stays sharp at 50 x 50 and on
// high-density screens.
constexpr int cCrossPixels = 128;

} // namespace

TfrmCommercial::TfrmCommercial(QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("frmCommercial"));
    // No fill of its own: the black of the time area shows where the picture does not cover.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(DesignSize());
    createImages();
    ApplyAdvertAllocationLimit();
}

void TfrmCommercial::createImages()
{
    fImage1 = new TAdvertImage(this);
    fImage1->setObjectName(QStringLiteral("Image1"));
    fImage2 = new TAdvertImage(this);
    fImage2->setObjectName(QStringLiteral("Image2"));
    fImage2->SetBitmap(CloseCrossPicture());
    fImage2->setCursor(Qt::PointingHandCursor);
    fImage2->SetOnClick([this] { Image2Click(); });
    fImage1->setGeometry(rect());
    fImage2->setGeometry(CloseButtonRect(size()));
}

QImage TfrmCommercial::CloseCrossPicture()
{
    QImage cross(cCrossPixels, cCrossPixels, QImage::Format_ARGB32_Premultiplied);
    cross.fill(Qt::transparent);
    QPainter painter(&cross);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), cCrossPixels / 7.0, Qt::SolidLine, Qt::RoundCap));
    const qreal margin = cCrossPixels * 0.15;
    const qreal far = cCrossPixels - margin;
    painter.drawLine(QPointF(margin, margin), QPointF(far, far));
    painter.drawLine(QPointF(margin, far), QPointF(far, margin));
    return cross;
}

QRect TfrmCommercial::CloseButtonRect(const QSize &aFrame)
{
    return {aFrame.width() - cCloseRight - cCloseSize, cCloseTop, cCloseSize, cCloseSize};
}

void TfrmCommercial::ChangePic(const QString &aFileName)
{
    const TAdvertPicture picture = DecodeAdvertPicture(aFileName, size() * devicePixelRatioF());
    if (!picture.Loaded())
        throw EArcheryError(AdvertLoadErrorText(aFileName));
    SetPicture(picture.Image);
}

void TfrmCommercial::SetPicture(const QImage &aPicture)
{
    fImage1->SetBitmap(aPicture);
}

void TfrmCommercial::Image2Click()
{
    setVisible(false);
    if (FOnClose)
        FOnClose();
}

void TfrmCommercial::FillParent(QWidget *aParent)
{
    if (parentWidget() != aParent)
        setParent(aParent);
    if (fFilledParent != aParent) {
        if (fFilledParent)
            fFilledParent->removeEventFilter(this);
        fFilledParent = aParent;
        if (fFilledParent)
            fFilledParent->installEventFilter(this);
    }
    if (aParent)
        setGeometry(aParent->rect());
    raise();
}

void TfrmCommercial::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    fImage1->setGeometry(rect());
    fImage2->setGeometry(CloseButtonRect(size()));
}

bool TfrmCommercial::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == fFilledParent && aEvent->type() == QEvent::Resize && parentWidget() == fFilledParent)
        setGeometry(fFilledParent->rect());
    return QWidget::eventFilter(aWatched, aEvent);
}
