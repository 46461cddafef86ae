#pragma once
// Where and how the remote-control service listens, and the limits that keep one careless
// or hostile device on the network from hurting the clock or the other remotes.

#include <QHostAddress>

struct RemoteLimits {
    int maxFrameBytes = 4096;        // one WebSocket message
    int maxHeadBytes = 8192;         // one HTTP request head
    int maxConnections = 100;        // open TCP connections, page requests and WebSockets together
    qint64 headTimeoutMs = 10000;    // an HTTP request head must be complete by then
    qint64 pairTimeoutMs = 10000;    // a WebSocket must pair or resume by then
    int throttleFailures = 5;        // wrong proofs from one address ...
    qint64 throttleWindowMs = 60000; // ... within this window ...
    qint64 throttleBlockMs = 60000;  // ... make it wait this long
    int throttleAddresses = 4096;    // addresses remembered at most
    int maxWaitingCommands = 8;      // commands of one remote waiting to run
    int maxPairings = 256;           // pairings kept; the oldest unconnected one goes first
    qint64 pairingLinkMs = 300000;   // a one-time pairing link works this long
    int housekeepingMs = 100;        // time-outs and state changes are looked at this often
    // One device must not take every place: open connections from one address (IPv6: from
    // one /64 network, which any one device may fill with addresses) ...
    int maxConnectionsPerAddress = 16;
    // ... and messages before pairing from one address: a burst, then one per refill period.
    int unpairedBurst = 20;
    qint64 unpairedRefillMs = 1000;
    // Wrong proofs from all addresses together: more than this within the window stop
    // pairing with the password for a wait that doubles each time, up to the longest wait.
    int globalFailures = 30;
    qint64 globalWindowMs = 600000;
    qint64 globalBlockMs = 30000;
    qint64 globalBlockMaxMs = 960000;
    // Unsent bytes to one remote: above the first, state pushes wait and only the latest is
    // kept; above the second the remote is taken to have stopped reading and is dropped.
    int stateQueueBytes = 16384;
    int maxQueuedBytes = 65536;
    qint64 closeTimeoutMs = 5000; // a closing connection that does not finish is dropped
    qint64 stalledMs = 30000;     // a remote that has not caught up with its state by then is dropped,
                                  // and a display that has read nothing for that long
    qint64 readCheckMs = 1000;    // a display is asked this often to show that it reads
};

struct RemoteOptions {
    QHostAddress address = QHostAddress::Any;
    // The page's port: the first free one from Port on, trying portCount ports.
    quint16 port = 8472;
    int portCount = 10;
    RemoteLimits limits;
};
