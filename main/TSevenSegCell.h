#pragma once
// One digit cell of the seven-segment time display: draws one figure (0-9, a minus sign or
// nothing) as anti-aliased vector segments, in the colours of the display's template.

#include <QPolygonF>
#include <QWidget>

class TSevenSegLED;

enum class TSevenSegment : int { a, b, c, d, e, f, g };

class TSevenSegCell : public QWidget {
    Q_OBJECT
public:
    // What a cell can show besides the figures 0 to 9.
    static constexpr int cBlank = -1;
    static constexpr int cMinus = 10;

    TSevenSegCell(TSevenSegLED *aDisplay, int aIndex);

    int Figure() const { return fFigure; }
    void SetFigure(int aFigure);

    // Position and size in the display's coordinates, kept as floating values so that
    // repeated scaling with the display does not drift.
    QRectF Bounds() const { return fBounds; }
    void SetBounds(const QRectF &aBounds);
    double Left() const { return fBounds.left(); }
    void SetLeft(double aValue);
    double Width() const { return fBounds.width(); }
    void SetWidth(double aValue);

    // Whether a figure lights a segment, and the segment's outline inside a cell of the given
    // size (cell coordinates); painting and the rendering test share these.
    static bool IsLit(int aFigure, TSevenSegment aSegment);
    static QPolygonF SegmentShape(const QSizeF &aCellSize, TSevenSegment aSegment);

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    TSevenSegLED *fDisplay;
    int fFigure = 0;
    QRectF fBounds;
};
