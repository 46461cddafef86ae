#pragma once
// The advert slideshow between rounds: the main window's advert list, index and frame, driven
// by loadAdvertFolder, showNextAdvert and hideAdvert. Pictures are decoded on a background
// thread at the size of the time area, so a stop of the clock never waits for a large photo.

#include "advertpicture.h"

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
class ClockSettings;
class AdvertWindow;

// Owns none of what it is given: the frame, the time area, the list, the index and the
// settings record belong to the main window and must outlive the slideshow.
//
// Errors: a picture that cannot be loaded is reported with the text "Loading bitmap failed (%s).",
// from this object's own event once the decoder has failed: exactly once per showNextAdvert
// that chose it, and never through the clock reaction or command that asked for the picture.
// It goes to onLoadError, or, when that is empty, is thrown as ArcheryError to the
// application's error handler.
class AdvertSlideshow : public QObject {
    Q_OBJECT
public:
    AdvertSlideshow(AdvertWindow &frame, QWidget &timeArea, QStringList &commercialList, int &currentCommercial,
                    const ClockSettings &setup, AdvertDecoder decoder = decodeAdvertPicture);
    ~AdvertSlideshow() override;

    // Refills the list from folder when it is a folder; the index restarts at 0 in every case.
    void loadAdvertFolder(const QString &folder);
    // With adverts on and a non-empty list: moves the index on and shows that picture over the
    // whole time area as soon as it is decoded (at once when it was prepared in advance).
    void showNextAdvert();
    // Hides the frame; a picture still being decoded will not appear afterwards.
    void hideAdvert();

    // A picture asked for has not reached the screen (or failed) yet.
    bool isPreparing() const { return !m_requests.empty() || m_settleQueued; }
    // Pictures for the next stops are still being decoded in advance.
    bool isPrefetching() const;

    // Raised when a picture has been put into the frame; empty = off.
    const std::function<void(const QString &)> &onShown() const { return m_onShown; }
    void setOnShown(std::function<void(const QString &)> event) { m_onShown = std::move(event); }
    // Starts one decode; by default on the slideshow's own background thread. Tests hand in one
    // whose decode is finished before it returns, the way a tiny or missing file can be.
    using DecodeRunner = std::function<QFuture<AdvertPicture>(const QString &fileName, const QSize &area)>;
    void setDecodeRunner(DecodeRunner runner) { m_runner = std::move(runner); }

    // Receives the error text of a picture that could not be loaded; empty = thrown instead.
    const std::function<void(const QString &)> &onLoadError() const { return m_onLoadError; }
    void setOnLoadError(std::function<void(const QString &)> event) { m_onLoadError = std::move(event); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class RequestKind { Show, Sharpen };
    struct Request {
        QString fileName;
        RequestKind kind = RequestKind::Show;
        // False once a later request or a hide has made this one invisible for good.
        bool visible = true;
        // Set by the settling pass that found its picture decoded, loaded and still the file on
        // disk; only such a picture may be put on the screen.
        bool ready = false;
        QFuture<AdvertPicture> future;
        std::unique_ptr<QFutureWatcher<AdvertPicture>> watcher;
    };
    struct Prepared {
        QString fileName;
        QSize area;
        QFuture<AdvertPicture> future;
    };

    QSize targetArea() const;
    QFuture<AdvertPicture> decode(const QString &fileName, const QSize &area);
    QFuture<AdvertPicture> prepared(const QString &fileName, const QSize &area);
    void forget(const QString &fileName);
    void prefetchNext();
    void ask(const QString &fileName, RequestKind kind);
    void watch(Request &request);
    void dropPendingShows();
    void scheduleSettle();
    void settle();
    void showPicture(const Request &request, const AdvertPicture &picture);
    void sharpenAfterResize();

    AdvertWindow &m_frame;
    QWidget &m_timeArea;
    QStringList &m_commercialList;
    int &m_currentCommercial;
    const ClockSettings &m_setup;
    AdvertDecoder m_decoder;
    DecodeRunner m_runner;

    // One decoder thread: pictures come in the order asked, and memory holds one decode at a time.
    QThreadPool m_pool;
    std::vector<Prepared> m_prepared;
    std::vector<std::unique_ptr<Request>> m_requests; // in the order asked
    AdvertPicture m_shown;
    QTimer m_resizeSettled;
    bool m_settleQueued = false;
    std::function<void(const QString &)> m_onShown;
    std::function<void(const QString &)> m_onLoadError;
};
