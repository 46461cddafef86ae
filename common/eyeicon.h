#pragma once
// An open eye: the "show the password" switch beside every masked password box, drawn here so
// the setup dialog and the remote-control window show the same one.

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

inline QIcon eyeIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath lids;
    lids.moveTo(3, 16);
    lids.quadTo(16, 2, 29, 16);
    lids.quadTo(16, 30, 3, 16);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5));
    painter.setBrush(Qt::white);
    painter.drawPath(lids);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawEllipse(QPointF(16, 16), 5, 5);
    return QIcon(pixmap);
}
