#pragma once
// The advert slideshow between rounds: the main window's advert list, index and frame, driven
// by LoadAdvertFolder, ShowNextAdvert and HideAdvert. Pictures are decoded on a background
// thread at the size of the time area, so a stop of the clock never waits for a large photo.

#include "uAdvertPicture.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TArcheryTimerSetup;
class TfrmCommercial;

// Owns none of what it is given: the frame, the time area, the list, the index and the
// settings record belong to the main window and must outlive the slideshow.
//
// Errors: a picture that cannot be loaded is reported with the text "Loading bitmap failed (%s).",
// from this object's own event once the decoder has failed: exactly once per ShowNextAdvert
// that chose it, and never through the clock reaction or command that asked for the picture.
// It goes to OnLoadError, or, when that is empty, is thrown as EArcheryError to the
// application's error handler.
class TAdvertSlideshow : public QObject {
    Q_OBJECT
public:
    TAdvertSlideshow(TfrmCommercial &aFrame, QWidget &aTimeArea, QStringList &aCommercialList, int &aCurrentCommercial,
                     const TArcheryTimerSetup &aSetup, TAdvertDecoder aDecoder = DecodeAdvertPicture);
    ~TAdvertSlideshow() override;

    // Refills the list from aFolder when it is a folder; the index restarts at 0 in every case.
    void LoadAdvertFolder(const QString &aFolder);
    // With adverts on and a non-empty list: moves the index on and shows that picture over the
    // whole time area as soon as it is decoded (at once when it was prepared in advance).
    void ShowNextAdvert();
    // Hides the frame; a picture still being decoded will not appear afterwards.
    void HideAdvert();

    // A picture asked for has not reached the screen (or failed) yet.
    bool IsPreparing() const { return !fRequests.empty() || fSettleQueued; }
    // Pictures for the next stops are still being decoded in advance.
    bool IsPrefetching() const;

    // Raised when a picture has been put into the frame; empty = off.
    const std::function<void(const QString &)> &OnShown() const { return FOnShown; }
    void SetOnShown(std::function<void(const QString &)> aEvent) { FOnShown = std::move(aEvent); }
    // Receives the error text of a picture that could not be loaded; empty = thrown instead.
    const std::function<void(const QString &)> &OnLoadError() const { return FOnLoadError; }
    void SetOnLoadError(std::function<void(const QString &)> aEvent) { FOnLoadError = std::move(aEvent); }

protected:
    bool event(QEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    enum class TRequestKind { Show, Sharpen };
    struct TRequest {
        QString FileName;
        TRequestKind Kind = TRequestKind::Show;
        // False once a later request or a hide has made this one invisible for good.
        bool Visible = true;
        QFuture<TAdvertPicture> Future;
        std::unique_ptr<QFutureWatcher<TAdvertPicture>> Watcher;
    };
    struct TPrepared {
        QString FileName;
        QSize Area;
        QFuture<TAdvertPicture> Future;
    };

    QSize TargetArea() const;
    QFuture<TAdvertPicture> Decode(const QString &aFileName, const QSize &aArea);
    QFuture<TAdvertPicture> Prepared(const QString &aFileName, const QSize &aArea);
    void Forget(const QString &aFileName);
    void PrefetchNext();
    void Ask(const QString &aFileName, TRequestKind aKind);
    void DropPendingShows();
    void ScheduleSettle();
    void Settle();
    void Show(const TRequest &aRequest, const TAdvertPicture &aPicture);
    void SharpenAfterResize();

    TfrmCommercial &fFrame;
    QWidget &fTimeArea;
    QStringList &fCommercialList;
    int &fCurrentCommercial;
    const TArcheryTimerSetup &fSetup;
    TAdvertDecoder fDecoder;

    // One decoder thread: pictures come in the order asked, and memory holds one decode at a time.
    QThreadPool fPool;
    std::vector<TPrepared> fPrepared;
    std::vector<std::unique_ptr<TRequest>> fRequests; // in the order asked
    TAdvertPicture fShown;
    QTimer fResizeSettled;
    bool fSettleQueued = false;
    std::function<void(const QString &)> FOnShown;
    std::function<void(const QString &)> FOnLoadError;
};
