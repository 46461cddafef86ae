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

#include <functional>
#include <optional>

enum class TRemotePhase { Greeted, Paired };

// What one connection has said so far; kept by the service, changed by Step.
struct TRemoteSession {
    TRemotePhase Phase = TRemotePhase::Greeted;
    QByteArray ServerNonce; // hex, as last sent to the remote
    QString DeviceId;       // the pairing this connection speaks for, once paired
};

struct TRemoteStepContext {
    QString Hub;
    QString Group;
    QString Profile;
    QString Password;
    QStringList PublishedActions; // published names, in their order
    // Milliseconds this remote's address must still wait before a proof is looked at.
    qint64 ThrottledForMs = 0;
    // Milliseconds every address must still wait before pairing with the password (resuming
    // a pairing is not affected: a device key cannot be guessed).
    qint64 PairingThrottledForMs = 0;
    // The key of a paired remote by its device id; empty when there is no such pairing.
    std::function<std::optional<QByteArray>(const QString &aDeviceId)> DeviceKey;
    // The token of the one-time pairing link while it is valid; empty when there is none.
    std::optional<QByteArray> PairingLink;
    std::function<QByteArray()> NewNonce; // fresh hex nonce
    std::function<QString()> NewDeviceId; // fresh device id
    int MaxFrameBytes = 4096;
};

enum class TRemoteOutcome {
    Nothing,       // answered (or ignored); nothing else to do
    Paired,        // a new pairing: record DeviceId with DeviceKey (and spend LinkToken, if set)
    Resumed,       // this connection speaks again for the pairing DeviceId
    ProofRejected, // a wrong proof: counts against the address
    Refused,       // refused without looking at the proof (address held back)
    Run,           // acknowledged: run Action, then answer with Done or CommandError
    Unpair,        // the remote ends its pairing
    Malformed      // not our protocol: answered, then the connection is closed
};

struct TRemoteStepResult {
    TRemoteOutcome Outcome = TRemoteOutcome::Nothing;
    QList<QByteArray> Replies; // frames to send, in order
    QString Action;            // the published name to run
    QJsonValue RequestId;      // the remote's id of its run request, echoed back
    QString DeviceId;
    QByteArray DeviceKey;
    QByteArray LinkToken; // the pairing link this pairing used, which it spends
    bool CloseConnection = false;
};

class TRemoteProtocol {
public:
    static constexpr int Version = 1;

    // The first frame of every connection; aNonce is the server nonce for this greeting.
    static QByteArray Greeting(const TRemoteStepContext &aContext, const QByteArray &aNonce);
    static TRemoteStepResult Step(TRemoteSession &aSession, const QByteArray &aFrame,
                                  const TRemoteStepContext &aContext);

    // Answers that follow a Run outcome.
    static QByteArray Done(const QJsonValue &aRequestId, const QString &aAction);
    static QByteArray CommandError(const QJsonValue &aRequestId, const QString &aAction, const QString &aMessage);
    static QByteArray Busy(const QJsonValue &aRequestId, const QString &aAction);
    // Pushed to every paired remote when the clock's state changes.
    static QByteArray State(const QJsonObject &aState);
    // Sent just before the service closes a paired connection for good.
    static QByteArray Unpaired(const QString &aMessage);
    static QByteArray Error(const QString &aCode, const QString &aMessage);

    // The published name matching aName without regard to case, if any.
    static std::optional<QString> MatchAction(const QStringList &aPublished, const QString &aName);

    // The HMAC messages both sides compute; a label keeps each proof for its own purpose.
    static QByteArray PairProof(const QString &aPassword, const QByteArray &aServerNonce,
                                const QByteArray &aClientNonce);
    static QByteArray ServerPairProof(const QString &aPassword, const QByteArray &aServerNonce,
                                      const QByteArray &aClientNonce);
    static QByteArray DeviceKeyFor(const QString &aPassword, const QByteArray &aServerNonce,
                                   const QByteArray &aClientNonce);
    static QByteArray ResumeProof(const QByteArray &aDeviceKey, const QByteArray &aServerNonce,
                                  const QByteArray &aClientNonce);
    static QByteArray ServerResumeProof(const QByteArray &aDeviceKey, const QByteArray &aServerNonce,
                                        const QByteArray &aClientNonce);
    // Pairing through the one-time link: the link's token takes the password's place, so the
    // password plays no part and the token itself never crosses the network either.
    static QByteArray LinkProof(const QByteArray &aToken, const QByteArray &aServerNonce,
                                const QByteArray &aClientNonce);
    static QByteArray ServerLinkProof(const QByteArray &aToken, const QByteArray &aServerNonce,
                                      const QByteArray &aClientNonce);
    static QByteArray LinkDeviceKey(const QByteArray &aToken, const QByteArray &aServerNonce,
                                    const QByteArray &aClientNonce);
    // Link tokens are 128 random bits written as 32 lower-case hex digits.
    static bool IsLinkToken(const QByteArray &aToken);
};
