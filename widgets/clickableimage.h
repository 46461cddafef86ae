#pragma once
// A picture that can be clicked: an SVG drawn scaled to fit with its proportions kept,
// at a given opacity, raising Clicked on a left-button click.

#include <QSvgRenderer>
#include <QWidget>

class ClickableImage : public QWidget {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget *parent = nullptr);

    // False when the picture cannot be read; the image then stays empty.
    bool loadPicture(const QString &fileName);
    double opacity() const { return m_opacity; }
    void setOpacity(double value);

    // Where the picture is drawn inside the widget (fitted, centred).
    QRectF pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSvgRenderer m_renderer;
    double m_opacity = 1.0;
    bool m_pressed = false;
};
