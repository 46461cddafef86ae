/*
 * Runs the remote-control protocol and its throttle through their public functions, with fixed
 * nonces, ids and times in place of random or clock values. A fixture supplies the context, helper
 * functions build frames with placeholders, and expand() turns those into real proofs before a
 * frame reaches RemoteProtocol::step. The table-driven step test then checks the outcome, the
 * single reply and the changed session together. Further tests compare the HMAC and proof
 * functions with vectors read from a JSON file, and feed RemoteThrottle hand-picked millisecond
 * times. The placeholder proofs are bound to the constant server nonce, so a session must start
 * with that nonce for them to match.
 */
#include "remotecrypto.h"
#include "remoteprotocol.h"
#include "remotethrottle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Needs both upper and lower case letters: the %PAIR_lower% proof is made from password.toLower(),
// which would be the right proof if the password were already lower case.
const QString password = QStringLiteral("QuiverZNB472");
const QByteArray serverNonce = QByteArray(64, 'a');
const QByteArray clientNonce = QByteArray("0123456789abcdef0123456789abcdef");
const QString knownDevice = QStringLiteral("d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0");
// Derived from nonces of an earlier greeting, as a device paired before this session would hold
// it. It uses password during static initialisation, so it has to stay below that constant:
// objects in one source file are initialised in the order they are defined.
const QByteArray knownDeviceKey = RemoteProtocol::deviceKeyFor(password, "old-server-nonce", "old-client-nonce");
const QByteArray linkToken = QByteArray("3f9a0c1d2e4b5a697887766554433221");

// Twelve names, all in lower case. The run rows send other spellings and expect these back, and
// the pairing checks compare the size of the reply's action list with the size of this one.
const QStringList published = {
    QStringLiteral("start"),    QStringLiteral("arrows-1"),     QStringLiteral("arrows-2"),
    QStringLiteral("arrows-3"), QStringLiteral("arrows-4"),     QStringLiteral("arrows-5"),
    QStringLiteral("arrows-6"), QStringLiteral("reorder-left"), QStringLiteral("reorder-right"),
    QStringLiteral("music"),    QStringLiteral("judge-stop"),   QStringLiteral("stop-single-arrows")};

// A context with predictable nonces and ids and one remote paired earlier.
struct ProtocolFixture {
    // Counts the nonces handed out so far, so that successive calls to newNonce give different
    // values.
    int nonces = 0;
    RemoteStepContext context;

    // The nonce lambda captures this, so a copied fixture or context would still count in the
    // original object. Each test therefore builds its own fixture and passes its context on while
    // the fixture is alive.
    ProtocolFixture()
    {
        context.hub = QStringLiteral("NocklineHub");
        context.group = QStringLiteral("NocklineFMX");
        context.profile = QStringLiteral("commands");
        context.password = password;
        context.publishedActions = published;
        // Knows exactly one device. Any other id gives nullopt, which is what the row with the
        // device id of repeated e's relies on to get unknown-device.
        context.deviceKey = [](const QString &id) -> std::optional<QByteArray> {
            if (id == knownDevice)
                return knownDeviceKey;
            return std::nullopt;
        };
        // Pads the counter on the left with f to 64 characters: the first call gives 63 f's and a
        // 1. The result can never equal the constant server nonce, which is all a's, so a test can
        // tell a renewed nonce from the old one.
        context.newNonce = [this] { return QByteArray::number(++nonces).rightJustified(64, 'f'); };
        context.newDeviceId = [] { return QStringLiteral("1234567890abcdef1234567890abcdef"); };
        context.pairingLink = linkToken;
    }
};

// Input that is not a JSON object gives an empty object, so later lookups yield empty strings or 0
// instead of failing. step() depends on this when it reads the type of deliberately broken frames.
QJsonObject json(const QByteArray &frame)
{
    return QJsonDocument::fromJson(frame).object();
}

// Row frames name their proofs symbolically; the test computes them for the session's nonce.
QByteArray expand(QByteArray templateValue)
{
    // Both percent signs belong to the placeholder, so replacing %PAIR% leaves %PAIR_lower% alone
    // and the order of these calls does not matter. A frame without placeholders comes back
    // unchanged.
    templateValue.replace("%CN%", clientNonce);
    templateValue.replace("%DEV%", knownDevice.toLatin1());
    templateValue.replace("%PAIR%", RemoteProtocol::pairProof(password, serverNonce, clientNonce));
    templateValue.replace("%PAIR_lower%", RemoteProtocol::pairProof(password.toLower(), serverNonce, clientNonce));
    // The other nonce has the same length as the real one, so the proof is well formed and can be
    // turned down only because it was made for a different greeting.
    templateValue.replace("%PAIR_oldnonce%", RemoteProtocol::pairProof(password, QByteArray(64, 'b'), clientNonce));
    templateValue.replace("%LINK%", RemoteProtocol::linkProof(linkToken, serverNonce, clientNonce));
    templateValue.replace("%LINK_other%",
                          RemoteProtocol::linkProof("c0ffee00c0ffee00c0ffee00c0ffee00", serverNonce, clientNonce));
    // The next two swap the secrets: first the password goes through the link formula, then the
    // link token goes through the password formula. Both must fail, so that neither secret can
    // stand in for the other.
    templateValue.replace("%LINK_pw%", RemoteProtocol::linkProof(password.toUtf8(), serverNonce, clientNonce));
    templateValue.replace("%LINK_as_pair%",
                          RemoteProtocol::pairProof(QString::fromLatin1(linkToken), serverNonce, clientNonce));
    templateValue.replace("%RESUME%", RemoteProtocol::resumeProof(knownDeviceKey, serverNonce, clientNonce));
    // Uses the password where the device key belongs. Knowing the password must not be enough to
    // resume as a device that is already paired.
    templateValue.replace("%RESUME_pw%", RemoteProtocol::resumeProof(password.toUtf8(), serverNonce, clientNonce));
    templateValue.replace("%RESUME_oldnonce%",
                          RemoteProtocol::resumeProof(knownDeviceKey, QByteArray(64, 'b'), clientNonce));
    return templateValue;
}

// Returns a frame that still holds %CN% and usually a proof placeholder, so it has to go through
// expand() before step() sees it. The group is a parameter so that a row can name a foreign one.
QByteArray pairFrame(const char *proof, const char *group = "NocklineFMX")
{
    return QByteArray(R"({"type":"pair","group":")") + group + R"(","nonce":"%CN%","proof":")" + proof + "\"}";
}

QByteArray linkFrame(const char *proof, const char *group = "NocklineFMX")
{
    return QByteArray(R"({"type":"pair-link","group":")") + group + R"(","nonce":"%CN%","proof":")" + proof + "\"}";
}

// Takes the device instead of the group as its second parameter. A row that needs another group
// replaces the name in the finished frame.
QByteArray resumeFrame(const char *proof, const char *device = "%DEV%")
{
    return QByteArray(R"({"type":"resume","group":"NocklineFMX","device":")") + device +
           R"(","nonce":"%CN%","proof":")" + proof + "\"}";
}

// The id is always 7, and step() expects the same number back in the acknowledgement. Rows that
// test odd ids write their JSON out by hand.
QByteArray runFrame(const char *action)
{
    return QByteArray(R"({"type":"run","id":7,"action":")") + action + "\"}";
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it is called first to fill the table, and the slot without the suffix then runs once for each
// row. Renaming one of a pair without the other separates them.
class TestRemoteProtocol : public QObject {
    Q_OBJECT
private slots:
    void greetingNamesHubGroupAndNonce();
    void step_data();
    void step();
    void failedPairingSpendsTheNonce();
    void hmacMatchesSharedVectors_data();
    void hmacMatchesSharedVectors();
    void protocolProofsMatchSharedVectors_data();
    void protocolProofsMatchSharedVectors();
    void linkProofsMatchSharedVectors_data();
    void linkProofsMatchSharedVectors();
    void constantTimeEquals_data();
    void constantTimeEquals();
    void throttle_data();
    void throttle();
    void globalWaitHoldsPairingButNotResuming();
    void globalBudgetWaitsGrow();
    void burstDoublesTheWaitAtMostOnce();
    void eachKindOfProofWaitsOnItsOwn_data();
    void eachKindOfProofWaitsOnItsOwn();
    void throttleForgetsOldAddresses();
};

void TestRemoteProtocol::greetingNamesHubGroupAndNonce()
{
    ProtocolFixture f;
    const QJsonObject hello = json(RemoteProtocol::greeting(f.context, serverNonce));
    QCOMPARE(hello.value(QStringLiteral("type")).toString(), QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("hub")).toString(), QStringLiteral("NocklineHub"));
    QCOMPARE(hello.value(QStringLiteral("group")).toString(), QStringLiteral("NocklineFMX"));
    QCOMPARE(hello.value(QStringLiteral("profile")).toString(), QStringLiteral("commands"));
    QCOMPARE(hello.value(QStringLiteral("nonce")).toString().toLatin1(), serverNonce);
    QCOMPARE(hello.value(QStringLiteral("protocol")).toInt(), 2);
}

// Each row sets up a session and context (paired, throttledMs, linkLive), gives one frame and
// lists what step() must answer. The times are written 0LL because Qt Test checks a value's type
// against its column at run time, and a plain 0 is an int, not a qint64. Plain string literals are
// fine, as they are stored as QString.
void TestRemoteProtocol::step_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<qint64>("throttledMs");
    QTest::addColumn<bool>("linkLive");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<RemoteOutcome>("outcome");
    QTest::addColumn<QString>("replyType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");

    using O = RemoteOutcome;
    const QString none;
    const QString error = QStringLiteral("error");
    QTest::newRow("pair with the right password")
        << false << 0LL << true << pairFrame("%PAIR%") << O::Paired << "paired" << none << none << false;
    QTest::newRow("pair with the password in other letter case")
        << false << 0LL << true << pairFrame("%PAIR_lower%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    QTest::newRow("pair replaying a proof made for another greeting")
        << false << 0LL << true << pairFrame("%PAIR_oldnonce%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    // The proof is right and is still refused. A held-back address must not learn from the answer
    // whether its guess was correct.
    QTest::newRow("pair with the right password from a held-back address")
        << false << 30000LL << true << pairFrame("%PAIR%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("pair within another group") << false << 0LL << true << pairFrame("%PAIR%", "OtherGroup")
                                               << O::Refused << error << "wrong-group" << none << false;
    // resumeFrame() has a fixed group, so the name is swapped in the finished bytes. The %RESUME%
    // proof itself stays valid, which leaves the group as the reason for the refusal.
    QTest::newRow("resume within another group")
        << false << 0LL << true << QByteArray(resumeFrame("%RESUME%")).replace("NocklineFMX", "OtherGroup")
        << O::Refused << error << "wrong-group" << none << false;
    QTest::newRow("pair with a proof that is not hex")
        << false << 0LL << true << pairFrame("QuiverZNB472") << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("pair with a short client nonce")
        << false << 0LL << true
        << QByteArray(R"({"type":"pair","group":"NocklineFMX","nonce":"abcd","proof":"%PAIR%"})") << O::Malformed
        << error << "malformed" << none << true;
    // Pairing twice is answered with an error, but the connection stays open and the outcome is
    // Nothing, in contrast to malformed frames, which close it.
    QTest::newRow("pair again on a paired connection")
        << true << 0LL << true << pairFrame("%PAIR%") << O::Nothing << error << "already-paired" << none << false;
    QTest::newRow("pair through the link")
        << false << 0LL << true << linkFrame("%LINK%") << O::Paired << "paired" << none << none << false;
    QTest::newRow("pair through a link that was renewed since")
        << false << 0LL << true << linkFrame("%LINK_other%") << O::ProofRejected << error << "link-expired" << none
        << false;
    QTest::newRow("pair through the link with the password in its place")
        << false << 0LL << true << linkFrame("%LINK_pw%") << O::ProofRejected << error << "link-expired" << none
        << false;
    QTest::newRow("pair with the link's token as the password")
        << false << 0LL << true << pairFrame("%LINK_as_pair%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    // The proof is right for the token, but the context no longer holds a link. The reply code is
    // the same as for a wrong link proof; only the outcome differs, Nothing here and ProofRejected
    // there.
    QTest::newRow("pair through a link that expired or was used")
        << false << 0LL << false << linkFrame("%LINK%") << O::Nothing << error << "link-expired" << none << false;
    QTest::newRow("pair through the link from a held-back address")
        << false << 30000LL << true << linkFrame("%LINK%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("pair through the link within another group")
        << false << 0LL << true << linkFrame("%LINK%", "OtherGroup") << O::Refused << error << "wrong-group" << none
        << false;
    // Sends the link token itself, 32 hex digits, where the proof belongs. That counts as a
    // malformed frame and closes the connection, unlike a well-formed but wrong proof, which gets
    // link-expired and may try again.
    QTest::newRow("pair through the link with a proof that is not hex")
        << false << 0LL << true << linkFrame("3f9a0c1d2e4b5a697887766554433221") << O::Malformed << error << "malformed"
        << none << true;
    QTest::newRow("pair through the link on a paired connection")
        << true << 0LL << true << linkFrame("%LINK%") << O::Nothing << error << "already-paired" << none << false;
    QTest::newRow("resume with the device key")
        << false << 0LL << true << resumeFrame("%RESUME%") << O::Resumed << "resumed" << none << none << false;
    QTest::newRow("resume with the password instead of the device key")
        << false << 0LL << true << resumeFrame("%RESUME_pw%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    QTest::newRow("resume replaying a proof made for another greeting")
        << false << 0LL << true << resumeFrame("%RESUME_oldnonce%") << O::ProofRejected << error << "wrong-proof"
        << none << false;
    QTest::newRow("resume a device that is not paired")
        << false << 0LL << true << resumeFrame("%RESUME%", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee") << O::Nothing << error
        << "unknown-device" << none << false;
    // One millisecond is the shortest wait there is. Together with the retryAfter check in step()
    // it requires rounding up: 1 ms must be reported as at least 1 second, not as 0.
    QTest::newRow("resume from a held-back address")
        << false << 1LL << true << resumeFrame("%RESUME%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("run start") << true << 0LL << true << runFrame("start") << O::Run << "ack" << none << "start"
                               << false;
    // Case is ignored when the name is looked up, and the result carries the published spelling:
    // Start goes in and start comes out, both in the result and in the acknowledgement.
    QTest::newRow("run Start in mixed case")
        << true << 0LL << true << runFrame("Start") << O::Run << "ack" << none << "start" << false;
    QTest::newRow("run MUSIC in upper case")
        << true << 0LL << true << runFrame("MUSIC") << O::Run << "ack" << none << "music" << false;
    QTest::newRow("run stop-single-arrows") << true << 0LL << true << runFrame("stop-single-arrows") << O::Run << "ack"
                                            << none << "stop-single-arrows" << false;
    QTest::newRow("run the unpublished resetRoundAction") << true << 0LL << true << runFrame("resetRoundAction")
                                                          << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run the unpublished setupAction")
        << true << 0LL << true << runFrame("setupAction") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run version 1's Start_stop")
        << true << 0LL << true << runFrame("Start_stop") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run the unpublished exitAction")
        << true << 0LL << true << runFrame("exitAction") << O::Nothing << error << "unknown-action" << none << false;
    // The name is the beginning of stop-single-arrows. Matching has to be on the whole name, or a
    // shortened name would trigger an action.
    QTest::newRow("run a name that is only a prefix")
        << true << 0LL << true << runFrame("stop-single") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run an empty name") << true << 0LL << true << runFrame("") << O::Nothing << error << "unknown-action"
                                       << none << false;
    QTest::newRow("run before pairing") << false << 0LL << true << runFrame("start") << O::Nothing << error
                                        << "not-paired" << none << false;
    QTest::newRow("run with a text id") << true << 0LL << true
                                        << QByteArray(R"({"type":"run","id":"7","action":"start"})") << O::Malformed
                                        << error << "malformed" << none << true;
    QTest::newRow("run with a fractional id")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":1.5,"action":"start"})") << O::Malformed << error
        << "malformed" << none << true;
    QTest::newRow("run with a negative id")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":-1,"action":"start"})") << O::Malformed << error
        << "malformed" << none << true;
    // 2147483648 is one more than the largest signed 32-bit integer, 2147483647, so it must be
    // turned down rather than wrapped to a negative id.
    QTest::newRow("run with an id of 2^31")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":2147483648,"action":"start"})") << O::Malformed
        << error << "malformed" << none << true;
    QTest::newRow("run with a null id") << true << 0LL << true
                                        << QByteArray(R"({"type":"run","id":null,"action":"start"})") << O::Malformed
                                        << error << "malformed" << none << true;
    // This row and the one with 65 letters mark the length limit from both sides. 64 letters are
    // looked up and found unknown, and the connection stays open; 65 are malformed and close it.
    QTest::newRow("run with the longest name allowed")
        << true << 0LL << true << runFrame(QByteArray(64, 'A').constData()) << O::Nothing << error << "unknown-action"
        << none << false;
    QTest::newRow("run with a name that is not text")
        << true << 0LL << true << QByteArray(R"({"type":"run","action":["start"]})") << O::Malformed << error
        << "malformed" << none << true;
    QTest::newRow("run with a very long name") << true << 0LL << true << runFrame(QByteArray(65, 'A').constData())
                                               << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("unpair") << true << 0LL << true << QByteArray(R"({"type":"unpair"})") << O::Unpair << "unpaired"
                            << none << none << true;
    QTest::newRow("not JSON") << true << 0LL << true << QByteArray("start") << O::Malformed << error << "malformed"
                              << none << true;
    QTest::newRow("truncated JSON") << true << 0LL << true << QByteArray(R"({"type":"run","action":"star)")
                                    << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("a JSON array") << true << 0LL << true << QByteArray(R"(["run","start"])") << O::Malformed << error
                                  << "malformed" << none << true;
    QTest::newRow("no type") << true << 0LL << true << QByteArray(R"({"action":"start"})") << O::Malformed << error
                             << "malformed" << none << true;
    // The frame is sound JSON with a text type, so it is answered with unsupported and the
    // connection is kept. A missing type, in the row above, is malformed instead.
    QTest::newRow("an unknown type") << true << 0LL << true << QByteArray(R"({"type":"format-disk"})") << O::Nothing
                                     << error << "unsupported" << none << false;
    // A complete JSON object whose padding of 5000 letters takes it over the limit, so it is the
    // size that has to get it turned down.
    QTest::newRow("a frame over the size limit")
        << true << 0LL << true
        << QByteArray(R"({"type":"run","action":"start","pad":")") + QByteArray(5000, 'x') + "\"}" << O::Malformed
        << error << "malformed" << none << true;
}

void TestRemoteProtocol::step()
{
    QFETCH(bool, paired);
    QFETCH(qint64, throttledMs);
    QFETCH(bool, linkLive);
    QFETCH(QByteArray, frame);
    QFETCH(RemoteOutcome, outcome);
    QFETCH(QString, replyType);
    QFETCH(QString, code);
    QFETCH(QString, action);
    QFETCH(bool, closes);

    ProtocolFixture f;
    // Holds back all kinds of proof at once. The test that sets a single slot is
    // eachKindOfProofWaitsOnItsOwn.
    f.context.throttledForMs.fill(throttledMs);
    if (!linkLive)
        f.context.pairingLink.reset();
    RemoteSession session;
    session.serverNonce = serverNonce;
    // Puts the session where a successful resume would have left it: paired, with a device id and
    // no open nonce. Rows with paired set therefore skip the handshake.
    if (paired) {
        session.phase = RemotePhase::Paired;
        session.deviceId = knownDevice;
        session.serverNonce.clear();
    }

    const RemoteStepResult result = RemoteProtocol::step(session, expand(frame), f.context);

    QCOMPARE(result.outcome, outcome);
    // Has to come before the calls to first(): QCOMPARE leaves the function when it fails, so an
    // empty reply list never gets that far.
    QCOMPARE(result.replies.size(), 1);
    const QJsonObject reply = json(result.replies.first());
    QCOMPARE(reply.value(QStringLiteral("type")).toString(), replyType);
    // Successful replies have no code. The missing value reads as an empty string and equals the
    // empty expectation in the row, so this also catches an error code in a reply that should have
    // none.
    QCOMPARE(reply.value(QStringLiteral("code")).toString(), code);
    QCOMPARE(result.action, action);
    QCOMPARE(result.closeConnection, closes);
    QVERIFY2(!result.replies.first().contains(password.toUtf8()), "the password never goes out");
    // The client matches an acknowledgement to its request by the id, so the 7 from runFrame()
    // must come back with the published action name.
    if (outcome == RemoteOutcome::Run) {
        QCOMPARE(reply.value(QStringLiteral("id")).toInt(), 7);
        QCOMPARE(reply.value(QStringLiteral("action")).toString(), action);
    }
    QVERIFY2(!result.replies.first().contains(linkToken), "the link's token never goes out");
    if (outcome == RemoteOutcome::Paired && frame.contains("pair-link")) {
        // Keyed by the link's token alone; the link is spent.
        QCOMPARE(session.phase, RemotePhase::Paired);
        QCOMPARE(result.linkToken, linkToken);
        QCOMPARE(result.deviceKey, RemoteProtocol::linkDeviceKey(linkToken, serverNonce, clientNonce));
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 RemoteProtocol::serverLinkProof(linkToken, serverNonce, clientNonce));
        QCOMPARE(reply.value(QStringLiteral("actions")).toArray().size(), published.size());
    } else if (outcome == RemoteOutcome::Paired) {
        QCOMPARE(session.phase, RemotePhase::Paired);
        // Pairing by password must not report a link token, because a token in the result marks
        // the link as used up.
        QVERIFY(result.linkToken.isEmpty());
        QCOMPARE(result.deviceKey, RemoteProtocol::deviceKeyFor(password, serverNonce, clientNonce));
        // The reply carries a proof of the server's own, made from the same password and both
        // nonces, so the client can check that the hub knows the password too.
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 RemoteProtocol::serverPairProof(password, serverNonce, clientNonce));
        QCOMPARE(reply.value(QStringLiteral("actions")).toArray().size(), published.size());
        // Both sides can derive the device key from the password and the two nonces, so it has no
        // need to travel. The key is raw bytes, hence toHex() to look for it in a text frame.
        QVERIFY(!result.replies.first().contains(result.deviceKey.toHex()));
    }
    if (outcome == RemoteOutcome::Resumed) {
        QCOMPARE(session.deviceId, knownDevice);
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 RemoteProtocol::serverResumeProof(knownDeviceKey, serverNonce, clientNonce));
    }
    // A failed attempt leaves the session in the greeted phase and not half paired, so the client
    // can try again on the same connection with the new nonce.
    if (outcome == RemoteOutcome::ProofRejected || outcome == RemoteOutcome::Refused)
        QCOMPARE(session.phase, RemotePhase::Greeted);
    if (code == QLatin1String("link-expired")) {
        // Spent like any failed attempt: the next one needs the fresh nonce.
        QCOMPARE(session.phase, RemotePhase::Greeted);
        QVERIFY(session.serverNonce != serverNonce);
        QCOMPARE(reply.value(QStringLiteral("nonce")).toString().toLatin1(), session.serverNonce);
    }
    if (code == QLatin1String("throttled"))
        QVERIFY(reply.value(QStringLiteral("retryAfter")).toInt() >= 1);
    // Every pairing or resume that does not succeed spends the nonce and names the next one.
    const QByteArray type = json(expand(frame)).value(QStringLiteral("type")).toString().toLatin1();
    // Two cases are left out on purpose. A paired session has no open nonce to spend, and a
    // malformed frame closes the connection, so there is no next attempt to name a nonce for.
    // Wrong group, throttled, wrong proof, expired link and unknown device are all covered.
    if ((type == "pair" || type == "pair-link" || type == "resume") && !paired && replyType == QLatin1String("error") &&
        code != QLatin1String("malformed")) {
        QVERIFY(session.serverNonce != serverNonce);
        QCOMPARE(reply.value(QStringLiteral("nonce")).toString().toLatin1(), session.serverNonce);
    }
}

void TestRemoteProtocol::globalWaitHoldsPairingButNotResuming()
{
    ProtocolFixture f;
    // This wait is kept apart from the per-address ones in throttledForMs, which stay at zero
    // here. The reply gives it in seconds: 45000 ms becomes a retryAfter of 45.
    f.context.pairingThrottledForMs = 45000;
    RemoteSession pairing;
    pairing.serverNonce = serverNonce;
    const RemoteStepResult pair = RemoteProtocol::step(pairing, expand(pairFrame("%PAIR%")), f.context);
    QCOMPARE(pair.outcome, RemoteOutcome::Refused);
    QCOMPARE(json(pair.replies.first()).value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    QCOMPARE(json(pair.replies.first()).value(QStringLiteral("retryAfter")).toInt(), 45);
    // A device key cannot be guessed: paired phones come back while the wait is on.
    RemoteSession resuming;
    resuming.serverNonce = serverNonce;
    QCOMPARE(RemoteProtocol::step(resuming, expand(resumeFrame("%RESUME%")), f.context).outcome,
             RemoteOutcome::Resumed);
}

void TestRemoteProtocol::failedPairingSpendsTheNonce()
{
    ProtocolFixture f;
    RemoteSession session;
    session.serverNonce = serverNonce;
    const RemoteStepResult wrong = RemoteProtocol::step(session, expand(pairFrame("%PAIR_lower%")), f.context);
    // The reply is the client's only source for the next nonce, so it must name exactly the one
    // the session now holds.
    const QByteArray fresh = json(wrong.replies.first()).value(QStringLiteral("nonce")).toString().toLatin1();
    QVERIFY(!fresh.isEmpty());
    QCOMPARE(session.serverNonce, fresh);
    QVERIFY(fresh != serverNonce);

    // The right password with the spent nonce no longer pairs; with the fresh one it does.
    const RemoteStepResult stale = RemoteProtocol::step(session, expand(pairFrame("%PAIR%")), f.context);
    QCOMPARE(stale.outcome, RemoteOutcome::ProofRejected);
    // Read only after the stale attempt, because that failure replaced the nonce once more and the
    // value in fresh is spent as well. The last frame is put together by hand since expand() knows
    // only the constant nonce.
    const QByteArray current = session.serverNonce;
    const QByteArray frame = QByteArray(R"({"type":"pair","group":"NocklineFMX","nonce":")") + clientNonce +
                             R"(","proof":")" + RemoteProtocol::pairProof(password, current, clientNonce) + "\"}";
    QCOMPARE(RemoteProtocol::step(session, frame, f.context).outcome, RemoteOutcome::Paired);
}

// The data directory is a string literal supplied by the build and joined to the file name at
// compile time. An unreadable file stops the program, because an empty object would produce no
// rows and leave the vectors untested.
static QJsonObject vectors()
{
    QFile file(QStringLiteral(NOCKLINE_REMOTE_TEST_DATA "/hmac_vectors.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the HMAC vectors");
    return QJsonDocument::fromJson(file.readAll()).object();
}

void TestRemoteProtocol::hmacMatchesSharedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("mac");
    // toArray() returns the array by value, so the loop keeps its own copy after the temporary
    // object from vectors() is gone.
    for (const QJsonValue v : vectors().value(QStringLiteral("hmacSha256")).toArray()) {
        const QJsonObject o = v.toObject();
        QTest::newRow(qPrintable(o.value(QStringLiteral("name")).toString()))
            << QByteArray::fromHex(o.value(QStringLiteral("key")).toString().toLatin1())
            << QByteArray::fromHex(o.value(QStringLiteral("data")).toString().toLatin1())
            << o.value(QStringLiteral("mac")).toString().toLatin1();
    }
}

void TestRemoteProtocol::hmacMatchesSharedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, mac);
    QCOMPARE(RemoteCrypto::hmacSha256Hex(key, data), mac);
}

void TestRemoteProtocol::protocolProofsMatchSharedVectors_data()
{
    QTest::addColumn<QJsonObject>("vector");
    for (const QJsonValue v : vectors().value(QStringLiteral("protocol")).toArray())
        QTest::newRow(qPrintable(v.toObject().value(QStringLiteral("name")).toString())) << v.toObject();
}

void TestRemoteProtocol::protocolProofsMatchSharedVectors()
{
    QFETCH(QJsonObject, vector);
    auto text = [&](const char *key) { return vector.value(QLatin1String(key)).toString().toLatin1(); };
    // Hides the constant of the same name above, so that the password of the vector is used in
    // this function.
    const QString password = vector.value(QStringLiteral("password")).toString();
    const QByteArray sn = text("serverNonce");
    const QByteArray cn = text("clientNonce");
    QCOMPARE(RemoteProtocol::pairProof(password, sn, cn), text("pairProof"));
    QCOMPARE(RemoteProtocol::serverPairProof(password, sn, cn), text("serverPairProof"));
    // The derived key, not the one in the file, feeds the resume proofs below. It is compared
    // first, so a wrong derivation is reported as such and not as a wrong resume proof.
    const QByteArray key = RemoteProtocol::deviceKeyFor(password, sn, cn);
    QCOMPARE(key.toHex(), text("deviceKey"));
    QCOMPARE(RemoteProtocol::resumeProof(key, sn, cn), text("resumeProof"));
    QCOMPARE(RemoteProtocol::serverResumeProof(key, sn, cn), text("serverResumeProof"));
}

void TestRemoteProtocol::linkProofsMatchSharedVectors_data()
{
    QTest::addColumn<QJsonObject>("vector");
    for (const QJsonValue v : vectors().value(QStringLiteral("pairingLink")).toArray())
        QTest::newRow(qPrintable(v.toObject().value(QStringLiteral("name")).toString())) << v.toObject();
}

void TestRemoteProtocol::linkProofsMatchSharedVectors()
{
    QFETCH(QJsonObject, vector);
    auto text = [&](const char *key) { return vector.value(QLatin1String(key)).toString().toLatin1(); };
    const QByteArray token = text("token");
    const QByteArray sn = text("serverNonce");
    const QByteArray cn = text("clientNonce");
    QVERIFY(RemoteProtocol::isLinkToken(token));
    QCOMPARE(RemoteProtocol::linkProof(token, sn, cn), text("linkProof"));
    QCOMPARE(RemoteProtocol::serverLinkProof(token, sn, cn), text("serverLinkProof"));
    // A key gained through a link is used for resuming in the same way as one gained by password:
    // the same resumeProof() takes both.
    const QByteArray key = RemoteProtocol::linkDeviceKey(token, sn, cn);
    QCOMPARE(key.toHex(), text("deviceKey"));
    QCOMPARE(RemoteProtocol::resumeProof(key, sn, cn), text("resumeProof"));
}

void TestRemoteProtocol::constantTimeEquals_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("equal");
    const QByteArray proof = RemoteCrypto::hmacSha256Hex("k", "m");
    QByteArray first = proof;
    // Picks b when the byte is already a, so the changed copy differs from the proof whatever the
    // HMAC turns out to be.
    first[0] = first[0] == 'a' ? 'b' : 'a';
    QByteArray last = proof;
    last[last.size() - 1] = last.back() == 'a' ? 'b' : 'a';
    QTest::newRow("same proof") << proof << QByteArray(proof) << true;
    QTest::newRow("differs in the first byte") << proof << first << false;
    QTest::newRow("differs in the last byte") << proof << last << false;
    // A hex HMAC-SHA256 has 64 characters, so this drops the last one. A comparison that stopped
    // at the end of the shorter input would wrongly report a match.
    QTest::newRow("a prefix") << proof << proof.left(63) << false;
    QTest::newRow("empty against a proof") << QByteArray() << proof << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
}

// Checks the result alone. That the running time does not depend on where the inputs differ is not
// measured here.
void TestRemoteProtocol::constantTimeEquals()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, equal);
    QCOMPARE(RemoteCrypto::constantTimeEquals(left, right), equal);
}

void TestRemoteProtocol::throttle_data()
{
    // Failures of address "A" at the listed times (ms); then the wait of "A" and "B" at askAt.
    QTest::addColumn<QList<qint64>>("failures");
    QTest::addColumn<bool>("successAfter");
    QTest::addColumn<qint64>("askAt");
    QTest::addColumn<qint64>("waitA");
    QTest::addColumn<qint64>("waitB");
    using L = QList<qint64>;
    QTest::newRow("four failures in a minute: no wait") << L{0, 1000, 2000, 3000} << false << 3000LL << 0LL << 0LL;
    QTest::newRow("five failures in a minute: a minute's wait")
        << L{0, 1000, 2000, 3000, 4000} << false << 4000LL << 60000LL << 0LL;
    // The wait counts from the fifth failure, at 4 ms, and so ends at 60004. Asked at 30004, 30000
    // ms are left; the next row asks at exactly 60004 and gets 0.
    QTest::newRow("the wait runs down") << L{0, 1, 2, 3, 4} << false << 30004LL << 30000LL << 0LL;
    QTest::newRow("the wait ends after a minute") << L{0, 1, 2, 3, 4} << false << 60004LL << 0LL << 0LL;
    // At 60000 the failure from time 0 is exactly one window old and no longer counts. Four
    // remain, one short of a wait.
    QTest::newRow("five failures spread over more than a minute")
        << L{0, 20000, 40000, 59000, 60000} << false << 60000LL << 0LL << 0LL;
    QTest::newRow("a right proof forgets earlier failures") << L{0, 1000, 2000, 3000} << true << 3000LL << 0LL << 0LL;
}

void TestRemoteProtocol::throttle()
{
    QFETCH(QList<qint64>, failures);
    QFETCH(bool, successAfter);
    QFETCH(qint64, askAt);
    QFETCH(qint64, waitA);
    QFETCH(qint64, waitB);
    // Five failures are allowed to add up within a minute, the wait lasts a minute as well, and at
    // most 100 addresses are remembered.
    RemoteThrottle throttle(5, 60000, 60000, 100);
    for (qint64 t : failures)
        throttle.recordFailure(QStringLiteral("A"), t);
    // The failure added after the success is the fifth within the minute. It would start a wait if
    // the success had not cleared the four before it.
    if (successAfter) {
        throttle.recordSuccess(QStringLiteral("A"));
        throttle.recordFailure(QStringLiteral("A"), askAt);
    }
    QCOMPARE(throttle.remainingBlockMs(QStringLiteral("A"), askAt), waitA);
    // B never fails in any row, so its wait stays 0 however long A is held back.
    QCOMPARE(throttle.remainingBlockMs(QStringLiteral("B"), askAt), waitB);
}

void TestRemoteProtocol::globalBudgetWaitsGrow()
{
    // Budget of 30 wrong proofs in 10 minutes; waits of 30 s, doubling, at most 120 s.
    RemoteThrottle throttle(5, 60000, 60000, 4096);
    throttle.setGlobalBudget(30, 600000, 30000, 120000);
    qint64 now = 0;
    // Forty addresses with five guesses each: none is held back alone before its fifth,
    // but all together spend the budget.
    for (int address = 0; address < 40 && throttle.globalBlockMs(now) == 0; ++address)
        for (int guess = 0; guess < 5; ++guess)
            throttle.recordFailure(QStringLiteral("10.0.0.%1").arg(address), now++);
    // The wait starts with the 31st failure, at 30 ms. The loop looks at it only between
    // addresses, so the seventh one still finishes its five guesses and now is 35, with 29995 ms
    // left.
    QVERIFY(now < 200); // the budget ran out before all forty had had their five
    QVERIFY(throttle.globalBlockMs(now) > 29900);
    QVERIFY(throttle.globalBlockMs(now) <= 30000);
    QList<qint64> waits;
    for (int round = 0; round < 3; ++round) {
        // Jumps to the exact end of the wait, where the remainder must already be 0. Then 31 new
        // addresses fail once each, so the shared budget is spent while no address comes near its
        // own limit of five.
        now += throttle.globalBlockMs(now);
        QCOMPARE(throttle.globalBlockMs(now), 0);
        for (int guess = 0; guess < 31; ++guess)
            throttle.recordFailure(QStringLiteral("10.1.%1.%2").arg(round).arg(guess), now);
        waits << throttle.globalBlockMs(now);
    }
    // The first wait was 30000. The next doubles to 60000, then 120000, and the third would be
    // 240000 but is held at the maximum.
    QCOMPARE(waits, (QList<qint64>{60000, 120000, 120000}));
    // After a quiet spell the next wait is short again.
    now += throttle.globalBlockMs(now) + 600000;
    for (int guess = 0; guess < 31; ++guess)
        throttle.recordFailure(QStringLiteral("10.2.0.%1").arg(guess), now);
    QCOMPARE(throttle.globalBlockMs(now), 30000);
}

void TestRemoteProtocol::burstDoublesTheWaitAtMostOnce()
{
    RemoteThrottle throttle(5, 60000, 60000, 4096);
    // The maximum is far above the 60000 expected at the end, so an unwanted extra doubling would
    // show in the result instead of being cut off.
    throttle.setGlobalBudget(30, 600000, 30000, 960000);
    // Two hundred wrong proofs from forty addresses within a tenth of a second, as a script
    // sends them: the first 31 start the wait, the rest do not lengthen it.
    for (int i = 0; i < 200; ++i)
        throttle.recordFailure(QStringLiteral("10.0.0.%1").arg(i % 40), i / 2);
    // Two failures share each millisecond, so the 31st, with i = 30, falls at 15 ms. The wait ends
    // at 30015, which leaves 29915 at time 100.
    QCOMPARE(throttle.globalBlockMs(100), 30000 - 100 + 15);
    // The same burst again once that wait is over: the wait doubles, once.
    const qint64 later = 30100;
    QCOMPARE(throttle.globalBlockMs(later), 0);
    for (int i = 0; i < 200; ++i)
        throttle.recordFailure(QStringLiteral("10.0.1.%1").arg(i % 40), later + i / 2);
    // Again the 31st failure comes 15 ms into the burst. The wait is now 60000, so 59915 ms are
    // left 100 ms after the burst began.
    QCOMPARE(throttle.globalBlockMs(later + 100), 60000 - 100 + 15);
}

void TestRemoteProtocol::eachKindOfProofWaitsOnItsOwn_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<RemoteProof>("kind");
    QTest::newRow("a wrong password") << pairFrame("%PAIR_lower%") << RemoteProof::Password;
    QTest::newRow("a wrong link proof") << linkFrame("%LINK_other%") << RemoteProof::Link;
    QTest::newRow("a wrong resume proof") << resumeFrame("%RESUME_pw%") << RemoteProof::Resume;
}

void TestRemoteProtocol::eachKindOfProofWaitsOnItsOwn()
{
    QFETCH(QByteArray, frame);
    QFETCH(RemoteProof, kind);
    // The address is held back for one kind of proof at a time: only that kind is refused,
    // and a wrong proof names its kind, which the service counts it under.
    for (const RemoteProof waiting : {RemoteProof::Password, RemoteProof::Link, RemoteProof::Resume}) {
        // A new fixture and session for each kind, because step() spends the nonce on every
        // failure and the frame's proof is tied to the starting one.
        ProtocolFixture f;
        // The enum value is the index into the array of waits, so the order of RemoteProof and the
        // slots of throttledForMs belong together.
        f.context.throttledForMs[static_cast<size_t>(waiting)] = 30000;
        RemoteSession session;
        session.serverNonce = serverNonce;
        const RemoteStepResult result = RemoteProtocol::step(session, expand(frame), f.context);
        // Each frame is refused in one of the three rounds and rejected as wrong in the other two.
        // The kind is reported in both cases, also when the attempt was held back.
        QCOMPARE(result.outcome, waiting == kind ? RemoteOutcome::Refused : RemoteOutcome::ProofRejected);
        QCOMPARE(result.proof, kind);
    }
}

void TestRemoteProtocol::throttleForgetsOldAddresses()
{
    // Room for three addresses while eleven fail. The five early failures hold back the first
    // address until 60004, so that wait is over by the time the guesses begin at 100000.
    RemoteThrottle throttle(5, 60000, 60000, 3);
    for (int i = 0; i < 5; ++i)
        throttle.recordFailure(QStringLiteral("blocked"), i);
    for (int i = 0; i < 10; ++i)
        throttle.recordFailure(QStringLiteral("guess%1").arg(i), 100000 + i);
    QVERIFY(throttle.trackedAddresses() <= 3);
    // By now the failures and waits are long past, so nothing is left worth keeping and the count
    // must drop to zero, not merely below the limit.
    throttle.prune(1000000);
    QCOMPARE(throttle.trackedAddresses(), 0);
}

// Creates a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// .moc file has to be included below because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestRemoteProtocol)
#include "tst_remoteprotocol.moc"
