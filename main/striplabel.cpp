#include "striplabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// The room a line of text takes: its advance or its ink, whichever is wider, and the font's
// full height from the top of its tallest letter to the bottom of its deepest descender.
QSizeF lineSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    const double width = std::max({metrics.horizontalAdvance(text), ink.right(), ink.width()});
    return {width, metrics.ascent() + metrics.descent()};
}

bool fits(const QSizeF &size, const QSizeF &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

} // namespace

StripLabel::StripLabel(QWidget *parent) : QLabel(parent) {}

QFont StripLabel::fittedFont() const
{
    QFont font = this->font();
    const QSizeF room = contentsRect().size();
    const QString line = text();
    if (line.isEmpty() || room.isEmpty() || font.pointSizeF() <= 0)
        return font;
    QSizeF size = lineSize(font, line);
    if (fits(size, room))
        return font;
    // Text scales almost in proportion to its size; hinting may round a little up, so a few
    // small further steps make sure it fits.
    double points = font.pointSizeF() * std::min(room.width() / size.width(), room.height() / size.height());
    for (int step = 0; step < 20 && points > 1.0; ++step) {
        font.setPointSizeF(points);
        size = lineSize(font, line);
        if (fits(size, room))
            break;
        points *= 0.98;
    }
    return font;
}

void StripLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}
