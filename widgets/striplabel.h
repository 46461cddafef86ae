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

    // A short text in the free right-hand part of the strip, beside the centred letters and
    // in their colour, on two lines when it has a space ("End" over "3 / 12"): the end counter.
    // Empty draws nothing, and the strip is as it always was.
    QString cornerText() const { return m_cornerText; }
    void setCornerText(const QString &text);
    // Where and how large the corner text is drawn; empty when it has no room.
    QRectF cornerRect() const;
    QFont cornerFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList cornerLines() const;

    QString m_cornerText;
};
