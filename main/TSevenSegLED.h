#pragma once
// The time display: a row of seven-segment digit cells showing a whole number, drawn as
// vector shapes so the figures stay crisp at any size (a projector across the field).

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QPainter;
class TSevenSegCell;

enum class TSevenSegStrokeKind { None, Solid };

// The one appearance template ("led") that every cell is drawn with. A change shows at
// the display's next repaint, not at once: callers batch their changes and then repaint.
struct TSevenSegTemplate {
    QColor FillActive{0xFF, 0x00, 0x00}; // lit segments
    QColor Fill{0x00, 0x00, 0x00};       // unlit segments
    QColor StrokeColor{0x00, 0x00, 0x00};
    TSevenSegStrokeKind StrokeKind = TSevenSegStrokeKind::None;
};

class TSevenSegLED : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TSevenSegLED *Sender)>;
    using TPaintEvent = std::function<void(TSevenSegLED *Sender, QPainter &Canvas, const QRectF &ARect)>;

    static constexpr int cDigits = 3;
    // Outline colour of unlit segments when outlines are on.
    static inline const QColor cUnlitOutline{0x80, 0x80, 0x80};

    explicit TSevenSegLED(QWidget *aParent = nullptr);

    int Value() const { return fValue; }
    // A new value lays the cells out again; writing the current value changes nothing.
    void SetValue(int aValue);
    // What the cells show, left to right: figures, '-' for the minus sign, ' ' for blank.
    QString DisplayedText() const;

    TSevenSegTemplate &Template() { return fTemplate; }
    const TSevenSegTemplate &Template() const { return fTemplate; }

    // The digit cells, left to right (they are also the display's child widgets).
    const QList<TSevenSegCell *> &Cells() const { return fCells; }

    // Raised after the style has been applied (when the display is first shown and whenever
    // the widget style changes); the cells have just been laid out.
    void SetOnApplyStyleLookup(TNotifyEvent aEvent) { fOnApplyStyleLookup = std::move(aEvent); }
    // Raised at every repaint, before the cells draw themselves.
    void SetOnPaint(TPaintEvent aEvent) { fOnPaint = std::move(aEvent); }

    // The figures of a value: right-aligned with leading zeros, the last digits of a longer
    // value, and a minus sign in the first cell for a negative value.
    static QList<int> FiguresOf(int aValue, int aDigits);

protected:
    bool event(QEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void LayoutCells();
    void ApplyStyle();

    int fValue = 0;
    TSevenSegTemplate fTemplate;
    bool fStyleApplied = false;
    QSizeF fLayoutSize; // the display's size when the cells were last placed or scaled
    QList<TSevenSegCell *> fCells;
    TNotifyEvent fOnApplyStyleLookup;
    TPaintEvent fOnPaint;
};
