#include "remoteservice.h"

#include "uRemoteCrypto.h"
#include "uRemoteHttpFront.h"

#include <QWebSocket>

namespace {

QString plainAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

} // namespace

RemoteService::RemoteService(const TRemoteOptions &options, const IStopWatch *clock, RemotePairings *pairings)
    : m_options(options), m_clock(clock), m_pairings(pairings),
      m_throttle(options.Limits.ThrottleFailures, options.Limits.ThrottleWindowMs, options.Limits.ThrottleBlockMs,
                 options.Limits.ThrottleAddresses)
{
}

RemoteService::~RemoteService()
{
    shutdown();
}

void RemoteService::setIdentity(const Identity &identity)
{
    QMutexLocker lock(&m_identityMutex);
    m_identity = identity;
}

void RemoteService::initialise()
{
    m_front = new TRemoteHttpFront(m_options.Limits, this);
    m_front->SetClock([this] { return nowMs(); });
    connect(m_front, &TRemoteHttpFront::WebSocketOpened, this, &RemoteService::onWebSocketOpened);
}

RemoteService::ListenResult RemoteService::listen()
{
    m_front->Listen(m_options.Address, m_options.Port, m_options.PortCount);
    return {m_front->IsListening(), m_front->ServerPort(), m_front->ListenError()};
}

void RemoteService::stop(int code, const QString &reason)
{
    m_front->Close();
    const auto ids = m_connections.keys();
    for (quint64 id : ids)
        closeConnection(id, code, reason);
}

void RemoteService::shutdown()
{
    const auto connections = std::exchange(m_connections, {});
    for (const Connection &connection : connections) {
        connection.socket->disconnect(this);
        connection.socket->abort();
        delete connection.socket;
    }
    m_connectionCount.storeRelaxed(0);
    delete m_front;
    m_front = nullptr;
}

void RemoteService::setPeerFilter(std::function<bool(const QHostAddress &)> filter)
{
    m_front->SetPeerFilter(std::move(filter));
}

qint64 RemoteService::nowMs() const
{
    return m_clock->ElapsedTicks() / 10'000;
}

void RemoteService::housekeeping()
{
    const qint64 now = nowMs();
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.constFind(id);
        if (it != m_connections.constEnd() && !it->closing && it->session.Phase != TRemotePhase::Paired &&
            now - it->openedMs >= m_options.Limits.PairTimeoutMs)
            closeConnection(id, 1008, tr("Not paired in time"));
    }
    if (m_front)
        m_front->Sweep(now);
    m_throttle.Prune(now);
}

TRemoteStepContext RemoteService::context(const QString &address) const
{
    TRemoteStepContext context;
    {
        QMutexLocker lock(&m_identityMutex);
        context.Hub = m_identity.hub;
        context.Group = m_identity.group;
        context.Profile = m_identity.profile;
        context.Password = m_identity.password;
        context.PublishedActions = m_identity.actions;
    }
    context.ThrottledForMs = m_throttle.RemainingBlockMs(address, nowMs());
    context.DeviceKey = [this](const QString &deviceId) { return m_pairings->key(deviceId); };
    context.NewNonce = [] { return TRemoteCrypto::RandomHex(32); };
    context.NewDeviceId = [] { return QString::fromLatin1(TRemoteCrypto::RandomHex(16)); };
    context.MaxFrameBytes = m_options.Limits.MaxFrameBytes;
    return context;
}

void RemoteService::onWebSocketOpened(QWebSocket *socket)
{
    socket->setParent(this);
    if (static_cast<int>(m_connections.size()) >= m_options.Limits.MaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const quint64 id = m_nextId++;
    Connection connection;
    connection.socket = socket;
    connection.address = plainAddress(socket->peerAddress());
    connection.openedMs = nowMs();
    connection.session.ServerNonce = TRemoteCrypto::RandomHex(32);
    const QByteArray greeting = TRemoteProtocol::Greeting(context(connection.address), connection.session.ServerNonce);
    Connection &stored = *m_connections.insert(id, connection);
    m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
    connect(socket, &QWebSocket::textMessageReceived, this, [this, id](const QString &text) { onText(id, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray &) {
        const auto it = m_connections.find(id);
        if (it == m_connections.end() || it->closing)
            return;
        send(*it, TRemoteProtocol::Error(QStringLiteral("malformed"), tr("Only text messages are understood")));
        closeConnection(id, 1003, tr("Only text messages"));
    });
    connect(socket, &QWebSocket::disconnected, this, [this, id] { onDisconnected(id); });
    send(stored, greeting);
}

void RemoteService::onDisconnected(quint64 id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->gone)
        return;
    if (it->session.Phase == TRemotePhase::Paired)
        m_pairings->detach(it->session.DeviceId);
    it->closing = true;
    it->gone = true;
    // A failed write reports the loss from inside send(): the entry goes once that is over.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const auto gone = m_connections.find(id);
            if (gone == m_connections.end())
                return;
            gone->socket->deleteLater();
            m_connections.erase(gone);
            m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
        },
        Qt::QueuedConnection);
}

void RemoteService::onText(quint64 id, const QString &text)
{
    auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    Connection &connection = *it;
    const TRemoteStepResult step =
        TRemoteProtocol::Step(connection.session, text.toUtf8(), context(connection.address));

    switch (step.Outcome) {
    case TRemoteOutcome::Paired:
        m_throttle.RecordSuccess(connection.address);
        if (const auto evicted = m_pairings->add(step.DeviceId, step.DeviceKey, connection.address))
            emit pairingEnded(evicted->deviceId, evicted->address);
        m_pairings->attach(step.DeviceId, connection.address);
        break;
    case TRemoteOutcome::Resumed:
        m_throttle.RecordSuccess(connection.address);
        m_pairings->attach(step.DeviceId, connection.address);
        break;
    case TRemoteOutcome::ProofRejected:
        m_throttle.RecordFailure(connection.address, nowMs());
        break;
    case TRemoteOutcome::Run:
        if (connection.waiting >= m_options.Limits.MaxWaitingCommands) {
            send(connection, TRemoteProtocol::Busy(step.RequestId, step.Action));
            return;
        }
        ++connection.waiting;
        m_pairings->touch(connection.session.DeviceId);
        for (const QByteArray &reply : step.Replies)
            send(connection, reply);
        emit commandRequested(id, step.RequestId, step.Action);
        return;
    case TRemoteOutcome::Unpair: {
        const QString deviceId = step.DeviceId;
        const QString address = connection.address;
        for (const QByteArray &reply : step.Replies)
            send(connection, reply);
        // The session no longer speaks for the pairing; it is being removed.
        m_pairings->detach(deviceId);
        closeConnection(id, 1000, tr("Unpaired"));
        if (m_pairings->remove(deviceId)) {
            endPairing(deviceId, tr("The pairing has ended"));
            emit pairingEnded(deviceId, address);
        }
        return;
    }
    default:
        break;
    }
    for (const QByteArray &reply : step.Replies)
        send(connection, reply);
    if (step.CloseConnection) {
        closeConnection(id, step.Outcome == TRemoteOutcome::Malformed ? 1008 : 1000, tr("Closed"));
        return;
    }
    if (step.Outcome == TRemoteOutcome::Paired || step.Outcome == TRemoteOutcome::Resumed)
        joined(connection);
}

void RemoteService::joined(Connection &connection)
{
    // The last state known goes out at once; the window is asked whether it is still current.
    if (m_state.isEmpty())
        connection.needsState = true;
    else
        send(connection, m_state);
    emit remoteJoined();
}

void RemoteService::publishState(const QByteArray &frame)
{
    const bool changed = frame != m_state;
    m_state = frame;
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.find(id);
        if (it == m_connections.end() || it->closing || it->session.Phase != TRemotePhase::Paired)
            continue;
        if (changed || it->needsState) {
            it->needsState = false;
            send(*it, frame);
        }
    }
}

void RemoteService::finishCommand(quint64 id, const QJsonValue &requestId, const QString &action, CommandResult result,
                                  const QString &error)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    it->waiting = qMax(0, it->waiting - 1);
    switch (result) {
    case CommandResult::Done:
        send(*it, TRemoteProtocol::Done(requestId, action));
        break;
    case CommandResult::Failed:
        send(*it, TRemoteProtocol::CommandError(requestId, action, error));
        break;
    case CommandResult::Busy:
        send(*it, TRemoteProtocol::Busy(requestId, action));
        break;
    }
}

void RemoteService::endPairing(const QString &deviceId, const QString &message)
{
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.find(id);
        if (it == m_connections.end() || it->closing || it->session.Phase != TRemotePhase::Paired ||
            it->session.DeviceId != deviceId)
            continue;
        send(*it, TRemoteProtocol::Unpaired(message));
        closeConnection(id, 1000, tr("Unpaired"));
    }
}

void RemoteService::send(Connection &connection, const QByteArray &frame)
{
    connection.socket->sendTextMessage(QString::fromUtf8(frame));
}

void RemoteService::closeConnection(quint64 id, int code, const QString &reason)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    it->closing = true;
    QWebSocket *socket = it->socket;
    socket->flush();
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}
