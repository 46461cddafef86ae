#include "advertwindow.h"

#include "archeryerror.h"
#include "advertimage.h"
#include "advertpicture.h"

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

AdvertWindow::AdvertWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCommercial"));
    // No fill of its own: the black of the time area shows where the picture does not cover.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(designSize());
    createImages();
    applyAdvertAllocationLimit();
}

void AdvertWindow::createImages()
{
    m_image1 = new AdvertImage(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image2 = new AdvertImage(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setBitmap(closeCrossPicture());
    m_image2->setCursor(Qt::PointingHandCursor);
    m_image2->setOnClick([this] { image2Click(); });
    m_image1->setGeometry(rect());
    m_image2->setGeometry(closeButtonRect(size()));
}

QImage AdvertWindow::closeCrossPicture()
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

QRect AdvertWindow::closeButtonRect(const QSize &frame)
{
    return {frame.width() - cCloseRight - cCloseSize, cCloseTop, cCloseSize, cCloseSize};
}

void AdvertWindow::changePic(const QString &fileName)
{
    const AdvertPicture picture = decodeAdvertPicture(fileName, size() * devicePixelRatioF());
    if (!picture.loaded())
        throw ArcheryError(advertLoadErrorText(fileName));
    setPicture(picture.image);
}

void AdvertWindow::setPicture(const QImage &aPicture)
{
    m_image1->setBitmap(aPicture);
}

void AdvertWindow::image2Click()
{
    setVisible(false);
    if (m_onClose)
        m_onClose();
}

void AdvertWindow::fillParent(QWidget *parent)
{
    if (parentWidget() != parent)
        setParent(parent);
    if (m_filledParent != parent) {
        if (m_filledParent)
            m_filledParent->removeEventFilter(this);
        m_filledParent = parent;
        if (m_filledParent)
            m_filledParent->installEventFilter(this);
    }
    if (parent)
        setGeometry(parent->rect());
    raise();
}

void AdvertWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_image1->setGeometry(rect());
    m_image2->setGeometry(closeButtonRect(size()));
}

bool AdvertWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filledParent && event->type() == QEvent::Resize && parentWidget() == m_filledParent)
        setGeometry(m_filledParent->rect());
    return QWidget::eventFilter(watched, event);
}
