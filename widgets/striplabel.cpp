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

void StripLabel::setCornerText(const QString &text)
{
    if (text == m_cornerText)
        return;
    m_cornerText = text;
    update();
}

QStringList StripLabel::cornerLines() const
{
    const qsizetype space = m_cornerText.indexOf(u' ');
    if (space < 0)
        return {m_cornerText};
    return {m_cornerText.left(space), m_cornerText.mid(space + 1)};
}

QRectF StripLabel::cornerRect() const
{
    if (m_cornerText.isEmpty())
        return {};
    const QRectF room = contentsRect();
    const double letters = text().isEmpty() ? 0.0 : lineSize(fittedFont(), text()).width();
    // Right of the centred letters, with a gap of a tenth of the strip's height.
    const double gap = room.height() / 10.0;
    const double left = room.center().x() + letters / 2.0 + gap;
    if (left >= room.right())
        return {};
    return QRectF(QPointF(left, room.top()), room.bottomRight());
}

QFont StripLabel::cornerFont() const
{
    QFont font = this->font();
    const QRectF room = cornerRect();
    if (room.isEmpty())
        return font;
    // Bold and as large as the room allows, up to two lines of 40 % of the strip's height
    // each: readable from the shooting line without crowding the letters.
    font.setBold(true);
    font.setPixelSize(std::max(1, int(room.height() * 0.4)));
    const QStringList lines = cornerLines();
    for (int step = 0; step < 40 && font.pixelSize() > 1; ++step) {
        double width = 0;
        for (const QString &line : lines)
            width = std::max(width, lineSize(font, line).width());
        const double height = lineSize(font, lines.first()).height() * lines.size();
        if (width <= room.width() && height <= room.height())
            break;
        font.setPixelSize(std::max(1, int(font.pixelSize() * 0.92)));
    }
    return font;
}

void StripLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
    const QRectF corner = cornerRect();
    if (corner.isEmpty())
        return;
    painter.setFont(cornerFont());
    painter.drawText(corner, Qt::AlignRight | Qt::AlignVCenter, cornerLines().join(u'\n'));
}
