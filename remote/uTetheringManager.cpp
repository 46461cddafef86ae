#include "uTetheringManager.h"

#include "EArcheryError.h"
#include "TQtTimeSources.h"
#include "uRemoteCrypto.h"
#include "uRemoteHttpFront.h"
#include "uTetheringAppProfile.h"

#include <QNetworkInterface>
#include <QWebSocket>

namespace {

QString PlainAddress(const QHostAddress &aAddress)
{
    bool isV4 = false;
    const quint32 v4 = aAddress.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : aAddress.toString();
}

TRemoteOptions &Defaults()
{
    static TRemoteOptions options;
    return options;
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
      fThrottle(aOptions.Limits.ThrottleFailures, aOptions.Limits.ThrottleWindowMs, aOptions.Limits.ThrottleBlockMs,
                aOptions.Limits.ThrottleAddresses)
{
    fStopWatch->Reset();
    fStopWatch->Start();
    fFront = new TRemoteHttpFront(fOptions.Limits, this);
    fFront->SetClock([this] { return NowMs(); });
    connect(fFront, &TRemoteHttpFront::WebSocketOpened, this, &TTetheringManager::OnWebSocketOpened);
    fTimer->SetInterval(fOptions.Limits.HousekeepingMs);
    fTimer->SetOnTimer([this] { Housekeeping(); });
    // On from creation; a port that cannot be had is reported by IsListening/ListenError.
    fEnabled = true;
    Listen();
    fTimer->SetEnabled(true);
}

TTetheringManager::~TTetheringManager()
{
    fTimer->SetEnabled(false);
    fTimer->SetOnTimer({});
    if (fProfile)
        fProfile->fManager = nullptr;
    const auto sockets = fConnections.keys();
    fConnections.clear();
    for (QWebSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    delete fFront;
}

void TTetheringManager::Listen()
{
    if (!fFront->Listen(fOptions.Address, fOptions.Port, fOptions.PortCount))
        return;
}

void TTetheringManager::SetEnabled(bool aEnabled)
{
    if (aEnabled) {
        fEnabled = true;
        if (fFront->IsListening())
            return;
        Listen();
        if (!fFront->IsListening())
            throw EArcheryError(tr("The remote control cannot listen on the network: %1").arg(fFront->ListenError()));
        return;
    }
    if (!fEnabled)
        return;
    fEnabled = false;
    fFront->Close();
    CloseAllConnections(1001, tr("Remote control switched off"));
}

bool TTetheringManager::IsListening() const
{
    return fFront->IsListening();
}
quint16 TTetheringManager::ServerPort() const
{
    return fFront->ServerPort();
}
QString TTetheringManager::ListenError() const
{
    return fFront->ListenError();
}

QStringList TTetheringManager::PageAddresses() const
{
    QStringList addresses;
    if (!fFront->IsListening())
        return addresses;
    const QString port = QString::number(fFront->ServerPort());
    const QHostAddress bound = fOptions.Address;
    if (bound != QHostAddress::Any && bound != QHostAddress::AnyIPv4 && bound != QHostAddress::AnyIPv6) {
        const QString host = bound.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(bound.toString())
                                 : bound.toString();
        return {QStringLiteral("http://%1:%2/").arg(host, port)};
    }
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << QStringLiteral("http://%1:%2/").arg(entry.ip().toString(), port);
    }
    if (addresses.isEmpty())
        addresses << QStringLiteral("http://127.0.0.1:%1/").arg(port);
    return addresses;
}

TTetheringManagerInfo TTetheringManager::PairedManager(int aIndex) const
{
    const TPairing &pairing = fPairings.at(aIndex);
    return {pairing.DeviceId, pairing.Address, HasConnection(pairing.DeviceId)};
}

void TTetheringManager::UnPairManager(const TTetheringManagerInfo &aManager)
{
    const auto found = std::find_if(fPairings.begin(), fPairings.end(),
                                    [&](const TPairing &p) { return p.DeviceId == aManager.DeviceId; });
    if (found == fPairings.end())
        return;
    const TTetheringManagerInfo info{found->DeviceId, found->Address, HasConnection(found->DeviceId)};
    fPairings.erase(found);
    // Closing a socket can drop it from the table at once, so walk a copy.
    const auto sockets = fConnections.keys();
    for (QWebSocket *socket : sockets) {
        const auto it = fConnections.constFind(socket);
        if (it == fConnections.constEnd() || it->Closing || it->Session.DeviceId != info.DeviceId)
            continue;
        Send(socket, TRemoteProtocol::Unpaired(tr("The clock has ended the pairing")));
        CloseConnection(socket, 1000, tr("Unpaired"));
    }
    if (fOnUnpaired)
        fOnUnpaired(info);
}

void TTetheringManager::SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter)
{
    fFront->SetPeerFilter(std::move(aFilter));
}

void TTetheringManager::AttachProfile(TTetheringAppProfile *aProfile)
{
    fProfile = aProfile;
}

void TTetheringManager::DetachProfile(TTetheringAppProfile *aProfile)
{
    if (fProfile == aProfile)
        fProfile = nullptr;
}

qint64 TTetheringManager::NowMs() const
{
    return fStopWatch->ElapsedTicks() / 10'000;
}

void TTetheringManager::Housekeeping()
{
    const qint64 now = NowMs();
    const auto sockets = fConnections.keys();
    for (QWebSocket *socket : sockets) {
        const auto it = fConnections.constFind(socket);
        if (it != fConnections.constEnd() && !it->Closing && it->Session.Phase != TRemotePhase::Paired &&
            now - it->OpenedMs >= fOptions.Limits.PairTimeoutMs)
            CloseConnection(socket, 1008, tr("Not paired in time"));
    }
    fFront->Sweep(now);
    fThrottle.Prune(now);
    PushStateIfChanged();
}

void TTetheringManager::OnWebSocketOpened(QWebSocket *aSocket)
{
    aSocket->setParent(this);
    if (!fEnabled || static_cast<int>(fConnections.size()) >= fOptions.Limits.MaxConnections) {
        aSocket->abort();
        aSocket->deleteLater();
        return;
    }
    TConnection connection;
    connection.Address = PlainAddress(aSocket->peerAddress());
    connection.OpenedMs = NowMs();
    connection.Session.ServerNonce = TRemoteCrypto::RandomHex(32);
    const QByteArray greeting = TRemoteProtocol::Greeting(Context(connection.Address), connection.Session.ServerNonce);
    fConnections.insert(aSocket, connection);
    connect(aSocket, &QWebSocket::textMessageReceived, this,
            [this, aSocket](const QString &aText) { OnText(aSocket, aText); });
    connect(aSocket, &QWebSocket::binaryMessageReceived, this, [this, aSocket](const QByteArray &) {
        Send(aSocket, TRemoteProtocol::Error(QStringLiteral("malformed"), tr("Only text messages are understood")));
        CloseConnection(aSocket, 1003, tr("Only text messages"));
    });
    connect(aSocket, &QWebSocket::disconnected, this, [this, aSocket] {
        fConnections.remove(aSocket);
        aSocket->deleteLater();
    });
    Send(aSocket, greeting);
}

TRemoteStepContext TTetheringManager::Context(const QString &aAddress) const
{
    TRemoteStepContext context;
    context.Hub = fText;
    context.Group = fProfile ? fProfile->Group() : QString();
    context.Profile = fProfile ? fProfile->Text() : QString();
    context.Password = fPassword;
    context.PublishedActions = fProfile ? fProfile->PublicNames() : QStringList();
    context.ThrottledForMs = fThrottle.RemainingBlockMs(aAddress, NowMs());
    context.DeviceKey = [this](const QString &aDeviceId) -> std::optional<QByteArray> {
        for (const TPairing &pairing : fPairings)
            if (pairing.DeviceId == aDeviceId)
                return pairing.Key;
        return std::nullopt;
    };
    context.NewNonce = [] { return TRemoteCrypto::RandomHex(32); };
    context.NewDeviceId = [] { return QString::fromLatin1(TRemoteCrypto::RandomHex(16)); };
    context.MaxFrameBytes = fOptions.Limits.MaxFrameBytes;
    return context;
}

void TTetheringManager::OnText(QWebSocket *aSocket, const QString &aText)
{
    auto it = fConnections.find(aSocket);
    if (it == fConnections.end() || it->Closing)
        return;
    TConnection &connection = *it;
    const TRemoteStepResult step =
        TRemoteProtocol::Step(connection.Session, aText.toUtf8(), Context(connection.Address));

    switch (step.Outcome) {
    case TRemoteOutcome::Paired:
        fThrottle.RecordSuccess(connection.Address);
        AddPairing(step.DeviceId, step.DeviceKey, connection.Address);
        break;
    case TRemoteOutcome::Resumed:
        fThrottle.RecordSuccess(connection.Address);
        break;
    case TRemoteOutcome::ProofRejected:
        fThrottle.RecordFailure(connection.Address, NowMs());
        break;
    case TRemoteOutcome::Run:
        OnRun(aSocket, connection, step);
        return;
    case TRemoteOutcome::Unpair: {
        // Closing may drop the connection from the table at once: take what is needed first.
        const TTetheringManagerInfo info{step.DeviceId, connection.Address, false};
        for (const QByteArray &reply : step.Replies)
            Send(aSocket, reply);
        CloseConnection(aSocket, 1000, tr("Unpaired"));
        UnPairManager(info);
        return;
    }
    default:
        break;
    }
    for (const QByteArray &reply : step.Replies)
        Send(aSocket, reply);
    if (step.CloseConnection) {
        CloseConnection(aSocket, step.Outcome == TRemoteOutcome::Malformed ? 1008 : 1000, tr("Closed"));
        return;
    }
    if (step.Outcome == TRemoteOutcome::Paired || step.Outcome == TRemoteOutcome::Resumed) {
        // Everyone gets a change; a remote that joins an unchanged state gets it alone.
        if (!PushStateIfChanged())
            Send(aSocket, fLastState.isEmpty() ? CurrentStateFrame() : fLastState);
    }
}

void TTetheringManager::OnRun(QWebSocket *aSocket, TConnection &aConnection, const TRemoteStepResult &aStep)
{
    if (!fProfile || aConnection.Waiting >= fOptions.Limits.MaxWaitingCommands) {
        Send(aSocket, TRemoteProtocol::Busy(aStep.RequestId, aStep.Action));
        return;
    }
    ++aConnection.Waiting; // before sending: a failed write may drop the connection at once
    for (const QByteArray &reply : aStep.Replies)
        Send(aSocket, reply);
    QPointer<TTetheringManager> self(this);
    QPointer<QWebSocket> socket(aSocket);
    const QJsonValue id = aStep.RequestId;
    const QString action = aStep.Action;
    fProfile->Run(action, [self, socket, id, action](bool aFailed, const QString &aError) {
        if (!self)
            return;
        // The window may have changed; remotes see that before they see the command done.
        self->PushStateIfChanged();
        if (!socket)
            return;
        auto it = self->fConnections.find(socket.data());
        if (it == self->fConnections.end())
            return;
        --it->Waiting;
        self->Send(socket.data(),
                   aFailed ? TRemoteProtocol::CommandError(id, action, aError) : TRemoteProtocol::Done(id, action));
    });
}

void TTetheringManager::AddPairing(const QString &aDeviceId, const QByteArray &aKey, const QString &aAddress)
{
    if (fPairings.size() >= fOptions.Limits.MaxPairings) {
        const auto oldest = std::find_if(fPairings.begin(), fPairings.end(),
                                         [this](const TPairing &p) { return !HasConnection(p.DeviceId); });
        if (oldest != fPairings.end()) {
            const TTetheringManagerInfo info{oldest->DeviceId, oldest->Address, false};
            fPairings.erase(oldest);
            if (fOnUnpaired)
                fOnUnpaired(info);
        }
    }
    fPairings.append({aDeviceId, aKey, aAddress});
}

bool TTetheringManager::HasConnection(const QString &aDeviceId) const
{
    for (const TConnection &connection : fConnections)
        if (!connection.Closing && connection.Session.Phase == TRemotePhase::Paired &&
            connection.Session.DeviceId == aDeviceId)
            return true;
    return false;
}

void TTetheringManager::Send(QWebSocket *aSocket, const QByteArray &aFrame)
{
    aSocket->sendTextMessage(QString::fromUtf8(aFrame));
}

void TTetheringManager::CloseConnection(QWebSocket *aSocket, int aCode, const QString &aReason)
{
    auto it = fConnections.find(aSocket);
    if (it == fConnections.end() || it->Closing)
        return;
    it->Closing = true;
    // Whatever is queued goes out before the close frame, also when the program ends next.
    aSocket->flush();
    aSocket->close(static_cast<QWebSocketProtocol::CloseCode>(aCode), aReason);
}

void TTetheringManager::CloseAllConnections(int aCode, const QString &aReason)
{
    const auto sockets = fConnections.keys();
    for (QWebSocket *socket : sockets)
        CloseConnection(socket, aCode, aReason);
}

QByteArray TTetheringManager::CurrentStateFrame() const
{
    return TRemoteProtocol::State(fProfile ? fProfile->StateSnapshot() : QJsonObject{});
}

bool TTetheringManager::PushStateIfChanged()
{
    if (!fProfile)
        return false;
    QByteArray frame;
    try {
        frame = CurrentStateFrame();
    } catch (...) {
        return false; // a window being torn down; the next look will do
    }
    if (frame == fLastState)
        return false;
    fLastState = frame;
    // A failing write can drop a connection from the table while it is being walked.
    QList<QPointer<QWebSocket>> receivers;
    for (auto it = fConnections.cbegin(); it != fConnections.cend(); ++it)
        if (!it->Closing && it->Session.Phase == TRemotePhase::Paired)
            receivers << it.key();
    for (const QPointer<QWebSocket> &socket : std::as_const(receivers))
        if (socket)
            Send(socket.data(), frame);
    return true;
}
