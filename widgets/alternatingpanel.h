#pragma once
// The time area of alternate shooting: a left and a right half, each with its side's name and
// its own seven-segment clock, drawn from the published clock face.

#include "clockface.h"

#include <QWidget>

class QLabel;
class SevenSegmentDisplay;

class AlternatingPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlternatingPanel(QWidget *parent = nullptr);

    // Draws the face's two clocks; shown only while the face is in the alternating mode.
    void render(const ClockFace &face);

    // The smallest readable name size in pixels: a name that does not fit its half at this size
    // is shortened at its end, so the family name stays readable.
    static constexpr int cSmallestNamePixels = 14;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Half {
        QLabel *name = nullptr;
        SevenSegmentDisplay *display = nullptr;
        QString fullName;   // the label may show it shortened at its end
        QString fittedName; // the name and the label's size when it was last fitted
        QSize fittedFor;
    };
    Half createHalf(const QString &side);
    void renderHalf(Half &half, const AlternatingFaceSide &side);
    void fitNames();
    static void fitName(Half &half);

    Half m_left;
    Half m_right;
};
