/*
 * Turns one text message from a remote into a session change and a result holding the replies to
 * send and what the caller has to do. Step parses the message and hands it to a pairing, resume or
 * run handler; these work only on the session and the context and leave sending, storing keys and
 * running commands to the caller. Pairing and resuming rest on HMAC proofs over a server nonce and
 * a client nonce, so a nonce must be in the session, and sent with Greeting, before such a message
 * arrives. A failed attempt replaces that nonce, a successful one clears it and marks the session
 * as paired.
 */
#include "uRemoteProtocol.h"

#include "uRemoteCrypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QByteArray Frame(const QJsonObject &aObject)
{
    return QJsonDocument(aObject).toJson(QJsonDocument::Compact);
}

// The label keeps proofs for different purposes apart: with the same key and nonces, "pair|s|c"
// and "server|s|c" give different HMACs, so one side's proof cannot be sent back as the other's. A
// remote must build exactly the same bytes.
QByteArray ProofMessage(const char *aLabel, const QByteArray &aServerNonce, const QByteArray &aClientNonce)
{
    // The first operand has to be a QByteArray; adding '|' to the bare const char * would move the
    // pointer instead of joining text.
    return QByteArray(aLabel) + '|' + aServerNonce + '|' + aClientNonce;
}

// Lengths count digits, two to a byte, so an odd length such as 33 is refused. Upper-case digits
// are refused too. What passes is plain ASCII, which is why callers can use toLatin1() without
// losing anything.
bool IsLowerHex(const QString &aText, int aMinLength, int aMaxLength)
{
    if (aText.size() < aMinLength || aText.size() > aMaxLength || aText.size() % 2 != 0)
        return false;
    for (const QChar c : aText)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// Client nonces of 16 to 64 random bytes; proofs and device ids have fixed sizes.
bool IsClientNonce(const QString &aText)
{
    return IsLowerHex(aText, 32, 128);
}
// 64 digits are the 32 bytes of a SHA-256 result.
bool IsProof(const QString &aText)
{
    return IsLowerHex(aText, 64, 64);
}
bool IsDeviceId(const QString &aText)
{
    return IsLowerHex(aText, 32, 32);
}

// A run request's id: absent, or a whole number the page can count with.
bool IsRequestId(const QJsonValue &aValue)
{
    // An absent key reads as undefined, but an explicit JSON null does not; null goes on to the
    // number check and is refused.
    if (aValue.isUndefined())
        return true;
    if (!aValue.isDouble())
        return false;
    const double d = aValue.toDouble();
    // The range is tested first, so the cast to qint64 cannot overflow. The cast then drops any
    // fraction: 7 comes back as 7 and passes, 1.5 comes back as 1 and is refused.
    return d >= 0 && d <= 2147483647.0 && d == static_cast<double>(static_cast<qint64>(d));
}

// Returned as an object and not yet as text, so that callers can add fields such as nonce,
// retryAfter, action or id before it is framed.
QJsonObject ErrorObject(const QString &aCode, const QString &aMessage)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                       {QStringLiteral("code"), aCode},
                       {QStringLiteral("message"), aMessage}};
}

QJsonArray ActionArray(const QStringList &aNames)
{
    QJsonArray array;
    for (const QString &name : aNames)
        array.append(name);
    return array;
}

// For messages that break the format: the remote gets the reason and the connection is to be
// closed. The session is not touched, so no new nonce is issued here, unlike in Rejected.
TRemoteStepResult Malformed(const QString &aMessage)
{
    TRemoteStepResult result;
    result.Outcome = TRemoteOutcome::Malformed;
    result.Replies << Frame(ErrorObject(QStringLiteral("malformed"), aMessage));
    result.CloseConnection = true;
    return result;
}

// One reply and nothing else set; a caller that needs another outcome fills it in afterwards.
TRemoteStepResult Answer(const QJsonObject &aObject)
{
    TRemoteStepResult result;
    result.Replies << Frame(aObject);
    return result;
}

// A pairing or resume attempt that did not succeed: the nonce is spent, so a fresh one
// goes with the answer and the next attempt must use it.
TRemoteStepResult Rejected(TRemoteSession &aSession, const TRemoteStepContext &aContext, TRemoteOutcome aOutcome,
                           QJsonObject aError)
{
    // The session and the answer must carry the same new nonce, or the remote's next proof could
    // not match. Replacing the old one means a proof computed for it is of no use in a second try.
    aSession.ServerNonce = aContext.NewNonce();
    aError.insert(QStringLiteral("nonce"), QString::fromLatin1(aSession.ServerNonce));
    TRemoteStepResult result = Answer(aError);
    result.Outcome = aOutcome;
    return result;
}

// Pairing and resuming are refused alike for another group or while a wait is on; no proof
// is looked at then. Either way the nonce is spent.
std::optional<TRemoteStepResult> RefuseGroupOrThrottled(TRemoteSession &aSession, const QJsonObject &aMessage,
                                                        const TRemoteStepContext &aContext, qint64 aWaitMs)
{
    // A missing group reads as an empty string and so matches only an empty group. The comparison
    // is exact, including case, and comes before the wait: a remote of another group is told so
    // even while a wait is on.
    if (aMessage.value(QStringLiteral("group")).toString() != aContext.Group)
        return Rejected(aSession, aContext, TRemoteOutcome::Refused,
                        ErrorObject(QStringLiteral("wrong-group"), QStringLiteral("This clock serves another group")));
    if (aWaitMs > 0) {
        QJsonObject error = ErrorObject(QStringLiteral("throttled"), QStringLiteral("Too many wrong passwords; wait"));
        // Rounded up to whole seconds: 1 ms gives 1000 / 1000 = 1 and 1500 ms gives 2499 / 1000 =
        // 2. Rounding down would tell a remote with 400 ms left to retry after 0 seconds.
        error.insert(QStringLiteral("retryAfter"), static_cast<int>((aWaitMs + 999) / 1000));
        return Rejected(aSession, aContext, TRemoteOutcome::Refused, error);
    }
    // No refusal: the nonce is still unspent and the caller goes on to check the proof.
    return std::nullopt;
}

// Pairs by password. The format is checked first, then group and waits, and the proof last, so a
// refused attempt costs no HMAC and is not reported as a wrong proof.
TRemoteStepResult Pair(TRemoteSession &aSession, const QJsonObject &aMessage, const TRemoteStepContext &aContext)
{
    const QString clientNonce = aMessage.value(QStringLiteral("nonce")).toString();
    const QString proof = aMessage.value(QStringLiteral("proof")).toString();
    if (!IsClientNonce(clientNonce) || !IsProof(proof))
        return Malformed(QStringLiteral("pair needs a hex nonce and a hex proof"));
    // Password pairing is held back by the longer of two waits: with 0 and 30000 ms it waits 30000
    // ms. The other two ways in pass just ThrottledForMs.
    if (auto refusal = RefuseGroupOrThrottled(aSession, aMessage, aContext,
                                              qMax(aContext.ThrottledForMs, aContext.PairingThrottledForMs)))
        return *refusal;
    // Copied because the session's nonce is cleared below, before the server's own proof is
    // computed from it.
    const QByteArray serverNonce = aSession.ServerNonce;
    const QByteArray cn = clientNonce.toLatin1();
    const QByteArray expected = TRemoteProtocol::PairProof(aContext.Password, serverNonce, cn);
    // An ordinary comparison may stop at the first differing byte, and its duration could then
    // hint at how much of a guess was right.
    if (!TRemoteCrypto::ConstantTimeEquals(expected, proof.toLatin1()))
        return Rejected(aSession, aContext, TRemoteOutcome::ProofRejected,
                        ErrorObject(QStringLiteral("wrong-proof"), QStringLiteral("Wrong password")));

    // The device key goes into the result for the caller but not into the reply. The remote can
    // derive the same key itself from the password and the two nonces.
    TRemoteStepResult result;
    result.Outcome = TRemoteOutcome::Paired;
    result.DeviceId = aContext.NewDeviceId();
    result.DeviceKey = TRemoteProtocol::DeviceKeyFor(aContext.Password, serverNonce, cn);
    aSession.Phase = TRemotePhase::Paired;
    aSession.DeviceId = result.DeviceId;
    // An empty nonce makes Step turn down further attempts, so the one just used cannot serve
    // twice, even after an unpair.
    aSession.ServerNonce.clear();
    result.Replies << Frame(QJsonObject{{QStringLiteral("type"), QStringLiteral("paired")},
                                        {QStringLiteral("device"), result.DeviceId},
                                        {QStringLiteral("proof"), QString::fromLatin1(TRemoteProtocol::ServerPairProof(
                                                                      aContext.Password, serverNonce, cn))},
                                        {QStringLiteral("actions"), ActionArray(aContext.PublishedActions)}});
    return result;
}

// A phone that opened the one-time link proves that it holds the link's token. Anyone may
// try, so a missing or spent link and a wrong proof get the same answer.
TRemoteStepResult PairWithLink(TRemoteSession &aSession, const QJsonObject &aMessage,
                               const TRemoteStepContext &aContext)
{
    const QString clientNonce = aMessage.value(QStringLiteral("nonce")).toString();
    const QString proof = aMessage.value(QStringLiteral("proof")).toString();
    if (!IsClientNonce(clientNonce) || !IsProof(proof))
        return Malformed(QStringLiteral("pair-link needs a hex nonce and a hex proof"));
    // A link's token cannot be guessed either: only the address's own wait applies.
    if (auto refusal = RefuseGroupOrThrottled(aSession, aMessage, aContext, aContext.ThrottledForMs))
        return *refusal;
    // Built once for both failures below, so that their texts cannot drift apart and tell a remote
    // whether a link is open.
    const QJsonObject expired = ErrorObject(QStringLiteral("link-expired"),
                                            QStringLiteral("This pairing link has expired or was used already"));
    // Without a link there is nothing to compare with, so the outcome is Nothing and not
    // ProofRejected, although the remote reads the same error.
    if (!aContext.PairingLink)
        return Rejected(aSession, aContext, TRemoteOutcome::Nothing, expired);
    const QByteArray token = *aContext.PairingLink;
    const QByteArray serverNonce = aSession.ServerNonce;
    const QByteArray cn = clientNonce.toLatin1();
    if (!TRemoteCrypto::ConstantTimeEquals(TRemoteProtocol::LinkProof(token, serverNonce, cn), proof.toLatin1()))
        return Rejected(aSession, aContext, TRemoteOutcome::ProofRejected, expired);

    // Success runs as in Pair, with the token in place of the password. The token also goes back
    // in the result, telling the caller which link has been used; the context is const and is not
    // changed here.
    TRemoteStepResult result;
    result.Outcome = TRemoteOutcome::Paired;
    result.DeviceId = aContext.NewDeviceId();
    result.DeviceKey = TRemoteProtocol::LinkDeviceKey(token, serverNonce, cn);
    result.LinkToken = token;
    aSession.Phase = TRemotePhase::Paired;
    aSession.DeviceId = result.DeviceId;
    aSession.ServerNonce.clear();
    result.Replies << Frame(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("paired")},
        {QStringLiteral("device"), result.DeviceId},
        {QStringLiteral("proof"), QString::fromLatin1(TRemoteProtocol::ServerLinkProof(token, serverNonce, cn))},
        {QStringLiteral("actions"), ActionArray(aContext.PublishedActions)}});
    return result;
}

// Takes up an earlier pairing: the remote proves that it holds the device key, and the password
// plays no part. Fresh nonces make the proof differ from one resume to the next though the key
// stays the same.
TRemoteStepResult Resume(TRemoteSession &aSession, const QJsonObject &aMessage, const TRemoteStepContext &aContext)
{
    const QString deviceId = aMessage.value(QStringLiteral("device")).toString();
    const QString clientNonce = aMessage.value(QStringLiteral("nonce")).toString();
    const QString proof = aMessage.value(QStringLiteral("proof")).toString();
    if (!IsDeviceId(deviceId) || !IsClientNonce(clientNonce) || !IsProof(proof))
        return Malformed(QStringLiteral("resume needs a device id, a hex nonce and a hex proof"));
    if (auto refusal = RefuseGroupOrThrottled(aSession, aMessage, aContext, aContext.ThrottledForMs))
        return *refusal;
    // DeviceKey may be unset; that counts as an unknown device instead of calling an empty
    // function.
    const std::optional<QByteArray> key = aContext.DeviceKey ? aContext.DeviceKey(deviceId) : std::nullopt;
    // An unknown device is no wrong proof, hence the outcome Nothing. The answer still carries a
    // new nonce, with which the remote can go on to pair on the same connection.
    if (!key)
        return Rejected(
            aSession, aContext, TRemoteOutcome::Nothing,
            ErrorObject(QStringLiteral("unknown-device"), QStringLiteral("Not paired; enter the password")));
    const QByteArray serverNonce = aSession.ServerNonce;
    const QByteArray cn = clientNonce.toLatin1();
    const QByteArray expected = TRemoteProtocol::ResumeProof(*key, serverNonce, cn);
    if (!TRemoteCrypto::ConstantTimeEquals(expected, proof.toLatin1()))
        return Rejected(aSession, aContext, TRemoteOutcome::ProofRejected,
                        ErrorObject(QStringLiteral("wrong-proof"), QStringLiteral("Pairing not recognised")));

    // The device keeps its id, and no DeviceKey is set in the result because the existing key
    // stays in use.
    TRemoteStepResult result;
    result.Outcome = TRemoteOutcome::Resumed;
    result.DeviceId = deviceId;
    aSession.Phase = TRemotePhase::Paired;
    aSession.DeviceId = deviceId;
    aSession.ServerNonce.clear();
    result.Replies << Frame(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("resumed")},
        {QStringLiteral("device"), deviceId},
        {QStringLiteral("proof"), QString::fromLatin1(TRemoteProtocol::ServerResumeProof(*key, serverNonce, cn))},
        {QStringLiteral("actions"), ActionArray(aContext.PublishedActions)}});
    return result;
}

// Checks a command request but does not execute it; the outcome Run and the action name ask the
// caller to. The format comes before the pairing check, so an unpaired remote is disconnected for
// a malformed request but merely gets "not-paired" for a well-formed one.
TRemoteStepResult Run(const TRemoteSession &aSession, const QJsonObject &aMessage, const TRemoteStepContext &aContext)
{
    const QJsonValue id = aMessage.value(QStringLiteral("id"));
    const QJsonValue name = aMessage.value(QStringLiteral("action"));
    // An empty name passes here and is then normally turned down as an unknown action.
    if (!IsRequestId(id) || !name.isString() || name.toString().size() > 64)
        return Malformed(QStringLiteral("run needs an action name and, optionally, a numeric id"));
    // Echoes the id just when the request had one, and keeps it in RequestId even if undefined, so
    // that a later Done, CommandError or Busy can answer the same request in the same way.
    auto reply = [&](QJsonObject aObject, const QString &aAction) {
        aObject.insert(QStringLiteral("action"), aAction);
        if (!id.isUndefined())
            aObject.insert(QStringLiteral("id"), id);
        TRemoteStepResult result = Answer(aObject);
        result.RequestId = id;
        return result;
    };
    if (aSession.Phase != TRemotePhase::Paired)
        return reply(ErrorObject(QStringLiteral("not-paired"), QStringLiteral("Pair with the password first")),
                     name.toString());
    // Errors repeat the name as the remote sent it; from here on the published spelling is used.
    // With "Start" published, a request for "START" is acknowledged and run as "Start".
    const std::optional<QString> published = TRemoteProtocol::MatchAction(aContext.PublishedActions, name.toString());
    if (!published)
        return reply(ErrorObject(QStringLiteral("unknown-action"),
                                 QStringLiteral("'%1' is not a published command").arg(name.toString())),
                     name.toString());
    // The ack names the action as published, so the remote learns its exact name.
    TRemoteStepResult result = reply(QJsonObject{{QStringLiteral("type"), QStringLiteral("ack")}}, *published);
    result.Outcome = TRemoteOutcome::Run;
    result.Action = *published;
    return result;
}

} // namespace

// Only builds the text. The caller must put the same nonce into the session's ServerNonce, or the
// proofs that answer this greeting will not match.
QByteArray TRemoteProtocol::Greeting(const TRemoteStepContext &aContext, const QByteArray &aNonce)
{
    return Frame(QJsonObject{{QStringLiteral("type"), QStringLiteral("hello")},
                             {QStringLiteral("protocol"), Version},
                             {QStringLiteral("hub"), aContext.Hub},
                             {QStringLiteral("group"), aContext.Group},
                             {QStringLiteral("profile"), aContext.Profile},
                             {QStringLiteral("nonce"), QString::fromLatin1(aNonce)}});
}

TRemoteStepResult TRemoteProtocol::Step(TRemoteSession &aSession, const QByteArray &aFrame,
                                        const TRemoteStepContext &aContext)
{
    // Tested before parsing, so an oversized message costs no JSON work. The limit itself is
    // allowed: with 4096, a message of 4096 bytes passes and one of 4097 does not.
    if (aFrame.size() > aContext.MaxFrameBytes)
        return Malformed(QStringLiteral("message too large"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(aFrame, &parseError);
    // Valid JSON is not enough: an array such as [1] parses without error but has no fields to
    // read.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return Malformed(QStringLiteral("not a JSON object"));
    const QJsonObject message = document.object();
    const QJsonValue type = message.value(QStringLiteral("type"));
    if (!type.isString())
        return Malformed(QStringLiteral("message without a type"));

    const QString kind = type.toString();
    // Dispatched before any look at the phase, because Run makes that check itself.
    if (kind == QLatin1String("run"))
        return Run(aSession, message, aContext);
    if (kind == QLatin1String("pair") || kind == QLatin1String("pair-link") || kind == QLatin1String("resume")) {
        // A second pairing would replace the session's device id, so the remote has to unpair
        // first. The session and the connection stay as they are.
        if (aSession.Phase == TRemotePhase::Paired)
            return Answer(ErrorObject(QStringLiteral("already-paired"), QStringLiteral("Already paired")));
        // With an empty nonce a proof would cover nothing but the remote's own nonce, and a
        // recorded message could be sent again.
        if (aSession.ServerNonce.isEmpty())
            return Malformed(QStringLiteral("no greeting to answer"));
        if (kind == QLatin1String("pair"))
            return Pair(aSession, message, aContext);
        if (kind == QLatin1String("pair-link"))
            return PairWithLink(aSession, message, aContext);
        return Resume(aSession, message, aContext);
    }
    if (kind == QLatin1String("unpair")) {
        if (aSession.Phase != TRemotePhase::Paired)
            return Answer(ErrorObject(QStringLiteral("not-paired"), QStringLiteral("Not paired")));
        // The device id is copied into the result before the session forgets it, since the caller
        // needs it to know which pairing to end. ServerNonce has been empty since pairing, so
        // pairing again needs a new greeting.
        TRemoteStepResult result;
        result.Outcome = TRemoteOutcome::Unpair;
        result.DeviceId = aSession.DeviceId;
        result.Replies << Unpaired(QStringLiteral("Unpaired"));
        result.CloseConnection = true;
        aSession.Phase = TRemotePhase::Greeted;
        aSession.DeviceId.clear();
        return result;
    }
    // An unknown type is answered without asking for the connection to be closed, unlike a message
    // that cannot be read at all.
    return Answer(ErrorObject(QStringLiteral("unsupported"), QStringLiteral("Unknown message type")));
}

// Sent after the ack, once the command has finished. aRequestId is the RequestId of the step's
// result; an undefined one is left out, not written as null.
QByteArray TRemoteProtocol::Done(const QJsonValue &aRequestId, const QString &aAction)
{
    QJsonObject done{{QStringLiteral("type"), QStringLiteral("done")}, {QStringLiteral("action"), aAction}};
    if (!aRequestId.isUndefined())
        done.insert(QStringLiteral("id"), aRequestId);
    return Frame(done);
}

// The code is fixed, so a page can tell a failed command from a refused one; aMessage carries the
// particulars.
QByteArray TRemoteProtocol::CommandError(const QJsonValue &aRequestId, const QString &aAction, const QString &aMessage)
{
    QJsonObject error = ErrorObject(QStringLiteral("command-failed"), aMessage);
    error.insert(QStringLiteral("action"), aAction);
    if (!aRequestId.isUndefined())
        error.insert(QStringLiteral("id"), aRequestId);
    return Frame(error);
}

QByteArray TRemoteProtocol::Busy(const QJsonValue &aRequestId, const QString &aAction)
{
    QJsonObject error = ErrorObject(QStringLiteral("busy"), QStringLiteral("Too many commands waiting; try again"));
    error.insert(QStringLiteral("action"), aAction);
    if (!aRequestId.isUndefined())
        error.insert(QStringLiteral("id"), aRequestId);
    return Frame(error);
}

// Works on a copy, and insert replaces an existing key, so a "type" already in aState gives way to
// "state".
QByteArray TRemoteProtocol::State(const QJsonObject &aState)
{
    QJsonObject state = aState;
    state.insert(QStringLiteral("type"), QStringLiteral("state"));
    return Frame(state);
}

QByteArray TRemoteProtocol::Unpaired(const QString &aMessage)
{
    return Frame(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("unpaired")}, {QStringLiteral("message"), aMessage}});
}

QByteArray TRemoteProtocol::Error(const QString &aCode, const QString &aMessage)
{
    return Frame(ErrorObject(aCode, aMessage));
}

// The first match wins and is returned in its published spelling. Of two published names that
// differ only in case, the second can therefore not be reached.
std::optional<QString> TRemoteProtocol::MatchAction(const QStringList &aPublished, const QString &aName)
{
    for (const QString &name : aPublished)
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// The password is the HMAC key, as UTF-8 bytes, and is not part of the message; a page must encode
// it the same way or passwords with non-ASCII letters fail.
QByteArray TRemoteProtocol::PairProof(const QString &aPassword, const QByteArray &aServerNonce,
                                      const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aPassword.toUtf8(), ProofMessage("pair", aServerNonce, aClientNonce));
}

// Lets the remote check that this side knows the password as well.
QByteArray TRemoteProtocol::ServerPairProof(const QString &aPassword, const QByteArray &aServerNonce,
                                            const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aPassword.toUtf8(), ProofMessage("server", aServerNonce, aClientNonce));
}

// Used as the key of later resume proofs and not sent as text, hence HmacSha256 and not the Hex
// form. New nonces give a new key at each pairing.
QByteArray TRemoteProtocol::DeviceKeyFor(const QString &aPassword, const QByteArray &aServerNonce,
                                         const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256(aPassword.toUtf8(), ProofMessage("device", aServerNonce, aClientNonce));
}

QByteArray TRemoteProtocol::ResumeProof(const QByteArray &aDeviceKey, const QByteArray &aServerNonce,
                                        const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aDeviceKey, ProofMessage("resume", aServerNonce, aClientNonce));
}

QByteArray TRemoteProtocol::ServerResumeProof(const QByteArray &aDeviceKey, const QByteArray &aServerNonce,
                                              const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aDeviceKey, ProofMessage("server-resume", aServerNonce, aClientNonce));
}

QByteArray TRemoteProtocol::LinkProof(const QByteArray &aToken, const QByteArray &aServerNonce,
                                      const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aToken, ProofMessage("link", aServerNonce, aClientNonce));
}

QByteArray TRemoteProtocol::ServerLinkProof(const QByteArray &aToken, const QByteArray &aServerNonce,
                                            const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256Hex(aToken, ProofMessage("server-link", aServerNonce, aClientNonce));
}

// Shares the label "device" with DeviceKeyFor; the HMAC key, here the token, sets the two apart.
QByteArray TRemoteProtocol::LinkDeviceKey(const QByteArray &aToken, const QByteArray &aServerNonce,
                                          const QByteArray &aClientNonce)
{
    return TRemoteCrypto::HmacSha256(aToken, ProofMessage("device", aServerNonce, aClientNonce));
}

bool TRemoteProtocol::IsLinkToken(const QByteArray &aToken)
{
    // fromLatin1 turns each byte into one character, so the length is checked in bytes, and a byte
    // outside ASCII becomes a character that is no hex digit.
    return IsLowerHex(QString::fromLatin1(aToken), 32, 32);
}
