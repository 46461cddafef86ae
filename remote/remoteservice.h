#pragma once
// The remote control's network side, run on its own thread: listening, the page, the
// WebSockets, the protocol step, throttling and time-outs. It talks to the window's side
// only through queued calls: it asks for a validated command to run and is told when it
// has run, and it is handed the state to push. Nothing here ever waits for the window.

#include "remotelimits.h"
#include "remotepairings.h"
#include "remoteprotocol.h"
#include "remotethrottle.h"
#include "stopwatch.h"

#include "clockface.h"

#include <QAtomicInt>
#include <QHash>
#include <QHostAddress>
#include <QJsonValue>
#include <QMutex>
#include <QObject>

#include <memory>
#include <QStringList>

#include <functional>

class RemoteHttpFront;

// The face as it is now, kept by the window's thread even while no connection is open (the
// network thread is not woken for faces nobody reads); a display that opens gets it from here.
struct RemoteLatestFace {
    QMutex mutex;
    ClockFace face;
    qint64 deadlineMs = -1;
    bool set = false;
};

class RemoteService : public QObject {
    Q_OBJECT
public:
    // What remotes are told and must prove; set from the window's side at any time.
    struct Identity {
        QString hub;
        QString group;
        QString profile;
        QString password;
        QStringList actions; // published names, in order
    };
    enum class CommandResult { Done, Failed, Busy };
    struct ListenResult {
        bool listening = false;
        quint16 port = 0;
        QString error;
    };

    // clock and pairings are shared with the window's side and outlive the service.
    RemoteService(const RemoteOptions &options, const StopWatch *clock, RemotePairings *pairings);
    ~RemoteService() override;

    // Safe from any thread.
    void setIdentity(const Identity &identity);
    int connectionCount() const { return m_connectionCount.loadRelaxed(); }
    // Open follower display feeds.
    int displayCount() const { return m_displayCount.loadRelaxed(); }

    // The rest runs on the service's own thread.
    void initialise();
    // From the port given first when there is one (the run before's), then as the options say.
    ListenResult listen(quint16 preferredPort = 0);
    // Stops listening and closes every connection with code and reason; pairings stay.
    void stop(int code, const QString &reason);
    // Last call before the thread ends: drops everything at once.
    void shutdown();
    void housekeeping();
    void setPeerFilter(std::function<bool(const QHostAddress &)> filter);
    // The window's state as remotes see it; sent to every paired remote when it differs
    // from the last one, and to remotes that have not had one yet.
    void publishState(const QByteArray &frame);
    // The clock's face for the follower displays, with its deadline on the service's clock
    // (-1: the digits stand still); sent to every display at once.
    void publishFace(const ClockFace &face, qint64 deadlineMs);
    void setLatestFace(std::shared_ptr<RemoteLatestFace> latest) { m_latestFace = std::move(latest); }
    // Off: every display feed is closed and new ones are refused.
    void setDisplaysEnabled(bool enabled);
    void finishCommand(quint64 connection, const QJsonValue &requestId, const QString &action,
                       RemoteService::CommandResult result, const QString &error);
    // Tells the connections of a pairing that has been ended that it has, and closes them.
    void endPairing(const QString &deviceId, const QString &message);

signals:
    // sender names the phone: its pairing's device id, shortened, and its address.
    void commandRequested(quint64 connection, const QJsonValue &requestId, const QString &action,
                          const QString &sender);
    // A remote paired or resumed and wants the current state.
    void remoteJoined();
    // Connections are open (true) or the last one has ended (false): housekeeping() has
    // something to look at only while they are.
    void busyChanged(bool busy);
    // A pairing ended on the network side: the remote unpaired itself, or it was evicted.
    void pairingEnded(const QString &deviceId, const QString &address);

private:
    struct Connection {
        RemoteSession session;
        QString address;    // as the remote's address reads
        QString addressKey; // what it is counted under
        qint64 openedMs = 0;
        int waiting = 0;
        bool closing = false;
        bool needsState = false;
    };
    struct Budget {
        double tokens = 0;
        qint64 atMs = 0;
    };

    qint64 nowMs() const;
    RemoteStepContext context(const QString &addressKey) const;
    void onOpened(quint64 id, const QString &address);
    void onText(quint64 id, const QByteArray &text);
    void onClosed(quint64 id);
    // Takes one message before pairing from the address's budget; false when it is spent.
    bool spendUnpairedMessage(const QString &addressKey);
    void joined(quint64 id);
    void send(quint64 id, const QByteArray &frame);
    void closeConnection(quint64 id, int code, const QString &reason, const QByteArray &lastFrame = {});

    RemoteOptions m_options;
    const StopWatch *m_clock;
    RemotePairings *m_pairings;
    RemoteHttpFront *m_front = nullptr;
    mutable QMutex m_identityMutex;
    Identity m_identity;
    QHash<quint64, Connection> m_connections; // open WebSockets by the front's id
    QHash<QString, Budget> m_unpairedBudgets;
    QAtomicInt m_connectionCount;
    // Follower displays: read-only feeds, each with its own budget of messages (pings).
    struct Display {
        QString addressKey;
        Budget budget;
        bool closing = false;
    };
    void onDisplayOpened(quint64 id, const QString &address);
    void onDisplayText(quint64 id, const QByteArray &text);
    void sendBeats(qint64 now);
    QHash<quint64, Display> m_displays;
    QAtomicInt m_displayCount;
    QByteArray m_faceFrame; // the last face, as displays get it
    std::shared_ptr<RemoteLatestFace> m_latestFace;
    qint64 m_lastBeatMs = 0;
    RemoteThrottle &throttle(RemoteProof kind);
    // Wrong proofs of each kind (indexed by RemoteProof) are counted on their own.
    std::array<RemoteThrottle, remoteProofKinds> m_throttles;
    QByteArray m_state;
};
