#pragma once
// The network side of the remote control: listens for TCP connections, serves the remote
// page's few fixed files over plain HTTP and speaks WebSocket on /ws itself. It owns every
// connection from its acceptance to its end, so each one is counted exactly as long as it
// exists. Everything outside the fixed routes is refused; sizes, time, the number of
// connections (in all and from one address) and the unsent bytes of each are limited.

#include "uRemoteLimits.h"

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
struct TRemoteHttpRequest {
    enum class TState { Incomplete, Valid, Invalid };
    TState State = TState::Incomplete;
    int Status = 0; // the HTTP status to refuse an invalid request with
    QByteArray Method;
    QByteArray Path;                       // without the query
    QHash<QByteArray, QByteArray> Headers; // names in lower case
    int HeadBytes = 0;                     // the head's length with its blank line
};

// Listens, and refuses a connection on its bare socket, before a QTcpSocket is made for it:
// a device reconnecting as fast as it is refused costs one accept and one close each time.
class TRemoteTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    std::function<bool(const QHostAddress &)> Admit;

protected:
    void incomingConnection(qintptr aHandle) override;
};

class TRemoteHttpFront : public QObject {
    Q_OBJECT
public:
    explicit TRemoteHttpFront(const TRemoteLimits &aLimits, QObject *aParent = nullptr);
    ~TRemoteHttpFront() override;

    // Listens on the first free port of aFirstPort .. aFirstPort + aPortCount - 1 (port 0:
    // any free port). False, with ListenError() set, when none could be opened.
    bool Listen(const QHostAddress &aAddress, quint16 aFirstPort, int aPortCount);
    // Stops listening and drops the page requests under way; WebSockets stay.
    void Close();
    bool IsListening() const { return fServer.isListening(); }
    quint16 ServerPort() const { return fServer.serverPort(); }
    QString ListenError() const { return fListenError; }
    // TCP connections open now: page requests and WebSockets.
    int OpenConnections() const;

    // Drops page requests whose head is overdue at aNowMs and closings that do not finish.
    void Sweep(qint64 aNowMs);
    void SetClock(std::function<qint64()> aNowMs) { fNowMs = std::move(aNowMs); }
    // Which peers may connect at all; by default the machine itself and its own subnets.
    void SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter) { fPeerFilter = std::move(aFilter); }

    // A WebSocket's text message to its remote. A state push (aLatestOnly) waits while the
    // remote is behind with reading and is then replaced by a newer one; anything else that
    // finds the remote too far behind drops it. False when the connection is gone.
    bool SendText(quint64 aId, const QByteArray &aText, bool aLatestOnly = false);
    // Sends aText (if any) and a close frame, then ends the connection.
    void CloseWebSocket(quint64 aId, int aCode, const QString &aReason, const QByteArray &aText = {});

    static TRemoteHttpRequest ParseHead(const QByteArray &aData, int aMaxHeadBytes);
    static bool IsLocalPeer(const QHostAddress &aPeer, const QList<QNetworkAddressEntry> &aLocal);
    // The key connections and messages are counted under: the address itself, or for IPv6
    // its /64 network.
    static QString AddressKey(const QHostAddress &aPeer);
    // A Host header (or an Origin's host and port) names this clock: one of aOwnNames on
    // aPort. Names are compared without regard to case; IPv6 addresses come in brackets.
    static bool IsOwnHost(const QByteArray &aHostAndPort, const QStringList &aOwnNames, quint16 aPort);
    // An Origin header names a page of this clock.
    static bool IsOwnOrigin(const QByteArray &aOrigin, const QStringList &aOwnNames, quint16 aPort);
    // The names this machine answers to: loopback, its interface addresses, its host name
    // and that name in .local.
    static QStringList OwnNames(const QList<QNetworkAddressEntry> &aLocal, const QString &aHostName);

signals:
    // A WebSocket is open; aId names it from now on.
    void WebSocketOpened(quint64 aId, const QString &aAddress);
    void TextReceived(quint64 aId, const QByteArray &aText);
    // The connection has ended (comes once, after everything else about it).
    void WebSocketClosed(quint64 aId);

private:
    struct TConnection;
    void OnNewConnection();
    void OnReadyRead(quint64 aId);
    void ReadHead(TConnection &aConnection);
    void ReadFrames(TConnection &aConnection);
    void Upgrade(TConnection &aConnection, const TRemoteHttpRequest &aRequest);
    void Respond(TConnection &aConnection, int aStatus, const QByteArray &aType, const QByteArray &aBody,
                 const QByteArray &aExtraHeaders = {});
    void Refuse(TConnection &aConnection, int aCode, const QString &aMessage);
    void WriteFrame(TConnection &aConnection, int aOpcode, const QByteArray &aPayload);
    void OnBytesWritten(quint64 aId);
    // The one way a connection ends: out of the table, counted off, socket released.
    void Drop(quint64 aId);
    TConnection *Find(quint64 aId);
    bool PeerAllowed(const QHostAddress &aPeer);
    // Whether a new connection from aPeer gets a place.
    bool Admits(const QHostAddress &aPeer);
    void RefreshLocalEntries(bool aForce);
    QByteArray ContentSecurityPolicy(const TRemoteHttpRequest &aRequest) const;

    TRemoteLimits fLimits;
    TRemoteTcpServer fServer;
    std::map<quint64, std::unique_ptr<TConnection>> fConnections;
    QHash<QString, int> fPerAddress;
    quint64 fNextId = 1;
    QString fListenError;
    QElapsedTimer fMonotonic;
    std::function<qint64()> fNowMs;
    std::function<bool(const QHostAddress &)> fPeerFilter;
    QList<QNetworkAddressEntry> fLocalEntries;
    QStringList fOwnNames;
    qint64 fLocalEntriesAt = -1;
};
