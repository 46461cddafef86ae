#pragma once
// A picture that can be clicked: an SVG drawn scaled to fit with its proportions kept,
// at a given opacity, raising Clicked on a left-button click.

#include <QSvgRenderer>
#include <QWidget>

class TClickImage : public QWidget {
    Q_OBJECT
public:
    explicit TClickImage(QWidget *aParent = nullptr);

    // False when the picture cannot be read; the image then stays empty.
    bool LoadPicture(const QString &aFileName);
    double Opacity() const { return fOpacity; }
    void SetOpacity(double aValue);

    // Where the picture is drawn inside the widget (fitted, centred).
    QRectF PictureRect() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;

private:
    QSvgRenderer fRenderer;
    double fOpacity = 1.0;
    bool fPressed = false;
};
