#pragma once
// Stands where the tethering platform's manager stands: the name remotes see, the password
// they pair with, on and off, and the remotes paired during this run, in pairing order.
// It lives on the user-interface thread; the network side (page at /, WebSocket at /ws,
// the protocol of uRemoteProtocol) runs on a thread of its own, so no traffic can hold up
// the clock. Validated commands come over to run through the attached app profile, one at
// a time; the window's state goes over to be pushed to the remotes.

#include "IPeriodicTimer.h"
#include "IStopWatch.h"
#include "uRemoteLimits.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class RemotePairings;
class RemoteService;
class TTetheringAppProfile;

// A paired remote as the manager lists it.
struct TTetheringManagerInfo {
    QString DeviceId;
    QString Address; // where it paired or last resumed from
    bool Connected = false;
    QDateTime LastSeen; // UTC: its pairing, a resume, a command or its last connection's end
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
    void SetText(const QString &aText);
    // A password that differs from the one before ends every pairing and the pairing link:
    // whoever paired with the old one must pair again.
    void SetPassword(const QString &aPassword);
    QString Password() const { return fPassword; }

    bool Enabled() const { return fEnabled; }
    // On: listen and let the profile communicate; off: end every pairing and the pairing
    // link, stop listening and close every connection. Switching on throws EArcheryError
    // when no port can be opened; the manager then stays on and tries again at the next
    // switch on.
    void SetEnabled(bool aEnabled);
    bool IsListening() const { return fListening; }
    quint16 ServerPort() const { return fPort; }
    QString ListenError() const { return fListenError; }
    // The page's addresses on this machine's networks, e.g. "http://192.168.1.20:8472/".
    QStringList PageAddresses() const;

    int PairedManagerCount() const;
    TTetheringManagerInfo PairedManager(int aIndex) const;
    // Every pairing, in pairing order.
    QList<TTetheringManagerInfo> PairedManagers() const;
    // Tells the remote that the pairing ends, closes its connections and forgets it.
    void UnPairManager(const TTetheringManagerInfo &aManager);
    // Ends every pairing, the last paired first.
    void UnPairAll();
    // Ends every pairing and the pairing link, so that nothing granted before still works.
    void RevokeAll();

    // A new one-time pairing link: the page's first address with a fresh token in its
    // fragment, good for one pairing within the limits' PairingLinkMs. The link before it
    // stops working. Empty while the manager is not listening.
    QString NewPairingLink();
    // Whether aLink can still pair a phone: the last one made, unused and not expired.
    bool PairingLinkValid(const QString &aLink) const;
    // Open WebSocket connections, paired or not.
    int ConnectionCount() const;

    // The window says that what remotes show may have changed; sent only when it has.
    void NotifyStateChanged() { PushStateIfChanged(); }
    // Tests and diagnostics: called for every pairing that ends, as it ends.
    void SetOnUnpaired(std::function<void(const TTetheringManagerInfo &)> aEvent) { fOnUnpaired = std::move(aEvent); }
    // Who may connect; by default this machine and its own subnets. Called on the network
    // thread.
    void SetPeerFilter(std::function<bool(const QHostAddress &)> aFilter);

private:
    friend class TTetheringAppProfile;
    void AttachProfile(TTetheringAppProfile *aProfile);
    void DetachProfile(TTetheringAppProfile *aProfile);
    // The profile's group, text or published actions changed.
    void ProfileChanged() { UpdateIdentity(); }

    void UpdateIdentity();
    void Listen();
    qint64 NowMs() const; // on the clock the network side reads too
    void Housekeeping();
    void OnCommandRequested(quint64 aConnection, const QJsonValue &aRequestId, const QString &aAction);
    void PushStateIfChanged();
    void PublishState(bool aEvenIfUnchanged);
    // Runs aWork on the network thread and waits for it.
    void OnNetworkThread(const std::function<void()> &aWork);
    void PostToNetworkThread(std::function<void()> aWork);

    TRemoteOptions fOptions;
    std::unique_ptr<IStopWatch> fStopWatch;
    std::unique_ptr<IPeriodicTimer> fTimer;
    std::unique_ptr<RemotePairings> fPairings;
    QThread fThread;
    RemoteService *fService = nullptr;
    TTetheringAppProfile *fProfile = nullptr;
    QString fText = QStringLiteral("NocklineHub");
    QString fPassword;
    bool fEnabled = false;
    bool fListening = false;
    quint16 fPort = 0;
    QString fListenError;
    QByteArray fLastState;
    std::function<void(const TTetheringManagerInfo &)> fOnUnpaired;
};
