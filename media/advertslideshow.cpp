#include "advertslideshow.h"

#include "archeryerror.h"
#include "advertfolder.h"
#include "clocksettings.h"
#include "advertwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtConcurrent>

#include <algorithm>

namespace {

// A window being dragged to a new size sends a burst of resizes; decode once it has settled.
constexpr int resizeSettleMs = 250;
// Pictures decoded ahead: enough for a round ended with the start button, which moves on by two.
constexpr int prefetchCount = 2;

const QEvent::Type loadFailedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class AdvertLoadFailedEvent : public QEvent {
public:
    explicit AdvertLoadFailedEvent(QString fileName) : QEvent(loadFailedEvent), fileName(std::move(fileName)) {}
    const QString fileName;
};

} // namespace

AdvertSlideshow::AdvertSlideshow(AdvertWindow &frame, QWidget &timeArea, QStringList &commercialList,
                                   int &currentCommercial, const ClockSettings &setup, AdvertDecoder decoder)
    : m_frame(frame), m_timeArea(timeArea), m_commercialList(commercialList), m_currentCommercial(currentCommercial),
      m_setup(setup), m_decoder(std::move(decoder))
{
    applyAdvertAllocationLimit();
    m_pool.setMaxThreadCount(1);
    m_resizeSettled.setSingleShot(true);
    m_resizeSettled.setInterval(resizeSettleMs);
    connect(&m_resizeSettled, &QTimer::timeout, this, [this] { sharpenAfterResize(); });
    m_timeArea.installEventFilter(this);
    m_frame.setOnClose([this] { dropPendingShows(); });
}

AdvertSlideshow::~AdvertSlideshow()
{
    m_frame.setOnClose({});
    // Pictures not started yet are not wanted any more; the one being decoded is waited for.
    m_pool.clear();
    m_pool.waitForDone();
}

void AdvertSlideshow::loadAdvertFolder(const QString &folder)
{
    scanAdvertFolder(folder, m_commercialList);
    m_currentCommercial = 0;
    prefetchNext();
}

void AdvertSlideshow::showNextAdvert()
{
    if (!m_setup.enableAdds() || m_commercialList.isEmpty())
        return;
    ++m_currentCommercial;
    if (m_currentCommercial > m_commercialList.size() - 1)
        m_currentCommercial = 0;
    ask(m_commercialList.at(m_currentCommercial), RequestKind::Show);
    prefetchNext();
}

void AdvertSlideshow::hideAdvert()
{
    m_frame.setVisible(false);
    dropPendingShows();
}

bool AdvertSlideshow::isPrefetching() const
{
    return std::any_of(m_prepared.begin(), m_prepared.end(),
                       [](const Prepared &prepared) { return !prepared.future.isFinished(); });
}

QSize AdvertSlideshow::targetArea() const
{
    const QSize area = m_timeArea.size().isEmpty() ? AdvertWindow::designSize() : m_timeArea.size();
    return (QSizeF(area) * m_timeArea.devicePixelRatioF()).toSize();
}

QFuture<AdvertPicture> AdvertSlideshow::decode(const QString &fileName, const QSize &area)
{
    if (m_runner)
        return m_runner(fileName, area);
    return QtConcurrent::run(&m_pool, m_decoder, fileName, area);
}

QFuture<AdvertPicture> AdvertSlideshow::prepared(const QString &fileName, const QSize &area)
{
    auto found = std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Prepared &prepared) {
        return prepared.fileName == fileName && prepared.area == area;
    });
    if (found != m_prepared.end()) {
        // A failure may have been mended since (file copied in again): only success is kept.
        if (!found->future.isFinished() || found->future.result().loaded())
            return found->future;
        m_prepared.erase(found);
    }
    Prepared prepared{fileName, area, decode(fileName, area)};
    m_prepared.push_back(prepared);
    return prepared.future;
}

void AdvertSlideshow::forget(const QString &fileName)
{
    std::erase_if(m_prepared, [&](const Prepared &prepared) { return prepared.fileName == fileName; });
}

void AdvertSlideshow::prefetchNext()
{
    if (!m_setup.enableAdds() || m_commercialList.isEmpty()) {
        m_prepared.clear();
        return;
    }
    const QSize area = targetArea();
    QStringList wanted;
    for (int step = 1; step <= prefetchCount; ++step)
        wanted << m_commercialList.at((qsizetype(m_currentCommercial) + step) % m_commercialList.size());
    std::erase_if(m_prepared, [&](const Prepared &prepared) {
        return !wanted.contains(prepared.fileName) || prepared.area != area;
    });
    for (const QString &fileName : std::as_const(wanted))
        prepared(fileName, area);
}

void AdvertSlideshow::ask(const QString &fileName, RequestKind kind)
{
    auto request = std::make_unique<Request>();
    request->fileName = fileName;
    request->kind = kind;
    request->future = prepared(fileName, targetArea());
    watch(*request);
    m_requests.push_back(std::move(request));
    // Even a picture that is ready waits for the event loop: a second showNextAdvert in the same
    // command then replaces it before it is ever drawn.
    scheduleSettle();
}

void AdvertSlideshow::watch(Request &request)
{
    // A fresh watcher for every decode: a watcher that already reported one future may never
    // report the next one when that one has finished before it is handed over, and the
    // picture would then wait for ever.
    request.watcher = std::make_unique<QFutureWatcher<AdvertPicture>>();
    connect(request.watcher.get(), &QFutureWatcherBase::finished, this, [this] { scheduleSettle(); });
    request.watcher->setFuture(request.future);
}

void AdvertSlideshow::dropPendingShows()
{
    for (const auto &request : m_requests)
        request->visible = false;
}

void AdvertSlideshow::scheduleSettle()
{
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { settle(); }, Qt::QueuedConnection);
}

void AdvertSlideshow::settle()
{
    m_settleQueued = false;

    // Finished pictures: failures are reported (once each), pictures whose file changed or
    // vanished since they were decoded are decoded again, pictures no longer wanted are dropped.
    // A decode may finish while this pass runs (a missing file fails at once): such a request
    // is left for the pass its watcher asks for, and is neither shown nor dropped unseen.
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        Request &request = **it;
        request.ready = false;
        const bool reports = request.kind == RequestKind::Show;
        // Read once: the answer may change while this pass runs.
        const bool finished = request.future.isFinished();
        if (!finished || (!request.visible && !reports)) {
            it = finished ? m_requests.erase(it) : it + 1;
            continue;
        }
        const AdvertPicture picture = request.future.result();
        if (picture.loaded() && picture.stamp != AdvertFileStamp::of(request.fileName)) {
            forget(request.fileName);
            request.future = decode(request.fileName, picture.area);
            watch(request);
            ++it;
            continue;
        }
        if (!picture.loaded()) {
            forget(request.fileName);
            if (reports)
                QCoreApplication::postEvent(this, new AdvertLoadFailedEvent(request.fileName));
            it = m_requests.erase(it);
            continue;
        }
        request.ready = request.visible;
        it = request.visible ? it + 1 : m_requests.erase(it);
    }

    // The latest request that can still appear decides what is shown; if it is not ready, wait
    // for it rather than flash a picture that it would replace.
    auto latest = std::find_if(m_requests.rbegin(), m_requests.rend(), [](const auto &r) { return r->visible; });
    if (latest == m_requests.rend() || !(*latest)->ready)
        return;
    showPicture(**latest, (*latest)->future.result());
    dropPendingShows();
    std::erase_if(m_requests, [](const auto &r) { return r->ready; });
}

void AdvertSlideshow::showPicture(const Request &request, const AdvertPicture &picture)
{
    m_frame.setPicture(picture.image);
    m_shown = picture;
    if (request.kind == RequestKind::Show) {
        m_frame.fillParent(&m_timeArea);
        m_frame.setVisible(true);
    }
    if (m_onShown)
        m_onShown(request.fileName);
}

void AdvertSlideshow::sharpenAfterResize()
{
    // A picture decoded smaller than its file is decoded again for the new size, so it does not
    // stay blurred after the window has grown; a request in progress already uses the new size.
    if (!m_frame.isVisible() || !m_shown.loaded() || !m_requests.empty() || m_shown.area == targetArea())
        return;
    const qint64 decoded = qint64(m_shown.image.width()) * m_shown.image.height();
    if (qint64(m_shown.sourceSize.width()) * m_shown.sourceSize.height() <= decoded)
        return;
    ask(m_shown.fileName, RequestKind::Sharpen);
}

bool AdvertSlideshow::event(QEvent *event)
{
    if (event->type() != loadFailedEvent)
        return QObject::event(event);
    const QString text = advertLoadErrorText(static_cast<AdvertLoadFailedEvent *>(event)->fileName);
    if (!m_onLoadError)
        throw ArcheryError(text);
    m_onLoadError(text);
    return true;
}

bool AdvertSlideshow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_timeArea && event->type() == QEvent::Resize)
        m_resizeSettled.start();
    return QObject::eventFilter(watched, event);
}
