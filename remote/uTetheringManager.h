#pragma once
// Stands where the tethering platform's manager stands: the name remotes see, the password
// they pair with, on and off, and the remotes paired during this run, in pairing order.
// It listens on the local network (page at /, WebSocket at /ws) and speaks the protocol of
// uRemoteProtocol to each remote; commands go to the attached app profile.

#include "IPeriodicTimer.h"
#include "IStopWatch.h"
#include "uRemoteLimits.h"
#include "uRemoteProtocol.h"
#include "uRemoteThrottle.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWebSocket;
class TRemoteHttpFront;
class TTetheringAppProfile;

// A paired remote as the manager lists it.
struct TTetheringManagerInfo {
    QString DeviceId;
    QString Address; // where it paired from
    bool Connected = false;
};

class TTetheringManager : public QObject {
    Q_OBJECT
public:
    // Production: listens as DefaultOptions() says (every interface of this machine, from
    // the default port on), with the real clock. On from creation, as the platform's manager is.
    explicit TTetheringManager(QObject *aParent = nullptr);
    // Tests and benchmarks: where to listen and the time sources (the timer drives time-outs
    // and state pushes); takes ownership of both.
    TTetheringManager(const TRemoteOptions &aOptions, std::unique_ptr<IStopWatch> aStopWatch,
                      std::unique_ptr<IPeriodicTimer> aTimer, QObject *aParent = nullptr);
    ~TTetheringManager() override;

    // Where managers made by the production constructor listen. Tests of windows that create
    // their own manager set loopback and port 0 here first.
    static TRemoteOptions DefaultOptions();
    static void SetDefaultOptions(const TRemoteOptions &aOptions);

    QString Text() const { return fText; }
    void SetText(const QString &aText) { fText = aText; }
    // Takes effect for pairings made after it; earlier pairings keep working.
    void SetPassword(const QString &aPassword) { fPassword = aPassword; }

    bool Enabled() const { return fEnabled; }
    // On: listen and let the profile communicate; off: stop listening and close every
    // connection (pairings are kept). Switching on throws EArcheryError when no port can be
    // opened; the manager then stays on and tries again at the next switch on.
    void SetEnabled(bool aEnabled);
    bool IsListening() const;
    quint16 ServerPort() const;
    QString ListenError() const;
    // The page's addresses on this machine's networks, e.g. "http://192.168.1.20:8472/".
    QStringList PageAddresses() const;

    int PairedManagerCount() const { return static_cast<int>(fPairings.size()); }
    TTetheringManagerInfo PairedManager(int aIndex) const;
    // Tells the remote that the pairing ends, closes its connections and forgets it.
    void UnPairManager(const TTetheringManagerInfo &aManager);
    // Open WebSocket connections, paired or not.
    int ConnectionCount() const { return static_cast<int>(fConnections.size()); }

    // The window says that what remotes show may have changed; sent only when it has.
    void NotifyStateChanged() { PushStateIfChanged(); }
    // Tests and diagnostics: called for every pairing that ends, as it ends.
    void SetOnUnpaired(std::function<void(const TTetheringManagerInfo &)> aEvent) { fOnUnpaired = std::move(aEvent); }
    // Who may connect; by default this machine and its own subnets.
    void SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter);

private:
    friend class TTetheringAppProfile;
    void AttachProfile(TTetheringAppProfile *aProfile);
    void DetachProfile(TTetheringAppProfile *aProfile);

    struct TConnection {
        TRemoteSession Session;
        QString Address;
        qint64 OpenedMs = 0;
        int Waiting = 0;
        bool Closing = false;
    };
    struct TPairing {
        QString DeviceId;
        QByteArray Key;
        QString Address;
    };

    void Listen();
    qint64 NowMs() const;
    void Housekeeping();
    void OnWebSocketOpened(QWebSocket *aSocket);
    void OnText(QWebSocket *aSocket, const QString &aText);
    void OnRun(QWebSocket *aSocket, TConnection &aConnection, const TRemoteStepResult &aStep);
    void AddPairing(const QString &aDeviceId, const QByteArray &aKey, const QString &aAddress);
    void Send(QWebSocket *aSocket, const QByteArray &aFrame);
    void CloseConnection(QWebSocket *aSocket, int aCode, const QString &aReason);
    void CloseAllConnections(int aCode, const QString &aReason);
    bool PushStateIfChanged();
    QByteArray CurrentStateFrame() const;
    TRemoteStepContext Context(const QString &aAddress) const;
    bool HasConnection(const QString &aDeviceId) const;

    TRemoteOptions fOptions;
    std::unique_ptr<IStopWatch> fStopWatch;
    std::unique_ptr<IPeriodicTimer> fTimer;
    TRemoteHttpFront *fFront = nullptr;
    TTetheringAppProfile *fProfile = nullptr;
    QString fText = QStringLiteral("NocklineHub");
    QString fPassword;
    bool fEnabled = false;
    QHash<QWebSocket *, TConnection> fConnections;
    QList<TPairing> fPairings; // in pairing order
    TRemoteThrottle fThrottle;
    QByteArray fLastState;
    std::function<void(const TTetheringManagerInfo &)> fOnUnpaired;
};
