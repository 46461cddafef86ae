#pragma once
// The time display: a row of seven-segment digit cells showing a whole number, drawn as
// vector shapes so the figures stay crisp at any size (a projector across the field).

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QPainter;
class SevenSegmentCell;

enum class StrokeKind { None, Solid };

// The one appearance template ("led") that every cell is drawn with. A change shows at
// the display's next repaint or refresh(), not at once: callers batch their changes and then
// refresh.
struct SevenSegmentTemplate {
    QColor fillActive{0xFF, 0x00, 0x00}; // lit segments
    QColor fill{0x00, 0x00, 0x00};       // unlit segments
    QColor strokeColor{0x00, 0x00, 0x00};
    StrokeKind strokeKind = StrokeKind::None;
};

class SevenSegmentDisplay : public QWidget {
    Q_OBJECT
public:

    static constexpr int cDigits = 3;
    // Outline colour of unlit segments when outlines are on.
    static inline const QColor cUnlitOutline{0x80, 0x80, 0x80};

    explicit SevenSegmentDisplay(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // A new value lays the cells out again; writing the current value changes nothing.
    void setValue(int value);
    // What the cells show, left to right: figures, '-' for the minus sign, ' ' for blank.
    QString displayedText() const;
    // Shows the template's present colours: repaints only the segments of the cells that now
    // look different, and nothing when nothing does.
    void refresh();

    SevenSegmentTemplate &segmentTemplate() { return m_template; }
    const SevenSegmentTemplate &segmentTemplate() const { return m_template; }

    // The digit cells, left to right (they are also the display's child widgets).
    const QList<SevenSegmentCell *> &cells() const { return m_cells; }

    // The figures of a value: right-aligned with leading zeros, the last digits of a longer
    // value, and a minus sign in the first cell for a negative value.
    static QList<int> figuresOf(int value, int digits);

signals:
    // The style has been applied (when the display is first shown and whenever the widget
    // style changes); the cells have just been laid out.
    void styleApplied();
    // At every repaint, before the cells draw themselves, with the display's painter and area.
    void aboutToPaint(QPainter &painter, const QRectF &area);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutCells();
    void applyStyle();

    int m_value = 0;
    SevenSegmentTemplate m_template;
    bool m_styleApplied = false;
    QSizeF m_layoutSize; // the display's size when the cells were last placed or scaled
    QList<SevenSegmentCell *> m_cells;
};
