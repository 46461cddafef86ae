// Follower displays on the remote control's service, on loopback with fake time: the feed
// needs no password, gets the face with its deadline, beats and pongs on the clock's time,
// refuses commands, and is refused while the operator has switched displays off.
#include "loopbackserver.h"
#include "rawwebsocket.h"
#include "remoteserver.h"
#include "testremote.h"

#include <QTest>

namespace {

// One service per test with time under the test's control. The two raw pointers are filled in by
// loopbackServer() and are not deleted here.
struct DisplayFixture {
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<RemoteServer> server;

    DisplayFixture()
    {
        server = loopbackServer(stopWatch, timer);
        // A password is set so that a display getting in without one proves something.
        server->setPassword(QStringLiteral("secret-password"));
    }
    quint16 port() const { return server->serverPort(); }
    // Time passes, then the housekeeping tick comes.
    void advance(qint64 ms)
    {
        // The clock has to move before the tick, or the housekeeping would still see the old time
        // and do its work one tick late.
        stopWatch->advance(ms);
        timer->fire();
    }
    // Ticks are 100 ns long, 10,000 to the millisecond, so this is the time in the unit that the
    // feed uses.
    qint64 now() const { return stopWatch->elapsedTicks() / 10'000; }
};

ClockFace runningFace(int time, qint64 remainingMs)
{
    ClockFace face;
    face.period = ClockState::Shooting;
    face.time = time;
    face.colour = cFaceGreen;
    face.strip = QStringLiteral(" AB cd");
    face.waves = QStringList{QStringLiteral("AB"), QStringLiteral("cd")};
    face.highlightedWave = 1;
    face.remainingMs = remainingMs;
    return face;
}

// Returns just the status line, or nothing if no connection was made, which then fails the
// callers' startsWith(). The loop ends when the server closes the connection or after 5 s without
// data.
QByteArray httpGet(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

} // namespace

class TestRemoteDisplays : public QObject {
    Q_OBJECT
private slots:
    void displayFollowsWithoutPassword();
    void faceChangesGoOutOnceAsTheLastOne();
    void displayOpenedLaterGetsTheFaceAsItIsNow();
    void beatsComeWithinHalfASecond();
    void pongCarriesTheClocksTime();
    void commandsAreRefusedAndCloseTheFeed();
    void tooManyPingsCloseTheFeed();
    void foreignOriginIsRefused();
    void displaysSwitchedOff();
    void displayThatStopsReadingIsDropped();
};

void TestRemoteDisplays::displayFollowsWithoutPassword()
{
    DisplayFixture f;
    f.advance(5000);
    f.server->setClockFace(runningFace(115, 114600));
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    QCOMPARE(display.received.first().value(QStringLiteral("feed")).toString(), QStringLiteral("display"));
    QVERIFY(display.waitFor(QStringLiteral("display")));
    const QJsonObject face = display.last(QStringLiteral("display"));
    QCOMPARE(face.value(QStringLiteral("time")).toInt(), 115);
    // The deadline is when the face was made plus the time left, on the service's clock.
    QCOMPARE(face.value(QStringLiteral("deadline")).toInteger(), 5000 + 114600);
    QCOMPARE(f.server->displayCount(), 1);
    QCOMPARE(f.server->pairedPhoneCount(), 0);
    QCOMPARE(f.server->displayAddress().section(QLatin1Char('/'), 3), QStringLiteral("display"));
}

void TestRemoteDisplays::faceChangesGoOutOnceAsTheLastOne()
{
    DisplayFixture f;
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    // The event loop does not run between this face and the next, so the first one must be
    // replaced before it is sent. Its successor is made at 3 ms and ends at 3 + 120000.
    f.server->setClockFace(runningFace(1, 1000));
    f.advance(3);
    f.server->setClockFace(runningFace(120, 120000));
    QVERIFY(QTest::qWaitFor(
        [&] { return display.last(QStringLiteral("display")).value(QStringLiteral("time")).toInt() == 120; }));
    // Leaves time for a surplus frame to arrive. Without the wait the count below could be taken
    // before a second one came in.
    QTest::qWait(50);
    // Two changes in one pass of the event loop: displays only ever see the last.
    QCOMPARE(display.count(QStringLiteral("display")), 1);
    QCOMPARE(display.last(QStringLiteral("display")).value(QStringLiteral("deadline")).toInteger(), 3 + 120000);
}

void TestRemoteDisplays::displayOpenedLaterGetsTheFaceAsItIsNow()
{
    // With nobody connected the network thread is not told of each face; a display that
    // opens later still gets the last one, with the deadline it was made with.
    DisplayFixture f;
    f.server->setClockFace(runningFace(118, 117300));
    QCoreApplication::processEvents();
    f.advance(2000);
    f.server->setClockFace(runningFace(116, 115300));
    QCoreApplication::processEvents();
    f.advance(400);
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    QVERIFY(display.waitFor(QStringLiteral("display")));
    QTest::qWait(50);
    const QJsonObject face = display.last(QStringLiteral("display"));
    QCOMPARE(face.value(QStringLiteral("time")).toInt(), 116);
    QCOMPARE(face.value(QStringLiteral("deadline")).toInteger(), 2000 + 115300);
}

void TestRemoteDisplays::beatsComeWithinHalfASecond()
{
    DisplayFixture f;
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    // The housekeeping tick comes every 100 ms; each 500 ms has at least one beat.
    for (int i = 1; i <= 10; ++i) {
        // Counted before the five ticks, which move the fake clock by 500 ms. The 2000 ms below
        // are real time, allowed for the beat to travel over the socket.
        const int before = display.count(QStringLiteral("beat"));
        for (int t = 0; t < 5; ++t)
            f.advance(100);
        QVERIFY2(QTest::qWaitFor([&] { return display.count(QStringLiteral("beat")) > before; }, 2000),
                 qPrintable(QStringLiteral("no beat in half-second %1").arg(i)));
    }
    // The fake clock moves in steps of 100 ms here, so a beat stamped with the clock's time is a
    // multiple of 100.
    QCOMPARE(display.last(QStringLiteral("beat")).value(QStringLiteral("server")).toInteger() % 100, 0);
}

void TestRemoteDisplays::pongCarriesTheClocksTime()
{
    DisplayFixture f;
    f.advance(777);
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    display.sendJson({{QStringLiteral("type"), QStringLiteral("ping")}, {QStringLiteral("id"), 3}});
    QVERIFY(display.waitFor(QStringLiteral("pong")));
    QCOMPARE(display.last(QStringLiteral("pong")).value(QStringLiteral("id")).toInt(), 3);
    // Fake time stands still after the advance, so the pong must carry exactly the 777 ms, however
    // long the exchange really takes.
    QCOMPARE(display.last(QStringLiteral("pong")).value(QStringLiteral("server")).toInteger(), f.now());
}

void TestRemoteDisplays::commandsAreRefusedAndCloseTheFeed()
{
    DisplayFixture f;
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    display.run(QStringLiteral("start"), 1);
    QVERIFY(display.waitForDisconnect());
    // Read after the disconnect: the reason has to reach the display before the connection closes,
    // or there would be no error to find.
    QCOMPARE(display.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("read-only"));
    QCOMPARE(display.closeCode, QWebSocketProtocol::CloseCodePolicyViolated);
    // The service may drop the display from its count a little after the client has seen the
    // close, hence the retry.
    QTRY_COMPARE(f.server->displayCount(), 0);
}

void TestRemoteDisplays::tooManyPingsCloseTheFeed()
{
    DisplayFixture f;
    TestRemote display;
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    // Fake time does not move during the loop, so all 25 pings fall on one moment. Ids 0 to 19 get
    // a pong and the next one brings the error and the close.
    for (int i = 0; i < 25; ++i)
        display.sendJson({{QStringLiteral("type"), QStringLiteral("ping")}, {QStringLiteral("id"), i}});
    QVERIFY(display.waitForDisconnect());
    // The burst a remote may send before pairing, and not one more.
    QCOMPARE(display.count(QStringLiteral("pong")), 20);
    QCOMPARE(display.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("too-many-messages"));
}

void TestRemoteDisplays::foreignOriginIsRefused()
{
    DisplayFixture f;
    RawWebSocket raw;
    QVERIFY(raw.connect(QHostAddress::LocalHost, f.port()));
    // The request is written by hand to set an Origin that differs from the Host. The refusal must
    // come as a plain HTTP status, before any upgrade.
    raw.socket.write("GET /display/ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(f.port()) +
                     "\r\nOrigin: http://evil.example\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n") && raw.socket.waitForReadyRead(5000))
        answer += raw.socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 403"), answer.constData());
}

void TestRemoteDisplays::displaysSwitchedOff()
{
    DisplayFixture f;
    // Displays are allowed without any call to setDisplaysEnabled(), so this also fixes the
    // starting state.
    QVERIFY(httpGet(f.port(), "/display").startsWith("HTTP/1.1 200"));
    TestRemote open;
    QVERIFY(open.open(f.port(), QStringLiteral("/display/ws")));
    // Switching off has to act on feeds that are already open, not just on new ones. The page, its
    // script and new feeds are then refused until it is switched on again.
    f.server->setDisplaysEnabled(false);
    QVERIFY(open.waitForDisconnect());
    QVERIFY(httpGet(f.port(), "/display").startsWith("HTTP/1.1 403"));
    QVERIFY(httpGet(f.port(), "/display.js").startsWith("HTTP/1.1 403"));
    TestRemote refused;
    QVERIFY(!refused.open(f.port(), QStringLiteral("/display/ws")));
    // The phones' page is not affected.
    QVERIFY(httpGet(f.port(), "/").startsWith("HTTP/1.1 200"));
    QVERIFY(f.server->displayAddress().endsWith(QStringLiteral("/display")));

    f.server->setDisplaysEnabled(true);
    TestRemote again;
    QVERIFY(again.open(f.port(), QStringLiteral("/display/ws")));
}

void TestRemoteDisplays::displayThatStopsReadingIsDropped()
{
    DisplayFixture f;
    auto openDisplay = [&](RawWebSocket &display, const char *source) {
        return display.connect(QHostAddress(QLatin1String(source)), f.port()) &&
               display.upgrade("127.0.0.1:" + QByteArray::number(f.port()), {}, "/display/ws")
                   .startsWith("HTTP/1.1 101") &&
               !display.nextText().isEmpty();
    };
    // One display reads everything; the other reads its greeting and nothing more. What is
    // sent to it stays in the kernels' buffers, which hold far more than 30 s of a feed.
    RawWebSocket reading;
    reading.answersPings = true;
    RawWebSocket stopped;
    QVERIFY(openDisplay(stopped, "127.0.0.2"));
    QVERIFY(openDisplay(reading, "127.0.0.3"));
    QCOMPARE(f.server->displayCount(), 2);
    // The blocking calls above do not run this thread's events: the ticks come once they do.
    QTRY_VERIFY(f.timer->isEnabled());
    for (int second = 1; second <= 29; ++second) {
        f.advance(1000);
        // A beat shows that the tick has been handled; the pings before it are answered.
        QVERIFY(!reading.nextText().isEmpty());
    }
    QCOMPARE(f.server->displayCount(), 2);
    f.advance(1000);
    QVERIFY(!reading.nextText().isEmpty());
    QTRY_COMPARE(f.server->displayCount(), 1);
    QVERIFY(stopped.waitClosed());
    // The one that reads stays, however long the feed goes on.
    for (int second = 0; second < 60; ++second) {
        f.advance(1000);
        QVERIFY(!reading.nextText().isEmpty());
    }
    QCOMPARE(f.server->displayCount(), 1);
}

QTEST_MAIN(TestRemoteDisplays)
#include "tst_remotedisplays.moc"
