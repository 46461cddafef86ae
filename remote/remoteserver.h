#pragma once
// The remote control's server: the name remotes see, the password they pair with, on and
// off, and the remotes paired, in pairing order, kept for the next run when it has a store.
// It lives on the user-interface thread; the network side (page at /, WebSocket at /ws,
// the protocol of RemoteProtocol) runs on a thread of its own, so no traffic can hold up
// the clock. Validated commands come over to run through the attached commands, one at
// a time; the window's state goes over to be pushed to the remotes.

#include "clockface.h"
#include "periodictimer.h"
#include "remotelimits.h"
#include "remotepairingstore.h"
#include "stopwatch.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class RemotePairings;
class RemoteService;
struct RemoteLatestFace;
class RemoteCommands;

// A paired phone as the service lists it.
struct PairedPhone {
    QString deviceId;
    QString address; // where it paired or last resumed from
    bool connected = false;
    QDateTime lastSeen; // UTC: its pairing, a resume, a command or its last connection's end
};

// What the service keeps for the next run: where, and what the run before left there.
struct RemoteKeeping {
    std::shared_ptr<RemotePairingStore> store; // none: everything lasts this run only
    RemoteKept restored;
};

class RemoteServer : public QObject {
    Q_OBJECT
public:
    // Production: listens as defaultOptions() says (every interface of this machine, from
    // the default port on), with the real clock. On from creation, as a service should be.
    explicit RemoteServer(QObject *parent = nullptr);
    // The same, going on from what the run before kept (its password, its port first, its
    // pairings) and keeping every change of them in the store, on the network thread.
    explicit RemoteServer(RemoteKeeping keeping, QObject *parent = nullptr);
    // Tests and benchmarks: where to listen and the time sources (the timer drives time-outs
    // and state pushes); takes ownership of both.
    RemoteServer(const RemoteOptions &options, std::unique_ptr<StopWatch> stopWatch,
                 std::unique_ptr<PeriodicTimer> timer, QObject *parent = nullptr);
    RemoteServer(const RemoteOptions &options, std::unique_ptr<StopWatch> stopWatch,
                 std::unique_ptr<PeriodicTimer> timer, RemoteKeeping keeping, QObject *parent = nullptr);
    // Whatever changed last is in the store by the time the service has gone.
    ~RemoteServer() override;

    // Where services made by the production constructor listen. Tests of windows that create
    // their own service set loopback and port 0 here first.
    static RemoteOptions defaultOptions();
    static void setDefaultOptions(const RemoteOptions &options);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // A password that differs from the one before ends every pairing and the pairing link:
    // whoever paired with the old one must pair again.
    void setPassword(const QString &password);
    QString password() const { return m_password; }

    bool isEnabled() const { return m_enabled; }
    // On: listen and let the phones use the commands; off: end every pairing and the pairing
    // link, stop listening and close every connection. Switching on throws ArcheryError
    // when no port can be opened; the service then stays on and tries again at the next
    // switch on.
    void setEnabled(bool enabled);
    bool isListening() const { return m_listening; }
    quint16 serverPort() const { return m_port; }
    QString listenError() const { return m_listenError; }
    // The page's addresses on this machine's networks, e.g. "http://192.168.1.20:8472/".
    QStringList pageAddresses() const;

    int pairedPhoneCount() const;
    PairedPhone pairedPhone(int index) const;
    // Every pairing, in pairing order.
    QList<PairedPhone> pairedPhones() const;
    // Tells the remote that the pairing ends, closes its connections and forgets it.
    void unpairPhone(const PairedPhone &phone);
    // Ends every pairing, the last paired first.
    void unpairAll();
    // Ends every pairing and the pairing link, so that nothing granted before still works.
    void revokeAll();
    // The program is closing: stops listening and closes every connection, the phones' and the
    // displays' (code 1001), but ends no pairing. Phones keep their keys and resume, and
    // displays come back, as soon as the clock is back.
    void shutDown();

    // A new one-time pairing link: the page's first address with a fresh token in its
    // fragment, good for one pairing within the limits' pairingLinkMs. The link before it
    // stops working. Empty while the service is not listening.
    QString newPairingLink();
    // Whether link can still pair a phone: the last one made, unused and not expired.
    bool pairingLinkValid(const QString &link) const;
    // Open WebSocket connections, paired or not.
    int connectionCount() const;

    // The clock's published face. Phones get their state from it and follower displays the
    // face itself with the period's deadline on this service's monotonic clock, taken now;
    // what changes within one pass of the event loop goes out once, as its last face.
    void setClockFace(const ClockFace &face);
    // Follower displays (/display): on by default; off refuses them and closes their feeds.
    void setDisplaysEnabled(bool enabled);
    bool displaysEnabled() const { return m_displaysEnabled; }
    // The follower page's address on this machine's first network, e.g.
    // "http://192.168.1.20:8472/display"; empty while not listening.
    QString displayAddress() const;
    // Open follower display feeds.
    int displayCount() const;
    // Milliseconds on the monotonic clock deadlines are given on (benchmarks, tests).
    qint64 monotonicMs() const { return nowMs(); }

    // Tests and diagnostics: called for every pairing that ends, as it ends.
    void setOnUnpaired(std::function<void(const PairedPhone &)> event) { m_onUnpaired = std::move(event); }
    // Who may connect; by default this machine and its own subnets. Called on the network
    // thread.
    void setPeerFilter(std::function<bool(const QHostAddress &)> filter);

signals:
    // Something for the operator: the store cannot keep the pairings (once until it can again).
    void notice(const QString &text);

private:
    friend class RemoteCommands;
    void attachCommands(RemoteCommands *commands);
    void detachCommands(RemoteCommands *commands);
    // The commands' group, text or published actions changed.
    void commandsChanged() { updateIdentity(); }

    void updateIdentity();
    void listen();
    qint64 nowMs() const; // on the clock the network side reads too
    void housekeeping();
    void onCommandRequested(quint64 connection, const QJsonValue &requestId, const QString &action,
                            const QString &sender);
    void pushStateIfChanged();
    void publishState(bool evenIfUnchanged);
    // Runs work on the network thread and waits for it.
    void onNetworkThread(const std::function<void()> &work);
    void postToNetworkThread(std::function<void()> work);
    // Asks for the pairings, the password and the port to be kept; from any thread. Changes
    // that come together are written once, on the network thread, never on the window's.
    void keep();
    void keepNow(); // on the network thread

    RemoteOptions m_options;
    std::unique_ptr<StopWatch> m_stopWatch;
    std::unique_ptr<PeriodicTimer> m_timer;
    std::unique_ptr<RemotePairings> m_pairings;
    QThread m_thread;
    RemoteService *m_service = nullptr;
    RemoteCommands *m_commands = nullptr;
    QString m_text = QStringLiteral("NocklineHub");
    QString m_password;
    bool m_enabled = false;
    bool m_listening = false;
    quint16 m_port = 0;
    QString m_listenError;
    QByteArray m_lastState;
    void flushFace();
    ClockFace m_face;
    qint64 m_faceDeadline = -1;
    bool m_faceScheduled = false;
    // A connection is open: faces and states go to the network thread; with none it sleeps.
    bool m_busy = false;
    bool m_haveFace = false;
    std::shared_ptr<RemoteLatestFace> m_latestFace;
    bool m_displaysEnabled = true;
    std::function<void(const PairedPhone &)> m_onUnpaired;
    // What is kept for the next run; the password and port as the window's side last set them.
    std::shared_ptr<RemotePairingStore> m_store;
    QMutex m_keptMutex;
    QString m_keptPassword;
    quint16 m_keptPort = 0;
    QAtomicInt m_keepPending;
    QString m_keepProblem; // the network thread's: the last write's failure, reported once
};
