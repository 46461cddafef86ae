#pragma once
// The wave strip's text: the label's font is the largest the letters may be, and the text is
// drawn as large as fits the label whole, so long names and descenders are never cut off.

#include <QLabel>

class StripLabel : public QLabel {
    Q_OBJECT
public:
    explicit StripLabel(QWidget *parent = nullptr);

    // The label's font, made smaller until the whole text fits the label's contents.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
