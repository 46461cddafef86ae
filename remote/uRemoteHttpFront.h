#pragma once
// The network side of the remote control: listens for TCP connections, serves the remote
// page's few fixed files over plain HTTP and hands WebSocket requests for /ws on as
// QWebSockets. Everything outside the fixed routes is refused; sizes, time and the number
// of connections are limited.

#include "uRemoteLimits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QWebSocketServer>

#include <functional>

class QTcpSocket;
class QWebSocket;

// One request head, as far as this server cares.
struct TRemoteHttpRequest {
    enum class TState { Incomplete, Valid, Invalid };
    TState State = TState::Incomplete;
    int Status = 0; // the HTTP status to refuse an invalid request with
    QByteArray Method;
    QByteArray Path;                       // without the query
    QHash<QByteArray, QByteArray> Headers; // names in lower case
};

class TRemoteHttpFront : public QObject {
    Q_OBJECT
public:
    explicit TRemoteHttpFront(const TRemoteLimits &aLimits, QObject *aParent = nullptr);
    ~TRemoteHttpFront() override;

    // Listens on the first free port of aFirstPort .. aFirstPort + aPortCount - 1 (port 0:
    // any free port). False, with ListenError() set, when none could be opened.
    bool Listen(const QHostAddress &aAddress, quint16 aFirstPort, int aPortCount);
    // Stops listening and drops the page requests under way; WebSockets already handed on
    // belong to their receiver.
    void Close();
    bool IsListening() const { return fServer.isListening(); }
    quint16 ServerPort() const { return fServer.serverPort(); }
    QString ListenError() const { return fListenError; }
    int OpenConnections();

    // Drops page requests whose head is overdue at aNowMs.
    void Sweep(qint64 aNowMs);
    void SetClock(std::function<qint64()> aNowMs) { fNowMs = std::move(aNowMs); }
    // Which peers may connect at all; by default the machine itself and its own subnets.
    void SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter) { fPeerFilter = std::move(aFilter); }

    static TRemoteHttpRequest ParseHead(const QByteArray &aData, int aMaxHeadBytes);
    static bool IsLocalPeer(const QHostAddress &aPeer, const QList<QNetworkAddressEntry> &aLocal);
    // A browser's WebSocket carries the page's origin; it must be this server's own.
    static bool OriginMatchesHost(const QByteArray &aOrigin, const QByteArray &aHost);

signals:
    // A WebSocket for /ws is open; the receiver owns it from now on.
    void WebSocketOpened(QWebSocket *aSocket);

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *aSocket);
    void Respond(QTcpSocket *aSocket, int aStatus, const QByteArray &aType, const QByteArray &aBody);
    void OnWebSocketReady();
    bool PeerAllowed(const QHostAddress &aPeer);

    TRemoteLimits fLimits;
    QTcpServer fServer;
    QWebSocketServer fWebSockets;
    // Every TCP connection still open. Watched through QPointer: the WebSocket code drops
    // all signal connections of a socket it has taken over, so no signal tells when it goes.
    QList<QPointer<QTcpSocket>> fSockets;
    QHash<QTcpSocket *, qint64> fPending; // page requests still being read, with their start
    QString fListenError;
    QElapsedTimer fMonotonic;
    std::function<qint64()> fNowMs;
    std::function<bool(const QHostAddress &)> fPeerFilter;
    QList<QNetworkAddressEntry> fLocalEntries;
    qint64 fLocalEntriesAt = -1;
};
