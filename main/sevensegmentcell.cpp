#include "sevensegmentcell.h"

#include "sevensegmentdisplay.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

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
}

void SevenSegmentCell::setFigure(int figure)
{
    if (figure == m_figure)
        return;
    m_figure = figure;
    update();
}

void SevenSegmentCell::setBounds(const QRectF &bounds)
{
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
    // The upright figure box: as high as the cell allows, narrowed to the aspect ratio and
    // to what is left of the width once the slant is added.
    const double h = cellSize.height() * (1.0 - 2 * cVerticalMargin);
    const double w = std::max(0.0, std::min(h * cAspect, cellSize.width() - h * cSlant));
    const double x0 = (cellSize.width() - w - h * cSlant) / 2;
    const double y0 = cellSize.height() * cVerticalMargin;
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

void SevenSegmentCell::paintEvent(QPaintEvent *)
{
    const SevenSegmentTemplate &look = m_display->segmentTemplate();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = this->size();
    const bool outlined = look.strokeKind != StrokeKind::None;
    // An outline a tenth of the segment thickness: visible on a projector, never a smear.
    const double thickness = segmentShape(size, Segment::a).boundingRect().height();
    const double penWidth = std::max(1.0, thickness * 0.1);

    for (int s = 0; s < 7; ++s) {
        const auto segment = static_cast<Segment>(s);
        const bool lit = isLit(m_figure, segment);
        painter.setBrush(lit ? look.fillActive : look.fill);
        if (outlined)
            painter.setPen(QPen(lit ? look.fillActive : SevenSegmentDisplay::cUnlitOutline, penWidth));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPolygon(segmentShape(size, segment));
    }
}
