#pragma once
// The advert frame: laid over the whole time area, it shows one advert picture fitted with its
// aspect ratio kept and a red close cross in its top right corner.

#include <QPointer>
#include <QWidget>

#include <functional>

class AdvertImage;

class AdvertWindow : public QWidget {
    Q_OBJECT
public:
    // Created without a parent, the frame is not on the screen until fillParent places it.
    explicit AdvertWindow(QWidget *parent = nullptr);

    // Puts an already decoded picture into the picture view (the slideshow decodes in the background).
    void setPicture(const QImage &picture);
    // The close cross's command: hides the frame; parent and picture stay.
    void closeAdvert();
    // Makes parent the frame's parent and keeps the frame covering its whole client area,
    // drawn over the parent's other contents.
    void fillParent(QWidget *parent);

    // Raised after the close button has hidden the frame; empty = off.
    const std::function<void()> &onClose() const { return m_onClose; }
    void setOnClose(std::function<void()> event) { m_onClose = std::move(event); }

    AdvertImage *pictureView() const { return m_pictureView; }
    AdvertImage *closeButton() const { return m_closeButton; }

    static QSize designSize() { return {1018, 508}; }
    // The close button: 50 x 50, 16 below the top edge, 24 left of the right edge.
    static QRect closeButtonRect(const QSize &frame);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createImages();
    static QImage closeCrossPicture();

    AdvertImage *m_pictureView = nullptr;
    AdvertImage *m_closeButton = nullptr;
    QPointer<QWidget> m_filledParent;
    std::function<void()> m_onClose;
};
