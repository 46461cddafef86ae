/*
 * Draws a caption as a link, with no button face. The constructor sets the underlined font once,
 * and both the size hint and the painting measure with it, so they agree. Clicks and keys stay
 * with QAbstractButton.
 */
#include "linkbutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

LinkButton::LinkButton(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

QSize LinkButton::sizeHint() const
{
    // The extra 8 by 6 pixels leave 4 at each side and 3 above and below, room for the focus
    // frame.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(8, 6);
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(isDown() ? QPalette::LinkVisited : QPalette::Link));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());

    // Without a face the keyboard user still needs to see where the focus is.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect =
            fontMetrics().boundingRect(rect(), Qt::AlignCenter | Qt::TextSingleLine, text()).adjusted(-2, -1, 2, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
