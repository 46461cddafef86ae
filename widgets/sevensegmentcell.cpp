#include "sevensegmentcell.h"

#include "sevensegmentdisplay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Segments lit by each figure, bit i standing for segment a + i.
constexpr std::array<unsigned, 11> cPatterns = {
    0b0111111, // 0: a b c d e f
    0b0000110, // 1: b c
    0b1011011, // 2: a b d e g
    0b1001111, // 3: a b c d g
    0b1100110, // 4: b c f g
    0b1101101, // 5: a c d f g
    0b1111101, // 6: a c d e f g
    0b0000111, // 7: a b c
    0b1111111, // 8: all
    0b1101111, // 9: a b c d f g
    0b1000000, // minus: g
};

// Proportions of a figure, chosen to read like a stadium LED display: a slight forward
// slant, strong segments and small gaps that keep the segments apart at a distance.
constexpr double cSlant = 0.08;          // horizontal shift per unit of height
constexpr double cAspect = 0.56;         // upright figure width / height
constexpr double cThickness = 0.17;      // segment thickness / figure width
constexpr double cGap = 0.10;            // gap between segments / thickness
constexpr double cVerticalMargin = 0.03; // of the cell height, above and below

} // namespace

SevenSegmentCell::SevenSegmentCell(SevenSegmentDisplay *display) : QWidget(display), m_display(display)
{
    // Clicks go to whatever lies under the display.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cell fills its own background (the display's background colour, which its parent
    // shows around it), so a repaint of a segment never has to repaint the widgets beneath.
    setAutoFillBackground(true);
    m_shown = wantedLook();
}

void SevenSegmentCell::setFigure(int figure)
{
    if (figure == m_figure)
        return;
    m_figure = figure;
    refresh();
}

SevenSegmentCell::Look SevenSegmentCell::wantedLook() const
{
    const SevenSegmentTemplate &look = m_display->segmentTemplate();
    return {m_figure, look.fillActive, look.fill, look.strokeKind != StrokeKind::None};
}

SevenSegmentCell::SegmentColours SevenSegmentCell::coloursOf(const Look &look, Segment segment)
{
    const bool lit = isLit(look.figure, segment);
    const QColor brush = lit ? look.lit : look.unlit;
    if (!look.outlined)
        return {brush, QColor()};
    return {brush, lit ? look.lit : SevenSegmentDisplay::cUnlitOutline};
}

void SevenSegmentCell::refresh()
{
    const Look wanted = wantedLook();
    if (m_shapesSize != size())
        updateShapes();
    QRegion changed;
    for (int s = 0; s < 7; ++s) {
        const auto segment = static_cast<Segment>(s);
        if (coloursOf(m_shown, segment) != coloursOf(wanted, segment))
            changed += m_shapeRects[static_cast<std::size_t>(s)];
    }
    m_shown = wanted;
    if (!changed.isEmpty())
        update(changed);
}

void SevenSegmentCell::setBounds(const QRectF &bounds)
{
    if (bounds == m_bounds)
        return;
    m_bounds = bounds;
    setGeometry(bounds.toRect());
}

void SevenSegmentCell::setLeft(double value)
{
    setBounds(QRectF(value, m_bounds.top(), m_bounds.width(), m_bounds.height()));
}

void SevenSegmentCell::setCellWidth(double value)
{
    setBounds(QRectF(m_bounds.topLeft(), QSizeF(value, m_bounds.height())));
}

bool SevenSegmentCell::isLit(int figure, Segment segment)
{
    if (figure < 0 || figure >= static_cast<int>(cPatterns.size()))
        return false;
    return (cPatterns[static_cast<std::size_t>(figure)] >> static_cast<int>(segment)) & 1U;
}

QPolygonF SevenSegmentCell::segmentShape(const QSizeF &cellSize, Segment segment)
{
    // The upright figure box keeps its aspect ratio: as high as the cell allows, lower where
    // the cell is too narrow for that height with the slant added (a portrait screen), and
    // then centred in the cell. A figure stretched to the cell's height reads badly.
    const double h =
        std::max(0.0, std::min(cellSize.height() * (1.0 - 2 * cVerticalMargin), cellSize.width() / (cAspect + cSlant)));
    const double w = h * cAspect;
    const double x0 = (cellSize.width() - w - h * cSlant) / 2;
    const double y0 = (cellSize.height() - h) / 2;
    const double t = w * cThickness;
    const double ht = t / 2;
    const double gap = t * cGap;
    const double ymid = y0 + h / 2;

    auto horizontal = [&](double yc) {
        const double xa = x0 + ht + gap;
        const double xb = x0 + w - ht - gap;
        return QPolygonF(
            {{xa, yc}, {xa + ht, yc - ht}, {xb - ht, yc - ht}, {xb, yc}, {xb - ht, yc + ht}, {xa + ht, yc + ht}});
    };
    auto vertical = [&](double xc, double ya, double yb) {
        return QPolygonF(
            {{xc, ya}, {xc + ht, ya + ht}, {xc + ht, yb - ht}, {xc, yb}, {xc - ht, yb - ht}, {xc - ht, ya + ht}});
    };

    QPolygonF shape;
    switch (segment) {
    case Segment::a:
        shape = horizontal(y0 + ht);
        break;
    case Segment::b:
        shape = vertical(x0 + w - ht, y0 + ht + gap, ymid - gap);
        break;
    case Segment::c:
        shape = vertical(x0 + w - ht, ymid + gap, y0 + h - ht - gap);
        break;
    case Segment::d:
        shape = horizontal(y0 + h - ht);
        break;
    case Segment::e:
        shape = vertical(x0 + ht, ymid + gap, y0 + h - ht - gap);
        break;
    case Segment::f:
        shape = vertical(x0 + ht, y0 + ht + gap, ymid - gap);
        break;
    case Segment::g:
        shape = horizontal(ymid);
        break;
    }
    // Lean forward: the top moves right by the slant, the bottom stays.
    for (QPointF &p : shape)
        p.rx() += (y0 + h - p.y()) * cSlant;
    return shape;
}

void SevenSegmentCell::resizeEvent(QResizeEvent *)
{
    updateShapes();
}

void SevenSegmentCell::updateShapes()
{
    m_shapesSize = this->size();
    const QSizeF size(m_shapesSize);
    // An outline a tenth of the segment thickness: visible on a projector, never a smear.
    const double thickness = segmentShape(size, Segment::a).boundingRect().height();
    m_penWidth = std::max(1.0, thickness * 0.1);
    // Anti-aliasing and the outline's half width reach a little beyond the outline.
    const int margin = static_cast<int>(std::ceil(m_penWidth / 2)) + 1;
    for (std::size_t s = 0; s < m_shapes.size(); ++s) {
        m_shapes[s] = segmentShape(size, static_cast<Segment>(s));
        m_shapeRects[s] = m_shapes[s].boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    }
}

void SevenSegmentCell::paintEvent(QPaintEvent *event)
{
    // The background is already filled; only the segments that reach into the repainted
    // area are drawn, in the colours last asked for by refresh().
    if (m_shapesSize != size())
        updateShapes();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRegion &dirty = event->region();
    for (std::size_t s = 0; s < m_shapes.size(); ++s) {
        if (!dirty.intersects(m_shapeRects[s]))
            continue;
        const SegmentColours colours = coloursOf(m_shown, static_cast<Segment>(s));
        painter.setBrush(colours.brush);
        if (colours.pen.isValid())
            painter.setPen(QPen(colours.pen, m_penWidth));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPolygon(m_shapes[s]);
    }
}
