#include "remoteservice.h"

#include "uRemoteCrypto.h"
#include "uRemoteHttpFront.h"

RemoteService::RemoteService(const TRemoteOptions &options, const IStopWatch *clock, RemotePairings *pairings)
    : m_options(options), m_clock(clock), m_pairings(pairings),
      m_throttle(options.Limits.ThrottleFailures, options.Limits.ThrottleWindowMs, options.Limits.ThrottleBlockMs,
                 options.Limits.ThrottleAddresses)
{
    const TRemoteLimits &limits = options.Limits;
    m_throttle.SetGlobalBudget(limits.GlobalFailures, limits.GlobalWindowMs, limits.GlobalBlockMs,
                               limits.GlobalBlockMaxMs);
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
    connect(m_front, &TRemoteHttpFront::WebSocketOpened, this, &RemoteService::onOpened);
    connect(m_front, &TRemoteHttpFront::TextReceived, this, &RemoteService::onText);
    connect(m_front, &TRemoteHttpFront::WebSocketClosed, this, &RemoteService::onClosed);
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
    for (const Connection &connection : std::as_const(m_connections))
        if (connection.session.Phase == TRemotePhase::Paired)
            m_pairings->detach(connection.session.DeviceId);
    m_connections.clear();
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
    // A full budget is as good as none.
    const TRemoteLimits &limits = m_options.Limits;
    for (auto it = m_unpairedBudgets.begin(); it != m_unpairedBudgets.end();) {
        if (now - it->atMs >= limits.UnpairedRefillMs * limits.UnpairedBurst)
            it = m_unpairedBudgets.erase(it);
        else
            ++it;
    }
}

TRemoteStepContext RemoteService::context(const QString &addressKey) const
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
    const qint64 now = nowMs();
    context.ThrottledForMs = m_throttle.RemainingBlockMs(addressKey, now);
    context.PairingThrottledForMs = m_throttle.GlobalBlockMs(now);
    context.DeviceKey = [this](const QString &deviceId) { return m_pairings->key(deviceId); };
    context.PairingLink = m_pairings->link(now);
    context.NewNonce = [] { return TRemoteCrypto::RandomHex(32); };
    context.NewDeviceId = [] { return QString::fromLatin1(TRemoteCrypto::RandomHex(16)); };
    context.MaxFrameBytes = m_options.Limits.MaxFrameBytes;
    return context;
}

void RemoteService::onOpened(quint64 id, const QString &address)
{
    Connection connection;
    connection.address = address;
    connection.addressKey = TRemoteHttpFront::AddressKey(QHostAddress(address));
    connection.openedMs = nowMs();
    connection.session.ServerNonce = TRemoteCrypto::RandomHex(32);
    const QByteArray greeting =
        TRemoteProtocol::Greeting(context(connection.addressKey), connection.session.ServerNonce);
    m_connections.insert(id, connection);
    m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
    send(id, greeting);
}

void RemoteService::onClosed(quint64 id)
{
    const auto it = m_connections.constFind(id);
    if (it == m_connections.constEnd())
        return;
    if (it->session.Phase == TRemotePhase::Paired)
        m_pairings->detach(it->session.DeviceId);
    m_connections.erase(it);
    m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
}

bool RemoteService::spendUnpairedMessage(const QString &addressKey)
{
    const TRemoteLimits &limits = m_options.Limits;
    const qint64 now = nowMs();
    auto it = m_unpairedBudgets.find(addressKey);
    if (it == m_unpairedBudgets.end())
        it = m_unpairedBudgets.insert(addressKey, {double(limits.UnpairedBurst), now});
    it->tokens = qMin(double(limits.UnpairedBurst),
                      it->tokens + double(now - it->atMs) / double(qMax<qint64>(1, limits.UnpairedRefillMs)));
    it->atMs = now;
    if (it->tokens < 1)
        return false;
    it->tokens -= 1;
    return true;
}

void RemoteService::onText(quint64 id, const QByteArray &text)
{
    auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    if (it->session.Phase != TRemotePhase::Paired && !spendUnpairedMessage(it->addressKey)) {
        closeConnection(id, 1008, tr("Too many messages"),
                        TRemoteProtocol::Error(QStringLiteral("too-many-messages"),
                                               QStringLiteral("Too many messages before pairing; wait")));
        return;
    }
    // Copies: what is sent below may end the connection.
    TRemoteSession session = it->session;
    const QString address = it->address;
    const QString addressKey = it->addressKey;
    // Taken before the password and the link are read: a pairing proved with what a
    // revocation has since ended is not recorded.
    const quint64 generation = m_pairings->generation();
    const TRemoteStepResult step = TRemoteProtocol::Step(session, text, context(addressKey));
    it->session = session;

    switch (step.Outcome) {
    case TRemoteOutcome::Paired: {
        m_throttle.RecordSuccess(addressKey);
        const RemotePairings::Added added =
            m_pairings->add(step.DeviceId, step.DeviceKey, address, generation, step.LinkToken);
        if (!added.added) {
            // Revoked while its proof was being checked: ended as soon as it began.
            closeConnection(id, 1000, tr("Unpaired"), TRemoteProtocol::Unpaired(tr("The clock has ended the pairing")));
            return;
        }
        if (added.evicted)
            emit pairingEnded(added.evicted->deviceId, added.evicted->address);
        m_pairings->attach(step.DeviceId, address);
        break;
    }
    case TRemoteOutcome::Resumed:
        m_throttle.RecordSuccess(addressKey);
        m_pairings->attach(step.DeviceId, address);
        break;
    case TRemoteOutcome::ProofRejected:
        m_throttle.RecordFailure(addressKey, nowMs());
        break;
    case TRemoteOutcome::Run:
        if (it->waiting >= m_options.Limits.MaxWaitingCommands) {
            send(id, TRemoteProtocol::Busy(step.RequestId, step.Action));
            return;
        }
        ++it->waiting;
        m_pairings->touch(session.DeviceId);
        for (const QByteArray &reply : step.Replies)
            send(id, reply);
        emit commandRequested(id, step.RequestId, step.Action);
        return;
    case TRemoteOutcome::Unpair:
        // The session no longer speaks for the pairing, which goes.
        m_pairings->detach(step.DeviceId);
        closeConnection(id, 1000, tr("Unpaired"), step.Replies.value(0));
        if (m_pairings->remove(step.DeviceId)) {
            endPairing(step.DeviceId, tr("The pairing has ended"));
            emit pairingEnded(step.DeviceId, address);
        }
        return;
    default:
        break;
    }
    if (step.CloseConnection) {
        for (qsizetype i = 0; i + 1 < step.Replies.size(); ++i)
            send(id, step.Replies[i]);
        closeConnection(id, step.Outcome == TRemoteOutcome::Malformed ? 1008 : 1000, tr("Closed"),
                        step.Replies.value(step.Replies.size() - 1));
        return;
    }
    for (const QByteArray &reply : step.Replies)
        send(id, reply);
    if (step.Outcome == TRemoteOutcome::Paired || step.Outcome == TRemoteOutcome::Resumed)
        joined(id);
}

void RemoteService::joined(quint64 id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    // The last state known goes out at once; the window is asked whether it is still current.
    if (m_state.isEmpty())
        it->needsState = true;
    else
        m_front->SendText(id, m_state, true);
    emit remoteJoined();
}

void RemoteService::publishState(const QByteArray &frame)
{
    const bool changed = frame != m_state;
    m_state = frame;
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->closing || it->session.Phase != TRemotePhase::Paired)
            continue;
        if (changed || it->needsState) {
            it->needsState = false;
            // A remote behind with reading gets only the latest state once it catches up.
            m_front->SendText(it.key(), frame, true);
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
        send(id, TRemoteProtocol::Done(requestId, action));
        break;
    case CommandResult::Failed:
        send(id, TRemoteProtocol::CommandError(requestId, action, error));
        break;
    case CommandResult::Busy:
        send(id, TRemoteProtocol::Busy(requestId, action));
        break;
    }
}

void RemoteService::endPairing(const QString &deviceId, const QString &message)
{
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.constFind(id);
        if (it == m_connections.constEnd() || it->closing || it->session.Phase != TRemotePhase::Paired ||
            it->session.DeviceId != deviceId)
            continue;
        closeConnection(id, 1000, tr("Unpaired"), TRemoteProtocol::Unpaired(message));
    }
}

void RemoteService::send(quint64 id, const QByteArray &frame)
{
    m_front->SendText(id, frame);
}

void RemoteService::closeConnection(quint64 id, int code, const QString &reason, const QByteArray &lastFrame)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    it->closing = true;
    m_front->CloseWebSocket(id, code, reason, lastFrame);
}
