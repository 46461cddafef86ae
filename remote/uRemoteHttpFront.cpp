#include "uRemoteHttpFront.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

// Resources of a static library must be registered by name from the global namespace.
static void InitRemoteWebResources()
{
    Q_INIT_RESOURCE(remote_web);
}

namespace {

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
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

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

TRemoteHttpRequest Invalid(int aStatus)
{
    TRemoteHttpRequest request;
    request.State = TRemoteHttpRequest::TState::Invalid;
    request.Status = aStatus;
    return request;
}

QHostAddress Plain(const QHostAddress &aAddress)
{
    bool isV4 = false;
    const quint32 v4 = aAddress.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : aAddress;
}

} // namespace

TRemoteHttpFront::TRemoteHttpFront(const TRemoteLimits &aLimits, QObject *aParent)
    : QObject(aParent), fLimits(aLimits), fWebSockets(QStringLiteral("NocklineHub"), QWebSocketServer::NonSecureMode)
{
    InitRemoteWebResources();
    fMonotonic.start();
    fNowMs = [this] { return fMonotonic.elapsed(); };
    fServer.setMaxPendingConnections(fLimits.MaxConnections);
    fWebSockets.setMaxPendingConnections(fLimits.MaxConnections);
    connect(&fServer, &QTcpServer::newConnection, this, &TRemoteHttpFront::OnNewConnection);
    connect(&fWebSockets, &QWebSocketServer::newConnection, this, &TRemoteHttpFront::OnWebSocketReady);
}

TRemoteHttpFront::~TRemoteHttpFront()
{
    fServer.close();
    // Sockets still open are children of fServer and go with it; they must not call back.
    for (const QPointer<QTcpSocket> &socket : std::as_const(fSockets))
        if (socket)
            socket->disconnect(this);
}

bool TRemoteHttpFront::Listen(const QHostAddress &aAddress, quint16 aFirstPort, int aPortCount)
{
    if (fServer.isListening())
        return true;
    const int tries = aFirstPort == 0 ? 1 : qMax(1, aPortCount);
    for (int i = 0; i < tries; ++i) {
        const int port = aFirstPort == 0 ? 0 : aFirstPort + i;
        if (port > 65535)
            break;
        if (fServer.listen(aAddress, static_cast<quint16>(port))) {
            fListenError.clear();
            return true;
        }
        fListenError = fServer.errorString();
    }
    if (aFirstPort != 0 && tries > 1)
        fListenError =
            tr("No free port from %1 to %2: %3").arg(aFirstPort).arg(aFirstPort + tries - 1).arg(fListenError);
    return false;
}

int TRemoteHttpFront::OpenConnections()
{
    fSockets.removeAll(QPointer<QTcpSocket>());
    return static_cast<int>(fSockets.size());
}

void TRemoteHttpFront::Close()
{
    fServer.close();
    const auto pending = fPending.keys();
    for (QTcpSocket *socket : pending)
        socket->abort();
    fPending.clear();
}

void TRemoteHttpFront::Sweep(qint64 aNowMs)
{
    const auto pending = fPending;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        if (aNowMs - it.value() >= fLimits.HeadTimeoutMs) {
            fPending.remove(it.key());
            it.key()->abort();
        }
}

bool TRemoteHttpFront::PeerAllowed(const QHostAddress &aPeer)
{
    if (fPeerFilter)
        return fPeerFilter(aPeer);
    const qint64 now = fNowMs();
    if (fLocalEntriesAt < 0) {
        fLocalEntriesAt = now;
        for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces())
            fLocalEntries << nic.addressEntries();
    }
    if (IsLocalPeer(aPeer, fLocalEntries))
        return true;
    // A new network (a laptop that just joined the venue's Wi-Fi): look again, but not on
    // every refused connection.
    if (now - fLocalEntriesAt < 5000)
        return false;
    fLocalEntriesAt = now;
    fLocalEntries.clear();
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces())
        fLocalEntries << nic.addressEntries();
    return IsLocalPeer(aPeer, fLocalEntries);
}

void TRemoteHttpFront::OnNewConnection()
{
    while (QTcpSocket *socket = fServer.nextPendingConnection()) {
        if (OpenConnections() >= fLimits.MaxConnections || !PeerAllowed(socket->peerAddress())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        fSockets.append(socket);
        fPending.insert(socket, fNowMs());
        connect(socket, &QObject::destroyed, this, [this, socket] { fPending.remove(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Once handed to the WebSocket server, that server deletes it.
            if (fPending.remove(socket) > 0)
                socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void TRemoteHttpFront::OnReadyRead(QTcpSocket *aSocket)
{
    if (!fPending.contains(aSocket))
        return;
    // Only look: a WebSocket request must stay in the socket for the WebSocket server.
    const QByteArray head = aSocket->peek(fLimits.MaxHeadBytes + 1);
    const TRemoteHttpRequest request = ParseHead(head, fLimits.MaxHeadBytes);
    if (request.State == TRemoteHttpRequest::TState::Incomplete)
        return;
    if (request.State == TRemoteHttpRequest::TState::Invalid) {
        Respond(aSocket, request.Status, "text/plain; charset=utf-8", ReasonPhrase(request.Status));
        return;
    }
    if (request.Path == "/ws") {
        const QByteArray upgrade = request.Headers.value("upgrade").toLower();
        if (upgrade != "websocket") {
            Respond(aSocket, 426, "text/plain; charset=utf-8", ReasonPhrase(426));
            return;
        }
        const QByteArray origin = request.Headers.value("origin");
        if (!origin.isEmpty() && !OriginMatchesHost(origin, request.Headers.value("host"))) {
            Respond(aSocket, 403, "text/plain; charset=utf-8", ReasonPhrase(403));
            return;
        }
        fPending.remove(aSocket);
        aSocket->disconnect(this);
        fWebSockets.handleConnection(aSocket);
        return;
    }
    for (const TRoute &route : Routes) {
        if (request.Path == route.Path) {
            QFile file(QLatin1String(route.Resource));
            if (!file.open(QIODevice::ReadOnly))
                break;
            Respond(aSocket, 200, route.Type, file.readAll());
            return;
        }
    }
    Respond(aSocket, 404, "text/plain; charset=utf-8", ReasonPhrase(404));
}

void TRemoteHttpFront::Respond(QTcpSocket *aSocket, int aStatus, const QByteArray &aType, const QByteArray &aBody)
{
    fPending.remove(aSocket);
    aSocket->disconnect(this);
    connect(aSocket, &QTcpSocket::disconnected, aSocket, &QObject::deleteLater);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(aStatus) + ' ' + ReasonPhrase(aStatus) + "\r\n";
    response += "Content-Type: " + aType + "\r\n";
    response += "Content-Length: " + QByteArray::number(aBody.size()) + "\r\n";
    response += "Cache-Control: no-store\r\n"
                "X-Content-Type-Options: nosniff\r\n"
                "X-Frame-Options: DENY\r\n"
                "Referrer-Policy: no-referrer\r\n"
                "Content-Security-Policy: default-src 'self'; connect-src 'self' ws:; img-src 'self' data:; "
                "frame-ancestors 'none'; base-uri 'none'; form-action 'none'\r\n"
                "Connection: close\r\n\r\n";
    response += aBody;
    aSocket->write(response);
    aSocket->disconnectFromHost();
    if (aSocket->state() == QAbstractSocket::UnconnectedState)
        aSocket->deleteLater();
}

void TRemoteHttpFront::OnWebSocketReady()
{
    while (QWebSocket *socket = fWebSockets.nextPendingConnection()) {
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(fLimits.MaxFrameBytes));
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(fLimits.MaxFrameBytes));
        emit WebSocketOpened(socket);
    }
}

TRemoteHttpRequest TRemoteHttpFront::ParseHead(const QByteArray &aData, int aMaxHeadBytes)
{
    const qsizetype end = aData.indexOf("\r\n\r\n");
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
        if (request.Headers.contains(name) && (name == "host" || name == "content-length"))
            return Invalid(400);
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.Headers.insert(name,
                               request.Headers.contains(name) ? request.Headers.value(name) + ", " + value : value);
    }
    if (request.Method != "GET")
        return Invalid(405);
    // Nothing here takes a body, and one that is announced would stay in the socket.
    if (request.Headers.contains("transfer-encoding") ||
        (request.Headers.contains("content-length") && request.Headers.value("content-length") != "0"))
        return Invalid(400);
    request.State = TRemoteHttpRequest::TState::Valid;
    return request;
}

bool TRemoteHttpFront::IsLocalPeer(const QHostAddress &aPeer, const QList<QNetworkAddressEntry> &aLocal)
{
    const QHostAddress peer = Plain(aPeer);
    if (peer.isLoopback() || peer.isLinkLocal())
        return true;
    for (const QNetworkAddressEntry &entry : aLocal) {
        const QHostAddress ip = Plain(entry.ip());
        if (entry.prefixLength() < 0 || ip.protocol() != peer.protocol())
            continue;
        if (peer.isInSubnet(ip, entry.prefixLength()))
            return true;
    }
    return false;
}

bool TRemoteHttpFront::OriginMatchesHost(const QByteArray &aOrigin, const QByteArray &aHost)
{
    const QUrl origin(QString::fromLatin1(aOrigin), QUrl::StrictMode);
    const QUrl host(QStringLiteral("http://") + QString::fromLatin1(aHost), QUrl::StrictMode);
    if (!origin.isValid() || !host.isValid() || origin.scheme() != QLatin1String("http") || host.host().isEmpty() ||
        !origin.path().isEmpty() || !host.path().isEmpty() || !host.userInfo().isEmpty())
        return false;
    return origin.host().compare(host.host(), Qt::CaseInsensitive) == 0 && origin.port(80) == host.port(80);
}
