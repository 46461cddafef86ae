#include "remoteserver.h"

#include "archeryerror.h"
#include "qttimesources.h"
#include "remotecommands.h"
#include "remotecrypto.h"
#include "remotepairings.h"
#include "remoteprotocol.h"
#include "remoteservice.h"

#include <QDir>
#include <QNetworkInterface>
#include <QPointer>

namespace {

RemoteOptions &defaults()
{
    static RemoteOptions options;
    return options;
}

PairedPhone info(const RemotePairing &pairing)
{
    return {pairing.deviceId, pairing.address, pairing.connections > 0, pairing.lastSeen};
}

} // namespace

RemoteOptions RemoteServer::defaultOptions()
{
    return defaults();
}
void RemoteServer::setDefaultOptions(const RemoteOptions &options)
{
    defaults() = options;
}

RemoteServer::RemoteServer(QObject *parent)
    : RemoteServer(defaults(), std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>(), parent)
{
}

RemoteServer::RemoteServer(RemoteKeeping keeping, QObject *parent)
    : RemoteServer(defaults(), std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>(), std::move(keeping),
                   parent)
{
}

RemoteServer::RemoteServer(const RemoteOptions &options, std::unique_ptr<StopWatch> stopWatch,
                           std::unique_ptr<PeriodicTimer> timer, QObject *parent)
    : RemoteServer(options, std::move(stopWatch), std::move(timer), RemoteKeeping{}, parent)
{
}

RemoteServer::RemoteServer(const RemoteOptions &options, std::unique_ptr<StopWatch> stopWatch,
                           std::unique_ptr<PeriodicTimer> timer, RemoteKeeping keeping, QObject *parent)
    : QObject(parent), m_options(options), m_stopWatch(std::move(stopWatch)), m_timer(std::move(timer)),
      m_pairings(std::make_unique<RemotePairings>(options.limits.maxPairings)), m_store(std::move(keeping.store))
{
    // What the run before left is in place before the port opens: a phone that reconnects at
    // that moment resumes, and is not told that the clock does not know it.
    m_pairings->restore(keeping.restored.pairings);
    m_password = keeping.restored.password;
    m_keptPassword = m_password;
    m_keptPort = keeping.restored.port;
    if (m_store)
        m_pairings->setOnChanged([this] { keep(); });
    m_stopWatch->reset();
    m_stopWatch->start();
    m_service = new RemoteService(m_options, m_stopWatch.get(), m_pairings.get());
    m_latestFace = std::make_shared<RemoteLatestFace>();
    m_service->setLatestFace(m_latestFace);
    m_service->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("remote control"));
    m_thread.start();
    connect(m_service, &RemoteService::commandRequested, this, &RemoteServer::onCommandRequested);
    connect(m_service, &RemoteService::remoteJoined, this, [this] { publishState(true); });
    connect(m_service, &RemoteService::pairingEnded, this, [this](const QString &deviceId, const QString &address) {
        if (m_onUnpaired)
            m_onUnpaired({deviceId, address, false, QDateTime::currentDateTimeUtc()});
    });
    updateIdentity();
    onNetworkThread([this] { m_service->initialise(); });
    m_timer->setInterval(m_options.limits.housekeepingMs);
    m_timer->setOnTimer([this] { housekeeping(); });
    // Time-outs and state pushes concern open connections only: with none, neither thread
    // wakes up for the remote control at all (the clock's laptop runs on battery).
    connect(m_service, &RemoteService::busyChanged, this, [this](bool busy) {
        m_busy = busy;
        m_timer->setEnabled(busy);
        // A face changed while the first connection was on its way is not left behind (one
        // still to be flushed goes out anyway).
        if (busy && !m_faceScheduled && m_haveFace)
            postToNetworkThread([service = m_service, face = m_face, deadline = m_faceDeadline] {
                service->publishFace(face, deadline);
            });
    });
    // On from creation; a port that cannot be had is reported by isListening/listenError.
    m_enabled = true;
    listen();
}

RemoteServer::~RemoteServer()
{
    m_timer->setEnabled(false);
    m_timer->setOnTimer({});
    if (m_commands)
        m_commands->m_server = nullptr;
    m_service->disconnect(this);
    RemoteService *service = m_service;
    QThread *main = thread();
    // The service ends on its own thread and comes back here to be deleted. A change asked to
    // be kept before this has been written by then: calls posted to the thread run in order.
    onNetworkThread([service, main] {
        service->shutdown();
        service->moveToThread(main);
    });
    m_thread.quit();
    m_thread.wait();
    m_pairings->setOnChanged({});
    delete m_service;
}

void RemoteServer::onNetworkThread(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(m_service, work, Qt::BlockingQueuedConnection);
}

void RemoteServer::postToNetworkThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_service, std::move(work), Qt::QueuedConnection);
}

void RemoteServer::updateIdentity()
{
    RemoteService::Identity identity;
    identity.hub = m_text;
    identity.password = m_password;
    if (m_commands) {
        identity.group = m_commands->group();
        identity.profile = m_commands->text();
        identity.actions = m_commands->publicNames();
    }
    m_service->setIdentity(identity);
}

void RemoteServer::setText(const QString &text)
{
    m_text = text;
    updateIdentity();
}

void RemoteServer::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    // The new password first, then the revocation: a proof checked against the old one
    // after this cannot be recorded any more. Both are kept together.
    m_password = password;
    updateIdentity();
    {
        QMutexLocker lock(&m_keptMutex);
        m_keptPassword = password;
    }
    revokeAll();
}

void RemoteServer::listen()
{
    RemoteService::ListenResult result;
    // The port of the run before first: the phones and displays know the page there.
    const quint16 before = m_keptPort;
    onNetworkThread([this, &result, before] { result = m_service->listen(before); });
    m_listening = result.listening;
    m_port = result.port;
    m_listenError = result.error;
    if (m_listening && m_port != before) {
        {
            QMutexLocker lock(&m_keptMutex);
            m_keptPort = m_port;
        }
        keep();
    }
}

void RemoteServer::keep()
{
    if (!m_store || !m_keepPending.testAndSetOrdered(0, 1))
        return;
    postToNetworkThread([this] { keepNow(); });
}

void RemoteServer::keepNow()
{
    // Cleared before the look: a change from now on asks for a write of its own.
    m_keepPending.storeRelease(0);
    RemoteKept kept;
    {
        QMutexLocker lock(&m_keptMutex);
        kept.password = m_keptPassword;
        kept.port = m_keptPort;
    }
    kept.pairings = m_pairings->list();
    const QString problem = m_store->write(kept);
    if (problem == m_keepProblem)
        return;
    m_keepProblem = problem;
    if (problem.isEmpty())
        return;
    const QString text = tr("The phones' pairings cannot be kept in %1: %2. After a restart, phones must pair again.")
                             .arg(QDir::toNativeSeparators(m_store->fileName()), problem);
    // Told on the window's thread once it is free: the first write comes while the service is
    // still being made, before anyone can be listening.
    QMetaObject::invokeMethod(this, [this, text] { emit notice(text); }, Qt::QueuedConnection);
}

void RemoteServer::setEnabled(bool enabled)
{
    if (enabled) {
        m_enabled = true;
        if (m_listening)
            return;
        listen();
        if (!m_listening)
            throw ArcheryError(tr("The remote control cannot listen on the network: %1").arg(m_listenError));
        return;
    }
    if (!m_enabled)
        return;
    m_enabled = false;
    revokeAll();
    const QString reason = tr("Remote control switched off");
    onNetworkThread([this, reason] { m_service->stop(1001, reason); });
    m_listening = false;
}

QStringList RemoteServer::pageAddresses() const
{
    QStringList addresses;
    if (!m_listening)
        return addresses;
    const QString port = QString::number(m_port);
    const QHostAddress bound = m_options.address;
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

int RemoteServer::pairedPhoneCount() const
{
    return m_pairings->count();
}

PairedPhone RemoteServer::pairedPhone(int index) const
{
    return info(m_pairings->list().at(index));
}

QList<PairedPhone> RemoteServer::pairedPhones() const
{
    QList<PairedPhone> infos;
    for (const RemotePairing &pairing : m_pairings->list())
        infos << info(pairing);
    return infos;
}

void RemoteServer::shutDown()
{
    if (!m_listening)
        return;
    const QString reason = tr("The clock is closing");
    onNetworkThread([this, reason] { m_service->stop(1001, reason); });
    m_listening = false;
}

void RemoteServer::unpairPhone(const PairedPhone &phone)
{
    const std::optional<RemotePairing> removed = m_pairings->remove(phone.deviceId);
    if (!removed)
        return;
    const QString deviceId = removed->deviceId;
    const QString message = tr("The clock has ended the pairing");
    postToNetworkThread([service = m_service, deviceId, message] { service->endPairing(deviceId, message); });
    if (m_onUnpaired)
        m_onUnpaired(info(*removed));
}

void RemoteServer::unpairAll()
{
    for (int i = pairedPhoneCount() - 1; i >= 0; --i)
        unpairPhone(pairedPhone(i));
}

void RemoteServer::revokeAll()
{
    const QList<RemotePairing> revoked = m_pairings->revokeAll();
    const QString message = tr("The clock has ended the pairing");
    for (auto it = revoked.crbegin(); it != revoked.crend(); ++it) {
        postToNetworkThread(
            [service = m_service, deviceId = it->deviceId, message] { service->endPairing(deviceId, message); });
        if (m_onUnpaired)
            m_onUnpaired(info(*it));
    }
}

QString RemoteServer::newPairingLink()
{
    const QStringList addresses = pageAddresses();
    if (addresses.isEmpty())
        return QString();
    const QByteArray token = RemoteCrypto::randomHex(16);
    m_pairings->setLink(token, nowMs() + m_options.limits.pairingLinkMs);
    return addresses.first() + QStringLiteral("#pair=") + QString::fromLatin1(token);
}

bool RemoteServer::pairingLinkValid(const QString &link) const
{
    const std::optional<QByteArray> live = m_pairings->link(nowMs());
    return live && link.section(QStringLiteral("#pair="), 1).toLatin1() == *live;
}

qint64 RemoteServer::nowMs() const
{
    return m_stopWatch->elapsedTicks() / 10'000;
}

int RemoteServer::connectionCount() const
{
    return m_service->connectionCount();
}

void RemoteServer::setPeerFilter(std::function<bool(const QHostAddress &)> filter)
{
    onNetworkThread([this, &filter] { m_service->setPeerFilter(std::move(filter)); });
}

void RemoteServer::attachCommands(RemoteCommands *commands)
{
    m_commands = commands;
    updateIdentity();
}

void RemoteServer::detachCommands(RemoteCommands *commands)
{
    if (m_commands == commands)
        m_commands = nullptr;
    updateIdentity();
}

void RemoteServer::housekeeping()
{
    postToNetworkThread([service = m_service] { service->housekeeping(); });
    pushStateIfChanged();
}

void RemoteServer::onCommandRequested(quint64 connection, const QJsonValue &requestId, const QString &action,
                                      const QString &sender)
{
    RemoteService *service = m_service;
    if (!m_commands) {
        postToNetworkThread([service, connection, requestId, action] {
            service->finishCommand(connection, requestId, action, RemoteService::CommandResult::Busy, {});
        });
        return;
    }
    QPointer<RemoteServer> self(this);
    m_commands->run(
        action,
        [self, connection, requestId, action](bool failed, const QString &error) {
            if (!self)
                return;
            // The window may have changed; remotes see that before they see the command done.
            self->pushStateIfChanged();
            const auto result = failed ? RemoteService::CommandResult::Failed : RemoteService::CommandResult::Done;
            self->postToNetworkThread([service = self->m_service, connection, requestId, action, result, error] {
                service->finishCommand(connection, requestId, action, result, error);
            });
        },
        sender);
}

void RemoteServer::pushStateIfChanged()
{
    publishState(false);
}

void RemoteServer::publishState(bool evenIfUnchanged)
{
    if (!m_commands)
        return;
    QByteArray frame;
    try {
        frame = RemoteProtocol::state(m_commands->stateSnapshot());
    } catch (...) {
        return; // a window being torn down; the next look will do
    }
    if (frame == m_lastState && !evenIfUnchanged)
        return;
    m_lastState = frame;
    postToNetworkThread([service = m_service, frame] { service->publishState(frame); });
}

void RemoteServer::setClockFace(const ClockFace &face)
{
    m_face = face;
    m_haveFace = true;
    // The deadline is taken as the face is made: the event loop's pass before it goes out
    // does not move it.
    m_faceDeadline = face.remainingMs < 0 ? -1 : nowMs() + face.remainingMs;
    if (m_faceScheduled)
        return;
    m_faceScheduled = true;
    QMetaObject::invokeMethod(this, &RemoteServer::flushFace, Qt::QueuedConnection);
}

void RemoteServer::flushFace()
{
    m_faceScheduled = false;
    {
        const QMutexLocker locker(&m_latestFace->mutex);
        m_latestFace->face = m_face;
        m_latestFace->deadlineMs = m_faceDeadline;
        m_latestFace->set = true;
    }
    // Nobody connected: nothing to wake the network thread for (a display that opens reads
    // the latest face, a phone that pairs gets the state then).
    if (!m_busy)
        return;
    postToNetworkThread(
        [service = m_service, face = m_face, deadline = m_faceDeadline] { service->publishFace(face, deadline); });
    pushStateIfChanged();
}

void RemoteServer::setDisplaysEnabled(bool enabled)
{
    if (enabled == m_displaysEnabled)
        return;
    m_displaysEnabled = enabled;
    onNetworkThread([this, enabled] { m_service->setDisplaysEnabled(enabled); });
}

QString RemoteServer::displayAddress() const
{
    const QString page = pageAddresses().value(0);
    return page.isEmpty() ? page : page + QStringLiteral("display");
}

int RemoteServer::displayCount() const
{
    return m_service->displayCount();
}
