#include "remoteservice.h"

#include "remotecrypto.h"
#include "remotedisplayfeed.h"
#include "remotehttpfront.h"

namespace {

RemoteThrottle addressThrottle(const RemoteLimits &limits)
{
    return RemoteThrottle(limits.throttleFailures, limits.throttleWindowMs, limits.throttleBlockMs,
                          limits.throttleAddresses);
}

} // namespace

RemoteService::RemoteService(const RemoteOptions &options, const StopWatch *clock, RemotePairings *pairings)
    : m_options(options), m_clock(clock),
      m_pairings(pairings), m_throttles{{addressThrottle(options.limits), addressThrottle(options.limits),
                                         addressThrottle(options.limits)}}
{
    // Only the password can be guessed, so only wrong passwords spend the budget that holds
    // back everyone. A link's token and a device key are random and long: a wait for all on
    // them would protect nothing and let anyone keep every phone from resuming.
    const RemoteLimits &limits = options.limits;
    throttle(RemoteProof::Password)
        .setGlobalBudget(limits.globalFailures, limits.globalWindowMs, limits.globalBlockMs, limits.globalBlockMaxMs);
}

RemoteThrottle &RemoteService::throttle(RemoteProof kind)
{
    return m_throttles[static_cast<size_t>(kind)];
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
    m_front = new RemoteHttpFront(m_options.limits, this);
    m_front->setClock([this] { return nowMs(); });
    connect(m_front, &RemoteHttpFront::webSocketOpened, this, &RemoteService::onOpened);
    connect(m_front, &RemoteHttpFront::textReceived, this, &RemoteService::onText);
    connect(m_front, &RemoteHttpFront::webSocketClosed, this, &RemoteService::onClosed);
    connect(m_front, &RemoteHttpFront::displayOpened, this, &RemoteService::onDisplayOpened);
    connect(m_front, &RemoteHttpFront::busyChanged, this, &RemoteService::busyChanged);
}

RemoteService::ListenResult RemoteService::listen(quint16 preferredPort)
{
    if (preferredPort == 0 || !m_front->listen(m_options.address, preferredPort, 1))
        m_front->listen(m_options.address, m_options.port, m_options.portCount);
    return {m_front->isListening(), m_front->serverPort(), m_front->listenError()};
}

void RemoteService::stop(int code, const QString &reason)
{
    m_front->close();
    const auto ids = m_connections.keys();
    for (quint64 id : ids)
        closeConnection(id, code, reason);
    const auto displays = m_displays.keys();
    for (quint64 id : displays)
        m_front->closeWebSocket(id, code, reason);
}

void RemoteService::shutdown()
{
    for (const Connection &connection : std::as_const(m_connections))
        if (connection.session.phase == RemotePhase::Paired)
            m_pairings->detach(connection.session.deviceId);
    m_connections.clear();
    m_connectionCount.storeRelaxed(0);
    m_displays.clear();
    m_displayCount.storeRelaxed(0);
    delete m_front;
    m_front = nullptr;
}

void RemoteService::setPeerFilter(std::function<bool(const QHostAddress &)> filter)
{
    m_front->setPeerFilter(std::move(filter));
}

qint64 RemoteService::nowMs() const
{
    return m_clock->elapsedTicks() / 10'000;
}

void RemoteService::housekeeping()
{
    const qint64 now = nowMs();
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.constFind(id);
        if (it != m_connections.constEnd() && !it->closing && it->session.phase != RemotePhase::Paired &&
            now - it->openedMs >= m_options.limits.pairTimeoutMs)
            closeConnection(id, 1008, tr("Not paired in time"));
    }
    if (m_front)
        m_front->sweep(now);
    sendBeats(now);
    for (RemoteThrottle &each : m_throttles)
        each.prune(now);
    // A full budget is as good as none.
    const RemoteLimits &limits = m_options.limits;
    for (auto it = m_unpairedBudgets.begin(); it != m_unpairedBudgets.end();) {
        if (now - it->atMs >= limits.unpairedRefillMs * limits.unpairedBurst)
            it = m_unpairedBudgets.erase(it);
        else
            ++it;
    }
}

RemoteStepContext RemoteService::context(const QString &addressKey) const
{
    RemoteStepContext context;
    {
        QMutexLocker lock(&m_identityMutex);
        context.hub = m_identity.hub;
        context.group = m_identity.group;
        context.profile = m_identity.profile;
        context.password = m_identity.password;
        context.publishedActions = m_identity.actions;
    }
    const qint64 now = nowMs();
    for (size_t kind = 0; kind < m_throttles.size(); ++kind)
        context.throttledForMs[kind] = m_throttles[kind].remainingBlockMs(addressKey, now);
    context.pairingThrottledForMs = m_throttles[size_t(RemoteProof::Password)].globalBlockMs(now);
    context.deviceKey = [this](const QString &deviceId) { return m_pairings->key(deviceId); };
    context.pairingLink = m_pairings->link(now);
    context.newNonce = [] { return RemoteCrypto::randomHex(32); };
    context.newDeviceId = [] { return QString::fromLatin1(RemoteCrypto::randomHex(16)); };
    context.maxFrameBytes = m_options.limits.maxFrameBytes;
    return context;
}

void RemoteService::onOpened(quint64 id, const QString &address)
{
    Connection connection;
    connection.address = address;
    connection.addressKey = RemoteHttpFront::addressKey(QHostAddress(address));
    connection.openedMs = nowMs();
    connection.session.serverNonce = RemoteCrypto::randomHex(32);
    const QByteArray greeting =
        RemoteProtocol::greeting(context(connection.addressKey), connection.session.serverNonce);
    m_connections.insert(id, connection);
    m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
    send(id, greeting);
}

void RemoteService::onClosed(quint64 id)
{
    if (m_displays.remove(id)) {
        m_displayCount.storeRelaxed(static_cast<int>(m_displays.size()));
        return;
    }
    const auto it = m_connections.constFind(id);
    if (it == m_connections.constEnd())
        return;
    if (it->session.phase == RemotePhase::Paired)
        m_pairings->detach(it->session.deviceId);
    m_connections.erase(it);
    m_connectionCount.storeRelaxed(static_cast<int>(m_connections.size()));
}

bool RemoteService::spendUnpairedMessage(const QString &addressKey)
{
    const RemoteLimits &limits = m_options.limits;
    const qint64 now = nowMs();
    auto it = m_unpairedBudgets.find(addressKey);
    if (it == m_unpairedBudgets.end())
        it = m_unpairedBudgets.insert(addressKey, {double(limits.unpairedBurst), now});
    it->tokens = qMin(double(limits.unpairedBurst),
                      it->tokens + double(now - it->atMs) / double(qMax<qint64>(1, limits.unpairedRefillMs)));
    it->atMs = now;
    if (it->tokens < 1)
        return false;
    it->tokens -= 1;
    return true;
}

void RemoteService::onText(quint64 id, const QByteArray &text)
{
    if (m_displays.contains(id)) {
        onDisplayText(id, text);
        return;
    }
    auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    if (it->session.phase != RemotePhase::Paired && !spendUnpairedMessage(it->addressKey)) {
        closeConnection(id, 1008, tr("Too many messages"),
                        RemoteProtocol::error(QStringLiteral("too-many-messages"),
                                              QStringLiteral("Too many messages before pairing; wait")));
        return;
    }
    // Copies: what is sent below may end the connection.
    RemoteSession session = it->session;
    const QString address = it->address;
    const QString addressKey = it->addressKey;
    // Taken before the password and the link are read: a pairing proved with what a
    // revocation has since ended is not recorded.
    const quint64 generation = m_pairings->generation();
    const RemoteStepResult step = RemoteProtocol::step(session, text, context(addressKey));
    it->session = session;

    switch (step.outcome) {
    case RemoteOutcome::Paired: {
        throttle(step.proof).recordSuccess(addressKey);
        const RemotePairings::Added added =
            m_pairings->add(step.deviceId, step.deviceKey, address, generation, step.linkToken);
        if (!added.added) {
            // Revoked while its proof was being checked: ended as soon as it began.
            closeConnection(id, 1000, tr("Unpaired"), RemoteProtocol::unpaired(tr("The clock has ended the pairing")));
            return;
        }
        if (added.evicted)
            emit pairingEnded(added.evicted->deviceId, added.evicted->address);
        m_pairings->attach(step.deviceId, address);
        m_front->setPaired(id);
        break;
    }
    case RemoteOutcome::Resumed:
        throttle(step.proof).recordSuccess(addressKey);
        m_pairings->attach(step.deviceId, address);
        m_front->setPaired(id);
        break;
    case RemoteOutcome::ProofRejected:
        throttle(step.proof).recordFailure(addressKey, nowMs());
        break;
    case RemoteOutcome::Run:
        if (it->waiting >= m_options.limits.maxWaitingCommands) {
            send(id, RemoteProtocol::Busy(step.requestId, step.action));
            return;
        }
        ++it->waiting;
        m_pairings->touch(session.deviceId);
        for (const QByteArray &reply : step.replies)
            send(id, reply);
        emit commandRequested(id, step.requestId, step.action,
                              QStringLiteral("phone %1 %2").arg(session.deviceId.left(8), address));
        return;
    case RemoteOutcome::Unpair:
        // The session no longer speaks for the pairing, which goes.
        m_pairings->detach(step.deviceId);
        closeConnection(id, 1000, tr("Unpaired"), step.replies.value(0));
        if (m_pairings->remove(step.deviceId)) {
            endPairing(step.deviceId, tr("The pairing has ended"));
            emit pairingEnded(step.deviceId, address);
        }
        return;
    default:
        break;
    }
    if (step.closeConnection) {
        for (qsizetype i = 0; i + 1 < step.replies.size(); ++i)
            send(id, step.replies[i]);
        closeConnection(id, step.outcome == RemoteOutcome::Malformed ? 1008 : 1000, tr("Closed"),
                        step.replies.value(step.replies.size() - 1));
        return;
    }
    for (const QByteArray &reply : step.replies)
        send(id, reply);
    if (step.outcome == RemoteOutcome::Paired || step.outcome == RemoteOutcome::Resumed)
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
        m_front->sendText(id, m_state, true);
    emit remoteJoined();
}

void RemoteService::publishState(const QByteArray &frame)
{
    const bool changed = frame != m_state;
    m_state = frame;
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->closing || it->session.phase != RemotePhase::Paired)
            continue;
        if (changed || it->needsState) {
            it->needsState = false;
            // A remote behind with reading gets only the latest state once it catches up.
            m_front->sendText(it.key(), frame, true);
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
        send(id, RemoteProtocol::done(requestId, action));
        break;
    case CommandResult::Failed:
        send(id, RemoteProtocol::commandError(requestId, action, error));
        break;
    case CommandResult::Busy:
        send(id, RemoteProtocol::Busy(requestId, action));
        break;
    }
}

void RemoteService::endPairing(const QString &deviceId, const QString &message)
{
    const auto ids = m_connections.keys();
    for (quint64 id : ids) {
        const auto it = m_connections.constFind(id);
        if (it == m_connections.constEnd() || it->closing || it->session.phase != RemotePhase::Paired ||
            it->session.deviceId != deviceId)
            continue;
        closeConnection(id, 1000, tr("Unpaired"), RemoteProtocol::unpaired(message));
    }
}

void RemoteService::send(quint64 id, const QByteArray &frame)
{
    m_front->sendText(id, frame);
}

void RemoteService::closeConnection(quint64 id, int code, const QString &reason, const QByteArray &lastFrame)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->closing)
        return;
    it->closing = true;
    m_front->closeWebSocket(id, code, reason, lastFrame);
}

void RemoteService::onDisplayOpened(quint64 id, const QString &address)
{
    Display display;
    display.addressKey = RemoteHttpFront::addressKey(QHostAddress(address));
    display.budget = {double(m_options.limits.unpairedBurst), nowMs()};
    m_displays.insert(id, display);
    m_displayCount.storeRelaxed(static_cast<int>(m_displays.size()));
    const qint64 now = nowMs();
    send(id, RemoteDisplayFeed::hello(now));
    // What the clock shows this moment, not what it showed when this thread last heard.
    if (m_latestFace) {
        const QMutexLocker locker(&m_latestFace->mutex);
        if (m_latestFace->set)
            m_faceFrame = RemoteDisplayFeed::face(m_latestFace->face, m_latestFace->deadlineMs, now);
    }
    if (!m_faceFrame.isEmpty())
        m_front->sendText(id, m_faceFrame, true);
}

void RemoteService::onDisplayText(quint64 id, const QByteArray &text)
{
    const auto it = m_displays.find(id);
    if (it == m_displays.end() || it->closing)
        return;
    // A display may only ping, as often as a remote may talk before pairing.
    const RemoteLimits &limits = m_options.limits;
    const qint64 now = nowMs();
    Budget &budget = it->budget;
    budget.tokens = qMin(double(limits.unpairedBurst),
                         budget.tokens + double(now - budget.atMs) / double(qMax<qint64>(1, limits.unpairedRefillMs)));
    budget.atMs = now;
    if (budget.tokens < 1) {
        it->closing = true;
        m_front->closeWebSocket(id, 1008, tr("Too many messages"),
                                RemoteProtocol::error(QStringLiteral("too-many-messages"),
                                                      QStringLiteral("Too many messages from a display; wait")));
        return;
    }
    budget.tokens -= 1;
    const RemoteDisplayAnswer answer = RemoteDisplayFeed::answer(text, now);
    if (answer.close) {
        it->closing = true;
        m_front->closeWebSocket(id, 1008, tr("A display only reads"), answer.reply);
        return;
    }
    send(id, answer.reply);
}

void RemoteService::publishFace(const ClockFace &face, qint64 deadlineMs)
{
    m_faceFrame = RemoteDisplayFeed::face(face, deadlineMs, nowMs());
    for (auto it = m_displays.cbegin(); it != m_displays.cend(); ++it)
        if (!it->closing)
            // A display behind with reading gets only the latest face once it catches up.
            m_front->sendText(it.key(), m_faceFrame, true);
}

void RemoteService::sendBeats(qint64 now)
{
    if (now - m_lastBeatMs < RemoteDisplayFeed::heartbeatMs)
        return;
    m_lastBeatMs = now;
    if (m_displays.isEmpty())
        return;
    const QByteArray beat = RemoteDisplayFeed::beat(now);
    const auto ids = m_displays.keys();
    for (quint64 id : ids)
        if (!m_displays.value(id).closing)
            send(id, beat);
}

void RemoteService::setDisplaysEnabled(bool enabled)
{
    if (m_front)
        m_front->setDisplaysEnabled(enabled);
    if (enabled)
        return;
    const auto ids = m_displays.keys();
    for (quint64 id : ids) {
        m_displays[id].closing = true;
        m_front->closeWebSocket(id, 1001, tr("Follower displays switched off"));
    }
}
