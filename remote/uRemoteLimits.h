#pragma once
// Where and how the remote-control service listens, and the limits that keep one careless
// or hostile device on the network from hurting the clock or the other remotes.

#include <QHostAddress>

struct TRemoteLimits {
    int MaxFrameBytes = 4096;        // one WebSocket message
    int MaxHeadBytes = 8192;         // one HTTP request head
    int MaxConnections = 100;        // open TCP connections, page requests and WebSockets together
    qint64 HeadTimeoutMs = 10000;    // an HTTP request head must be complete by then
    qint64 PairTimeoutMs = 10000;    // a WebSocket must pair or resume by then
    int ThrottleFailures = 5;        // wrong proofs from one address ...
    qint64 ThrottleWindowMs = 60000; // ... within this window ...
    qint64 ThrottleBlockMs = 60000;  // ... make it wait this long
    int ThrottleAddresses = 4096;    // addresses remembered at most
    int MaxWaitingCommands = 8;      // commands of one remote waiting to run
    int MaxPairings = 256;           // pairings kept; the oldest unconnected one goes first
    qint64 PairingLinkMs = 300000;   // a one-time pairing link works this long
    int HousekeepingMs = 100;        // time-outs and state changes are looked at this often
    // One device must not take every place: open connections from one address (IPv6: from
    // one /64 network, which any one device may fill with addresses) ...
    int MaxConnectionsPerAddress = 16;
    // ... and messages before pairing from one address: a burst, then one per refill period.
    int UnpairedBurst = 20;
    qint64 UnpairedRefillMs = 1000;
    // Wrong proofs from all addresses together: more than this within the window stop
    // pairing with the password for a wait that doubles each time, up to the longest wait.
    int GlobalFailures = 30;
    qint64 GlobalWindowMs = 600000;
    qint64 GlobalBlockMs = 30000;
    qint64 GlobalBlockMaxMs = 960000;
    // Unsent bytes to one remote: above the first, state pushes wait and only the latest is
    // kept; above the second the remote is taken to have stopped reading and is dropped.
    int StateQueueBytes = 16384;
    int MaxQueuedBytes = 65536;
    qint64 CloseTimeoutMs = 5000; // a closing connection that does not finish is dropped
    qint64 StalledMs = 30000;     // a remote that has not caught up with its state by then is dropped
};

struct TRemoteOptions {
    QHostAddress Address = QHostAddress::Any;
    // The page's port: the first free one from Port on, trying PortCount ports.
    quint16 Port = 8472;
    int PortCount = 10;
    TRemoteLimits Limits;
};
