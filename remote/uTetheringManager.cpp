/*
 * Joins the remote service, which runs on a thread of its own, to the profile and its actions on
 * the manager's thread. A remote's request arrives as a signal, goes through the profile's queue
 * and returns to the service as a posted finishCommand; clock state goes out through PublishState
 * whenever its frame has changed. Work whose result or completion matters here blocks on the
 * network thread, the rest is posted and runs in the order it was posted. The pairing table is
 * handed to the service but owned here, so it must outlive the service's thread.
 */
#include "uTetheringManager.h"

#include "EArcheryError.h"
#include "TQtTimeSources.h"
#include "remotepairings.h"
#include "remoteservice.h"
#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"
#include "uTetheringAppProfile.h"

#include <QNetworkInterface>
#include <QPointer>

namespace {

TRemoteOptions &Defaults()
{
    // Built on the first call, so it can be used whatever the order in which other static objects
    // are initialised.
    static TRemoteOptions options;
    return options;
}

TTetheringManagerInfo Info(const RemotePairing &aPairing)
{
    return {aPairing.deviceId, aPairing.address, aPairing.connections > 0, aPairing.lastSeen};
}

} // namespace

TRemoteOptions TTetheringManager::DefaultOptions()
{
    return Defaults();
}
void TTetheringManager::SetDefaultOptions(const TRemoteOptions &aOptions)
{
    Defaults() = aOptions;
}

TTetheringManager::TTetheringManager(QObject *aParent)
    : TTetheringManager(Defaults(), std::make_unique<TQtStopWatch>(), std::make_unique<TQtPeriodicTimer>(), aParent)
{
}

TTetheringManager::TTetheringManager(const TRemoteOptions &aOptions, std::unique_ptr<IStopWatch> aStopWatch,
                                     std::unique_ptr<IPeriodicTimer> aTimer, QObject *aParent)
    : QObject(aParent), fOptions(aOptions), fStopWatch(std::move(aStopWatch)), fTimer(std::move(aTimer)),
      fPairings(std::make_unique<RemotePairings>(aOptions.Limits.MaxPairings))
{
    // The stopwatch runs before the service receives it, so both sides measure from the same
    // start.
    fStopWatch->Reset();
    fStopWatch->Start();
    // Created without this manager as parent, because Qt refuses to move an object that has a
    // parent to another thread; the destructor therefore deletes it by hand.
    fService = new RemoteService(fOptions, fStopWatch.get(), fPairings.get());
    fService->moveToThread(&fThread);
    fThread.setObjectName(QStringLiteral("remote control"));
    fThread.start();
    // With this object as receiver, signals emitted on the service's thread are queued to the
    // manager's thread, where the profile and the callbacks may be touched.
    connect(fService, &RemoteService::commandRequested, this, &TTetheringManager::OnCommandRequested);
    // A remote that has just joined has not seen the last frame, so it is sent even when nothing
    // changed.
    connect(fService, &RemoteService::remoteJoined, this, [this] { PublishState(true); });
    connect(fService, &RemoteService::pairingEnded, this, [this](const QString &aDeviceId, const QString &aAddress) {
        if (fOnUnpaired)
            fOnUnpaired({aDeviceId, aAddress, false, QDateTime::currentDateTimeUtc()});
    });
    UpdateIdentity();
    // The thread must already be running here, as a blocking call to it would otherwise never
    // return.
    OnNetworkThread([this] { fService->initialise(); });
    fTimer->SetInterval(fOptions.Limits.HousekeepingMs);
    fTimer->SetOnTimer([this] { Housekeeping(); });
    // On from creation; a port that cannot be had is reported by IsListening/ListenError.
    fEnabled = true;
    // Listen records a failure without throwing, unlike SetEnabled, so a busy port does not
    // prevent construction.
    Listen();
    fTimer->SetEnabled(true);
}

TTetheringManager::~TTetheringManager()
{
    // Everything that could call back into this object is cut first: the timer, the profile's
    // pointer (its destructor would otherwise detach from a dead manager) and the service's
    // signals.
    fTimer->SetEnabled(false);
    fTimer->SetOnTimer({});
    if (fProfile)
        fProfile->fManager = nullptr;
    fService->disconnect(this);
    RemoteService *service = fService;
    QThread *main = thread();
    // The service ends on its own thread and comes back here to be deleted.
    OnNetworkThread([service, main] {
        service->shutdown();
        // Qt lets an object be moved only from the thread it currently lives in, so this has to
        // happen inside the network thread's work.
        service->moveToThread(main);
    });
    // Waiting for the thread to end means nothing still runs there when the service is deleted and
    // the stopwatch and pairing table go after it.
    fThread.quit();
    fThread.wait();
    delete fService;
}

void TTetheringManager::OnNetworkThread(const std::function<void()> &aWork)
{
    // Returns after aWork has finished, so callers may capture locals by reference. Calling it
    // from the network thread itself would deadlock.
    QMetaObject::invokeMethod(fService, aWork, Qt::BlockingQueuedConnection);
}

void TTetheringManager::PostToNetworkThread(std::function<void()> aWork)
{
    // The caller does not wait, so aWork must own what it uses; callers capture the service
    // pointer and copies, not references to locals.
    QMetaObject::invokeMethod(fService, std::move(aWork), Qt::QueuedConnection);
}

void TTetheringManager::UpdateIdentity()
{
    // Rebuilt in full from the current fields, so a detached profile leaves no old group or action
    // names behind. It is handed over on the calling thread, without a trip through the network
    // thread's queue.
    RemoteService::Identity identity;
    identity.hub = fText;
    identity.password = fPassword;
    if (fProfile) {
        identity.group = fProfile->Group();
        identity.profile = fProfile->Text();
        identity.actions = fProfile->PublicNames();
    }
    fService->setIdentity(identity);
}

void TTetheringManager::SetText(const QString &aText)
{
    fText = aText;
    UpdateIdentity();
}

void TTetheringManager::SetPassword(const QString &aPassword)
{
    // Setting the same password again keeps the existing pairings.
    if (aPassword == fPassword)
        return;
    // The new password first, then the revocation: a proof checked against the old one
    // after this cannot be recorded any more.
    fPassword = aPassword;
    UpdateIdentity();
    RevokeAll();
}

void TTetheringManager::Listen()
{
    RemoteService::ListenResult result;
    OnNetworkThread([this, &result] { result = fService->listen(); });
    fListening = result.listening;
    fPort = result.port;
    fListenError = result.error;
}

void TTetheringManager::SetEnabled(bool aEnabled)
{
    if (aEnabled) {
        fEnabled = true;
        // Tests fListening, not fEnabled, so after a failed attempt another call with true tries
        // the port again.
        if (fListening)
            return;
        Listen();
        if (!fListening)
            throw EArcheryError(tr("The remote control cannot listen on the network: %1").arg(fListenError));
        return;
    }
    if (!fEnabled)
        return;
    fEnabled = false;
    // The end of each pairing is posted before the blocking stop, so the service handles those
    // messages first and then stops.
    RevokeAll();
    const QString reason = tr("Remote control switched off");
    OnNetworkThread([this, reason] { fService->stop(1001, reason); });
    fListening = false;
}

QStringList TTetheringManager::PageAddresses() const
{
    QStringList addresses;
    // NewPairingLink relies on this empty list to give no link while nothing is listening.
    if (!fListening)
        return addresses;
    const QString port = QString::number(fPort);
    const QHostAddress bound = fOptions.Address;
    if (bound != QHostAddress::Any && bound != QHostAddress::AnyIPv4 && bound != QHostAddress::AnyIPv6) {
        const QString host = bound.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(bound.toString())
                                 : bound.toString();
        return {QStringLiteral("http://%1:%2/").arg(host, port)};
    }
    // A wildcard binding has no single address to show, so each active non-loopback interface
    // contributes its IPv4 addresses.
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << QStringLiteral("http://%1:%2/").arg(entry.ip().toString(), port);
    }
    // Without a network the loopback address still opens the page on this machine, and a listening
    // manager has at least one address.
    if (addresses.isEmpty())
        addresses << QStringLiteral("http://127.0.0.1:%1/").arg(port);
    return addresses;
}

int TTetheringManager::PairedManagerCount() const
{
    return fPairings->count();
}

TTetheringManagerInfo TTetheringManager::PairedManager(int aIndex) const
{
    // The index must lie below the current count; the list is fetched anew on each call, so an
    // index can go stale after a removal.
    return Info(fPairings->list().at(aIndex));
}

QList<TTetheringManagerInfo> TTetheringManager::PairedManagers() const
{
    QList<TTetheringManagerInfo> infos;
    for (const RemotePairing &pairing : fPairings->list())
        infos << Info(pairing);
    return infos;
}

void TTetheringManager::UnPairManager(const TTetheringManagerInfo &aManager)
{
    // An empty result means the pairing was already gone, so neither the service nor the callback
    // hears of it twice.
    const std::optional<RemotePairing> removed = fPairings->remove(aManager.DeviceId);
    if (!removed)
        return;
    const QString deviceId = removed->deviceId;
    const QString message = tr("The clock has ended the pairing");
    PostToNetworkThread([service = fService, deviceId, message] { service->endPairing(deviceId, message); });
    if (fOnUnpaired)
        fOnUnpaired(Info(*removed));
}

void TTetheringManager::UnPairAll()
{
    // Runs backwards so that a removal does not shift the entries still to come: with three
    // pairings it takes 2, 1, 0.
    for (int i = PairedManagerCount() - 1; i >= 0; --i)
        UnPairManager(PairedManager(i));
}

void TTetheringManager::RevokeAll()
{
    // The table is emptied in one step before anyone is told, unlike UnPairAll, which removes and
    // reports one pairing at a time.
    const QList<RemotePairing> revoked = fPairings->revokeAll();
    const QString message = tr("The clock has ended the pairing");
    for (auto it = revoked.crbegin(); it != revoked.crend(); ++it) {
        PostToNetworkThread(
            [service = fService, deviceId = it->deviceId, message] { service->endPairing(deviceId, message); });
        if (fOnUnpaired)
            fOnUnpaired(Info(*it));
    }
}

QString TTetheringManager::NewPairingLink()
{
    const QStringList addresses = PageAddresses();
    if (addresses.isEmpty())
        return QString();
    // Sixteen random bytes give the 32 hex digits the protocol expects of a link token.
    const QByteArray token = TRemoteCrypto::RandomHex(16);
    fPairings->setLink(token, NowMs() + fOptions.Limits.PairingLinkMs);
    // The token follows the #, a part of the address that browsers do not send in the page
    // request.
    return addresses.first() + QStringLiteral("#pair=") + QString::fromLatin1(token);
}

bool TTetheringManager::PairingLinkValid(const QString &aLink) const
{
    // Only the text after the marker is compared, so x/#pair=ab12 is tested as ab12 and the
    // address in front plays no part.
    const std::optional<QByteArray> live = fPairings->link(NowMs());
    return live && aLink.section(QStringLiteral("#pair="), 1).toLatin1() == *live;
}

qint64 TTetheringManager::NowMs() const
{
    // There are 10,000 ticks to the millisecond, so 25,000,000 ticks give 2500. Link expiry is set
    // and checked on this same scale.
    return fStopWatch->ElapsedTicks() / 10'000;
}

int TTetheringManager::ConnectionCount() const
{
    return fService->connectionCount();
}

void TTetheringManager::SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter)
{
    // Moving from a reference to the parameter works because the call blocks until the filter has
    // been taken over.
    OnNetworkThread([this, &aFilter] { fService->setPeerFilter(std::move(aFilter)); });
}

void TTetheringManager::AttachProfile(TTetheringAppProfile *aProfile)
{
    fProfile = aProfile;
    UpdateIdentity();
}

void TTetheringManager::DetachProfile(TTetheringAppProfile *aProfile)
{
    // A profile that is no longer the current one must not clear its successor.
    if (fProfile == aProfile)
        fProfile = nullptr;
    UpdateIdentity();
}

void TTetheringManager::Housekeeping()
{
    // The service tidies up on its own thread, while the state is read here because it comes from
    // the window.
    PostToNetworkThread([service = fService] { service->housekeeping(); });
    PushStateIfChanged();
}

void TTetheringManager::OnCommandRequested(quint64 aConnection, const QJsonValue &aRequestId, const QString &aAction)
{
    RemoteService *service = fService;
    if (!fProfile) {
        // With no profile to run the action, the remote gets a Busy answer at once and is not left
        // waiting.
        PostToNetworkThread([service, aConnection, aRequestId, aAction] {
            service->finishCommand(aConnection, aRequestId, aAction, RemoteService::CommandResult::Busy, {});
        });
        return;
    }
    // The queued command belongs to the profile and may finish after this manager is gone; the
    // guarded pointer then drops the answer.
    QPointer<TTetheringManager> self(this);
    fProfile->Run(aAction, [self, aConnection, aRequestId, aAction](bool aFailed, const QString &aError) {
        if (!self)
            return;
        // The window may have changed; remotes see that before they see the command done.
        self->PushStateIfChanged();
        const auto result = aFailed ? RemoteService::CommandResult::Failed : RemoteService::CommandResult::Done;
        self->PostToNetworkThread([service = self->fService, aConnection, aRequestId, aAction, result, aError] {
            service->finishCommand(aConnection, aRequestId, aAction, result, aError);
        });
    });
}

void TTetheringManager::PushStateIfChanged()
{
    PublishState(false);
}

void TTetheringManager::PublishState(bool aEvenIfUnchanged)
{
    if (!fProfile)
        return;
    QByteArray frame;
    try {
        frame = TRemoteProtocol::State(fProfile->StateSnapshot());
    } catch (...) {
        return; // a window being torn down; the next look will do
    }
    // Compares finished frames, so any difference that reaches the remotes counts as a change and
    // repeated looks at the same state send nothing.
    if (frame == fLastState && !aEvenIfUnchanged)
        return;
    fLastState = frame;
    PostToNetworkThread([service = fService, frame] { service->publishState(frame); });
}
