#include "advertwindow.h"

#include "advertimage.h"
#include "advertpicture.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>
#include <QPen>

namespace {

constexpr int closeSize = 50;
constexpr int closeTop = 16;
constexpr int closeRight = 24;
// The cross is drawn at four times its nominal 32 x 32 so it stays sharp at 50 x 50 and on
// high-density screens.
constexpr int crossPixels = 128;

} // namespace

AdvertWindow::AdvertWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("advertWindow"));
    // No fill of its own: the black of the time area shows where the picture does not cover.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(designSize());
    createImages();
    applyAdvertAllocationLimit();
}

void AdvertWindow::createImages()
{
    m_pictureView = new AdvertImage(this);
    m_pictureView->setObjectName(QStringLiteral("pictureView"));
    m_closeButton = new AdvertImage(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setBitmap(closeCrossPicture());
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setOnClick([this] { closeAdvert(); });
    m_pictureView->setGeometry(rect());
    m_closeButton->setGeometry(closeButtonRect(size()));
}

QImage AdvertWindow::closeCrossPicture()
{
    QImage cross(crossPixels, crossPixels, QImage::Format_ARGB32_Premultiplied);
    cross.fill(Qt::transparent);
    QPainter painter(&cross);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), crossPixels / 7.0, Qt::SolidLine, Qt::RoundCap));
    const qreal margin = crossPixels * 0.15;
    const qreal far = crossPixels - margin;
    painter.drawLine(QPointF(margin, margin), QPointF(far, far));
    painter.drawLine(QPointF(margin, far), QPointF(far, margin));
    return cross;
}

QRect AdvertWindow::closeButtonRect(const QSize &frame)
{
    return {frame.width() - closeRight - closeSize, closeTop, closeSize, closeSize};
}

void AdvertWindow::setPicture(const QImage &picture)
{
    m_pictureView->setBitmap(picture);
}

void AdvertWindow::closeAdvert()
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
    m_pictureView->setGeometry(rect());
    m_closeButton->setGeometry(closeButtonRect(size()));
}

bool AdvertWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filledParent && event->type() == QEvent::Resize && parentWidget() == m_filledParent)
        setGeometry(m_filledParent->rect());
    return QWidget::eventFilter(watched, event);
}
