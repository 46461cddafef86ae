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
    int HousekeepingMs = 100;        // time-outs and state changes are looked at this often
};

struct TRemoteOptions {
    QHostAddress Address = QHostAddress::Any;
    // The page's port: the first free one from Port on, trying PortCount ports.
    quint16 Port = 8472;
    int PortCount = 10;
    TRemoteLimits Limits;
};
