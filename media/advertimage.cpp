#include "advertimage.h"

#include <QMouseEvent>
#include <QPainter>

AdvertImage::AdvertImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void AdvertImage::setBitmap(const QImage &bitmap)
{
    m_bitmap = bitmap;
    m_scaled = QImage();
    update();
}

QRect AdvertImage::fittedRect(const QSize &bitmap, const QRect &area)
{
    if (bitmap.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = bitmap.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(area.center());
    return target;
}

void AdvertImage::paintEvent(QPaintEvent *)
{
    if (m_bitmap.isNull())
        return;
    const QRect target = fittedRect(m_bitmap.size(), rect());
    if (target.isEmpty())
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (pixels == m_bitmap.size()) {
        painter.drawImage(target, m_bitmap);
        return;
    }
    if (m_scaled.size() != pixels)
        m_scaled = m_bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, m_scaled);
}

void AdvertImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AdvertImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked && m_onClick)
        m_onClick();
}
