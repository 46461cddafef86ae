#include "uAdvertSlideshow.h"

#include "EArcheryError.h"
#include "uAdvertFolder.h"
#include "uSetupClass.h"
#include "ufrmCommercial.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtConcurrent>

#include <algorithm>

namespace {

// A window being dragged to a new size sends a burst of resizes; decode once it has settled.
constexpr int cResizeSettleMs = 250;
// Pictures decoded ahead: enough for a round ended with the start button, which moves on by two.
constexpr int cPrefetchCount = 2;

const QEvent::Type cLoadFailedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TAdvertLoadFailedEvent : public QEvent {
public:
    explicit TAdvertLoadFailedEvent(QString aFileName) : QEvent(cLoadFailedEvent), FileName(std::move(aFileName)) {}
    const QString FileName;
};

} // namespace

TAdvertSlideshow::TAdvertSlideshow(TfrmCommercial &aFrame, QWidget &aTimeArea, QStringList &aCommercialList,
                                   int &aCurrentCommercial, const TArcheryTimerSetup &aSetup, TAdvertDecoder aDecoder)
    : fFrame(aFrame), fTimeArea(aTimeArea), fCommercialList(aCommercialList), fCurrentCommercial(aCurrentCommercial),
      fSetup(aSetup), fDecoder(std::move(aDecoder))
{
    ApplyAdvertAllocationLimit();
    fPool.setMaxThreadCount(1);
    fResizeSettled.setSingleShot(true);
    fResizeSettled.setInterval(cResizeSettleMs);
    connect(&fResizeSettled, &QTimer::timeout, this, [this] { SharpenAfterResize(); });
    fTimeArea.installEventFilter(this);
    fFrame.SetOnClose([this] { DropPendingShows(); });
}

TAdvertSlideshow::~TAdvertSlideshow()
{
    fFrame.SetOnClose({});
    // Pictures not started yet are not wanted any more; the one being decoded is waited for.
    fPool.clear();
    fPool.waitForDone();
}

void TAdvertSlideshow::LoadAdvertFolder(const QString &aFolder)
{
    ScanAdvertFolder(aFolder, fCommercialList);
    fCurrentCommercial = 0;
    PrefetchNext();
}

void TAdvertSlideshow::ShowNextAdvert()
{
    if (!fSetup.EnableAdds() || fCommercialList.isEmpty())
        return;
    ++fCurrentCommercial;
    if (fCurrentCommercial > fCommercialList.size() - 1)
        fCurrentCommercial = 0;
    Ask(fCommercialList.at(fCurrentCommercial), TRequestKind::Show);
    PrefetchNext();
}

void TAdvertSlideshow::HideAdvert()
{
    fFrame.setVisible(false);
    DropPendingShows();
}

bool TAdvertSlideshow::IsPrefetching() const
{
    return std::any_of(fPrepared.begin(), fPrepared.end(),
                       [](const TPrepared &aPrepared) { return !aPrepared.Future.isFinished(); });
}

QSize TAdvertSlideshow::TargetArea() const
{
    const QSize area = fTimeArea.size().isEmpty() ? TfrmCommercial::DesignSize() : fTimeArea.size();
    return (QSizeF(area) * fTimeArea.devicePixelRatioF()).toSize();
}

QFuture<TAdvertPicture> TAdvertSlideshow::Decode(const QString &aFileName, const QSize &aArea)
{
    return QtConcurrent::run(&fPool, fDecoder, aFileName, aArea);
}

QFuture<TAdvertPicture> TAdvertSlideshow::Prepared(const QString &aFileName, const QSize &aArea)
{
    auto found = std::find_if(fPrepared.begin(), fPrepared.end(), [&](const TPrepared &aPrepared) {
        return aPrepared.FileName == aFileName && aPrepared.Area == aArea;
    });
    if (found != fPrepared.end()) {
        // A failure may have been mended since (file copied in again): only success is kept.
        if (!found->Future.isFinished() || found->Future.result().Loaded())
            return found->Future;
        fPrepared.erase(found);
    }
    TPrepared prepared{aFileName, aArea, Decode(aFileName, aArea)};
    fPrepared.push_back(prepared);
    return prepared.Future;
}

void TAdvertSlideshow::Forget(const QString &aFileName)
{
    std::erase_if(fPrepared, [&](const TPrepared &aPrepared) { return aPrepared.FileName == aFileName; });
}

void TAdvertSlideshow::PrefetchNext()
{
    if (!fSetup.EnableAdds() || fCommercialList.isEmpty()) {
        fPrepared.clear();
        return;
    }
    const QSize area = TargetArea();
    QStringList wanted;
    for (int step = 1; step <= cPrefetchCount; ++step)
        wanted << fCommercialList.at((qsizetype(fCurrentCommercial) + step) % fCommercialList.size());
    std::erase_if(fPrepared, [&](const TPrepared &aPrepared) {
        return !wanted.contains(aPrepared.FileName) || aPrepared.Area != area;
    });
    for (const QString &fileName : std::as_const(wanted))
        Prepared(fileName, area);
}

void TAdvertSlideshow::Ask(const QString &aFileName, TRequestKind aKind)
{
    auto request = std::make_unique<TRequest>();
    request->FileName = aFileName;
    request->Kind = aKind;
    request->Future = Prepared(aFileName, TargetArea());
    request->Watcher = std::make_unique<QFutureWatcher<TAdvertPicture>>();
    connect(request->Watcher.get(), &QFutureWatcherBase::finished, this, [this] { ScheduleSettle(); });
    request->Watcher->setFuture(request->Future);
    fRequests.push_back(std::move(request));
    // Even a picture that is ready waits for the event loop: a second ShowNextAdvert in the same
    // command then replaces it before it is ever drawn.
    ScheduleSettle();
}

void TAdvertSlideshow::DropPendingShows()
{
    for (const auto &request : fRequests)
        request->Visible = false;
}

void TAdvertSlideshow::ScheduleSettle()
{
    if (fSettleQueued)
        return;
    fSettleQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { Settle(); }, Qt::QueuedConnection);
}

void TAdvertSlideshow::Settle()
{
    fSettleQueued = false;

    // Finished pictures: failures are reported (once each), pictures whose file changed or
    // vanished since they were decoded are decoded again, pictures no longer wanted are dropped.
    for (auto it = fRequests.begin(); it != fRequests.end();) {
        TRequest &request = **it;
        const bool reports = request.Kind == TRequestKind::Show;
        if (!request.Future.isFinished() || (!request.Visible && !reports)) {
            it = request.Future.isFinished() ? fRequests.erase(it) : it + 1;
            continue;
        }
        const TAdvertPicture picture = request.Future.result();
        if (picture.Loaded() && picture.Stamp != TAdvertFileStamp::Of(request.FileName)) {
            Forget(request.FileName);
            request.Future = Decode(request.FileName, picture.Area);
            request.Watcher->setFuture(request.Future);
            ++it;
            continue;
        }
        if (!picture.Loaded()) {
            Forget(request.FileName);
            if (reports)
                QCoreApplication::postEvent(this, new TAdvertLoadFailedEvent(request.FileName));
            it = fRequests.erase(it);
            continue;
        }
        it = request.Visible ? it + 1 : fRequests.erase(it);
    }

    // The latest request that can still appear decides what is shown; if it is not ready, wait
    // for it rather than flash a picture that it would replace.
    auto latest = std::find_if(fRequests.rbegin(), fRequests.rend(), [](const auto &r) { return r->Visible; });
    if (latest == fRequests.rend() || !(*latest)->Future.isFinished())
        return;
    Show(**latest, (*latest)->Future.result());
    DropPendingShows();
    std::erase_if(fRequests, [](const auto &r) { return r->Future.isFinished(); });
}

void TAdvertSlideshow::Show(const TRequest &aRequest, const TAdvertPicture &aPicture)
{
    fFrame.SetPicture(aPicture.Image);
    fShown = aPicture;
    if (aRequest.Kind == TRequestKind::Show) {
        fFrame.FillParent(&fTimeArea);
        fFrame.setVisible(true);
    }
    if (FOnShown)
        FOnShown(aRequest.FileName);
}

void TAdvertSlideshow::SharpenAfterResize()
{
    // A picture decoded smaller than its file is decoded again for the new size, so it does not
    // stay blurred after the window has grown; a request in progress already uses the new size.
    if (!fFrame.isVisible() || !fShown.Loaded() || !fRequests.empty() || fShown.Area == TargetArea())
        return;
    const qint64 decoded = qint64(fShown.Image.width()) * fShown.Image.height();
    if (qint64(fShown.SourceSize.width()) * fShown.SourceSize.height() <= decoded)
        return;
    Ask(fShown.FileName, TRequestKind::Sharpen);
}

bool TAdvertSlideshow::event(QEvent *aEvent)
{
    if (aEvent->type() != cLoadFailedEvent)
        return QObject::event(aEvent);
    const QString text = AdvertLoadErrorText(static_cast<TAdvertLoadFailedEvent *>(aEvent)->FileName);
    if (!FOnLoadError)
        throw EArcheryError(text);
    FOnLoadError(text);
    return true;
}

bool TAdvertSlideshow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == &fTimeArea && aEvent->type() == QEvent::Resize)
        fResizeSettled.start();
    return QObject::eventFilter(aWatched, aEvent);
}
