#pragma once
// The network side of the remote control: listens for TCP connections, serves the remote
// page's few fixed files over plain HTTP and speaks WebSocket on /ws itself. It owns every
// connection from its acceptance to its end, so each one is counted exactly as long as it
// exists. Everything outside the fixed routes is refused; sizes, time, the number of
// connections (in all and from one address) and the unsent bytes of each are limited.
//
// Why not Qt's WebSocket server (QWebSocketServer::handleConnection() on a socket accepted and
// counted here), as of Qt 6.4: it could hold the counts of connections (the socket stays ours
// to count), message sizes (QWebSocket::setMaxAllowedIncomingFrameSize/MessageSize), the
// outgoing bound (QWebSocket::bytesToWrite), the handshake's time-out and the read check
// (QWebSocket::ping). It cannot hold two things this server promises:
// - the Host check before the handshake is answered: its only hook before the 101 answer is
//   originAuthenticationRequired, which sees the Origin alone; the Host is readable only from
//   QWebSocket::request(), after the answer. A DNS-rebinding page would see its WebSocket
//   open. Checking the Host first means reading (peeking) and judging the head here anyway,
//   and then Qt parses the same bytes again by rules of its own: two parsers deciding on one
//   request, for the sake of the 101 answer's five lines.
// - the protocol's answer to a framing fault: on an oversized, non-UTF-8, unmasked or
//   unknown frame Qt closes the connection itself (1009, 1007, 1002), and the service never
//   gets to send the `malformed` error that PROTOCOL.md promises before the close.
// So the handshake and the framing stay here; the frame reader is a unit of its own
// (websocketframereader.h), tested and fuzzed alone.

#include "remotelimits.h"
#include "websocketframereader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <map>
#include <memory>

class QTcpSocket;

// One request head, as far as this server cares.
struct RemoteHttpRequest {
    enum class State { Incomplete, Valid, Invalid };
    State state = State::Incomplete;
    int status = 0; // the HTTP status to refuse an invalid request with
    QByteArray method;
    QByteArray path;                       // without the query
    QHash<QByteArray, QByteArray> headers; // names in lower case
    int headBytes = 0;                     // the head's length with its blank line
};

// Listens, and refuses a connection on its bare socket, before a QTcpSocket is made for it:
// a device reconnecting as fast as it is refused costs one accept and one close each time.
class RemoteTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    std::function<bool(const QHostAddress &)> admit;

protected:
    void incomingConnection(qintptr handle) override;
};

class RemoteHttpFront : public QObject {
    Q_OBJECT
public:
    explicit RemoteHttpFront(const RemoteLimits &limits, QObject *parent = nullptr);
    ~RemoteHttpFront() override;

    // Listens on the first free port of firstPort .. firstPort + portCount - 1 (port 0:
    // any free port). False, with listenError() set, when none could be opened.
    bool listen(const QHostAddress &address, quint16 firstPort, int portCount);
    // Stops listening and drops the page requests under way; WebSockets stay.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }
    QString listenError() const { return m_listenError; }
    // TCP connections open now: page requests and WebSockets.
    int openConnections() const { return m_open; }

    // Drops page requests whose head is overdue at nowMs, closings that do not finish, and
    // WebSockets that have stopped reading.
    void sweep(qint64 nowMs);
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }
    // The follower display's page (/display and its files) and feed (/display/ws); on by
    // default, refused with 403 while off.
    void setDisplaysEnabled(bool enabled) { m_displaysEnabled = enabled; }
    bool displaysEnabled() const { return m_displaysEnabled; }
    // Which peers may connect at all; by default the machine itself and its own subnets.
    void setPeerFilter(std::function<bool(const QHostAddress &)> filter) { m_peerFilter = std::move(filter); }

    // A WebSocket's text message to its remote. A state push (latestOnly) waits while the
    // remote is behind with reading and is then replaced by a newer one; anything else that
    // finds the remote too far behind drops it. False when the connection is gone.
    bool sendText(quint64 id, const QByteArray &text, bool latestOnly = false);
    // The remote on this WebSocket has paired: from now on it keeps its place when every
    // place is taken (page requests and WebSockets that have not paired make room instead).
    void setPaired(quint64 id);
    // Sends text (if any) and a close frame, then ends the connection.
    void closeWebSocket(quint64 id, int code, const QString &reason, const QByteArray &text = {});

    static RemoteHttpRequest parseHead(const QByteArray &data, int maxHeadBytes);
    static bool isLocalPeer(const QHostAddress &peer, const QList<QNetworkAddressEntry> &local);
    // The key connections and messages are counted under: the address itself, or for IPv6
    // its /64 network.
    static QString addressKey(const QHostAddress &peer);
    // A Host header (or an Origin's host and port) names this clock: one of ownNames on
    // port. Names are compared without regard to case; IPv6 addresses come in brackets.
    static bool isOwnHost(const QByteArray &hostAndPort, const QStringList &ownNames, quint16 port);
    // An Origin header names a page of this clock.
    static bool isOwnOrigin(const QByteArray &origin, const QStringList &ownNames, quint16 port);
    // The names this machine answers to: loopback, its interface addresses, its host name
    // and that name in .local.
    static QStringList ownNames(const QList<QNetworkAddressEntry> &local, const QString &hostName);

signals:
    // A WebSocket is open; id names it from now on.
    void webSocketOpened(quint64 id, const QString &address);
    // A follower display's feed is open (a WebSocket at /display/ws); id names it from now on.
    void displayOpened(quint64 id, const QString &address);
    void textReceived(quint64 id, const QByteArray &text);
    // The connection has ended (comes once, after everything else about it).
    void webSocketClosed(quint64 id);
    // The first connection has opened (true), or the last one has ended (false): time-outs
    // need looking at only in between.
    void busyChanged(bool busy);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(quint64 id);
    void readHead(Connection &connection);
    void readFrames(Connection &connection);
    void upgrade(Connection &connection, const RemoteHttpRequest &request, bool display);
    void respond(Connection &connection, int status, const QByteArray &type, const QByteArray &body,
                 const QByteArray &extraHeaders = {});
    void refuse(Connection &connection, int code, const QString &message);
    void writeFrame(Connection &connection, int opcode, const QByteArray &payload);
    static QString faultText(WebSocketFrameReader::Fault fault);
    // A display's answer to the read check: it has read everything sent before that ping.
    void onPong(Connection &connection, const QByteArray &payload);
    // Asks each display to show that it reads, and finds those that have not read for too long.
    void checkReading(Connection &connection, qint64 nowMs);
    // The connection that gives up its place to a newcomer when all are taken: one that has
    // not paired, from the address holding most of those, the oldest there; 0 when none.
    quint64 placeToFree() const;
    void onBytesWritten(quint64 id);
    // The one way a connection ends: out of the table, counted off, socket released.
    void drop(quint64 id);
    Connection *find(quint64 id);
    bool peerAllowed(const QHostAddress &peer);
    // Whether a new connection from peer gets a place.
    bool admits(const QHostAddress &peer);
    void refreshLocalEntries(bool force);
    QByteArray contentSecurityPolicy(const RemoteHttpRequest &request) const;

    RemoteLimits m_limits;
    RemoteTcpServer m_server;
    std::map<quint64, std::unique_ptr<Connection>> m_connections;
    QHash<QString, int> m_perAddress;
    int m_open = 0; // connections in the table that are not dropped
    quint64 m_nextId = 1;
    QString m_listenError;
    QElapsedTimer m_monotonic;
    std::function<qint64()> m_nowMs;
    std::function<bool(const QHostAddress &)> m_peerFilter;
    QList<QNetworkAddressEntry> m_localEntries;
    QStringList m_ownNames;
    qint64 m_localEntriesAt = -1;
    bool m_displaysEnabled = true;
};
