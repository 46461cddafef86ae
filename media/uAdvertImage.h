#pragma once
// An image control: draws its bitmap scaled to fit with the aspect ratio kept, centred,
// and draws nothing where the bitmap does not cover, so the parent's fill shows through.

#include <QImage>
#include <QWidget>

#include <functional>

class TAdvertImage : public QWidget {
    Q_OBJECT
public:
    explicit TAdvertImage(QWidget *aParent = nullptr);

    const QImage &Bitmap() const { return fBitmap; }
    void SetBitmap(const QImage &aBitmap);

    // Left-button click inside the control; empty = off.
    const std::function<void()> &OnClick() const { return FOnClick; }
    void SetOnClick(std::function<void()> aEvent) { FOnClick = std::move(aEvent); }

    // Where the bitmap lands inside a control of aArea (empty for an empty bitmap).
    static QRect FittedRect(const QSize &aBitmap, const QRect &aArea);

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;

private:
    QImage fBitmap;
    // The bitmap scaled to the last painted size: a resize costs one smooth scaling, a repaint none.
    QImage fScaled;
    bool fPressed = false;
    std::function<void()> FOnClick;
};
