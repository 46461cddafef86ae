/*
 * Checks the remote's message protocol, its proofs and the limits on wrong guesses as plain calls,
 * without sockets, windows or real time. A protocol test builds a context and a session, passes
 * one frame to TRemoteProtocol::Step, then looks at the result and at what Step changed in the
 * session. Nonces and ids come from the fixture, so the expected proofs can be computed beside the
 * real ones. Other tests compare the cryptography with vectors read from a JSON file, and the
 * throttle is given its times as arguments.
 */
#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"
#include "uRemoteThrottle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Has upper and lower case letters, so its lower-case form is a different password in the rows
// about letter case.
const QString Password = QStringLiteral("QuiverZNB472");
// The nonce of the greeting under test: 64 equal hex digits, easy to tell from the ones the
// fixture makes, which are padded with 'f'.
const QByteArray ServerNonce = QByteArray(64, 'a');
// 32 hex digits. Its length matters, as a row with a client nonce of four digits expects the frame
// to be malformed.
const QByteArray ClientNonce = QByteArray("0123456789abcdef0123456789abcdef");
const QString KnownDevice = QStringLiteral("d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0");
// Must stay below Password, since constants in one file are initialised in the order they are
// defined. The other nonces give this device a key different from one made with ServerNonce and
// ClientNonce.
const QByteArray KnownDeviceKey = TRemoteProtocol::DeviceKeyFor(Password, "old-server-nonce", "old-client-nonce");
// 32 hex digits, the form of a link token and also only half the length of a proof; one row of
// step_data relies on that.
const QByteArray LinkToken = QByteArray("3f9a0c1d2e4b5a697887766554433221");

// The spelling here is the one that replies must use, whatever letter case a remote sends. Names
// that are not in this list must be refused.
const QStringList Published = {
    QStringLiteral("Start_stop"),         QStringLiteral("Act1Arrow"),         QStringLiteral("Act2Arrow"),
    QStringLiteral("Act3Arrow"),          QStringLiteral("Act4Arrow"),         QStringLiteral("Act5Arrow"),
    QStringLiteral("Act6Arrow"),          QStringLiteral("AcReorderWaveLeft"), QStringLiteral("AcReorderWaveRight"),
    QStringLiteral("acStart_stop_music"), QStringLiteral("AcJudgeStop"),       QStringLiteral("acStopSingleArrows")};

// A context with predictable nonces and ids and one remote paired earlier.
struct ProtocolFixture {
    // Counts the nonces handed out. The NewNonce lambda reaches it through this, so a fixture must
    // not be copied or moved and has to outlive the steps that use its context.
    int nonces = 0;
    TRemoteStepContext context;

    ProtocolFixture()
    {
        context.Hub = QStringLiteral("NocklineHub");
        context.Group = QStringLiteral("NocklineFMX");
        context.Profile = QStringLiteral("TetheringAppProfile1");
        context.Password = Password;
        context.PublishedActions = Published;
        // An unknown id gives no value at all, which differs from a wrong key: the reply is
        // "unknown-device" and not "wrong-proof".
        context.DeviceKey = [](const QString &aId) -> std::optional<QByteArray> {
            if (aId == KnownDevice)
                return KnownDeviceKey;
            return std::nullopt;
        };
        // The first nonce is 63 times 'f' and then '1', the second ends in '2'. Each one is new,
        // has the same length as a real greeting's nonce here, and can't equal ServerNonce.
        context.NewNonce = [this] { return QByteArray::number(++nonces).rightJustified(64, 'f'); };
        context.NewDeviceId = [] { return QStringLiteral("1234567890abcdef1234567890abcdef"); };
        context.PairingLink = LinkToken;
    }
};

// Bytes that are not a JSON object give an empty object, so the checks on its values fail in the
// normal way.
QJsonObject Json(const QByteArray &aFrame)
{
    return QJsonDocument::fromJson(aFrame).object();
}

// Row frames name their proofs symbolically; the test computes them for the session's nonce.
QByteArray Expand(QByteArray aTemplate)
{
    // The order of the replacements is free: each mark ends in '%', so "%PAIR%" is not found
    // inside "%PAIR_lower%", and the hex that is put in cannot form a new mark. Frames without
    // marks pass through unchanged.
    aTemplate.replace("%CN%", ClientNonce);
    aTemplate.replace("%DEV%", KnownDevice.toLatin1());
    aTemplate.replace("%PAIR%", TRemoteProtocol::PairProof(Password, ServerNonce, ClientNonce));
    aTemplate.replace("%PAIR_lower%", TRemoteProtocol::PairProof(Password.toLower(), ServerNonce, ClientNonce));
    // A proof with the right password but for another server nonce, as if recorded from an earlier
    // greeting.
    aTemplate.replace("%PAIR_oldnonce%", TRemoteProtocol::PairProof(Password, QByteArray(64, 'b'), ClientNonce));
    aTemplate.replace("%LINK%", TRemoteProtocol::LinkProof(LinkToken, ServerNonce, ClientNonce));
    aTemplate.replace("%LINK_other%",
                      TRemoteProtocol::LinkProof("c0ffee00c0ffee00c0ffee00c0ffee00", ServerNonce, ClientNonce));
    // This and the next mark swap the two secrets: the password where a token belongs, and the
    // token where the password belongs. Both must be refused, since a secret counts only for its
    // own kind of pairing.
    aTemplate.replace("%LINK_pw%", TRemoteProtocol::LinkProof(Password.toUtf8(), ServerNonce, ClientNonce));
    aTemplate.replace("%LINK_as_pair%",
                      TRemoteProtocol::PairProof(QString::fromLatin1(LinkToken), ServerNonce, ClientNonce));
    aTemplate.replace("%RESUME%", TRemoteProtocol::ResumeProof(KnownDeviceKey, ServerNonce, ClientNonce));
    // The same swap for resuming: knowing the password does not stand in for the device key.
    aTemplate.replace("%RESUME_pw%", TRemoteProtocol::ResumeProof(Password.toUtf8(), ServerNonce, ClientNonce));
    aTemplate.replace("%RESUME_oldnonce%",
                      TRemoteProtocol::ResumeProof(KnownDeviceKey, QByteArray(64, 'b'), ClientNonce));
    return aTemplate;
}

// The "%CN%" mark stays in the frame until Expand fills it in, so a row has to go through Expand
// before it is sent.
QByteArray PairFrame(const char *aProof, const char *aGroup = "NocklineFMX")
{
    return QByteArray(R"({"type":"pair","group":")") + aGroup + R"(","nonce":"%CN%","proof":")" + aProof + "\"}";
}

QByteArray LinkFrame(const char *aProof, const char *aGroup = "NocklineFMX")
{
    return QByteArray(R"({"type":"pair-link","group":")") + aGroup + R"(","nonce":"%CN%","proof":")" + aProof + "\"}";
}

QByteArray ResumeFrame(const char *aProof, const char *aDevice = "%DEV%")
{
    return QByteArray(R"({"type":"resume","group":"NocklineFMX","device":")") + aDevice +
           R"(","nonce":"%CN%","proof":")" + aProof + "\"}";
}

// The id is fixed at 7, which step() expects to find again in the reply.
QByteArray RunFrame(const char *aAction)
{
    return QByteArray(R"({"type":"run","id":7,"action":")") + aAction + "\"}";
}

} // namespace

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
    void throttleForgetsOldAddresses();
};

void TestRemoteProtocol::greetingNamesHubGroupAndNonce()
{
    ProtocolFixture f;
    const QJsonObject hello = Json(TRemoteProtocol::Greeting(f.context, ServerNonce));
    QCOMPARE(hello.value(QStringLiteral("type")).toString(), QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("hub")).toString(), QStringLiteral("NocklineHub"));
    QCOMPARE(hello.value(QStringLiteral("group")).toString(), QStringLiteral("NocklineFMX"));
    QCOMPARE(hello.value(QStringLiteral("profile")).toString(), QStringLiteral("TetheringAppProfile1"));
    QCOMPARE(hello.value(QStringLiteral("nonce")).toString().toLatin1(), ServerNonce);
    // Sent as a JSON number; a text "1" would read as 0 here and fail.
    QCOMPARE(hello.value(QStringLiteral("protocol")).toInt(), 1);
}

// Each row sends one frame to a fresh session and states the result, the reply and whether the
// connection closes. In these rows malformed frames close it, as does unpairing, while refused,
// rejected and unknown requests leave it open, so a remote can try again. The rows with
// throttledMs above 0 stand for an address that still has to wait.
void TestRemoteProtocol::step_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<qint64>("throttledMs");
    QTest::addColumn<bool>("linkLive");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<TRemoteOutcome>("outcome");
    QTest::addColumn<QString>("replyType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");

    using O = TRemoteOutcome;
    // A reply without a code reads as an empty string, which compares equal to this null one.
    const QString none;
    const QString error = QStringLiteral("error");
    QTest::newRow("pair with the right password")
        << false << 0LL << true << PairFrame("%PAIR%") << O::Paired << "paired" << none << none << false;
    QTest::newRow("pair with the password in other letter case")
        << false << 0LL << true << PairFrame("%PAIR_lower%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    QTest::newRow("pair replaying a proof made for another greeting")
        << false << 0LL << true << PairFrame("%PAIR_oldnonce%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    // Even the right proof gets no verdict while the wait lasts, so guessing on during it brings
    // nothing.
    QTest::newRow("pair with the right password from a held-back address")
        << false << 30000LL << true << PairFrame("%PAIR%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("pair within another group") << false << 0LL << true << PairFrame("%PAIR%", "OtherGroup")
                                               << O::Refused << error << "wrong-group" << none << false;
    // ResumeFrame has no parameter for the group, so the name is replaced in the finished frame.
    QTest::newRow("resume within another group")
        << false << 0LL << true << QByteArray(ResumeFrame("%RESUME%")).replace("NocklineFMX", "OtherGroup")
        << O::Refused << error << "wrong-group" << none << false;
    // The password itself is sent as the proof. It isn't hex, so the frame counts as malformed and
    // the connection closes, where a well-formed wrong proof would leave it open.
    QTest::newRow("pair with a proof that is not hex")
        << false << 0LL << true << PairFrame("QuiverZNB472") << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("pair with a short client nonce")
        << false << 0LL << true
        << QByteArray(R"({"type":"pair","group":"NocklineFMX","nonce":"abcd","proof":"%PAIR%"})") << O::Malformed
        << error << "malformed" << none << true;
    QTest::newRow("pair again on a paired connection")
        << true << 0LL << true << PairFrame("%PAIR%") << O::Nothing << error << "already-paired" << none << false;
    QTest::newRow("pair through the link")
        << false << 0LL << true << LinkFrame("%LINK%") << O::Paired << "paired" << none << none << false;
    // The token used here has the right form but is not the current one. The remote hears
    // "link-expired" and not "wrong-proof", because to its user the code is simply out of date.
    QTest::newRow("pair through a link that was renewed since")
        << false << 0LL << true << LinkFrame("%LINK_other%") << O::ProofRejected << error << "link-expired" << none
        << false;
    QTest::newRow("pair through the link with the password in its place")
        << false << 0LL << true << LinkFrame("%LINK_pw%") << O::ProofRejected << error << "link-expired" << none
        << false;
    QTest::newRow("pair with the link's token as the password")
        << false << 0LL << true << PairFrame("%LINK_as_pair%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    // There is no link to check against, so the outcome is Nothing, where a wrong proof for a live
    // link is ProofRejected. The remote gets the same code in both cases.
    QTest::newRow("pair through a link that expired or was used")
        << false << 0LL << false << LinkFrame("%LINK%") << O::Nothing << error << "link-expired" << none << false;
    QTest::newRow("pair through the link from a held-back address")
        << false << 30000LL << true << LinkFrame("%LINK%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("pair through the link within another group")
        << false << 0LL << true << LinkFrame("%LINK%", "OtherGroup") << O::Refused << error << "wrong-group" << none
        << false;
    // The bare token is all hex digits but has 32 of them, while an HMAC-SHA256 written in hex has
    // 64, so it is refused for its form before any comparison.
    QTest::newRow("pair through the link with a proof that is not hex")
        << false << 0LL << true << LinkFrame("3f9a0c1d2e4b5a697887766554433221") << O::Malformed << error << "malformed"
        << none << true;
    // An already paired connection is told so before its proof matters; the proof in this row is a
    // good one.
    QTest::newRow("pair through the link on a paired connection")
        << true << 0LL << true << LinkFrame("%LINK%") << O::Nothing << error << "already-paired" << none << false;
    QTest::newRow("resume with the device key")
        << false << 0LL << true << ResumeFrame("%RESUME%") << O::Resumed << "resumed" << none << none << false;
    QTest::newRow("resume with the password instead of the device key")
        << false << 0LL << true << ResumeFrame("%RESUME_pw%") << O::ProofRejected << error << "wrong-proof" << none
        << false;
    QTest::newRow("resume replaying a proof made for another greeting")
        << false << 0LL << true << ResumeFrame("%RESUME_oldnonce%") << O::ProofRejected << error << "wrong-proof"
        << none << false;
    // The device id has the right form but no key is stored for it. That is not counted as a
    // rejected proof.
    QTest::newRow("resume a device that is not paired")
        << false << 0LL << true << ResumeFrame("%RESUME%", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee") << O::Nothing << error
        << "unknown-device" << none << false;
    // A single millisecond left is enough to refuse. The reply must still name a wait of at least
    // one second, which step() checks.
    QTest::newRow("resume from a held-back address")
        << false << 1LL << true << ResumeFrame("%RESUME%") << O::Refused << error << "throttled" << none << false;
    QTest::newRow("run Start_stop") << true << 0LL << true << RunFrame("Start_stop") << O::Run << "ack" << none
                                    << "Start_stop" << false;
    // Names are matched without regard to letter case, but the result and the reply carry the
    // published spelling, which is what the rest of the program knows.
    QTest::newRow("run start_stop in lower case")
        << true << 0LL << true << RunFrame("start_stop") << O::Run << "ack" << none << "Start_stop" << false;
    QTest::newRow("run ACSTART_STOP_MUSIC in upper case") << true << 0LL << true << RunFrame("ACSTART_STOP_MUSIC")
                                                          << O::Run << "ack" << none << "acStart_stop_music" << false;
    QTest::newRow("run acstopsinglearrows") << true << 0LL << true << RunFrame("acstopsinglearrows") << O::Run << "ack"
                                            << none << "acStopSingleArrows" << false;
    QTest::newRow("run the unpublished AcResetRound")
        << true << 0LL << true << RunFrame("AcResetRound") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run the unpublished ActSetup")
        << true << 0LL << true << RunFrame("ActSetup") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run the unpublished ActExitProg")
        << true << 0LL << true << RunFrame("ActExitProg") << O::Nothing << error << "unknown-action" << none << false;
    // A name has to match as a whole: "Start" is not taken for "Start_stop".
    QTest::newRow("run a name that is only a prefix")
        << true << 0LL << true << RunFrame("Start") << O::Nothing << error << "unknown-action" << none << false;
    QTest::newRow("run an empty name") << true << 0LL << true << RunFrame("") << O::Nothing << error << "unknown-action"
                                       << none << false;
    // Pairing comes first, even for an action that is published.
    QTest::newRow("run before pairing") << false << 0LL << true << RunFrame("Start_stop") << O::Nothing << error
                                        << "not-paired" << none << false;
    QTest::newRow("run with a text id") << true << 0LL << true
                                        << QByteArray(R"({"type":"run","id":"7","action":"Start_stop"})")
                                        << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("run with a fractional id")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":1.5,"action":"Start_stop"})") << O::Malformed
        << error << "malformed" << none << true;
    QTest::newRow("run with a negative id")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":-1,"action":"Start_stop"})") << O::Malformed << error
        << "malformed" << none << true;
    // 2147483648 is one more than the largest signed 32-bit number, 2147483647, so it would not
    // fit into an int.
    QTest::newRow("run with an id of 2^31")
        << true << 0LL << true << QByteArray(R"({"type":"run","id":2147483648,"action":"Start_stop"})") << O::Malformed
        << error << "malformed" << none << true;
    // An id that is present but null is not treated as if it had been left out.
    QTest::newRow("run with a null id") << true << 0LL << true
                                        << QByteArray(R"({"type":"run","id":null,"action":"Start_stop"})")
                                        << O::Malformed << error << "malformed" << none << true;
    // 64 characters are still accepted as a name, so this one is merely unknown; the row with 65
    // is malformed and closes the connection.
    QTest::newRow("run with the longest name allowed")
        << true << 0LL << true << RunFrame(QByteArray(64, 'A').constData()) << O::Nothing << error << "unknown-action"
        << none << false;
    QTest::newRow("run with a name that is not text")
        << true << 0LL << true << QByteArray(R"({"type":"run","action":["Start_stop"]})") << O::Malformed << error
        << "malformed" << none << true;
    QTest::newRow("run with a very long name") << true << 0LL << true << RunFrame(QByteArray(65, 'A').constData())
                                               << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("unpair") << true << 0LL << true << QByteArray(R"({"type":"unpair"})") << O::Unpair << "unpaired"
                            << none << none << true;
    QTest::newRow("not JSON") << true << 0LL << true << QByteArray("Start_stop") << O::Malformed << error << "malformed"
                              << none << true;
    QTest::newRow("truncated JSON") << true << 0LL << true << QByteArray(R"({"type":"run","action":"Start_)")
                                    << O::Malformed << error << "malformed" << none << true;
    QTest::newRow("a JSON array") << true << 0LL << true << QByteArray(R"(["run","Start_stop"])") << O::Malformed
                                  << error << "malformed" << none << true;
    QTest::newRow("no type") << true << 0LL << true << QByteArray(R"({"action":"Start_stop"})") << O::Malformed << error
                             << "malformed" << none << true;
    // A type that is text but unknown gets "unsupported" and keeps the connection, unlike a frame
    // with no type at all.
    QTest::newRow("an unknown type") << true << 0LL << true << QByteArray(R"({"type":"format-disk"})") << O::Nothing
                                     << error << "unsupported" << none << false;
    // The frame is complete JSON, and its 5000 bytes of padding take it over the size limit.
    QTest::newRow("a frame over the size limit")
        << true << 0LL << true
        << QByteArray(R"({"type":"run","action":"Start_stop","pad":")") + QByteArray(5000, 'x') + "\"}" << O::Malformed
        << error << "malformed" << none << true;
}

// Runs one row of step_data: it prepares the session, takes a single step, then checks the result,
// the reply and the state the session is left in. The later checks apply only to rows with a
// matching outcome, code or type.
void TestRemoteProtocol::step()
{
    QFETCH(bool, paired);
    QFETCH(qint64, throttledMs);
    QFETCH(bool, linkLive);
    QFETCH(QByteArray, frame);
    QFETCH(TRemoteOutcome, outcome);
    QFETCH(QString, replyType);
    QFETCH(QString, code);
    QFETCH(QString, action);
    QFETCH(bool, closes);

    ProtocolFixture f;
    f.context.ThrottledForMs = throttledMs;
    // No link in the context stands for one that was used or has expired.
    if (!linkLive)
        f.context.PairingLink.reset();
    // A new session counts as greeted once it has the nonce that the greeting sent out.
    TRemoteSession session;
    session.ServerNonce = ServerNonce;
    if (paired) {
        session.Phase = TRemotePhase::Paired;
        session.DeviceId = KnownDevice;
        // A paired session holds no nonce any more, as there is nothing left to prove on it.
        session.ServerNonce.clear();
    }

    const TRemoteStepResult result = TRemoteProtocol::Step(session, Expand(frame), f.context);

    QCOMPARE(result.Outcome, outcome);
    // Each frame in the table gets exactly one reply, including those that are refused or
    // malformed.
    QCOMPARE(result.Replies.size(), 1);
    const QJsonObject reply = Json(result.Replies.first());
    QCOMPARE(reply.value(QStringLiteral("type")).toString(), replyType);
    QCOMPARE(reply.value(QStringLiteral("code")).toString(), code);
    QCOMPARE(result.Action, action);
    QCOMPARE(result.CloseConnection, closes);
    QVERIFY2(!result.Replies.first().contains(Password.toUtf8()), "the password never goes out");
    if (outcome == TRemoteOutcome::Run) {
        QCOMPARE(reply.value(QStringLiteral("id")).toInt(), 7);
        QCOMPARE(reply.value(QStringLiteral("action")).toString(), action);
    }
    QVERIFY2(!result.Replies.first().contains(LinkToken), "the link's token never goes out");
    // Asked before the general pairing branch, since both have the outcome Paired. The row's frame
    // is enough to tell them apart, as its type is not one of the marks.
    if (outcome == TRemoteOutcome::Paired && frame.contains("pair-link")) {
        // Keyed by the link's token alone; the link is spent.
        QCOMPARE(session.Phase, TRemotePhase::Paired);
        // The result hands back the token that was used, so the caller knows which link to end.
        // Pairing with the password leaves this empty.
        QCOMPARE(result.LinkToken, LinkToken);
        QCOMPARE(result.DeviceKey, TRemoteProtocol::LinkDeviceKey(LinkToken, ServerNonce, ClientNonce));
        // The server proves itself in return, so the remote can tell that its partner knew the
        // same secret.
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 TRemoteProtocol::ServerLinkProof(LinkToken, ServerNonce, ClientNonce));
        QCOMPARE(reply.value(QStringLiteral("actions")).toArray().size(), Published.size());
    } else if (outcome == TRemoteOutcome::Paired) {
        QCOMPARE(session.Phase, TRemotePhase::Paired);
        QVERIFY(result.LinkToken.isEmpty());
        QCOMPARE(result.DeviceKey, TRemoteProtocol::DeviceKeyFor(Password, ServerNonce, ClientNonce));
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 TRemoteProtocol::ServerPairProof(Password, ServerNonce, ClientNonce));
        QCOMPARE(reply.value(QStringLiteral("actions")).toArray().size(), Published.size());
        // Both sides work the device key out from the password and the two nonces, so it must not
        // appear in the reply.
        QVERIFY(!result.Replies.first().contains(result.DeviceKey.toHex()));
    }
    if (outcome == TRemoteOutcome::Resumed) {
        // Resuming puts the stored id into the session, so the connection counts as the phone that
        // paired earlier.
        QCOMPARE(session.DeviceId, KnownDevice);
        QCOMPARE(reply.value(QStringLiteral("proof")).toString().toLatin1(),
                 TRemoteProtocol::ServerResumeProof(KnownDeviceKey, ServerNonce, ClientNonce));
    }
    // A refused attempt leaves the session where it was, ready for another one on the same
    // connection.
    if (outcome == TRemoteOutcome::ProofRejected || outcome == TRemoteOutcome::Refused)
        QCOMPARE(session.Phase, TRemotePhase::Greeted);
    if (code == QLatin1String("link-expired")) {
        // Spent like any failed attempt: the next one needs the fresh nonce.
        QCOMPARE(session.Phase, TRemotePhase::Greeted);
        QVERIFY(session.ServerNonce != ServerNonce);
        QCOMPARE(reply.value(QStringLiteral("nonce")).toString().toLatin1(), session.ServerNonce);
    }
    // The wait is told in seconds and rounded up: 1 ms left must not turn into "retry after 0".
    if (code == QLatin1String("throttled"))
        QVERIFY(reply.value(QStringLiteral("retryAfter")).toInt() >= 1);
    // Every pairing or resume that does not succeed spends the nonce and names the next one.
    const QByteArray type = Json(Expand(frame)).value(QStringLiteral("type")).toString().toLatin1();
    // Malformed frames are left out because they close the connection, and paired sessions because
    // they have no nonce to spend. What remains includes refusals for throttling, a wrong group or
    // an unknown device, so even a proof that was never judged cannot be sent again as it is.
    if ((type == "pair" || type == "pair-link" || type == "resume") && !paired && replyType == QLatin1String("error") &&
        code != QLatin1String("malformed")) {
        QVERIFY(session.ServerNonce != ServerNonce);
        QCOMPARE(reply.value(QStringLiteral("nonce")).toString().toLatin1(), session.ServerNonce);
    }
}

void TestRemoteProtocol::globalWaitHoldsPairingButNotResuming()
{
    ProtocolFixture f;
    // This wait applies to pairing from all addresses together, while ThrottledForMs, left at its
    // default here, is for the one address that asks.
    f.context.PairingThrottledForMs = 45000;
    TRemoteSession pairing;
    pairing.ServerNonce = ServerNonce;
    const TRemoteStepResult pair = TRemoteProtocol::Step(pairing, Expand(PairFrame("%PAIR%")), f.context);
    QCOMPARE(pair.Outcome, TRemoteOutcome::Refused);
    QCOMPARE(Json(pair.Replies.first()).value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    // 45000 ms are told to the remote as 45 seconds.
    QCOMPARE(Json(pair.Replies.first()).value(QStringLiteral("retryAfter")).toInt(), 45);
    // A device key cannot be guessed: paired phones come back while the wait is on.
    TRemoteSession resuming;
    resuming.ServerNonce = ServerNonce;
    QCOMPARE(TRemoteProtocol::Step(resuming, Expand(ResumeFrame("%RESUME%")), f.context).Outcome,
             TRemoteOutcome::Resumed);
}

void TestRemoteProtocol::failedPairingSpendsTheNonce()
{
    ProtocolFixture f;
    TRemoteSession session;
    session.ServerNonce = ServerNonce;
    // The first attempt is wrong only in its letter case, so it is well formed and spends the
    // nonce as a real mistyped password would.
    const TRemoteStepResult wrong = TRemoteProtocol::Step(session, Expand(PairFrame("%PAIR_lower%")), f.context);
    const QByteArray fresh = Json(wrong.Replies.first()).value(QStringLiteral("nonce")).toString().toLatin1();
    QVERIFY(!fresh.isEmpty());
    QCOMPARE(session.ServerNonce, fresh);
    QVERIFY(fresh != ServerNonce);

    // The right password with the spent nonce no longer pairs; with the fresh one it does.
    const TRemoteStepResult stale = TRemoteProtocol::Step(session, Expand(PairFrame("%PAIR%")), f.context);
    QCOMPARE(stale.Outcome, TRemoteOutcome::ProofRejected);
    // Read only now, because the stale attempt spent a nonce too: the one called fresh is no
    // longer valid at this point.
    const QByteArray current = session.ServerNonce;
    // Put together by hand, since Expand knows only ServerNonce and this proof has to be for the
    // current one.
    const QByteArray frame = QByteArray(R"({"type":"pair","group":"NocklineFMX","nonce":")") + ClientNonce +
                             R"(","proof":")" + TRemoteProtocol::PairProof(Password, current, ClientNonce) + "\"}";
    QCOMPARE(TRemoteProtocol::Step(session, frame, f.context).Outcome, TRemoteOutcome::Paired);
}

// The folder comes from a macro set by the build and is joined to the file name at compile time. A
// file that cannot be opened ends the run, so the vector tests cannot go by without any data.
static QJsonObject Vectors()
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
    // Key and data are stored as hex and decoded to raw bytes here. The expected code stays in
    // hex, because HmacSha256Hex returns it in that form.
    for (const QJsonValue v : Vectors().value(QStringLiteral("hmacSha256")).toArray()) {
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
    QCOMPARE(TRemoteCrypto::HmacSha256Hex(key, data), mac);
}

void TestRemoteProtocol::protocolProofsMatchSharedVectors_data()
{
    QTest::addColumn<QJsonObject>("vector");
    for (const QJsonValue v : Vectors().value(QStringLiteral("protocol")).toArray())
        QTest::newRow(qPrintable(v.toObject().value(QStringLiteral("name")).toString())) << v.toObject();
}

void TestRemoteProtocol::protocolProofsMatchSharedVectors()
{
    QFETCH(QJsonObject, vector);
    // Gives a field of the vector as bytes; a missing field gives an empty value, which then fails
    // the comparison.
    auto text = [&](const char *aKey) { return vector.value(QLatin1String(aKey)).toString().toLatin1(); };
    const QString password = vector.value(QStringLiteral("password")).toString();
    const QByteArray sn = text("serverNonce");
    const QByteArray cn = text("clientNonce");
    QCOMPARE(TRemoteProtocol::PairProof(password, sn, cn), text("pairProof"));
    QCOMPARE(TRemoteProtocol::ServerPairProof(password, sn, cn), text("serverPairProof"));
    // The key is raw bytes. It is turned into hex only to compare it with the file, and goes into
    // the resume proofs as it is.
    const QByteArray key = TRemoteProtocol::DeviceKeyFor(password, sn, cn);
    QCOMPARE(key.toHex(), text("deviceKey"));
    QCOMPARE(TRemoteProtocol::ResumeProof(key, sn, cn), text("resumeProof"));
    QCOMPARE(TRemoteProtocol::ServerResumeProof(key, sn, cn), text("serverResumeProof"));
}

void TestRemoteProtocol::linkProofsMatchSharedVectors_data()
{
    QTest::addColumn<QJsonObject>("vector");
    for (const QJsonValue v : Vectors().value(QStringLiteral("pairingLink")).toArray())
        QTest::newRow(qPrintable(v.toObject().value(QStringLiteral("name")).toString())) << v.toObject();
}

void TestRemoteProtocol::linkProofsMatchSharedVectors()
{
    QFETCH(QJsonObject, vector);
    auto text = [&](const char *aKey) { return vector.value(QLatin1String(aKey)).toString().toLatin1(); };
    const QByteArray token = text("token");
    const QByteArray sn = text("serverNonce");
    const QByteArray cn = text("clientNonce");
    // Shows that the vector's token has the form the server accepts, before proofs are made from
    // it.
    QVERIFY(TRemoteProtocol::IsLinkToken(token));
    QCOMPARE(TRemoteProtocol::LinkProof(token, sn, cn), text("linkProof"));
    QCOMPARE(TRemoteProtocol::ServerLinkProof(token, sn, cn), text("serverLinkProof"));
    const QByteArray key = TRemoteProtocol::LinkDeviceKey(token, sn, cn);
    QCOMPARE(key.toHex(), text("deviceKey"));
    // A key from a link is used with the same ResumeProof as one from the password: after pairing,
    // both kinds of phone come back in the same way.
    QCOMPARE(TRemoteProtocol::ResumeProof(key, sn, cn), text("resumeProof"));
}

void TestRemoteProtocol::constantTimeEquals_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("equal");
    // A real proof of 64 hex digits, so the rows have the length that is compared in practice.
    const QByteArray proof = TRemoteCrypto::HmacSha256Hex("k", "m");
    QByteArray first = proof;
    // Picks 'b' if the byte is 'a' and otherwise 'a', so the copy differs whatever the proof
    // begins with. The last byte is changed in the same way.
    first[0] = first[0] == 'a' ? 'b' : 'a';
    QByteArray last = proof;
    last[last.size() - 1] = last.back() == 'a' ? 'b' : 'a';
    QTest::newRow("same proof") << proof << QByteArray(proof) << true;
    QTest::newRow("differs in the first byte") << proof << first << false;
    QTest::newRow("differs in the last byte") << proof << last << false;
    // 63 of 64 characters agree, so only the length tells them apart.
    QTest::newRow("a prefix") << proof << proof.left(63) << false;
    QTest::newRow("empty against a proof") << QByteArray() << proof << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
}

void TestRemoteProtocol::constantTimeEquals()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, equal);
    QCOMPARE(TRemoteCrypto::ConstantTimeEquals(left, right), equal);
}

// successAfter adds a right proof after the listed failures and then one more failure at askAt.
// Address "B" never fails, so its wait must stay 0 whatever "A" does.
void TestRemoteProtocol::throttle_data()
{
    // Failures of address "A" at the listed times (ms); then the wait of "A" and "B" at askAt.
    QTest::addColumn<QList<qint64>>("failures");
    QTest::addColumn<bool>("successAfter");
    QTest::addColumn<qint64>("askAt");
    QTest::addColumn<qint64>("waitA");
    QTest::addColumn<qint64>("waitB");
    using L = QList<qint64>;
    // One failure short of the limit of five.
    QTest::newRow("four failures in a minute: no wait") << L{0, 1000, 2000, 3000} << false << 3000LL << 0LL << 0LL;
    QTest::newRow("five failures in a minute: a minute's wait")
        << L{0, 1000, 2000, 3000, 4000} << false << 4000LL << 60000LL << 0LL;
    // The fifth failure at 4 ms starts a wait until 60004 ms; asked at 30004 ms, 30000 are left.
    QTest::newRow("the wait runs down") << L{0, 1, 2, 3, 4} << false << 30004LL << 30000LL << 0LL;
    // Asked at 60004 ms, exactly when the wait runs out: nothing is left.
    QTest::newRow("the wait ends after a minute") << L{0, 1, 2, 3, 4} << false << 60004LL << 0LL << 0LL;
    // At 60000 ms the failure at 0 is a full minute old and no longer counts, so four remain and
    // there is no wait.
    QTest::newRow("five failures spread over more than a minute")
        << L{0, 20000, 40000, 59000, 60000} << false << 60000LL << 0LL << 0LL;
    // The four failures and the one recorded after the right proof would make five within a
    // minute. Only forgetting the first four keeps the wait at 0.
    QTest::newRow("a right proof forgets earlier failures") << L{0, 1000, 2000, 3000} << true << 3000LL << 0LL << 0LL;
}

void TestRemoteProtocol::throttle()
{
    QFETCH(QList<qint64>, failures);
    QFETCH(bool, successAfter);
    QFETCH(qint64, askAt);
    QFETCH(qint64, waitA);
    QFETCH(qint64, waitB);
    // Five failures are allowed to build up within 60000 ms, the wait is 60000 ms long, and at
    // most 100 addresses are remembered.
    TRemoteThrottle throttle(5, 60000, 60000, 100);
    for (qint64 t : failures)
        throttle.RecordFailure(QStringLiteral("A"), t);
    if (successAfter) {
        throttle.RecordSuccess(QStringLiteral("A"));
        throttle.RecordFailure(QStringLiteral("A"), askAt);
    }
    QCOMPARE(throttle.RemainingBlockMs(QStringLiteral("A"), askAt), waitA);
    QCOMPARE(throttle.RemainingBlockMs(QStringLiteral("B"), askAt), waitB);
}

void TestRemoteProtocol::globalBudgetWaitsGrow()
{
    // Budget of 30 wrong proofs in 10 minutes; waits of 30 s, doubling, at most 120 s.
    TRemoteThrottle throttle(5, 60000, 60000, 4096);
    // In order: 30 wrong proofs, the 600000 ms they are counted over, the first wait of 30000 ms
    // and the longest one of 120000 ms.
    throttle.SetGlobalBudget(30, 600000, 30000, 120000);
    qint64 now = 0;
    // Forty addresses with five guesses each: none is held back alone before its fifth,
    // but all together spend the budget.
    for (int address = 0; address < 40 && throttle.GlobalBlockMs(now) == 0; ++address)
        for (int guess = 0; guess < 5; ++guess)
            throttle.RecordFailure(QStringLiteral("10.0.0.%1").arg(address), now++);
    // 40 addresses with five guesses would bring now to 200, as each guess takes 1 ms. The loop
    // looks at the global wait only between addresses, so the address under way still finishes its
    // five.
    QVERIFY(now < 200); // the budget ran out before all forty had had their five
    // The few guesses after the budget ran out have used up some milliseconds of the 30000, hence
    // a range and not an exact value.
    QVERIFY(throttle.GlobalBlockMs(now) > 29900);
    QVERIFY(throttle.GlobalBlockMs(now) <= 30000);
    QList<qint64> waits;
    for (int round = 0; round < 3; ++round) {
        // Moves the clock to the exact end of the running wait, where nothing may be left of it.
        now += throttle.GlobalBlockMs(now);
        QCOMPARE(throttle.GlobalBlockMs(now), 0);
        // 31 guesses are one more than the budget, and each comes from an address of its own, so
        // no single address reaches its own limit of five.
        for (int guess = 0; guess < 31; ++guess)
            throttle.RecordFailure(QStringLiteral("10.1.%1.%2").arg(round).arg(guess), now);
        waits << throttle.GlobalBlockMs(now);
    }
    // The first wait was 30 s, so the next ones are 60 s and 120 s; doubling again would give 240
    // s, which is cut to the maximum of 120 s.
    QCOMPARE(waits, (QList<qint64>{60000, 120000, 120000}));
    // After a quiet spell the next wait is short again.
    now += throttle.GlobalBlockMs(now) + 600000;
    // The clock now stands a full counting period of 600000 ms past the end of the last wait. The
    // old guesses no longer count, and the wait starts over at 30000 ms instead of staying at
    // 120000.
    for (int guess = 0; guess < 31; ++guess)
        throttle.RecordFailure(QStringLiteral("10.2.0.%1").arg(guess), now);
    QCOMPARE(throttle.GlobalBlockMs(now), 30000);
}

void TestRemoteProtocol::throttleForgetsOldAddresses()
{
    // The last number limits how many addresses are remembered, set to 3 here so that a few
    // guesses already go beyond it.
    TRemoteThrottle throttle(5, 60000, 60000, 3);
    for (int i = 0; i < 5; ++i)
        throttle.RecordFailure(QStringLiteral("blocked"), i);
    // These come long after the wait of "blocked" has ended at about 60000 ms, so its entry may be
    // dropped to make room. Without the limit eleven addresses would be held.
    for (int i = 0; i < 10; ++i)
        throttle.RecordFailure(QStringLiteral("guess%1").arg(i), 100000 + i);
    QVERIFY(throttle.TrackedAddresses() <= 3);
    // The last failure was at 100009 ms and every wait is long over by 1000000 ms, so pruning must
    // leave no entry behind.
    throttle.Prune(1000000);
    QCOMPARE(throttle.TrackedAddresses(), 0);
}

// Nothing here needs a window, so the tests run with a plain core application and without a
// display.
QTEST_GUILESS_MAIN(TestRemoteProtocol)
#include "tst_uRemoteProtocol.moc"
