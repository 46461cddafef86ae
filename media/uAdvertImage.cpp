/*
 * Paints a bitmap fitted and centred in the widget, and turns a left press and release inside it
 * into a callback. Painting caches a smoothly scaled copy in device pixels, which stays valid
 * until the bitmap or the target size changes.
 */
#include "uAdvertImage.h"

#include <QMouseEvent>
#include <QPainter>

TAdvertImage::TAdvertImage(QWidget *aParent) : QWidget(aParent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TAdvertImage::SetBitmap(const QImage &aBitmap)
{
    fBitmap = aBitmap;
    // paintEvent compares only sizes, so a new bitmap of equal size would otherwise show the old
    // copy.
    fScaled = QImage();
    update();
}

QRect TAdvertImage::FittedRect(const QSize &aBitmap, const QRect &aArea)
{
    if (aBitmap.isEmpty() || aArea.isEmpty())
        return {};
    // A 1000x1 bitmap in a 100x100 area scales to 100x0; the minimum keeps it visible as 100x1.
    const QSize fitted = aBitmap.scaled(aArea.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(aArea.center());
    return target;
}

void TAdvertImage::paintEvent(QPaintEvent *)
{
    if (fBitmap.isNull())
        return;
    const QRect target = FittedRect(fBitmap.size(), rect());
    if (target.isEmpty())
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5 a 200x100 target needs 300x150 pixels.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (pixels == fBitmap.size()) {
        painter.drawImage(target, fBitmap);
        return;
    }
    if (fScaled.size() != pixels)
        fScaled = fBitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, fScaled);
}

void TAdvertImage::mousePressEvent(QMouseEvent *aEvent)
{
    fPressed = aEvent->button() == Qt::LeftButton;
    aEvent->accept();
}

void TAdvertImage::mouseReleaseEvent(QMouseEvent *aEvent)
{
    // Qt delivers the release here even after the pointer has left, hence the bounds test.
    const bool clicked =
        fPressed && aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint());
    fPressed = false;
    aEvent->accept();
    if (clicked && FOnClick)
        FOnClick();
}
