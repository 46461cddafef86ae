#pragma once
// The remote-control protocol as a pure step: one text frame from a remote, with the
// connection's state and what the service knows, gives the frames to answer and what the
// service must do next (record a pairing, count a wrong proof, run an action).
// No sockets, no clock, no randomness of its own: everything comes in through the context.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

enum class RemotePhase { Greeted, Paired };

// What a proof claims to know. Each kind of wrong proof is counted on its own, so that
// guesses of one kind never hold back remotes that prove another.
enum class RemoteProof { Password, Link, Resume };
constexpr int remoteProofKinds = 3;

// What one connection has said so far; kept by the service, changed by Step.
struct RemoteSession {
    RemotePhase phase = RemotePhase::Greeted;
    QByteArray serverNonce; // hex, as last sent to the remote
    QString deviceId;       // the pairing this connection speaks for, once paired
};

struct RemoteStepContext {
    QString hub;
    QString group;
    QString profile;
    QString password;
    QStringList publishedActions; // published names, in their order
    // Milliseconds this remote's address must still wait before a proof of each kind
    // (indexed by RemoteProof) is looked at.
    std::array<qint64, remoteProofKinds> throttledForMs{};
    // Milliseconds every address must still wait before pairing with the password (resuming
    // a pairing is not affected: a device key cannot be guessed).
    qint64 pairingThrottledForMs = 0;
    // The key of a paired remote by its device id; empty when there is no such pairing.
    std::function<std::optional<QByteArray>(const QString &deviceId)> deviceKey;
    // The token of the one-time pairing link while it is valid; empty when there is none.
    std::optional<QByteArray> pairingLink;
    std::function<QByteArray()> newNonce; // fresh hex nonce
    std::function<QString()> newDeviceId; // fresh device id
    int maxFrameBytes = 4096;
};

enum class RemoteOutcome {
    Nothing,       // answered (or ignored); nothing else to do
    Paired,        // a new pairing: record deviceId with deviceKey (and spend linkToken, if set)
    Resumed,       // this connection speaks again for the pairing deviceId
    ProofRejected, // a wrong proof of the kind in proof: counts against the address
    Refused,       // refused without looking at the proof (address held back)
    Run,           // acknowledged: run Action, then answer with done or commandError
    Unpair,        // the remote ends its pairing
    Malformed      // not our protocol: answered, then the connection is closed
};

struct RemoteStepResult {
    RemoteOutcome outcome = RemoteOutcome::Nothing;
    QList<QByteArray> replies; // frames to send, in order
    QString action;            // the published name to run
    QJsonValue requestId;      // the remote's id of its run request, echoed back
    QString deviceId;
    QByteArray deviceKey;
    QByteArray linkToken;                      // the pairing link this pairing used, which it spends
    RemoteProof proof = RemoteProof::Password; // what a pairing or resume attempt proved
    bool closeConnection = false;
};

class RemoteProtocol {
public:
    static constexpr int version = 2;

    // The first frame of every connection; nonce is the server nonce for this greeting.
    static QByteArray greeting(const RemoteStepContext &context, const QByteArray &nonce);
    static RemoteStepResult step(RemoteSession &session, const QByteArray &frame, const RemoteStepContext &context);

    // Answers that follow a Run outcome.
    static QByteArray done(const QJsonValue &requestId, const QString &action);
    static QByteArray commandError(const QJsonValue &requestId, const QString &action, const QString &message);
    static QByteArray Busy(const QJsonValue &requestId, const QString &action);
    // Pushed to every paired remote when the clock's state changes.
    static QByteArray state(const QJsonObject &state);
    // Sent just before the service closes a paired connection for good.
    static QByteArray unpaired(const QString &message);
    static QByteArray error(const QString &code, const QString &message);

    // The published name matching name without regard to case, if any.
    static std::optional<QString> matchAction(const QStringList &published, const QString &name);

    // The HMAC messages both sides compute; a label keeps each proof for its own purpose.
    static QByteArray pairProof(const QString &password, const QByteArray &serverNonce, const QByteArray &clientNonce);
    static QByteArray serverPairProof(const QString &password, const QByteArray &serverNonce,
                                      const QByteArray &clientNonce);
    static QByteArray deviceKeyFor(const QString &password, const QByteArray &serverNonce,
                                   const QByteArray &clientNonce);
    static QByteArray resumeProof(const QByteArray &deviceKey, const QByteArray &serverNonce,
                                  const QByteArray &clientNonce);
    static QByteArray serverResumeProof(const QByteArray &deviceKey, const QByteArray &serverNonce,
                                        const QByteArray &clientNonce);
    // Pairing through the one-time link: the link's token takes the password's place, so the
    // password plays no part and the token itself never crosses the network either.
    static QByteArray linkProof(const QByteArray &token, const QByteArray &serverNonce, const QByteArray &clientNonce);
    static QByteArray serverLinkProof(const QByteArray &token, const QByteArray &serverNonce,
                                      const QByteArray &clientNonce);
    static QByteArray linkDeviceKey(const QByteArray &token, const QByteArray &serverNonce,
                                    const QByteArray &clientNonce);
    // Link tokens are 128 random bits written as 32 lower-case hex digits.
    static bool isLinkToken(const QByteArray &token);
};
