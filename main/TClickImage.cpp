#include "TClickImage.h"

#include <QMouseEvent>
#include <QPainter>

TClickImage::TClickImage(QWidget *aParent) : QWidget(aParent)
{
    setCursor(Qt::PointingHandCursor);
}

bool TClickImage::LoadPicture(const QString &aFileName)
{
    const bool ok = fRenderer.load(aFileName);
    update();
    return ok;
}

void TClickImage::SetOpacity(double aValue)
{
    fOpacity = aValue;
    update();
}

QRectF TClickImage::PictureRect() const
{
    if (!fRenderer.isValid())
        return {};
    QSizeF picture = fRenderer.defaultSize();
    picture.scale(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}

void TClickImage::paintEvent(QPaintEvent *)
{
    if (!fRenderer.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(fOpacity);
    fRenderer.render(&painter, PictureRect());
}

void TClickImage::mousePressEvent(QMouseEvent *aEvent)
{
    fPressed = aEvent->button() == Qt::LeftButton;
    aEvent->accept();
}

void TClickImage::mouseReleaseEvent(QMouseEvent *aEvent)
{
    const bool click = fPressed && aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint());
    fPressed = false;
    aEvent->accept();
    if (click)
        emit Clicked();
}
