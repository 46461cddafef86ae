#pragma once
// One digit cell of the seven-segment time display: draws one figure (0-9, a minus sign or
// nothing) as anti-aliased vector segments, in the colours of the display's template.

#include <QPolygonF>
#include <QWidget>

class SevenSegmentDisplay;

enum class Segment : int { a, b, c, d, e, f, g };

class SevenSegmentCell : public QWidget {
    Q_OBJECT
public:
    // What a cell can show besides the figures 0 to 9.
    static constexpr int cBlank = -1;
    static constexpr int cMinus = 10;

    explicit SevenSegmentCell(SevenSegmentDisplay *display);

    int figure() const { return m_figure; }
    void setFigure(int figure);

    // Position and size in the display's coordinates, kept as floating values so that
    // repeated scaling with the display does not drift.
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF &bounds);
    double left() const { return m_bounds.left(); }
    void setLeft(double value);
    double cellWidth() const { return m_bounds.width(); }
    void setCellWidth(double value);

    // Whether a figure lights a segment, and the segment's outline inside a cell of the given
    // size (cell coordinates); painting and the rendering test share these.
    static bool isLit(int figure, Segment segment);
    static QPolygonF segmentShape(const QSizeF &cellSize, Segment segment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SevenSegmentDisplay *m_display;
    int m_figure = 0;
    QRectF m_bounds;
};
