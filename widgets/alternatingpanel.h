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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Half {
        QLabel *name = nullptr;
        SevenSegmentDisplay *display = nullptr;
    };
    Half createHalf(const QString &side);
    void renderHalf(const Half &half, const AlternatingFaceSide &side);
    void fitNames();

    Half m_left;
    Half m_right;
};
