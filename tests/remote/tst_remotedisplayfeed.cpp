// The follower displays' feed as pure pieces: the face frame with its deadline, the beat,
// and what a display may send.
#include "remotedisplayfeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Anything that is not a JSON object gives an empty object, so a bad frame shows up as failed
// comparisons of its missing values.
QJsonObject parse(const QByteArray &frame)
{
    return QJsonDocument::fromJson(frame).object();
}

// The running face that the tests start from and change field by field. Its values agree with each
// other: 114600 ms left is 114.6 s, shown as 115 when rounded up to whole seconds.
ClockFace shootingFace()
{
    ClockFace face;
    face.period = ClockState::Shooting;
    face.time = 115;
    face.colour = cFaceGreen;
    face.strip = QStringLiteral(" AB cd");
    face.waves = QStringList{QStringLiteral("AB"), QStringLiteral("cd")};
    face.highlightedWave = 1;
    face.closingAt = 30;
    face.remainingMs = 114600;
    return face;
}

} // namespace

class TestRemoteDisplayFeed : public QObject {
    Q_OBJECT
private slots:
    void faceCarriesWhatTheScreenShows();
    void alternatingFaceCarriesBothClocks_data();
    void alternatingFaceCarriesBothClocks();
    void deadlineIsOnTheClocksMonotonicTime_data();
    void deadlineIsOnTheClocksMonotonicTime();
    void helloAndBeatCarryTheClocksTime();
    void displayMessages_data();
    void displayMessages();
};

void TestRemoteDisplayFeed::faceCarriesWhatTheScreenShows()
{
    // The numbers after the face are its deadline and the clock's present time, both in
    // milliseconds: 85400 + 114600 left = 200000. Both must arrive unchanged, as a display works
    // out the time left from their difference.
    const QJsonObject m = parse(RemoteDisplayFeed::face(shootingFace(), 200000, 85400));
    QCOMPARE(m.value(QStringLiteral("type")).toString(), QStringLiteral("display"));
    QCOMPARE(m.value(QStringLiteral("period")).toString(), QStringLiteral("shooting"));
    QCOMPARE(m.value(QStringLiteral("time")).toInt(), 115);
    QCOMPARE(m.value(QStringLiteral("colour")).toString(), QStringLiteral("#00ff7f"));
    QCOMPARE(m.value(QStringLiteral("closingColour")).toString(), QStringLiteral("#ffff00"));
    QCOMPARE(m.value(QStringLiteral("closingAt")).toInt(), 30);
    QCOMPARE(m.value(QStringLiteral("deadline")).toInteger(), 200000);
    QCOMPARE(m.value(QStringLiteral("server")).toInteger(), 85400);
    QCOMPARE(m.value(QStringLiteral("strip")).toString(), QStringLiteral(" AB cd"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(m.value(QStringLiteral("waves")).toArray(), (QJsonArray{QStringLiteral("AB"), QStringLiteral("cd")}));
    QCOMPARE(m.value(QStringLiteral("wave")).toInt(), 1);
    QCOMPARE(m.value(QStringLiteral("digits")).toBool(), true);
    QCOMPARE(m.value(QStringLiteral("alarm")).toBool(), false);
    // Without the end counter the frame has no ends, as before the counter existed.
    QVERIFY(!m.contains(QStringLiteral("ends")));

    // A face that stands still has -1 as its remaining time, and its frame is made with -1 as the
    // deadline.
    ClockFace frozen = shootingFace();
    frozen.remainingMs = -1;
    frozen.stripAlarm = true;
    frozen.emergencyStopped = true;
    const QJsonObject still = parse(RemoteDisplayFeed::face(frozen, -1, 0));
    // isNull() is true for a JSON null but not for a missing key, so this also proves that a
    // frozen frame still carries the deadline entry.
    QVERIFY(still.value(QStringLiteral("deadline")).isNull());
    QCOMPARE(still.value(QStringLiteral("alarm")).toBool(), true);
    QCOMPARE(still.value(QStringLiteral("emergency")).toBool(), true);

    ClockFace counting = shootingFace();
    counting.endCount = QStringLiteral("End 3 / 12");
    QCOMPARE(parse(RemoteDisplayFeed::face(counting, -1, 0)).value(QStringLiteral("ends")).toString(),
             QStringLiteral("End 3 / 12"));
}

void TestRemoteDisplayFeed::alternatingFaceCarriesBothClocks_data()
{
    // Each side's deadline is on the moment the face was made: the face's deadline less its
    // remaining time.
    QTest::addColumn<qint64>("leftMs");
    QTest::addColumn<qint64>("rightMs");
    QTest::addColumn<qint64>("faceMs");
    QTest::addColumn<qint64>("deadline");
    QTest::addColumn<QJsonValue>("leftDeadline");
    QTest::addColumn<QJsonValue>("rightDeadline");
    // The face was made at 50000 - 16400 = 33600, and the left side has 16400 left, so its
    // deadline is 33600 + 16400 = 50000. The right side stands still at -1 and gets null.
    QTest::newRow("left shooting") << qint64(16400) << qint64(-1) << qint64(16400) << qint64(50000) << QJsonValue(50000)
                                   << QJsonValue();
    // Made at 20000 - 6400 = 13600, so both sides end at 13600 + 6400 = 20000.
    QTest::newRow("walk-up: both count") << qint64(6400) << qint64(6400) << qint64(6400) << qint64(20000)
                                         << QJsonValue(20000) << QJsonValue(20000);
    // With no time running there is no moment to count from, and both deadlines are null.
    QTest::newRow("held by a judge") << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1) << QJsonValue()
                                     << QJsonValue();
}

void TestRemoteDisplayFeed::alternatingFaceCarriesBothClocks()
{
    QFETCH(qint64, leftMs);
    QFETCH(qint64, rightMs);
    QFETCH(qint64, faceMs);
    QFETCH(qint64, deadline);
    ClockFace face;
    face.mode = FaceMode::Alternating;
    face.digitsVisible = false;
    // The braces fill the fields in order: name, seconds shown, colour, whether this side is
    // shooting, and its milliseconds left or -1.
    face.left = {QStringLiteral("KIM"), 17, cFaceGreen, true, leftMs};
    face.right = {QStringLiteral("SMITH"), 20, cFaceRed, false, rightMs};
    face.remainingMs = faceMs;
    // The present time of 1000 fits none of the rows' deadlines. A side's deadline computed from
    // it, such as 1000 + 16400 = 17400, would fail, which pins the calculation to the face's own
    // deadline.
    const QJsonObject m = parse(RemoteDisplayFeed::face(face, deadline, 1000));
    const QJsonObject sides = m.value(QStringLiteral("alternating")).toObject();
    const QJsonObject left = sides.value(QStringLiteral("left")).toObject();
    const QJsonObject right = sides.value(QStringLiteral("right")).toObject();
    QCOMPARE(left.value(QStringLiteral("name")).toString(), QStringLiteral("KIM"));
    QCOMPARE(left.value(QStringLiteral("time")).toInt(), 17);
    QCOMPARE(left.value(QStringLiteral("colour")).toString(), QStringLiteral("#00ff7f"));
    QCOMPARE(left.value(QStringLiteral("shooting")).toBool(), true);
    QCOMPARE(right.value(QStringLiteral("name")).toString(), QStringLiteral("SMITH"));
    QCOMPARE(right.value(QStringLiteral("colour")).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(right.value(QStringLiteral("shooting")).toBool(), false);
    // QTEST compares with the named column of the current row. A default QJsonValue is null, not
    // undefined, so a side without the key fails even where no deadline is expected.
    QTEST(left.value(QStringLiteral("deadline")), "leftDeadline");
    QTEST(right.value(QStringLiteral("deadline")), "rightDeadline");
    QCOMPARE(m.value(QStringLiteral("digits")).toBool(), false);

    // The normal clock's frame has no second clock in it.
    QVERIFY(!parse(RemoteDisplayFeed::face(shootingFace(), 200000, 85400)).contains(QStringLiteral("alternating")));
}

void TestRemoteDisplayFeed::deadlineIsOnTheClocksMonotonicTime_data()
{
    QTest::addColumn<qint64>("remainingMs");
    QTest::addColumn<qint64>("madeAtMs");
    QTest::addColumn<qint64>("deadline");
    // Deadline is the time the face was made plus what was left: 5000 + 114600 = 119600.
    QTest::newRow("running") << qint64(114600) << qint64(5000) << qint64(119600);
    QTest::newRow("last millisecond") << qint64(1) << qint64(7) << qint64(8);
    // The -1 must pass through as it is. Added like a real time it would give 4999, a deadline
    // that has already passed.
    QTest::newRow("standing still") << qint64(-1) << qint64(5000) << qint64(-1);
}

void TestRemoteDisplayFeed::deadlineIsOnTheClocksMonotonicTime()
{
    QFETCH(qint64, remainingMs);
    QFETCH(qint64, madeAtMs);
    ClockFace face = shootingFace();
    face.remainingMs = remainingMs;
    QTEST(RemoteDisplayFeed::deadline(face, madeAtMs), "deadline");
}

void TestRemoteDisplayFeed::helloAndBeatCarryTheClocksTime()
{
    const QJsonObject hello = parse(RemoteDisplayFeed::hello(1234));
    QCOMPARE(hello.value(QStringLiteral("type")).toString(), QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("feed")).toString(), QStringLiteral("display"));
    // Compared with the class's own constant, so raising the protocol version needs no change
    // here.
    QCOMPARE(hello.value(QStringLiteral("protocol")).toInt(), RemoteDisplayFeed::version);
    QCOMPARE(hello.value(QStringLiteral("server")).toInteger(), 1234);
    // Beats come well within the 2 s a display waits before it shows NO SIGNAL.
    QVERIFY(hello.value(QStringLiteral("heartbeatMs")).toInt() <= 500);
    // A beat carries the clock's time, so a display can keep its idea of that time right even
    // while no face changes.
    const QJsonObject beat = parse(RemoteDisplayFeed::beat(99));
    QCOMPARE(beat.value(QStringLiteral("type")).toString(), QStringLiteral("beat"));
    QCOMPARE(beat.value(QStringLiteral("server")).toInteger(), 99);
}

void TestRemoteDisplayFeed::displayMessages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("replyType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("close");
    // An empty code marks a message that is accepted. The other rows expect an error with that
    // code, and the feed closed after it.
    QTest::newRow("ping") << QByteArray(R"({"type":"ping","id":7})") << "pong" << QString() << false;
    QTest::newRow("a command: displays only read") << QByteArray(R"({"type":"run","action":"start","id":1})") << "error"
                                                   << "read-only" << true;
    QTest::newRow("pairing: displays need none") << QByteArray(R"({"type":"pair","group":"NocklineFMX"})") << "error"
                                                 << "read-only" << true;
    // The id is what matches a pong to its ping, so a ping must have one, and the next row shows
    // that it must be a whole number.
    QTest::newRow("ping without id") << QByteArray(R"({"type":"ping"})") << "error"
                                     << "malformed" << true;
    QTest::newRow("ping with a fractional id") << QByteArray(R"({"type":"ping","id":1.5})") << "error"
                                               << "malformed" << true;
    QTest::newRow("not JSON") << QByteArray("ping") << "error"
                              << "malformed" << true;
    // This is valid JSON, but a message has to be an object.
    QTest::newRow("an array") << QByteArray("[]") << "error"
                              << "malformed" << true;
}

void TestRemoteDisplayFeed::displayMessages()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, code);
    // The second argument is the clock's time at the answer, which the pong hands back as
    // "server".
    const RemoteDisplayAnswer answer = RemoteDisplayFeed::answer(message, 4321);
    const QJsonObject reply = parse(answer.reply);
    QTEST(reply.value(QStringLiteral("type")).toString(), "replyType");
    QTEST(answer.close, "close");
    // The id 7 belongs to the one accepted row, so another accepted message would have to use the
    // same id or bring a column for it.
    if (code.isEmpty()) {
        QCOMPARE(reply.value(QStringLiteral("id")).toInt(), 7);
        QCOMPARE(reply.value(QStringLiteral("server")).toInteger(), 4321);
    } else {
        QCOMPARE(reply.value(QStringLiteral("code")).toString(), code);
    }
}

// Needs no window system: the feed's colours are compared as text such as "#00ff7f", and no widget
// is made.
QTEST_GUILESS_MAIN(TestRemoteDisplayFeed)
#include "tst_remotedisplayfeed.moc"
