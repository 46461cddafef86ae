#pragma once
// An image control: draws its bitmap scaled to fit with the aspect ratio kept, centred,
// and draws nothing where the bitmap does not cover, so the parent's fill shows through.

#include <QImage>
#include <QWidget>

#include <functional>

class AdvertImage : public QWidget {
    Q_OBJECT
public:
    explicit AdvertImage(QWidget *parent = nullptr);

    const QImage &bitmap() const { return m_bitmap; }
    void setBitmap(const QImage &bitmap);

    // Left-button click inside the control; empty = off.
    const std::function<void()> &onClick() const { return m_onClick; }
    void setOnClick(std::function<void()> event) { m_onClick = std::move(event); }

    // Where the bitmap lands inside a control of area (empty for an empty bitmap).
    static QRect fittedRect(const QSize &bitmap, const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_bitmap;
    // The bitmap scaled to the last painted size: a resize costs one smooth scaling, a repaint none.
    QImage m_scaled;
    bool m_pressed = false;
    std::function<void()> m_onClick;
};
