// Feeds arbitrary messages to the remote-control protocol's step, one connection's worth:
// the input is cut into messages at each line end. The context is the clock's, with a
// pairing, a live link and fixed nonces, and every few inputs proofs that are right, so that
// pairing, resuming and commands are reached. Besides crashes, hangs and sanitizer reports it
// stops on broken promises: every answer is a JSON object with a type, a refusal names the
// next nonce, only a right proof pairs or resumes, a command runs only once paired and only
// under a published name, and a malformed message closes the connection.

#include "fuzzcheck.h"
#include "remoteprotocol.h"

#include <QJsonArray>

namespace {

const QString password = QStringLiteral("QuiverZNB472");
const QString device = QStringLiteral("d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0");
const QByteArray deviceKey = QByteArray(32, '\x5a');
const QByteArray linkToken = QByteArray("3f9a0c1d2e4b5a697887766554433221");
const QStringList published{QStringLiteral("start"), QStringLiteral("judge-stop"), QStringLiteral("arrows-1")};

// The fuzzer cannot find an HMAC: %P, %L and %R in a message become the right proofs of
// pairing, the link and resuming for the nonce in force and the message's own client nonce.
QByteArray withProofs(QByteArray message, const QByteArray &serverNonce)
{
    if (!message.contains('%'))
        return message;
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    const QByteArray clientNonce = object.value(QStringLiteral("nonce")).toString().toLatin1();
    message.replace("%P", RemoteProtocol::pairProof(password, serverNonce, clientNonce));
    message.replace("%L", RemoteProtocol::linkProof(linkToken, serverNonce, clientNonce));
    message.replace("%R", RemoteProtocol::resumeProof(deviceKey, serverNonce, clientNonce));
    return message;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int nonces = 0;
    RemoteStepContext context;
    context.hub = QStringLiteral("NocklineHub");
    context.group = QStringLiteral("NocklineFMX");
    context.profile = QStringLiteral("commands");
    context.password = password;
    context.publishedActions = published;
    context.deviceKey = [](const QString &id) -> std::optional<QByteArray> {
        return id == device ? std::optional<QByteArray>(deviceKey) : std::nullopt;
    };
    context.newNonce = [&nonces] { return QByteArray::number(++nonces).rightJustified(64, '0'); };
    context.newDeviceId = [] { return QStringLiteral("1234567890abcdef1234567890abcdef"); };
    context.pairingLink = linkToken;

    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // A held-back address, or a wait for everyone, for some inputs.
    if (!input.isEmpty() && (data[0] & 0x3) == 0x3)
        context.throttledForMs[data[0] % remoteProofKinds] = 30000;
    if (!input.isEmpty() && (data[0] & 0xC) == 0xC)
        context.pairingThrottledForMs = 45000;

    RemoteSession session;
    session.serverNonce = QByteArray(64, 'a');
    for (const QByteArray &raw : input.split('\n')) {
        const RemotePhase before = session.phase;
        const QByteArray nonceBefore = session.serverNonce;
        const QByteArray message = withProofs(raw, nonceBefore);
        const RemoteStepResult result = RemoteProtocol::step(session, message, context);
        QList<QJsonObject> answers;
        for (const QByteArray &reply : result.replies)
            answers << expectAnswer(reply);
        using O = RemoteOutcome;
        switch (result.outcome) {
        case O::Paired:
        case O::Resumed:
            expect(before != RemotePhase::Paired && session.phase == RemotePhase::Paired, "pairs only once");
            expect(raw.contains('%'), "only a right proof pairs or resumes");
            expect(!result.deviceId.isEmpty() && session.deviceId == result.deviceId, "a pairing names its device");
            expect(answers.size() == 1 &&
                       answers[0].value(QStringLiteral("actions")).toArray().size() == published.size(),
                   "a pairing is answered with the published actions");
            break;
        case O::ProofRejected:
        case O::Refused:
            expect(session.serverNonce != nonceBefore, "a refused proof spends the nonce");
            expect(answers.size() == 1 &&
                       answers[0].value(QStringLiteral("nonce")).toString().toLatin1() == session.serverNonce,
                   "a refusal names the next nonce");
            break;
        case O::Run:
            expect(session.phase == RemotePhase::Paired, "commands run only once paired");
            expect(published.contains(result.action), "only published commands run");
            break;
        case O::Malformed:
            expect(result.closeConnection, "a malformed message closes the connection");
            break;
        default:
            break;
        }
        if (result.closeConnection)
            break;
    }
    return 0;
}
