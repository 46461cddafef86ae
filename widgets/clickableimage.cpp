/*
 * Draws an SVG from m_renderer and turns a left-button press and release into clicked(). Loading a
 * picture or setting the opacity only schedules a repaint, and paintEvent reads both later.
 */
#include "clickableimage.h"

#include <QMouseEvent>
#include <QPainter>

ClickableImage::ClickableImage(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

bool ClickableImage::loadPicture(const QString &fileName)
{
    const bool ok = m_renderer.load(fileName);
    update();
    return ok;
}

void ClickableImage::setOpacity(double value)
{
    m_opacity = value;
    update();
}

QRectF ClickableImage::pictureRect() const
{
    if (!m_renderer.isValid())
        return {};
    QSizeF picture = m_renderer.defaultSize();
    // A 100 by 50 picture in a 300 by 300 widget becomes 300 by 150, drawn from (0, 75).
    picture.scale(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}

void ClickableImage::paintEvent(QPaintEvent *)
{
    if (!m_renderer.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    m_renderer.render(&painter, pictureRect());
}

void ClickableImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, as does a press with another button.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
