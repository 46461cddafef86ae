#pragma once
// One digit cell of the seven-segment time display: draws one figure (0-9, a minus sign or
// nothing) as anti-aliased vector segments, in the colours of the display's template.

#include <QColor>
#include <QPolygonF>
#include <QWidget>

#include <array>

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
    // Repaints only the segments that now look different.
    void setFigure(int figure);
    // Brings what the cell shows in line with its figure and the display's template: the
    // segments whose colours change are repainted, nothing else (nothing at all when the
    // cell would look the same).
    void refresh();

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
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the cell shows: the pixels follow from these alone.
    struct Look {
        int figure = 0;
        QColor lit;
        QColor unlit;
        bool outlined = false;
    };
    struct SegmentColours {
        QColor brush;
        QColor pen; // invalid: no outline
        bool operator==(const SegmentColours &) const = default;
    };
    static SegmentColours coloursOf(const Look &look, Segment segment);
    Look wantedLook() const;
    // The segments' outlines and the pixels each one touches, for the cell's present size.
    void updateShapes();

    SevenSegmentDisplay *m_display;
    int m_figure = 0;
    Look m_shown;
    QRectF m_bounds;
    QSize m_shapesSize; // the size m_shapes were made for
    std::array<QPolygonF, 7> m_shapes;
    std::array<QRect, 7> m_shapeRects;
    double m_penWidth = 1.0;
};
