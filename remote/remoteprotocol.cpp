#include "remoteprotocol.h"

#include "remotecrypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QByteArray frame(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray proofMessage(const char *label, const QByteArray &serverNonce, const QByteArray &clientNonce)
{
    return QByteArray(label) + '|' + serverNonce + '|' + clientNonce;
}

bool isLowerHex(const QString &text, int minLength, int maxLength)
{
    return RemoteCrypto::isLowerHex(text, minLength, maxLength);
}

// Client nonces of 16 to 64 random bytes; proofs and device ids have fixed sizes.
bool isClientNonce(const QString &text)
{
    return isLowerHex(text, 32, 128);
}
bool isProof(const QString &text)
{
    return isLowerHex(text, 64, 64);
}
bool isDeviceId(const QString &text)
{
    return isLowerHex(text, 32, 32);
}

// A run request's id: absent, or a whole number the page can count with.
bool isRequestId(const QJsonValue &value)
{
    if (value.isUndefined())
        return true;
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    return d >= 0 && d <= 2147483647.0 && d == static_cast<double>(static_cast<qint64>(d));
}

QJsonObject errorObject(const QString &code, const QString &message)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("message"), message}};
}

QJsonArray actionArray(const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(name);
    return array;
}

RemoteStepResult malformed(const QString &message)
{
    RemoteStepResult result;
    result.outcome = RemoteOutcome::Malformed;
    result.replies << frame(errorObject(QStringLiteral("malformed"), message));
    result.closeConnection = true;
    return result;
}

RemoteStepResult answer(const QJsonObject &object)
{
    RemoteStepResult result;
    result.replies << frame(object);
    return result;
}

// A pairing or resume attempt that did not succeed: the nonce is spent, so a fresh one
// goes with the answer and the next attempt must use it.
RemoteStepResult rejected(RemoteSession &session, const RemoteStepContext &context, RemoteOutcome outcome,
                          QJsonObject error)
{
    session.serverNonce = context.newNonce();
    error.insert(QStringLiteral("nonce"), QString::fromLatin1(session.serverNonce));
    RemoteStepResult result = answer(error);
    result.outcome = outcome;
    return result;
}

// Pairing and resuming are refused alike for another group or while a wait is on; no proof
// is looked at then. Either way the nonce is spent.
std::optional<RemoteStepResult> refuseGroupOrThrottled(RemoteSession &session, const QJsonObject &message,
                                                       const RemoteStepContext &context, qint64 waitMs)
{
    if (message.value(QStringLiteral("group")).toString() != context.group)
        return rejected(session, context, RemoteOutcome::Refused,
                        errorObject(QStringLiteral("wrong-group"), QStringLiteral("This clock serves another group")));
    if (waitMs > 0) {
        QJsonObject error = errorObject(QStringLiteral("throttled"), QStringLiteral("Too many wrong passwords; wait"));
        error.insert(QStringLiteral("retryAfter"), static_cast<int>((waitMs + 999) / 1000));
        return rejected(session, context, RemoteOutcome::Refused, error);
    }
    return std::nullopt;
}

qint64 addressWait(const RemoteStepContext &context, RemoteProof kind)
{
    return context.throttledForMs[static_cast<size_t>(kind)];
}

RemoteStepResult ofKind(RemoteStepResult result, RemoteProof kind)
{
    result.proof = kind;
    return result;
}

RemoteStepResult pair(RemoteSession &session, const QJsonObject &message, const RemoteStepContext &context)
{
    const QString clientNonce = message.value(QStringLiteral("nonce")).toString();
    const QString proof = message.value(QStringLiteral("proof")).toString();
    if (!isClientNonce(clientNonce) || !isProof(proof))
        return malformed(QStringLiteral("pair needs a hex nonce and a hex proof"));
    if (auto refusal =
            refuseGroupOrThrottled(session, message, context,
                                   qMax(addressWait(context, RemoteProof::Password), context.pairingThrottledForMs)))
        return ofKind(*refusal, RemoteProof::Password);
    const QByteArray serverNonce = session.serverNonce;
    const QByteArray cn = clientNonce.toLatin1();
    const QByteArray expected = RemoteProtocol::pairProof(context.password, serverNonce, cn);
    if (!RemoteCrypto::constantTimeEquals(expected, proof.toLatin1()))
        return ofKind(rejected(session, context, RemoteOutcome::ProofRejected,
                               errorObject(QStringLiteral("wrong-proof"), QStringLiteral("Wrong password"))),
                      RemoteProof::Password);

    RemoteStepResult result;
    result.outcome = RemoteOutcome::Paired;
    result.deviceId = context.newDeviceId();
    result.deviceKey = RemoteProtocol::deviceKeyFor(context.password, serverNonce, cn);
    session.phase = RemotePhase::Paired;
    session.deviceId = result.deviceId;
    session.serverNonce.clear();
    result.replies << frame(QJsonObject{{QStringLiteral("type"), QStringLiteral("paired")},
                                        {QStringLiteral("device"), result.deviceId},
                                        {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::serverPairProof(
                                                                      context.password, serverNonce, cn))},
                                        {QStringLiteral("actions"), actionArray(context.publishedActions)}});
    return result;
}

// A phone that opened the one-time link proves that it holds the link's token. Anyone may
// try, so a missing or spent link and a wrong proof get the same answer.
RemoteStepResult pairWithLink(RemoteSession &session, const QJsonObject &message, const RemoteStepContext &context)
{
    const QString clientNonce = message.value(QStringLiteral("nonce")).toString();
    const QString proof = message.value(QStringLiteral("proof")).toString();
    if (!isClientNonce(clientNonce) || !isProof(proof))
        return malformed(QStringLiteral("pair-link needs a hex nonce and a hex proof"));
    // A link's token cannot be guessed either: only the address's own wait applies.
    if (auto refusal = refuseGroupOrThrottled(session, message, context, addressWait(context, RemoteProof::Link)))
        return ofKind(*refusal, RemoteProof::Link);
    const QJsonObject expired = errorObject(QStringLiteral("link-expired"),
                                            QStringLiteral("This pairing link has expired or was used already"));
    if (!context.pairingLink)
        return ofKind(rejected(session, context, RemoteOutcome::Nothing, expired), RemoteProof::Link);
    const QByteArray token = *context.pairingLink;
    const QByteArray serverNonce = session.serverNonce;
    const QByteArray cn = clientNonce.toLatin1();
    if (!RemoteCrypto::constantTimeEquals(RemoteProtocol::linkProof(token, serverNonce, cn), proof.toLatin1()))
        return ofKind(rejected(session, context, RemoteOutcome::ProofRejected, expired), RemoteProof::Link);

    RemoteStepResult result;
    result.outcome = RemoteOutcome::Paired;
    result.deviceId = context.newDeviceId();
    result.deviceKey = RemoteProtocol::linkDeviceKey(token, serverNonce, cn);
    result.linkToken = token;
    result.proof = RemoteProof::Link;
    session.phase = RemotePhase::Paired;
    session.deviceId = result.deviceId;
    session.serverNonce.clear();
    result.replies << frame(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("paired")},
        {QStringLiteral("device"), result.deviceId},
        {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::serverLinkProof(token, serverNonce, cn))},
        {QStringLiteral("actions"), actionArray(context.publishedActions)}});
    return result;
}

RemoteStepResult resume(RemoteSession &session, const QJsonObject &message, const RemoteStepContext &context)
{
    const QString deviceId = message.value(QStringLiteral("device")).toString();
    const QString clientNonce = message.value(QStringLiteral("nonce")).toString();
    const QString proof = message.value(QStringLiteral("proof")).toString();
    if (!isDeviceId(deviceId) || !isClientNonce(clientNonce) || !isProof(proof))
        return malformed(QStringLiteral("resume needs a device id, a hex nonce and a hex proof"));
    if (auto refusal = refuseGroupOrThrottled(session, message, context, addressWait(context, RemoteProof::Resume)))
        return ofKind(*refusal, RemoteProof::Resume);
    const std::optional<QByteArray> key = context.deviceKey ? context.deviceKey(deviceId) : std::nullopt;
    if (!key)
        return rejected(
            session, context, RemoteOutcome::Nothing,
            errorObject(QStringLiteral("unknown-device"), QStringLiteral("Not paired; enter the password")));
    const QByteArray serverNonce = session.serverNonce;
    const QByteArray cn = clientNonce.toLatin1();
    const QByteArray expected = RemoteProtocol::resumeProof(*key, serverNonce, cn);
    if (!RemoteCrypto::constantTimeEquals(expected, proof.toLatin1()))
        return ofKind(rejected(session, context, RemoteOutcome::ProofRejected,
                               errorObject(QStringLiteral("wrong-proof"), QStringLiteral("Pairing not recognised"))),
                      RemoteProof::Resume);

    RemoteStepResult result;
    result.outcome = RemoteOutcome::Resumed;
    result.proof = RemoteProof::Resume;
    result.deviceId = deviceId;
    session.phase = RemotePhase::Paired;
    session.deviceId = deviceId;
    session.serverNonce.clear();
    result.replies << frame(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("resumed")},
        {QStringLiteral("device"), deviceId},
        {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::serverResumeProof(*key, serverNonce, cn))},
        {QStringLiteral("actions"), actionArray(context.publishedActions)}});
    return result;
}

RemoteStepResult runCommand(const RemoteSession &session, const QJsonObject &message, const RemoteStepContext &context)
{
    const QJsonValue id = message.value(QStringLiteral("id"));
    const QJsonValue name = message.value(QStringLiteral("action"));
    if (!isRequestId(id) || !name.isString() || name.toString().size() > 64)
        return malformed(QStringLiteral("run needs an action name and, optionally, a numeric id"));
    auto reply = [&](QJsonObject object, const QString &action) {
        object.insert(QStringLiteral("action"), action);
        if (!id.isUndefined())
            object.insert(QStringLiteral("id"), id);
        RemoteStepResult result = answer(object);
        result.requestId = id;
        return result;
    };
    if (session.phase != RemotePhase::Paired)
        return reply(errorObject(QStringLiteral("not-paired"), QStringLiteral("Pair with the password first")),
                     name.toString());
    const std::optional<QString> published = RemoteProtocol::matchAction(context.publishedActions, name.toString());
    if (!published)
        return reply(errorObject(QStringLiteral("unknown-action"),
                                 QStringLiteral("'%1' is not a published command").arg(name.toString())),
                     name.toString());
    // The ack names the action as published, so the remote learns its exact name.
    RemoteStepResult result = reply(QJsonObject{{QStringLiteral("type"), QStringLiteral("ack")}}, *published);
    result.outcome = RemoteOutcome::Run;
    result.action = *published;
    return result;
}

} // namespace

QByteArray RemoteProtocol::greeting(const RemoteStepContext &context, const QByteArray &nonce)
{
    return frame(QJsonObject{{QStringLiteral("type"), QStringLiteral("hello")},
                             {QStringLiteral("protocol"), version},
                             {QStringLiteral("hub"), context.hub},
                             {QStringLiteral("group"), context.group},
                             {QStringLiteral("profile"), context.profile},
                             {QStringLiteral("nonce"), QString::fromLatin1(nonce)}});
}

RemoteStepResult RemoteProtocol::step(RemoteSession &session, const QByteArray &frame, const RemoteStepContext &context)
{
    if (frame.size() > context.maxFrameBytes)
        return malformed(QStringLiteral("message too large"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(frame, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return malformed(QStringLiteral("not a JSON object"));
    const QJsonObject message = document.object();
    const QJsonValue type = message.value(QStringLiteral("type"));
    if (!type.isString())
        return malformed(QStringLiteral("message without a type"));

    const QString kind = type.toString();
    if (kind == QLatin1String("run"))
        return runCommand(session, message, context);
    if (kind == QLatin1String("pair") || kind == QLatin1String("pair-link") || kind == QLatin1String("resume")) {
        if (session.phase == RemotePhase::Paired)
            return answer(errorObject(QStringLiteral("already-paired"), QStringLiteral("Already paired")));
        if (session.serverNonce.isEmpty())
            return malformed(QStringLiteral("no greeting to answer"));
        if (kind == QLatin1String("pair"))
            return pair(session, message, context);
        if (kind == QLatin1String("pair-link"))
            return pairWithLink(session, message, context);
        return resume(session, message, context);
    }
    if (kind == QLatin1String("unpair")) {
        if (session.phase != RemotePhase::Paired)
            return answer(errorObject(QStringLiteral("not-paired"), QStringLiteral("Not paired")));
        RemoteStepResult result;
        result.outcome = RemoteOutcome::Unpair;
        result.deviceId = session.deviceId;
        result.replies << unpaired(QStringLiteral("Unpaired"));
        result.closeConnection = true;
        session.phase = RemotePhase::Greeted;
        session.deviceId.clear();
        return result;
    }
    return answer(errorObject(QStringLiteral("unsupported"), QStringLiteral("Unknown message type")));
}

QByteArray RemoteProtocol::done(const QJsonValue &requestId, const QString &action)
{
    QJsonObject done{{QStringLiteral("type"), QStringLiteral("done")}, {QStringLiteral("action"), action}};
    if (!requestId.isUndefined())
        done.insert(QStringLiteral("id"), requestId);
    return frame(done);
}

QByteArray RemoteProtocol::commandError(const QJsonValue &requestId, const QString &action, const QString &message)
{
    QJsonObject error = errorObject(QStringLiteral("command-failed"), message);
    error.insert(QStringLiteral("action"), action);
    if (!requestId.isUndefined())
        error.insert(QStringLiteral("id"), requestId);
    return frame(error);
}

QByteArray RemoteProtocol::Busy(const QJsonValue &requestId, const QString &action)
{
    QJsonObject error = errorObject(QStringLiteral("busy"), QStringLiteral("Too many commands waiting; try again"));
    error.insert(QStringLiteral("action"), action);
    if (!requestId.isUndefined())
        error.insert(QStringLiteral("id"), requestId);
    return frame(error);
}

QByteArray RemoteProtocol::state(const QJsonObject &fields)
{
    QJsonObject state = fields;
    state.insert(QStringLiteral("type"), QStringLiteral("state"));
    return frame(state);
}

QByteArray RemoteProtocol::unpaired(const QString &message)
{
    return frame(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("unpaired")}, {QStringLiteral("message"), message}});
}

QByteArray RemoteProtocol::error(const QString &code, const QString &message)
{
    return frame(errorObject(code, message));
}

std::optional<QString> RemoteProtocol::matchAction(const QStringList &published, const QString &wanted)
{
    for (const QString &name : published)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

QByteArray RemoteProtocol::pairProof(const QString &password, const QByteArray &serverNonce,
                                     const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(password.toUtf8(), proofMessage("pair", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::serverPairProof(const QString &password, const QByteArray &serverNonce,
                                           const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(password.toUtf8(), proofMessage("server", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::deviceKeyFor(const QString &password, const QByteArray &serverNonce,
                                        const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256(password.toUtf8(), proofMessage("device", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::resumeProof(const QByteArray &deviceKey, const QByteArray &serverNonce,
                                       const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(deviceKey, proofMessage("resume", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::serverResumeProof(const QByteArray &deviceKey, const QByteArray &serverNonce,
                                             const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(deviceKey, proofMessage("server-resume", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::linkProof(const QByteArray &token, const QByteArray &serverNonce,
                                     const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(token, proofMessage("link", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::serverLinkProof(const QByteArray &token, const QByteArray &serverNonce,
                                           const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256Hex(token, proofMessage("server-link", serverNonce, clientNonce));
}

QByteArray RemoteProtocol::linkDeviceKey(const QByteArray &token, const QByteArray &serverNonce,
                                         const QByteArray &clientNonce)
{
    return RemoteCrypto::hmacSha256(token, proofMessage("device", serverNonce, clientNonce));
}

bool RemoteProtocol::isLinkToken(const QByteArray &token)
{
    return isLowerHex(QString::fromLatin1(token), 32, 32);
}
