#pragma once
// The advert frame: laid over the whole time area, it shows one advert picture fitted with its
// aspect ratio kept and a red close cross in its top right corner.

#include <QPointer>
#include <QWidget>

#include <functional>

class TAdvertImage;

class TfrmCommercial : public QWidget {
    Q_OBJECT
public:
    // Created without a parent, the frame is not on the screen until FillParent places it.
    explicit TfrmCommercial(QWidget *aParent = nullptr);

    // Loads aFileName (decoded at the frame's size) into Image1, replacing the previous picture.
    // Throws EArcheryError "Loading bitmap failed (%s)." and keeps the old picture when it cannot.
    void ChangePic(const QString &aFileName);
    // Puts an already decoded picture into Image1 (the slideshow decodes in the background).
    void SetPicture(const QImage &aPicture);
    // The close button's click: hides the frame; parent and picture stay.
    void Image2Click();
    // Makes aParent the frame's parent and keeps the frame covering its whole client area,
    // drawn over the parent's other contents.
    void FillParent(QWidget *aParent);

    // Raised after the close button has hidden the frame; empty = off.
    const std::function<void()> &OnClose() const { return FOnClose; }
    void SetOnClose(std::function<void()> aEvent) { FOnClose = std::move(aEvent); }

    TAdvertImage *Image1() const { return fImage1; }
    TAdvertImage *Image2() const { return fImage2; }

    static QSize DesignSize() { return {1018, 508}; }
    // The close button: 50 x 50, 16 below the top edge, 24 left of the right edge.
    static QRect CloseButtonRect(const QSize &aFrame);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void createImages();
    static QImage CloseCrossPicture();

    TAdvertImage *fImage1 = nullptr;
    TAdvertImage *fImage2 = nullptr;
    QPointer<QWidget> fFilledParent;
    std::function<void()> FOnClose;
};
