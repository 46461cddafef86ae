/*
 * Accepts connections from the local network, answers GET requests from a fixed table of resources
 * and turns /ws and /display/ws into WebSockets whose text goes out by signal. Each connection has
 * an entry that starts by collecting the request head, then either gets one response and closes or
 * becomes a WebSocket until it closes. Socket signals carry only the entry's id, and find() looks
 * it up afresh because a signal's receiver may have dropped it. drop() frees the place at once and
 * the entry later, from the event loop. Time limits take effect only when sweep() is called, with
 * times from the same clock as m_nowMs.
 */
#include "remotehttpfront.h"

#include "remoteprotocol.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

// Resources of a static library must be registered by name from the global namespace.
static void initRemoteWebResources()
{
    Q_INIT_RESOURCE(remote_web);
}

namespace {

// One row of the table: the exact request path, the Qt resource sent for it and its Content-Type.
struct Route {
    const char *path;
    const char *resource;
    const char *typeOf;
};

// The page's files are the only things served: no path from a request ever reaches the
// file system.
constexpr Route routes[] = {
    {"/", ":/remote/web/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/remote/web/index.html", "text/html; charset=utf-8"},
    {"/remote.css", ":/remote/web/remote.css", "text/css; charset=utf-8"},
    {"/remote.js", ":/remote/web/remote.js", "text/javascript; charset=utf-8"},
    {"/hmac-sha256.js", ":/remote/web/hmac-sha256.js", "text/javascript; charset=utf-8"},
    {"/i18n.js", ":/remote/web/i18n.js", "text/javascript; charset=utf-8"},
    {"/icon.svg", ":/remote/web/icon.svg", "image/svg+xml"},
    {"/display", ":/remote/web/display.html", "text/html; charset=utf-8"},
    {"/display.css", ":/remote/web/display.css", "text/css; charset=utf-8"},
    {"/display.js", ":/remote/web/display.js", "text/javascript; charset=utf-8"},
    {"/displaysync.js", ":/remote/web/displaysync.js", "text/javascript; charset=utf-8"},
};

// Wider than the table on purpose: "/display." takes in the style sheet and script, "/display/"
// the WebSocket path. readHead() can thus switch page, files and socket off with one check; a new
// display file has to match one of these patterns to be switched off with them.
bool isDisplayPath(const QByteArray &path)
{
    return path == "/display" || path.startsWith("/display.") || path == "/displaysync.js" ||
           path.startsWith("/display/");
}

// Used for the status line and, in most refusals, as the plain text body too; a status not listed
// here goes out as "Error".
const char *reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 426:
        return "Upgrade Required";
    case 101:
        return "Switching Protocols";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// The characters HTTP allows in a header name. A space is not among them, so "Host : x" is refused
// because its name would be "host " with the blank.
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        QByteArray("!#$%&'*+-.^_`|~").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

RemoteHttpRequest invalidRequest(int status)
{
    RemoteHttpRequest request;
    request.state = RemoteHttpRequest::State::Invalid;
    request.status = status;
    return request;
}

// A socket that listens for both protocols reports an IPv4 peer as an IPv6 address with ::ffff: in
// front. Brought back to IPv4, it compares equal to the interface's own entry and is counted under
// one key.
QHostAddress plain(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

// The low four bits of a frame's first byte, with the values RFC 6455 gives them.
enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, CloseFrame = 0x8, Ping = 0x9, Pong = 0xA };

// Only the list's items are lower-cased, so token must be passed in lower case: "keep-alive,
// Upgrade" contains "upgrade".
bool hasToken(const QByteArray &list, const QByteArray &token)
{
    for (const QByteArray &item : list.split(','))
        if (item.trimmed().toLower() == token)
            return true;
    return false;
}

} // namespace

// Everything known about one connection. The socket is not freed with the entry: drop() hands it
// to deleteLater() just before erasing the entry, and the front's destructor deletes those that
// are left.
struct RemoteHttpFront::Connection {
    enum class Stage { Head, WebSocket, Closing };
    quint64 id = 0;
    QTcpSocket *socket = nullptr;
    QString address;
    QString addressKey;
    qint64 openedMs = 0;
    // Only moves forward: Head to WebSocket to Closing, or from Head straight to Closing after a
    // plain response.
    Stage stage = Stage::Head;
    // Stays true in Closing, so drop() still knows to report the end of a WebSocket and close()
    // still leaves it alone.
    bool wasWebSocket = false;
    // Set while the entry waits to be erased; find() treats it as gone already.
    bool dropped = false;
    qint64 closingSince = 0;
    QByteArray in; // the request head so far
    // Accepts nothing yet: upgrade() replaces it with a reader that has the real frame limit.
    WebSocketFrameReader reader{0};
    // The newest state that could not be sent yet. A newer one overwrites it, so a slow reader
    // skips states instead of working through a backlog.
    QByteArray pendingState;
    bool hasPendingState = false;
    // When the first unsent state began to wait; -1 while none does.
    qint64 behindSince = -1;
    bool keepsPlace = false; // a paired phone or a display: makes no room for a newcomer
    // Displays are asked to answer a ping now and then. TCP cannot tell whether the page
    // reads, only whether the kernel at the other end took the bytes, and a few kernel
    // buffers hold minutes of a display's traffic; a pong comes only once the page has read
    // everything sent before its ping.
    bool checksReading = false;
    QByteArray pingPayload; // of the ping waiting for its answer; empty: none waits
    qint64 pingSentMs = 0;
    qint64 readUpToMs = 0; // everything sent before this was read
};

RemoteHttpFront::RemoteHttpFront(const RemoteLimits &limits, QObject *parent) : QObject(parent), m_limits(limits)
{
    initRemoteWebResources();
    m_monotonic.start();
    // The one source of time here: milliseconds since construction, unless another function is put
    // in its place.
    m_nowMs = [this] { return m_monotonic.elapsed(); };
    m_server.setMaxPendingConnections(m_limits.maxConnections);
    connect(&m_server, &QTcpServer::newConnection, this, &RemoteHttpFront::onNewConnection);
    // Lets the server ask about a peer while it holds no more than a bare handle; see
    // incomingConnection().
    m_server.admit = [this](const QHostAddress &peerAddress) { return admits(peerAddress); };
}

// The sockets' signals are cut before abort(), which would otherwise call drop() in the middle of
// this loop. Nothing is emitted for the connections ended here, and calls that drop() has queued
// die with this object.
RemoteHttpFront::~RemoteHttpFront()
{
    m_server.close();
    for (auto &[id, connection] : m_connections) {
        connection->socket->disconnect(this);
        connection->socket->abort();
        delete connection->socket;
    }
    m_connections.clear();
}

bool RemoteHttpFront::listen(const QHostAddress &address, quint16 firstPort, int portCount)
{
    // Port 0 lets the system choose, so one try is enough. Otherwise 8080 with a count of 3 tries
    // 8080, 8081 and 8082 and stays with the first that is free.
    const int tries = firstPort == 0 ? 1 : qMax(1, portCount);
    for (int i = 0; i < tries; ++i) {
        const int port = firstPort == 0 ? 0 : firstPort + i;
        if (port > 65535)
            break;
        if (m_server.listen(address, static_cast<quint16>(port))) {
            m_listenError.clear();
            // Forced, so that the names checked in Host and Origin are fresh when the first
            // request arrives.
            refreshLocalEntries(true);
            return true;
        }
        m_listenError = m_server.errorString();
    }
    if (firstPort != 0 && tries > 1)
        m_listenError =
            tr("No free port from %1 to %2: %3").arg(firstPort).arg(firstPort + tries - 1).arg(m_listenError);
    return false;
}

// Stops listening and ends the connections that never became WebSockets. Open WebSockets stay, so
// the caller can still say goodbye to them through closeWebSocket().
void RemoteHttpFront::close()
{
    m_server.close();
    QList<quint64> pages;
    for (const auto &[id, connection] : m_connections)
        if (!connection->wasWebSocket)
            pages << id;
    for (quint64 id : std::as_const(pages))
        drop(id);
}

// Null for an unknown id and for a dropped entry alike. A pointer from here outlives a drop()
// until control returns to the event loop, but its stage may have changed, so callers look again
// after emitting a signal.
RemoteHttpFront::Connection *RemoteHttpFront::find(quint64 id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end() || it->second->dropped)
        return nullptr;
    return it->second.get();
}

// Takes a connection out of the counts at once, so its place can go to a newcomer within the same
// call. A second drop of the same id finds nothing and does nothing, which lets callers pass ids
// that may already be gone.
void RemoteHttpFront::drop(quint64 id)
{
    Connection *connection = find(id);
    if (!connection)
        return;
    connection->dropped = true;
    --m_open;
    auto count = m_perAddress.find(connection->addressKey);
    // An address without connections leaves the table, which would otherwise grow with each
    // address that ever connected.
    if (count != m_perAddress.end() && --count.value() <= 0)
        m_perAddress.erase(count);
    // abort() emits disconnected, which is connected to this method; cut off first, it cannot call
    // back in here.
    connection->socket->disconnect(this);
    connection->socket->abort();
    // Whoever is up the call stack may still hold the entry: it goes from the event loop.
    const bool webSocket = connection->wasWebSocket;
    QMetaObject::invokeMethod(
        this,
        [this, id, webSocket] {
            // Looked up again because only the id was kept. webSocketClosed comes after the
            // erasure, so its receivers no longer find the connection in the table.
            const auto it = m_connections.find(id);
            if (it != m_connections.end()) {
                it->second->socket->deleteLater();
                m_connections.erase(it);
            }
            if (webSocket)
                emit webSocketClosed(id);
        },
        Qt::QueuedConnection);
    if (m_open == 0)
        emit busyChanged(false);
}

// Drops connections that have used up their time. The ids are collected first and dropped
// afterwards, because drop() can emit busyChanged and a receiver may act on the table while it is
// being walked.
void RemoteHttpFront::sweep(qint64 nowMs)
{
    QList<quint64> overdue;
    for (const auto &[id, connection] : m_connections) {
        if (connection->dropped)
            continue;
        using Stage = Connection::Stage;
        if (connection->checksReading && connection->stage == Stage::WebSocket)
            checkReading(*connection, nowMs);
        // Four limits, by stage: a display that has not proved it reads, a head that never
        // completes, a close the other end does not finish, and a state that has waited too long
        // to be sent. With a head limit of 5000, a connection opened at 1000 goes at the first
        // sweep from 6000 on.
        const bool late =
            (connection->checksReading && connection->stage == Stage::WebSocket &&
             nowMs - connection->readUpToMs >= m_limits.stalledMs) ||
            (connection->stage == Stage::Head && nowMs - connection->openedMs >= m_limits.headTimeoutMs) ||
            (connection->stage == Stage::Closing && nowMs - connection->closingSince >= m_limits.closeTimeoutMs) ||
            (connection->stage == Stage::WebSocket && connection->behindSince >= 0 &&
             nowMs - connection->behindSince >= m_limits.stalledMs);
        if (late)
            overdue << id;
    }
    for (quint64 id : std::as_const(overdue))
        drop(id);
}

void RemoteHttpFront::refreshLocalEntries(bool force)
{
    const qint64 now = m_nowMs();
    // A new network (a laptop that just joined the venue's Wi-Fi) is noticed, but the
    // interfaces are not read again on every refused connection.
    if (!force && m_localEntriesAt >= 0 && now - m_localEntriesAt < 5000)
        return;
    // Set before reading, so the 5 seconds count from here: after a read at 10000, an unforced
    // call at 14999 returns early and one at 15000 reads again.
    m_localEntriesAt = now;
    m_localEntries.clear();
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces())
        m_localEntries << nic.addressEntries();
    // Derived from the same reading as the entries, so the peers let in and the names accepted
    // describe the same networks.
    m_ownNames = ownNames(m_localEntries, QHostInfo::localHostName());
}

bool RemoteHttpFront::peerAllowed(const QHostAddress &peerAddress)
{
    // A filter replaces the check of the interfaces altogether; it does not add to it.
    if (m_peerFilter)
        return m_peerFilter(peerAddress);
    if (m_localEntriesAt < 0)
        refreshLocalEntries(true);
    // The stored entries are tried first, so a peer they already cover costs no new reading. Only
    // one about to be refused is worth a second look.
    if (isLocalPeer(peerAddress, m_localEntries))
        return true;
    refreshLocalEntries(false);
    return isLocalPeer(peerAddress, m_localEntries);
}

void RemoteTcpServer::incomingConnection(qintptr handle)
{
#ifdef Q_OS_UNIX
    // The handle is judged before a QTcpSocket is made for it. A refused one has to be closed
    // here, since nobody else has taken it over. If the peer cannot be read, or on other systems,
    // the handle goes on as usual and onNewConnection() makes the decision.
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (admit && ::getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr *>(&peer), &size) == 0 &&
        !admit(QHostAddress(reinterpret_cast<const sockaddr *>(&peer)))) {
        ::close(static_cast<int>(handle));
        return;
    }
#endif
    QTcpServer::incomingConnection(handle);
}

void RemoteHttpFront::checkReading(Connection &connection, qint64 nowMs)
{
    // One ping at a time, and at least readCheckMs between two. While an answer is outstanding no
    // new ping goes out, so readUpToMs stands still until sweep() finds it too old.
    if (!connection.pingPayload.isEmpty() || nowMs - connection.pingSentMs < m_limits.readCheckMs)
        return;
    // Unforeseeable, so that no page can answer a ping it has not read.
    connection.pingPayload = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    connection.pingSentMs = nowMs;
    writeFrame(connection, Ping, connection.pingPayload);
}

void RemoteHttpFront::onPong(Connection &connection, const QByteArray &payload)
{
    if (connection.pingPayload.isEmpty() || payload != connection.pingPayload)
        return; // unasked for: a WebSocket heartbeat, or a guess
    // The time the ping was sent, not the time the answer came: a ping sent at 10000 and answered
    // at 12500 proves only that everything up to 10000 was read.
    connection.readUpToMs = connection.pingSentMs;
    connection.pingPayload.clear();
}

// Has to be called once a phone has paired; until then its connection may be closed to make room
// for a newcomer.
void RemoteHttpFront::setPaired(quint64 id)
{
    if (Connection *connection = find(id))
        connection->keepsPlace = true;
}

// Picks the connection to give up when all places are taken, or 0 when none may go. It comes from
// the address that holds the most unprotected connections, and is the oldest of them. If one
// address opened three at 100, 200 and 300 and another opened one at 50, the one from 100 goes,
// although the one from 50 is older.
quint64 RemoteHttpFront::placeToFree() const
{
    // A protected connection that is already closing may go as well, since it has no more use for
    // its place.
    auto mayGo = [](const Connection &connection) {
        return !connection.dropped && (!connection.keepsPlace || connection.stage == Connection::Stage::Closing);
    };
    QHash<QString, int> perAddress;
    for (const auto &[id, connection] : m_connections)
        if (mayGo(*connection))
            ++perAddress[connection->addressKey];
    quint64 chosen = 0;
    int chosenCount = 0;
    qint64 chosenOpened = 0;
    // The table is in the order connections came: the first of equals is the oldest.
    for (const auto &[id, connection] : m_connections) {
        if (!mayGo(*connection))
            continue;
        const int count = perAddress.value(connection->addressKey);
        if (count > chosenCount || (count == chosenCount && connection->openedMs < chosenOpened)) {
            chosen = id;
            chosenCount = count;
            chosenOpened = connection->openedMs;
        }
    }
    return chosen;
}

// The order matters for the cost: the counts are looked up first, and the peer check, which may
// read all network interfaces again, comes last.
bool RemoteHttpFront::admits(const QHostAddress &peerAddress)
{
    return m_perAddress.value(addressKey(peerAddress)) < m_limits.maxConnectionsPerAddress &&
           (openConnections() < m_limits.maxConnections || placeToFree() != 0) && peerAllowed(peerAddress);
}

void RemoteHttpFront::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Checked again: connections taken since the bare socket was looked at count too.
        const QString key = addressKey(socket->peerAddress());
        // With every place taken, admits() agrees only if placeToFree() finds a candidate, so the
        // drop() below has one to take.
        if (!admits(socket->peerAddress())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Every place taken: one that has not paired makes room, so that devices which open
        // connections and never pair cannot keep a real phone out.
        if (openConnections() >= m_limits.maxConnections)
            drop(placeToFree());
        auto connection = std::make_unique<Connection>();
        const quint64 id = m_nextId++;
        connection->id = id;
        connection->socket = socket;
        connection->address = plain(socket->peerAddress()).toString();
        connection->addressKey = key;
        connection->openedMs = m_nowMs();
        m_connections.emplace(id, std::move(connection));
        if (++m_open == 1)
            emit busyChanged(true);
        // Answers are small and come in pairs (ack, then done): not held back for an ACK.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ++m_perAddress[key];
        // The lambdas keep the id and not the entry, so a late signal finds nothing instead of a
        // deleted entry.
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { onReadyRead(id); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id] { onBytesWritten(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { drop(id); });
        // Bytes that arrived before readyRead was connected are not announced again, so a request
        // already waiting is read now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(id);
    }
}

void RemoteHttpFront::onReadyRead(quint64 id)
{
    Connection *connection = find(id);
    if (!connection)
        return;
    // Read in Closing too, so that what the other end still sends does not pile up in the socket.
    const QByteArray data = connection->socket->readAll();
    switch (connection->stage) {
    case Connection::Stage::Head:
        connection->in += data;
        readHead(*connection);
        break;
    case Connection::Stage::WebSocket:
        connection->reader.append(data);
        readFrames(*connection);
        break;
    case Connection::Stage::Closing:
        break; // nothing more is listened to
    }
}

// Called again with each piece that arrives; the head is parsed from its start every time until it
// is complete or refused. Every outcome but Incomplete either sends a response or upgrades the
// connection.
void RemoteHttpFront::readHead(Connection &connection)
{
    const RemoteHttpRequest request = parseHead(connection.in, m_limits.maxHeadBytes);
    if (request.state == RemoteHttpRequest::State::Incomplete)
        return;
    if (request.state == RemoteHttpRequest::State::Invalid) {
        respond(connection, request.status, "text/plain; charset=utf-8", reasonPhrase(request.status),
                request.status == 405 ? "Allow: GET\r\n" : "");
        return;
    }
    // What follows the head may already be WebSocket frames; upgrade() passes it to the reader.
    connection.in.remove(0, request.headBytes);
    // Comes before the WebSocket paths, so it stops /display/ws as well as the page and its files.
    if (!m_displaysEnabled && isDisplayPath(request.path)) {
        respond(connection, 403, "text/plain; charset=utf-8", "Follower displays are switched off");
        return;
    }
    if (request.path == "/ws" || request.path == "/display/ws") {
        upgrade(connection, request, request.path == "/display/ws");
        return;
    }
    for (const Route &route : routes) {
        if (request.path == route.path) {
            QFile file(QLatin1String(route.resource));
            // A resource that cannot be opened leaves the loop and is answered as not found.
            if (!file.open(QIODevice::ReadOnly))
                break;
            respond(connection, 200, route.typeOf, file.readAll(),
                    "Content-Security-Policy: " + contentSecurityPolicy(request) + "\r\n");
            return;
        }
    }
    respond(connection, 404, "text/plain; charset=utf-8", reasonPhrase(404));
}

QByteArray RemoteHttpFront::contentSecurityPolicy(const RemoteHttpRequest &request) const
{
    // The page may open its WebSocket to the clock it came from, and nowhere else.
    const QByteArray host = request.headers.value("host");
    const QByteArray connect =
        isOwnHost(host, m_ownNames, serverPort()) ? "connect-src 'self' ws://" + host : "connect-src 'self'";
    return "default-src 'self'; " + connect +
           "; img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}

// Checks the handshake step by step, and each failure sends its own status and ends the
// connection. Only when all have passed is the 101 written and the entry turned into a WebSocket.
void RemoteHttpFront::upgrade(Connection &connection, const RemoteHttpRequest &request, bool display)
{
    const auto text = "text/plain; charset=utf-8";
    if (request.headers.value("upgrade").toLower() != "websocket" ||
        !hasToken(request.headers.value("connection"), "upgrade")) {
        respond(connection, 426, text, reasonPhrase(426), "Upgrade: websocket\r\n");
        return;
    }
    // Only a page of this clock may open the WebSocket, under one of the clock's own names:
    // a name the visitor's browser was lured to (DNS rebinding) is neither.
    const QByteArray host = request.headers.value("host");
    const QByteArray origin = request.headers.value("origin");
    auto named = [&] {
        return isOwnHost(host, m_ownNames, serverPort()) &&
               (origin.isEmpty() || isOwnOrigin(origin, m_ownNames, serverPort()));
    };
    if (!named()) {
        // The clock may have got a new address since the names were read, so they are refreshed
        // and tried once more before the refusal.
        refreshLocalEntries(false);
        if (!named()) {
            respond(connection, 403, text, reasonPhrase(403));
            return;
        }
    }
    if (request.headers.value("sec-websocket-version") != "13") {
        respond(connection, 426, text, reasonPhrase(426), "Sec-WebSocket-Version: 13\r\n");
        return;
    }
    const QByteArray key = request.headers.value("sec-websocket-key");
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    // The key is 16 random bytes in base64, which makes 24 characters.
    if (!decoded || decoded.decoded.size() != 16) {
        respond(connection, 400, text, reasonPhrase(400));
        return;
    }
    // The answer RFC 6455 prescribes: the key as sent, not decoded, with this fixed text appended,
    // hashed with SHA-1 and put in base64. The browser works out the same value and gives up if
    // they differ.
    const QByteArray accept =
        QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
    connection.socket->write("HTTP/1.1 101 Switching Protocols\r\n"
                             "Upgrade: websocket\r\n"
                             "Connection: Upgrade\r\n"
                             "Sec-WebSocket-Accept: " +
                             accept + "\r\n\r\n");
    // Set before the signals below, because sendText() and closeWebSocket() do nothing in any
    // other stage and receivers may want to greet the page at once.
    connection.stage = Connection::Stage::WebSocket;
    connection.wasWebSocket = true;
    connection.reader = WebSocketFrameReader(m_limits.maxFrameBytes);
    connection.reader.append(std::exchange(connection.in, {}));
    if (display) {
        connection.keepsPlace = true;
        connection.checksReading = true;
        // Both start from now: the first ping is due readCheckMs later, and a new display does not
        // count as stalled from the start.
        connection.pingSentMs = connection.readUpToMs = m_nowMs();
    }
    const quint64 id = connection.id;
    if (display)
        emit displayOpened(id, connection.address);
    else
        emit webSocketOpened(id, connection.address);
    // The receiver may have closed or dropped the connection, hence the new lookup. Frames that
    // came along with the request are read here, since no further readyRead will announce them.
    if (Connection *open = find(id); open && open->reader.buffered() > 0)
        readFrames(*open);
}

// Handles every complete frame the reader holds. The entry is looked up and its stage checked on
// each round, because a receiver of textReceived may end the connection between two frames.
void RemoteHttpFront::readFrames(Connection &first)
{
    const quint64 id = first.id;
    for (;;) {
        Connection *connection = find(id);
        if (!connection || connection->stage != Connection::Stage::WebSocket)
            return;
        const std::optional<WebSocketFrameReader::Event> event = connection->reader.next();
        if (!event)
            return;
        using Kind = WebSocketFrameReader::Kind;
        switch (event->kind) {
        case Kind::Close:
            // The first two bytes are the status code, which goes back as it came; the reason text
            // after it is not repeated.
            writeFrame(*connection, CloseFrame, event->payload.left(2));
            connection->stage = Connection::Stage::Closing;
            connection->closingSince = m_nowMs();
            // Closes once the bytes already written are out, so the close frame is not lost;
            // closeTimeoutMs limits the wait.
            connection->socket->disconnectFromHost();
            return;
        case Kind::Ping:
            // A pong must carry the payload of its ping.
            writeFrame(*connection, Pong, event->payload);
            break;
        case Kind::Pong:
            onPong(*connection, event->payload);
            break;
        case Kind::Fault:
            // The stream cannot be followed after a fault, so reading stops here.
            refuse(*connection, WebSocketFrameReader::closeCode(event->fault), faultText(event->fault));
            return;
        case Kind::Text:
            emit textReceived(id, event->payload);
            break;
        }
    }
}

// The text is shown twice over: in the error message and as the reason in the close frame.
QString RemoteHttpFront::faultText(WebSocketFrameReader::Fault fault)
{
    using Fault = WebSocketFrameReader::Fault;
    switch (fault) {
    case Fault::ReservedBits:
        return tr("No extension was agreed");
    case Fault::Unmasked:
        return tr("Frames from a remote must be masked");
    case Fault::TooLarge:
        return tr("message too large");
    case Fault::Binary:
        return tr("Only text messages are understood");
    case Fault::NotUtf8:
        return tr("Text messages must be UTF-8");
    default:
        return tr("Not a valid WebSocket frame");
    }
}

void RemoteHttpFront::refuse(Connection &connection, int code, const QString &message)
{
    // The error goes first as a text message, so the page can show it, and then the close frame
    // with the code.
    closeWebSocket(connection.id, code, message, RemoteProtocol::error(QStringLiteral("malformed"), message));
}

void RemoteHttpFront::writeFrame(Connection &connection, int opcode, const QByteArray &payload)
{
    QByteArray frame;
    // The longest header takes 10 bytes: one for the opcode, one for the length marker and eight
    // for the length.
    frame.reserve(payload.size() + 10);
    // The top bit marks the final frame: every message leaves as a single frame. Frames from the
    // server go unmasked, so the mask bit in the length byte stays clear.
    frame.append(static_cast<char>(0x80 | opcode));
    const qsizetype size = payload.size();
    // Lengths below 126 fit in one byte. 300 becomes 126, 0x01, 0x2C, since 1 * 256 + 44 is 300;
    // from 65536 on, 127 is followed by eight bytes, highest first.
    if (size < 126) {
        frame.append(static_cast<char>(size));
    } else if (size < 65536) {
        frame.append(static_cast<char>(126));
        frame.append(static_cast<char>((size >> 8) & 0xFF));
        frame.append(static_cast<char>(size & 0xFF));
    } else {
        frame.append(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(static_cast<char>((quint64(size) >> shift) & 0xFF));
    }
    frame += payload;
    connection.socket->write(frame);
}

// Sends a text, or with latestOnly keeps it as the newest state while the socket is still busy.
// True means sent or kept; false means there is no open WebSocket, or the connection was dropped
// for having too much unsent.
bool RemoteHttpFront::sendText(quint64 id, const QByteArray &text, bool latestOnly)
{
    Connection *connection = find(id);
    if (!connection || connection->stage != Connection::Stage::WebSocket)
        return false;
    const qint64 unsent = connection->socket->bytesToWrite();
    // While one state waits, a newer one has to take its place even if the socket has drained
    // meanwhile; sent directly, it would be followed by the older one.
    if (latestOnly && (connection->hasPendingState || unsent > m_limits.stateQueueBytes)) {
        connection->pendingState = text;
        connection->hasPendingState = true;
        // Keeps the time of the first wait: if each newer state set it again, a connection that
        // never catches up would not be found late by sweep().
        if (connection->behindSince < 0)
            connection->behindSince = m_nowMs();
        return true;
    }
    if (unsent + text.size() > m_limits.maxQueuedBytes) {
        drop(id); // it has stopped reading: nothing more is kept for it
        return false;
    }
    writeFrame(*connection, Text, text);
    return true;
}

// Sends the state that waited as soon as the unsent bytes are down to stateQueueBytes, and ends
// the waiting time.
void RemoteHttpFront::onBytesWritten(quint64 id)
{
    Connection *connection = find(id);
    if (!connection || !connection->hasPendingState || connection->stage != Connection::Stage::WebSocket ||
        connection->socket->bytesToWrite() > m_limits.stateQueueBytes)
        return;
    connection->hasPendingState = false;
    connection->behindSince = -1;
    writeFrame(*connection, Text, std::exchange(connection->pendingState, {}));
}

void RemoteHttpFront::closeWebSocket(quint64 id, int code, const QString &reason, const QByteArray &text)
{
    Connection *connection = find(id);
    if (!connection || connection->stage != Connection::Stage::WebSocket)
        return;
    // With this much unsent the goodbye would only join the queue, so the connection is cut
    // instead.
    if (connection->socket->bytesToWrite() > m_limits.maxQueuedBytes) {
        drop(id);
        return;
    }
    if (!text.isEmpty())
        writeFrame(*connection, Text, text);
    QByteArray payload;
    // The code goes first in two bytes, high byte first: 1000 is 0x03, 0xE8. A close frame may
    // carry 125 bytes; the code and 120 bytes of reason make 122.
    payload.append(static_cast<char>((code >> 8) & 0xFF));
    payload.append(static_cast<char>(code & 0xFF));
    payload += reason.toUtf8().left(120);
    writeFrame(*connection, CloseFrame, payload);
    // From here on sendText() refuses and incoming bytes are ignored, so nothing follows the close
    // frame.
    connection->stage = Connection::Stage::Closing;
    connection->closingSince = m_nowMs();
    connection->socket->disconnectFromHost();
}

// Sends the only response this connection gets and then closes it. extraHeaders goes in unchanged,
// so it must be empty or consist of whole lines, each with its CR LF.
void RemoteHttpFront::respond(Connection &connection, int status, const QByteArray &type, const QByteArray &body,
                              const QByteArray &extraHeaders)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: " + type + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += extraHeaders;
    response += "Cache-Control: no-store\r\n"
                "X-Content-Type-Options: nosniff\r\n"
                "X-Frame-Options: DENY\r\n"
                "Referrer-Policy: no-referrer\r\n"
                "Connection: close\r\n\r\n";
    response += body;
    connection.socket->write(response);
    connection.stage = Connection::Stage::Closing;
    connection.closingSince = m_nowMs();
    connection.socket->disconnectFromHost();
}
// Returns Incomplete until the blank line has arrived, Invalid with the status to answer, or Valid
// with the path, headers and length of the head. It depends on its arguments alone.
RemoteHttpRequest RemoteHttpFront::parseHead(const QByteArray &data, int maxHeadBytes)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0 || end + 4 > maxHeadBytes) {
        // A complete head that is too long ends here as well: if end + 4 is over the limit, so is
        // the size of the data.
        if (data.size() > maxHeadBytes)
            return invalidRequest(431);
        return {};
    }
    // Lines end in CR LF; a bare CR or LF anywhere is refused rather than guessed at.
    const QByteArray headText = data.left(end);
    QList<QByteArray> lines;
    for (qsizetype from = 0;;) {
        const qsizetype lineEnd = headText.indexOf("\r\n", from);
        // The last line has no CR LF after it, and a length of -1 takes the rest of the text.
        const QByteArray line = headText.mid(from, lineEnd < 0 ? -1 : lineEnd - from);
        if (line.contains('\r') || line.contains('\n'))
            return invalidRequest(400);
        lines << line;
        if (lineEnd < 0)
            break;
        from = lineEnd + 2;
    }
    const QList<QByteArray> requestLine = lines.first().split(' ');
    // Exactly three parts, with a target that is a path: a full URL as target, or a doubled space,
    // is refused.
    if (requestLine.size() != 3 || !requestLine[1].startsWith('/') || !requestLine[2].startsWith("HTTP/1."))
        return invalidRequest(400);
    RemoteHttpRequest request;
    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype query = target.indexOf('?');
    // The query is cut off before routes are compared, so "/remote.js?v=2" finds "/remote.js".
    request.path = query < 0 ? target : target.left(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon (-1) and one with an empty name (0).
        if (colon <= 0)
            return invalidRequest(400);
        const QByteArray name = line.left(colon).toLower();
        if (!isToken(name))
            return invalidRequest(400); // also refuses folded lines, which start with a space
        // Other repeated headers are joined with a comma below. For these two a joined value would
        // have no clear meaning, so the request is refused.
        if (request.headers.contains(name) && (name == "host" || name == "content-length"))
            return invalidRequest(400);
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.insert(name,
                               request.headers.contains(name) ? request.headers.value(name) + ", " + value : value);
    }
    // Checked after the headers: a POST with broken headers gets 400, a well-formed one 405.
    if (request.method != "GET")
        return invalidRequest(405);
    // Nothing here takes a body, and one that is announced would stay in the socket.
    if (request.headers.contains("transfer-encoding") ||
        (request.headers.contains("content-length") && request.headers.value("content-length") != "0"))
        return invalidRequest(400);
    request.state = RemoteHttpRequest::State::Valid;
    // Includes the four bytes of the blank line, so readHead() removes exactly the head and leaves
    // what follows.
    request.headBytes = static_cast<int>(end + 4);
    return request;
}

// Local means this machine, a link-local address, or an address in the subnet of one of the
// interfaces: with a prefix length of 24 the first three of the four numbers have to agree.
bool RemoteHttpFront::isLocalPeer(const QHostAddress &peerAddress, const QList<QNetworkAddressEntry> &local)
{
    const QHostAddress peer = plain(peerAddress);
    if (peer.isLoopback() || peer.isLinkLocal())
        return true;
    for (const QNetworkAddressEntry &entry : local) {
        const QHostAddress ip = plain(entry.ip());
        // A negative prefix length means the netmask is unknown, and an address of the other
        // protocol cannot match; both entries are passed over.
        if (entry.prefixLength() < 0 || ip.protocol() != peer.protocol())
            continue;
        if (peer.isInSubnet(ip, entry.prefixLength()))
            return true;
    }
    return false;
}

// The key under which connections are counted. One IPv6 device can use many addresses within its
// network, so the last 8 of the 16 bytes are cleared and the whole /64 counts as one; IPv4 and
// loopback addresses count singly.
QString RemoteHttpFront::addressKey(const QHostAddress &peerAddress)
{
    const QHostAddress peer = plain(peerAddress);
    if (peer.protocol() != QAbstractSocket::IPv6Protocol || peer.isLoopback())
        return peer.toString();
    Q_IPV6ADDR bytes = peer.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

// Lists the names in the form a browser writes them in Host: IPv6 addresses in brackets, the host
// name in lower case, both plain and with ".local". A host name of "Clock" adds "clock" and
// "clock.local".
QStringList RemoteHttpFront::ownNames(const QList<QNetworkAddressEntry> &local, const QString &hostName)
{
    QStringList names{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("[::1]")};
    for (const QNetworkAddressEntry &entry : local) {
        QHostAddress ip = plain(entry.ip());
        // The scope names an interface of this machine and has no place in a Host header, so an
        // address that kept it would never match.
        ip.setScopeId(QString());
        const QString name =
            ip.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(ip.toString()) : ip.toString();
        if (!ip.isNull() && !names.contains(name))
            names << name;
    }
    const QString host = hostName.toLower();
    if (!host.isEmpty()) {
        names << host;
        if (!host.endsWith(QLatin1String(".local")))
            names << host + QStringLiteral(".local");
    }
    return names;
}

// Splits the text into name and port, and both must be the clock's. A missing port means 80, so
// "clock.local" alone fits only a server on port 80, while "clock.local:8080" fits one on 8080.
bool RemoteHttpFront::isOwnHost(const QByteArray &hostAndPort, const QStringList &ownNames, quint16 ownPort)
{
    const QString text = QString::fromLatin1(hostAndPort).trimmed().toLower();
    QString host;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        // The brackets stay on, because ownNames holds IPv6 addresses with them.
        host = text.left(close + 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return false;
        port = rest.mid(1);
        if (rest.startsWith(u':') && port.isEmpty())
            return false;
    } else {
        const qsizetype colon = text.indexOf(u':');
        // A second colon means an IPv6 address without brackets, where the port could not be told
        // from the address.
        if (colon >= 0 && text.indexOf(u':', colon + 1) >= 0)
            return false;
        host = colon < 0 ? text : text.left(colon);
        port = colon < 0 ? QString() : text.mid(colon + 1);
        // "clock.local:" is refused here; let through, its empty port would count as 80.
        if (colon >= 0 && port.isEmpty())
            return false;
    }
    bool ok = true;
    const uint number = port.isEmpty() ? 80 : port.toUInt(&ok);
    // toUInt() clears ok for text such as "80x", and a number above 65535 cannot equal ownPort.
    if (!ok || number != ownPort || host.isEmpty())
        return false;
    return ownNames.contains(host, Qt::CaseInsensitive);
}

// An origin is a scheme, a name and a port. The clock's pages come over http, so "null", which
// browsers send for pages without an origin of their own, and https origins fail at the scheme.
bool RemoteHttpFront::isOwnOrigin(const QByteArray &origin, const QStringList &ownNames, quint16 ownPort)
{
    const QByteArray scheme = "http://";
    if (!origin.startsWith(scheme))
        return false;
    const QByteArray rest = origin.mid(scheme.size());
    // Neither belongs in an origin: a slash would start a path, and what stands before an @ is a
    // user name and not the host.
    if (rest.contains('/') || rest.contains('@'))
        return false;
    return isOwnHost(rest, ownNames, ownPort);
}
