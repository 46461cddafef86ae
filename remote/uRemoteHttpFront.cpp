/*
 * Serves a small set of web files over HTTP and carries text messages over WebSocket, both on one
 * listening port. A connection enters through incomingConnection and OnNewConnection, and ReadHead
 * parses its request. It then gets one response and closes, or passes through Upgrade into
 * ReadFrames, which emits TextReceived. SendText and CloseWebSocket handle the outgoing side. The
 * connections share the map fConnections and are addressed by id, so code that may have dropped
 * one looks it up again with Find. Time limits are enforced in Sweep, which has to be called
 * repeatedly with times from the clock behind fNowMs.
 */
#include "uRemoteHttpFront.h"

#include "uRemoteProtocol.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStringDecoder>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

// Resources of a static library must be registered by name from the global namespace.
static void InitRemoteWebResources()
{
    Q_INIT_RESOURCE(remote_web);
}

namespace {

// Path is compared byte for byte with the request path after the query is cut off, so
// "/remote.js?v=2" finds its entry and "/Remote.js" does not.
struct TRoute {
    const char *Path;
    const char *Resource;
    const char *Type;
};

// The page's files are the only things served: no path from a request ever reaches the
// file system.
constexpr TRoute Routes[] = {
    {"/", ":/remote/web/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/remote/web/index.html", "text/html; charset=utf-8"},
    {"/remote.css", ":/remote/web/remote.css", "text/css; charset=utf-8"},
    {"/remote.js", ":/remote/web/remote.js", "text/javascript; charset=utf-8"},
    {"/hmac-sha256.js", ":/remote/web/hmac-sha256.js", "text/javascript; charset=utf-8"},
    {"/icon.svg", ":/remote/web/icon.svg", "image/svg+xml"},
};

// The phrase goes into the status line and also serves as the plain-text body of the error
// responses.
const char *ReasonPhrase(int aStatus)
{
    switch (aStatus) {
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

// True for a non-empty run of the characters HTTP allows in a header name. A space, a control
// character or a byte above 127 makes it false.
bool IsToken(const QByteArray &aText)
{
    if (aText.isEmpty())
        return false;
    for (const char c : aText) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        QByteArray("!#$%&'*+-.^_`|~").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

// Starts from a fresh request, so nothing parsed before the error reaches the caller besides the
// status to answer with.
TRemoteHttpRequest Invalid(int aStatus)
{
    TRemoteHttpRequest request;
    request.State = TRemoteHttpRequest::TState::Invalid;
    request.Status = aStatus;
    return request;
}

// Turns an IPv4 address written in IPv6 form (::ffff:...) back into plain IPv4. A socket listening
// for both families reports IPv4 peers that way, and they would otherwise not match the IPv4
// subnets in IsLocalPeer.
QHostAddress Plain(const QHostAddress &aAddress)
{
    bool isV4 = false;
    const quint32 v4 = aAddress.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : aAddress;
}

// The numeric order matters: ReadFrames takes bit 0x8 as the mark of a control frame and compares
// against Pong and Binary to refuse higher opcodes.
enum TOpcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, CloseFrame = 0x8, Ping = 0x9, Pong = 0xA };

bool IsUtf8(const QByteArray &aData)
{
    // Stateless makes a character cut off at the end of the data an error instead of something
    // kept for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is converted to a QString, so this variable has to
    // exist before hasError is asked, although its text is not used.
    const QString text = decoder.decode(aData);
    return !decoder.hasError();
}

// Looks for one entry in a comma-separated header value, as in "keep-alive, Upgrade". Only the
// list is lower-cased, so aToken must be passed in lower case.
bool HasToken(const QByteArray &aList, const QByteArray &aToken)
{
    for (const QByteArray &item : aList.split(','))
        if (item.trimmed().toLower() == aToken)
            return true;
    return false;
}

} // namespace

// Stage moves forward only: from Head to Closing for a plain response, or from Head to WebSocket
// and then to Closing.
struct TRemoteHttpFront::TConnection {
    enum class TStage { Head, WebSocket, Closing };
    quint64 Id = 0;
    QTcpSocket *Socket = nullptr;
    QString Address;
    // The key under which the connection was counted in fPerAddress; Drop must lower the same
    // entry that OnNewConnection raised.
    QString AddressKey;
    qint64 OpenedMs = 0;
    TStage Stage = TStage::Head;
    // Stays true once Stage has gone on to Closing, so Drop still knows that WebSocketClosed is
    // due.
    bool WasWebSocket = false;
    // Set between Drop and the queued erase. The entry is still in the map then, but Find and
    // OpenConnections pass over it.
    bool Dropped = false;
    qint64 ClosingSince = 0;
    QByteArray In;
    QByteArray Message; // a fragmented message so far
    // Opcode of the message being assembled, 0 when there is none. Zero is free for this because a
    // Continuation frame cannot start a message.
    int MessageOpcode = 0;
    // The newest state held back while the socket is behind; a newer one overwrites it, so at most
    // one waits.
    QByteArray PendingState;
    bool HasPendingState = false;
    // When the first state was held back, or -1 while the connection keeps up.
    qint64 BehindSince = -1;
};

TRemoteHttpFront::TRemoteHttpFront(const TRemoteLimits &aLimits, QObject *aParent) : QObject(aParent), fLimits(aLimits)
{
    InitRemoteWebResources();
    fMonotonic.start();
    // Milliseconds since construction. The times stored in connections come from this function, so
    // they can be compared only with other values from it.
    fNowMs = [this] { return fMonotonic.elapsed(); };
    fServer.setMaxPendingConnections(fLimits.MaxConnections);
    connect(&fServer, &QTcpServer::newConnection, this, &TRemoteHttpFront::OnNewConnection);
    fServer.Admit = [this](const QHostAddress &aPeer) { return Admits(aPeer); };
}

TRemoteHttpFront::~TRemoteHttpFront()
{
    fServer.close();
    for (auto &[id, connection] : fConnections) {
        // The signals are cut first because abort() can emit disconnected, which would call Drop
        // on an object that is being destroyed. Entries already dropped but not yet erased can be
        // handled here too, since their sockets are released together with the entry.
        connection->Socket->disconnect(this);
        connection->Socket->abort();
        delete connection->Socket;
    }
    fConnections.clear();
}

bool TRemoteHttpFront::Listen(const QHostAddress &aAddress, quint16 aFirstPort, int aPortCount)
{
    // A second call changes nothing, even when it names another address or port.
    if (fServer.isListening())
        return true;
    // Port 0 lets the system choose a free port, so a single try is enough; a count below 1 is
    // treated as 1.
    const int tries = aFirstPort == 0 ? 1 : qMax(1, aPortCount);
    for (int i = 0; i < tries; ++i) {
        const int port = aFirstPort == 0 ? 0 : aFirstPort + i;
        // Starting at 65534 with a count of 5, the loop tries 65534 and 65535 and then stops,
        // before the cast to quint16 could wrap to a low port.
        if (port > 65535)
            break;
        if (fServer.listen(aAddress, static_cast<quint16>(port))) {
            fListenError.clear();
            // The own names must be current before the first request has its Host header compared
            // with them.
            RefreshLocalEntries(true);
            return true;
        }
        fListenError = fServer.errorString();
    }
    if (aFirstPort != 0 && tries > 1)
        fListenError =
            tr("No free port from %1 to %2: %3").arg(aFirstPort).arg(aFirstPort + tries - 1).arg(fListenError);
    return false;
}

// Stops listening and cuts connections that are still plain HTTP. Those that became WebSockets
// stay open and go on working until they are closed one by one.
void TRemoteHttpFront::Close()
{
    fServer.close();
    QList<quint64> pages;
    for (const auto &[id, connection] : fConnections)
        if (!connection->WasWebSocket)
            pages << id;
    for (quint64 id : std::as_const(pages))
        Drop(id);
}

// Returns null for an unknown or dropped id. A pointer returned here stays valid until the event
// loop runs again, because Drop leaves the erasing to a queued call.
TRemoteHttpFront::TConnection *TRemoteHttpFront::Find(quint64 aId)
{
    const auto it = fConnections.find(aId);
    if (it == fConnections.end() || it->second->Dropped)
        return nullptr;
    return it->second.get();
}

void TRemoteHttpFront::Drop(quint64 aId)
{
    TConnection *connection = Find(aId);
    if (!connection)
        return;
    // Set before the socket is touched, so a nested Drop for the same id finds nothing and the
    // address is counted down just once.
    connection->Dropped = true;
    auto count = fPerAddress.find(connection->AddressKey);
    // An entry that reaches zero is removed, so the table does not keep addresses that have no
    // connection left.
    if (count != fPerAddress.end() && --count.value() <= 0)
        fPerAddress.erase(count);
    connection->Socket->disconnect(this);
    connection->Socket->abort();
    // Whoever is up the call stack may still hold the entry: it goes from the event loop.
    const bool webSocket = connection->WasWebSocket;
    // WebSocketClosed is emitted after the entry is gone and not from inside Drop itself, so code
    // that calls SendText or CloseWebSocket is not re-entered by it.
    QMetaObject::invokeMethod(
        this,
        [this, aId, webSocket] {
            const auto it = fConnections.find(aId);
            if (it != fConnections.end()) {
                it->second->Socket->deleteLater();
                fConnections.erase(it);
            }
            if (webSocket)
                emit WebSocketClosed(aId);
        },
        Qt::QueuedConnection);
}

void TRemoteHttpFront::Sweep(qint64 aNowMs)
{
    QList<quint64> overdue;
    for (const auto &[id, connection] : fConnections) {
        if (connection->Dropped)
            continue;
        using TStage = TConnection::TStage;
        // The head is timed from the opening, not from the last byte: with a HeadTimeoutMs of
        // 5000, a connection opened at 1000 is late at 6000 even if it sends a byte every second.
        // A WebSocket is late only when a held-back state has waited for StalledMs; one that is
        // merely quiet is left alone.
        const bool late =
            (connection->Stage == TStage::Head && aNowMs - connection->OpenedMs >= fLimits.HeadTimeoutMs) ||
            (connection->Stage == TStage::Closing && aNowMs - connection->ClosingSince >= fLimits.CloseTimeoutMs) ||
            (connection->Stage == TStage::WebSocket && connection->BehindSince >= 0 &&
             aNowMs - connection->BehindSince >= fLimits.StalledMs);
        if (late)
            overdue << id;
    }
    for (quint64 id : std::as_const(overdue))
        Drop(id);
}

void TRemoteHttpFront::RefreshLocalEntries(bool aForce)
{
    const qint64 now = fNowMs();
    // A new network (a laptop that just joined the venue's Wi-Fi) is noticed, but the
    // interfaces are not read again on every refused connection.
    if (!aForce && fLocalEntriesAt >= 0 && now - fLocalEntriesAt < 5000)
        return;
    // A negative value means never read. After a read at 10000, an unforced call at 14999 returns
    // early and one at 15000 reads again.
    fLocalEntriesAt = now;
    fLocalEntries.clear();
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces())
        fLocalEntries << nic.addressEntries();
    // Names and subnets come from the same reading, so the Host check and the peer check judge by
    // the same set of interfaces.
    fOwnNames = OwnNames(fLocalEntries, QHostInfo::localHostName());
}

bool TRemoteHttpFront::PeerAllowed(const QHostAddress &aPeer)
{
    // A filter, when set, replaces the subnet test entirely.
    if (fPeerFilter)
        return fPeerFilter(aPeer);
    if (fLocalEntriesAt < 0)
        RefreshLocalEntries(true);
    if (IsLocalPeer(aPeer, fLocalEntries))
        return true;
    // The refusal may rest on a list read before the network changed, so the peer is tested once
    // more after an unforced refresh.
    RefreshLocalEntries(false);
    return IsLocalPeer(aPeer, fLocalEntries);
}

// Turns a peer away on Unix before a QTcpSocket is built for it. A refused handle does not reach
// the base class, so it must be closed here or the descriptor would leak.
void TRemoteTcpServer::incomingConnection(qintptr aHandle)
{
#ifdef Q_OS_UNIX
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    // When the peer's address cannot be read the connection goes on, and OnNewConnection makes the
    // decision. The same holds on platforms without this block.
    if (Admit && ::getpeername(static_cast<int>(aHandle), reinterpret_cast<sockaddr *>(&peer), &size) == 0 &&
        !Admit(QHostAddress(reinterpret_cast<const sockaddr *>(&peer)))) {
        ::close(static_cast<int>(aHandle));
        return;
    }
#endif
    QTcpServer::incomingConnection(aHandle);
}

// The tests run from cheap to costly, since PeerAllowed may read the network interfaces. The
// connection being judged is not counted yet: with a MaxConnectionsPerAddress of 4, the fourth
// passes at a count of 3 and the fifth is refused.
bool TRemoteHttpFront::Admits(const QHostAddress &aPeer)
{
    return OpenConnections() < fLimits.MaxConnections &&
           fPerAddress.value(AddressKey(aPeer)) < fLimits.MaxConnectionsPerAddress && PeerAllowed(aPeer);
}

void TRemoteHttpFront::OnNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so they are taken until none
    // is left.
    while (QTcpSocket *socket = fServer.nextPendingConnection()) {
        // Checked again: connections taken since the bare socket was looked at count too.
        const QString key = AddressKey(socket->peerAddress());
        if (!Admits(socket->peerAddress())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection = std::make_unique<TConnection>();
        // Ids count upwards and are not handed out again after a drop, so a late signal carrying
        // an old id finds no connection instead of someone else's.
        const quint64 id = fNextId++;
        connection->Id = id;
        connection->Socket = socket;
        connection->Address = Plain(socket->peerAddress()).toString();
        connection->AddressKey = key;
        connection->OpenedMs = fNowMs();
        fConnections.emplace(id, std::move(connection));
        // Answers are small and come in pairs (ack, then done): not held back for an ACK.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ++fPerAddress[key];
        // The handlers hold the id rather than a pointer, because the entry may have been erased
        // by the time they run.
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { OnReadyRead(id); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id] { OnBytesWritten(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { Drop(id); });
        // Bytes that arrived before readyRead was connected were announced to nobody here; without
        // this call they would wait until the peer sends more.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(id);
    }
}

int TRemoteHttpFront::OpenConnections() const
{
    int open = 0;
    for (const auto &[id, connection] : fConnections)
        open += connection->Dropped ? 0 : 1;
    return open;
}

void TRemoteHttpFront::OnReadyRead(quint64 aId)
{
    TConnection *connection = Find(aId);
    if (!connection)
        return;
    // Read in the Closing stage too, where the data is thrown away, so that it does not pile up in
    // the socket.
    const QByteArray data = connection->Socket->readAll();
    switch (connection->Stage) {
    case TConnection::TStage::Head:
        connection->In += data;
        ReadHead(*connection);
        break;
    case TConnection::TStage::WebSocket:
        connection->In += data;
        ReadFrames(*connection);
        break;
    case TConnection::TStage::Closing:
        break; // nothing more is listened to
    }
}

// Called for each chunk that arrives, and parses the gathered bytes from the start each time until
// the head is complete or refused.
void TRemoteHttpFront::ReadHead(TConnection &aConnection)
{
    const TRemoteHttpRequest request = ParseHead(aConnection.In, fLimits.MaxHeadBytes);
    if (request.State == TRemoteHttpRequest::TState::Incomplete)
        return;
    if (request.State == TRemoteHttpRequest::TState::Invalid) {
        Respond(aConnection, request.Status, "text/plain; charset=utf-8", ReasonPhrase(request.Status),
                request.Status == 405 ? "Allow: GET\r\n" : "");
        return;
    }
    // Bytes behind the head stay in the buffer. After an upgrade they are the first WebSocket
    // frames, and Upgrade passes them on.
    aConnection.In.remove(0, request.HeadBytes);
    if (request.Path == "/ws") {
        Upgrade(aConnection, request);
        return;
    }
    for (const TRoute &route : Routes) {
        if (request.Path == route.Path) {
            QFile file(QLatin1String(route.Resource));
            // A resource that cannot be opened leaves the loop and is answered with 404, like an
            // unknown path.
            if (!file.open(QIODevice::ReadOnly))
                break;
            Respond(aConnection, 200, route.Type, file.readAll(),
                    "Content-Security-Policy: " + ContentSecurityPolicy(request) + "\r\n");
            return;
        }
    }
    Respond(aConnection, 404, "text/plain; charset=utf-8", ReasonPhrase(404));
}

QByteArray TRemoteHttpFront::ContentSecurityPolicy(const TRemoteHttpRequest &aRequest) const
{
    // The page may open its WebSocket to the clock it came from, and nowhere else.
    const QByteArray host = aRequest.Headers.value("host");
    // The Host text comes from the client and is copied into a response header only after
    // IsOwnHost has matched it with a known name and the listening port. Otherwise the policy does
    // without the WebSocket address.
    const QByteArray connect =
        IsOwnHost(host, fOwnNames, ServerPort()) ? "connect-src 'self' ws://" + host : "connect-src 'self'";
    return "default-src 'self'; " + connect +
           "; img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}

// Checks the handshake step by step. A failed check answers through Respond, which also closes the
// connection, so the method must return right after it.
void TRemoteHttpFront::Upgrade(TConnection &aConnection, const TRemoteHttpRequest &aRequest)
{
    const auto text = "text/plain; charset=utf-8";
    if (aRequest.Headers.value("upgrade").toLower() != "websocket" ||
        !HasToken(aRequest.Headers.value("connection"), "upgrade")) {
        Respond(aConnection, 426, text, ReasonPhrase(426), "Upgrade: websocket\r\n");
        return;
    }
    // Only a page of this clock may open the WebSocket, under one of the clock's own names:
    // a name the visitor's browser was lured to (DNS rebinding) is neither.
    const QByteArray host = aRequest.Headers.value("host");
    const QByteArray origin = aRequest.Headers.value("origin");
    // A missing Origin is accepted, since programs other than browsers usually send none, but Host
    // must match in either case. The lambda reads fOwnNames when it is called, so the second call
    // sees the refreshed names.
    auto named = [&] {
        return IsOwnHost(host, fOwnNames, ServerPort()) &&
               (origin.isEmpty() || IsOwnOrigin(origin, fOwnNames, ServerPort()));
    };
    if (!named()) {
        RefreshLocalEntries(false);
        if (!named()) {
            Respond(aConnection, 403, text, ReasonPhrase(403));
            return;
        }
    }
    if (aRequest.Headers.value("sec-websocket-version") != "13") {
        Respond(aConnection, 426, text, ReasonPhrase(426), "Sec-WebSocket-Version: 13\r\n");
        return;
    }
    const QByteArray key = aRequest.Headers.value("sec-websocket-key");
    // The key must be strict Base64 for exactly 16 bytes, which makes 24 characters including the
    // padding.
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 16) {
        Respond(aConnection, 400, text, ReasonPhrase(400));
        return;
    }
    // The fixed text is the one the WebSocket standard prescribes. It is appended to the key as
    // received, not to the decoded bytes.
    const QByteArray accept =
        QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
    aConnection.Socket->write("HTTP/1.1 101 Switching Protocols\r\n"
                              "Upgrade: websocket\r\n"
                              "Connection: Upgrade\r\n"
                              "Sec-WebSocket-Accept: " +
                              accept + "\r\n\r\n");
    // The stage is set before WebSocketOpened is emitted because a slot may send at once, and
    // SendText refuses connections in other stages. The 101 answer is already written, so it still
    // goes out first.
    aConnection.Stage = TConnection::TStage::WebSocket;
    aConnection.WasWebSocket = true;
    const quint64 id = aConnection.Id;
    emit WebSocketOpened(id, aConnection.Address);
    // The slot may have closed or dropped the connection, hence the new lookup. Frames that came
    // along with the head are read now, as no further readyRead is certain to follow.
    if (TConnection *connection = Find(id); connection && !connection->In.isEmpty())
        ReadFrames(*connection);
}

void TRemoteHttpFront::ReadFrames(TConnection &aConnection)
{
    const quint64 id = aConnection.Id;
    for (;;) {
        // Looked up on each round because a TextReceived slot may have dropped the connection or
        // started closing it.
        TConnection *connection = Find(id);
        if (!connection || connection->Stage != TConnection::TStage::WebSocket)
            return;
        const QByteArray &in = connection->In;
        if (in.size() < 2)
            return;
        // The first byte holds the final flag and the opcode, the second the mask flag and a short
        // length. 0x81 0x85 is a final, masked text frame of 5 bytes, which takes 2 + 4 + 5 = 11
        // bytes in all.
        const auto b0 = static_cast<quint8>(in[0]);
        const auto b1 = static_cast<quint8>(in[1]);
        const bool fin = b0 & 0x80;
        const int opcode = b0 & 0x0F;
        qsizetype header = 2;
        quint64 length = b1 & 0x7F;
        // 126 and 127 are not lengths but say that the real one follows in 2 or 8 bytes, high byte
        // first: 126, 1, 44 means 1 * 256 + 44 = 300.
        if (length == 126) {
            if (in.size() < 4)
                return;
            length = (quint64(quint8(in[2])) << 8) | quint8(in[3]);
            header = 4;
        } else if (length == 127) {
            if (in.size() < 10)
                return;
            length = 0;
            for (int i = 2; i < 10; ++i)
                length = (length << 8) | quint8(in[i]);
            header = 10;
        }
        const bool control = opcode & 0x8;
        if (b0 & 0x70) {
            Refuse(*connection, 1002, tr("No extension was agreed"));
            return;
        }
        if (!(b1 & 0x80)) {
            Refuse(*connection, 1002, tr("Frames from a remote must be masked"));
            return;
        }
        // Control frames may be Close, Ping or Pong, unfragmented and with at most 125 bytes; data
        // frames may be Continuation, Text or Binary.
        if (control ? (opcode > Pong || !fin || length > 125) : (opcode > Binary)) {
            Refuse(*connection, 1002, tr("Not a valid WebSocket frame"));
            return;
        }
        if (!control && length + quint64(connection->Message.size()) > quint64(fLimits.MaxFrameBytes)) {
            Refuse(*connection, 1009, tr("message too large"));
            return;
        }
        const qsizetype total = header + 4 + static_cast<qsizetype>(length);
        // An incomplete frame stays in the buffer untouched, and its header is read again when
        // more bytes arrive.
        if (in.size() < total)
            return;
        // Mask and payload are copied out, since the reference "in" shows the following frame once
        // the buffer is cut below.
        const QByteArray mask = in.mid(header, 4);
        QByteArray payload = in.mid(header + 4, static_cast<qsizetype>(length));
        // The four mask bytes repeat over the payload, so byte 5 is combined with mask[1].
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        connection->In.remove(0, total);

        switch (opcode) {
        case CloseFrame:
            // Answers with the first two bytes of the payload, the peer's status code, and leaves
            // out the reason text.
            WriteFrame(*connection, CloseFrame, payload.left(2));
            connection->Stage = TConnection::TStage::Closing;
            connection->ClosingSince = fNowMs();
            connection->Socket->disconnectFromHost();
            return;
        case Ping:
            // Control frames may arrive between the fragments of a message. Both cases go on to
            // the next frame without touching Message or MessageOpcode, so the assembly carries on
            // afterwards.
            WriteFrame(*connection, Pong, payload);
            continue;
        case Pong:
            continue;
        case Continuation:
            // A continuation needs a message that was begun; in the default case below, a new
            // message is refused while one is still unfinished.
            if (connection->MessageOpcode == 0) {
                Refuse(*connection, 1002, tr("Not a valid WebSocket frame"));
                return;
            }
            connection->Message += payload;
            break;
        default:
            if (connection->MessageOpcode != 0) {
                Refuse(*connection, 1002, tr("Not a valid WebSocket frame"));
                return;
            }
            // The first frame sets the kind for the whole message, as later fragments carry the
            // opcode Continuation.
            connection->MessageOpcode = opcode;
            connection->Message = payload;
            break;
        }
        if (!fin)
            continue;
        // Both fields are reset before the message is handed out, so the next frame starts a new
        // message.
        const int kind = std::exchange(connection->MessageOpcode, 0);
        const QByteArray message = std::exchange(connection->Message, {});
        if (kind == Binary) {
            Refuse(*connection, 1003, tr("Only text messages are understood"));
            return;
        }
        // Tested on the assembled message, because a character of several bytes may be split
        // between two fragments.
        if (!IsUtf8(message)) {
            Refuse(*connection, 1007, tr("Text messages must be UTF-8"));
            return;
        }
        emit TextReceived(id, message);
    }
}

void TRemoteHttpFront::Refuse(TConnection &aConnection, int aCode, const QString &aMessage)
{
    // The peer gets the reason twice: as an error message of the remote protocol and then in the
    // close frame.
    CloseWebSocket(aConnection.Id, aCode, aMessage, TRemoteProtocol::Error(QStringLiteral("malformed"), aMessage));
}

// Queues one unfragmented frame, unmasked as a server's frames must be. It checks neither stage
// nor queue length; that is left to the callers.
void TRemoteHttpFront::WriteFrame(TConnection &aConnection, int aOpcode, const QByteArray &aPayload)
{
    QByteArray frame;
    frame.reserve(aPayload.size() + 10);
    frame.append(static_cast<char>(0x80 | aOpcode));
    const qsizetype size = aPayload.size();
    // Uses the shortest length form that fits: 125 takes one byte, 300 becomes 126, 1, 44, and
    // from 65536 on the length takes eight bytes after 127.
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
    frame += aPayload;
    aConnection.Socket->write(frame);
}

// Returns false when the connection is not an open WebSocket or is dropped here for its backlog.
// True means queued or held back, not delivered.
bool TRemoteHttpFront::SendText(quint64 aId, const QByteArray &aText, bool aLatestOnly)
{
    TConnection *connection = Find(aId);
    if (!connection || connection->Stage != TConnection::TStage::WebSocket)
        return false;
    const qint64 unsent = connection->Socket->bytesToWrite();
    // While one state waits, a newer one replaces it even if the queue has drained meanwhile, so
    // an older state cannot be sent after a newer one. Text without aLatestOnly is not held back
    // and may overtake a waiting state.
    if (aLatestOnly && (connection->HasPendingState || unsent > fLimits.StateQueueBytes)) {
        connection->PendingState = aText;
        connection->HasPendingState = true;
        // Replacing the waiting state keeps the first time; otherwise regular updates would keep a
        // stalled connection from ever reaching StalledMs.
        if (connection->BehindSince < 0)
            connection->BehindSince = fNowMs();
        return true;
    }
    if (unsent + aText.size() > fLimits.MaxQueuedBytes) {
        Drop(aId); // it has stopped reading: nothing more is kept for it
        return false;
    }
    WriteFrame(*connection, Text, aText);
    return true;
}

// Sends the held-back state as soon as the unsent bytes are down to StateQueueBytes, and ends the
// period that Sweep measures.
void TRemoteHttpFront::OnBytesWritten(quint64 aId)
{
    TConnection *connection = Find(aId);
    if (!connection || !connection->HasPendingState || connection->Stage != TConnection::TStage::WebSocket ||
        connection->Socket->bytesToWrite() > fLimits.StateQueueBytes)
        return;
    connection->HasPendingState = false;
    connection->BehindSince = -1;
    WriteFrame(*connection, Text, std::exchange(connection->PendingState, {}));
}

// Sends aText, if there is one, and then the close frame. Does nothing unless the WebSocket is
// open, so a second call is harmless.
void TRemoteHttpFront::CloseWebSocket(quint64 aId, int aCode, const QString &aReason, const QByteArray &aText)
{
    TConnection *connection = Find(aId);
    if (!connection || connection->Stage != TConnection::TStage::WebSocket)
        return;
    // With this much unsent, a farewell would only join the backlog, so the connection is cut at
    // once.
    if (connection->Socket->bytesToWrite() > fLimits.MaxQueuedBytes) {
        Drop(aId);
        return;
    }
    if (!aText.isEmpty())
        WriteFrame(*connection, Text, aText);
    QByteArray payload;
    // The status code goes high byte first: 1002 becomes 0x03 0xEA.
    payload.append(static_cast<char>((aCode >> 8) & 0xFF));
    payload.append(static_cast<char>(aCode & 0xFF));
    payload += aReason.toUtf8().left(120);
    WriteFrame(*connection, CloseFrame, payload);
    // From here on SendText returns false and incoming data is discarded. disconnectFromHost still
    // sends what is queued, and Sweep cuts the connection off when that takes longer than
    // CloseTimeoutMs.
    connection->Stage = TConnection::TStage::Closing;
    connection->ClosingSince = fNowMs();
    connection->Socket->disconnectFromHost();
}

// Answers one request and ends the connection, so there is no keep-alive to manage. aExtraHeaders
// must be empty or whole lines, each ended by CR LF, since it is put between the other headers as
// it stands.
void TRemoteHttpFront::Respond(TConnection &aConnection, int aStatus, const QByteArray &aType, const QByteArray &aBody,
                               const QByteArray &aExtraHeaders)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(aStatus) + ' ' + ReasonPhrase(aStatus) + "\r\n";
    response += "Content-Type: " + aType + "\r\n";
    response += "Content-Length: " + QByteArray::number(aBody.size()) + "\r\n";
    response += aExtraHeaders;
    response += "Cache-Control: no-store\r\n"
                "X-Content-Type-Options: nosniff\r\n"
                "X-Frame-Options: DENY\r\n"
                "Referrer-Policy: no-referrer\r\n"
                "Connection: close\r\n\r\n";
    response += aBody;
    aConnection.Socket->write(response);
    aConnection.Stage = TConnection::TStage::Closing;
    aConnection.ClosingSince = fNowMs();
    aConnection.Socket->disconnectFromHost();
}
TRemoteHttpRequest TRemoteHttpFront::ParseHead(const QByteArray &aData, int aMaxHeadBytes)
{
    const qsizetype end = aData.indexOf("\r\n\r\n");
    // A head that ends beyond the limit also has more data than the limit, so it gets 431. An
    // unfinished head within the limit returns a default request, whose State must be Incomplete
    // for ReadHead to wait.
    if (end < 0 || end + 4 > aMaxHeadBytes) {
        if (aData.size() > aMaxHeadBytes)
            return Invalid(431);
        return {};
    }
    // Lines end in CR LF; a bare CR or LF anywhere is refused rather than guessed at.
    const QByteArray headText = aData.left(end);
    QList<QByteArray> lines;
    for (qsizetype from = 0;;) {
        const qsizetype lineEnd = headText.indexOf("\r\n", from);
        const QByteArray line = headText.mid(from, lineEnd < 0 ? -1 : lineEnd - from);
        if (line.contains('\r') || line.contains('\n'))
            return Invalid(400);
        lines << line;
        if (lineEnd < 0)
            break;
        from = lineEnd + 2;
    }
    const QList<QByteArray> requestLine = lines.first().split(' ');
    // Exactly three parts are accepted, so a doubled space, which yields an empty fourth part, is
    // refused. The target must be a path; a full URL or "*" is not.
    if (requestLine.size() != 3 || !requestLine[1].startsWith('/') || !requestLine[2].startsWith("HTTP/1."))
        return Invalid(400);
    TRemoteHttpRequest request;
    request.Method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype query = target.indexOf('?');
    request.Path = query < 0 ? target : target.left(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Invalid(400);
        const QByteArray name = line.left(colon).toLower();
        if (!IsToken(name))
            return Invalid(400); // also refuses folded lines, which start with a space
        // A second Host or Content-Length would leave it open which one counts, so the request is
        // refused even if both are the same.
        if (request.Headers.contains(name) && (name == "host" || name == "content-length"))
            return Invalid(400);
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Other repeated headers are joined into one list: "Connection: keep-alive" and
        // "Connection: Upgrade" become "keep-alive, Upgrade", which HasToken takes apart again.
        request.Headers.insert(name,
                               request.Headers.contains(name) ? request.Headers.value(name) + ", " + value : value);
    }
    // Tested after the headers, so a malformed request gets 400 whatever its method, and 405 is
    // left for well-formed ones.
    if (request.Method != "GET")
        return Invalid(405);
    // Nothing here takes a body, and one that is announced would stay in the socket.
    if (request.Headers.contains("transfer-encoding") ||
        (request.Headers.contains("content-length") && request.Headers.value("content-length") != "0"))
        return Invalid(400);
    request.State = TRemoteHttpRequest::TState::Valid;
    // Counts the four bytes of the closing blank line too, so that ReadHead removes them with the
    // head.
    request.HeadBytes = static_cast<int>(end + 4);
    return request;
}

bool TRemoteHttpFront::IsLocalPeer(const QHostAddress &aPeer, const QList<QNetworkAddressEntry> &aLocal)
{
    const QHostAddress peer = Plain(aPeer);
    if (peer.isLoopback() || peer.isLinkLocal())
        return true;
    for (const QNetworkAddressEntry &entry : aLocal) {
        const QHostAddress ip = Plain(entry.ip());
        // Entries with an unknown prefix length (negative) or of the other address family cannot
        // be compared and are skipped.
        if (entry.prefixLength() < 0 || ip.protocol() != peer.protocol())
            continue;
        // The leading bits must agree: with a prefix of 24, the first three numbers of an IPv4
        // address have to be the same.
        if (peer.isInSubnet(ip, entry.prefixLength()))
            return true;
    }
    return false;
}

// Gives the key for counting connections per peer. One IPv6 device can use many addresses within
// its /64 network, so the lower 8 of the 16 bytes are cleared and the whole network counts as one
// peer.
QString TRemoteHttpFront::AddressKey(const QHostAddress &aPeer)
{
    const QHostAddress peer = Plain(aPeer);
    if (peer.protocol() != QAbstractSocket::IPv6Protocol || peer.isLoopback())
        return peer.toString();
    Q_IPV6ADDR bytes = peer.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

QStringList TRemoteHttpFront::OwnNames(const QList<QNetworkAddressEntry> &aLocal, const QString &aHostName)
{
    QStringList names{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("[::1]")};
    for (const QNetworkAddressEntry &entry : aLocal) {
        QHostAddress ip = Plain(entry.ip());
        // The scope names an interface of this machine and would end up in the text after a "%",
        // so it is removed to match what a Host header holds.
        ip.setScopeId(QString());
        // IPv6 addresses get the brackets they have in a Host header, which is also the form
        // IsOwnHost cuts out.
        const QString name =
            ip.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(ip.toString()) : ip.toString();
        if (!ip.isNull() && !names.contains(name))
            names << name;
    }
    const QString host = aHostName.toLower();
    if (!host.isEmpty()) {
        names << host;
        // A machine called "clock" is known as "clock" and "clock.local"; one that already reports
        // "clock.local" is listed under that alone.
        if (!host.endsWith(QLatin1String(".local")))
            names << host + QStringLiteral(".local");
    }
    return names;
}

// Splits a Host value into name and port and accepts it only when both are ours. With aPort 8080,
// "clock.local:8080" passes if the name is listed, while "clock.local" fails because a missing
// port means 80.
bool TRemoteHttpFront::IsOwnHost(const QByteArray &aHostAndPort, const QStringList &aOwnNames, quint16 aPort)
{
    const QString text = QString::fromLatin1(aHostAndPort).trimmed().toLower();
    QString host;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        host = text.left(close + 1);
        // After the bracket there may be nothing or a colon with a port; "[::1]x" and "[::1]:" are
        // refused.
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return false;
        port = rest.mid(1);
        if (rest.startsWith(u':') && port.isEmpty())
            return false;
    } else {
        const qsizetype colon = text.indexOf(u':');
        // Two colons without brackets would be a bare IPv6 address, where the port cannot be told
        // from the address.
        if (colon >= 0 && text.indexOf(u':', colon + 1) >= 0)
            return false;
        host = colon < 0 ? text : text.left(colon);
        port = colon < 0 ? QString() : text.mid(colon + 1);
        if (colon >= 0 && port.isEmpty())
            return false;
    }
    bool ok = true;
    // Kept as a uint, so 65616 does not wrap to 80 and pass for it; text that is not a number
    // clears ok.
    const uint number = port.isEmpty() ? 80 : port.toUInt(&ok);
    if (!ok || number != aPort || host.isEmpty())
        return false;
    return aOwnNames.contains(host, Qt::CaseInsensitive);
}

// An origin is a scheme, a host and a port, so a path or a user part is refused. The "null" that
// browsers send for pages without a proper origin already fails at the scheme.
bool TRemoteHttpFront::IsOwnOrigin(const QByteArray &aOrigin, const QStringList &aOwnNames, quint16 aPort)
{
    const QByteArray scheme = "http://";
    if (!aOrigin.startsWith(scheme))
        return false;
    const QByteArray rest = aOrigin.mid(scheme.size());
    if (rest.contains('/') || rest.contains('@'))
        return false;
    return IsOwnHost(rest, aOwnNames, aPort);
}
