/*
 * Exercises the HTTP side of the remote control's service on two levels: static functions of
 * RemoteHttpFront are called with literal text and addresses, and a running server is spoken to
 * over loopback in raw bytes. A method with a twin ending in _data runs once for each row of the
 * table that the twin fills. The tests on a live server build their own HttpFixture, so no
 * connection or fake time carries over from one row to the next. Fake time moves in two steps: the
 * stop watch is advanced, then the timer is fired so that the server looks at it.
 */
#include "remotehttpfront.h"
#include "loopbackserver.h"
#include "remoteserver.h"

#include <QHostInfo>
#include <QTcpSocket>
#include <QTest>

namespace {

// The service on a loopback port with fake time, spoken to in raw HTTP.
struct HttpFixture {
    // Both pointers start null and are filled in by loopbackServer, so they can be used only after
    // the constructor has run. The fixture does not delete them.
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<RemoteServer> manager;

    HttpFixture()
    {
        manager = loopbackServer(stopWatch, timer);
    }

    // Sends request and returns everything the server answered before it closed.
    QByteArray exchange(const QByteArray &request, bool expectClose = true)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, manager->serverPort());
        // waitForConnected blocks without running the event loop, which works because the server
        // does not need this thread to accept.
        if (!socket.waitForConnected(5000))
            return "no connection";
        socket.write(request);
        QByteArray answer;
        (void)QTest::qWaitFor(
            [&] {
                // qWaitFor runs the event loop between calls of this check, which is what sends
                // the request and brings in the bytes. The answer may come in pieces, so each call
                // appends what has arrived.
                answer += socket.readAll();
                // Normally the end of the answer is the server closing the connection. After an
                // accepted upgrade it stays open, so with expectClose false the blank line that
                // ends the head is enough; otherwise the wait would last its full 5 s.
                return socket.state() == QAbstractSocket::UnconnectedState ||
                       (!expectClose && answer.contains("\r\n\r\n"));
            },
            5000);
        // This is reached after a timeout too: what has arrived by then is returned, and the
        // caller's comparison decides.
        answer += socket.readAll();
        return answer;
    }
};

QByteArray statusOf(const QByteArray &answer)
{
    // Without a line break indexOf gives -1, which QByteArray::left takes as zero, so a missing
    // answer compares as an empty status.
    return answer.left(answer.indexOf("\r\n"));
}

} // namespace

class TestRemoteHttpFront : public QObject {
    Q_OBJECT
private slots:
    void parseHead_data();
    void parseHead();
    void isLocalPeer_data();
    void isLocalPeer();
    void ownHostAndOrigin_data();
    void ownHostAndOrigin();
    void servesOnlyThePagesFiles_data();
    void servesOnlyThePagesFiles();
    void pageCarriesProtectiveHeaders();
    void webSocketFromAnotherSiteIsRefused();
    void unfinishedRequestIsDroppedInTime();
    void pageIsServedWhileTheWindowIsBusy();
    void webSocketNeedsTheClocksOwnName_data();
    void webSocketNeedsTheClocksOwnName();
    void answersCarryTheirHeaders_data();
    void answersCarryTheirHeaders();
};

void TestRemoteHttpFront::parseHead_data()
{
    // Valid rows expect status 0 and a path, the incomplete row status 0 and no path, and invalid
    // rows the HTTP status to answer with and no path.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("path");
    // The states travel through the table as int, and parseHead casts its result the same way
    // before comparing.
    const int incomplete = int(RemoteHttpRequest::State::Incomplete);
    const int valid = int(RemoteHttpRequest::State::Valid);
    const int invalid = int(RemoteHttpRequest::State::Invalid);
    QTest::newRow("a page request") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n\r\n") << valid << 0 << QByteArray("/");
    QTest::newRow("the query is ignored")
        << QByteArray("GET /remote.js?v=2 HTTP/1.1\r\nHost: a\r\n\r\n") << valid << 0 << QByteArray("/remote.js");
    QTest::newRow("head not complete yet")
        << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n") << incomplete << 0 << QByteArray();
    // This head is 16 + 3 + 9000 = 9019 bytes, above the limit of 8192, and has no closing blank
    // line. It must be invalid, not incomplete, or a client could make the server collect bytes
    // without end.
    QTest::newRow("head too large") << (QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(9000, 'a')) << invalid << 431
                                    << QByteArray();
    // The same head with its blank line: being complete does not excuse it from the size limit.
    QTest::newRow("complete but too large")
        << (QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(9000, 'a') + "\r\n\r\n") << invalid << 431 << QByteArray();
    QTest::newRow("POST") << QByteArray("POST / HTTP/1.1\r\nHost: a\r\n\r\n") << invalid << 405 << QByteArray();
    // The header alone is enough to refuse the request; none of the five announced bytes is in the
    // text.
    QTest::newRow("a body announced") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\n") << invalid
                                      << 400 << QByteArray();
    QTest::newRow("a chunked body") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n")
                                    << invalid << 400 << QByteArray();
    // The head still ends in a proper blank line, so it counts as complete and the lone line feed
    // after the request line has to be what refuses it.
    QTest::newRow("a bare line feed") << QByteArray("GET / HTTP/1.1\nHost: a\r\n\r\n") << invalid << 400
                                      << QByteArray();
    // A line that starts with a blank continues the header before it, so one reader could take the
    // host as "a" and another as "a b".
    QTest::newRow("a folded header line")
        << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n b\r\n\r\n") << invalid << 400 << QByteArray();
    // The check for the clock's own name works on one Host value; with two, the result would
    // depend on which one is looked at.
    QTest::newRow("two hosts") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n") << invalid << 400
                               << QByteArray();
    QTest::newRow("a target that is not a path")
        << QByteArray("GET http://evil/ HTTP/1.1\r\nHost: a\r\n\r\n") << invalid << 400 << QByteArray();
    QTest::newRow("not HTTP/1") << QByteArray("GET / SPDY/3\r\nHost: a\r\n\r\n") << invalid << 400 << QByteArray();
    QTest::newRow("no spaces") << QByteArray("GET/HTTP/1.1\r\n\r\n") << invalid << 400 << QByteArray();
}

void TestRemoteHttpFront::parseHead()
{
    QFETCH(QByteArray, head);
    QFETCH(int, state);
    QFETCH(int, status);
    QFETCH(QByteArray, path);
    // The limit is an argument, so the rows of 9000 filler bytes are tied to the 8192 given here.
    const RemoteHttpRequest request = RemoteHttpFront::parseHead(head, 8192);
    QCOMPARE(int(request.state), state);
    QCOMPARE(request.status, status);
    QCOMPARE(request.path, path);
}

void TestRemoteHttpFront::isLocalPeer_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("local");
    QTest::newRow("loopback") << "127.0.0.1" << true;
    QTest::newRow("IPv6 loopback") << "::1" << true;
    QTest::newRow("a phone on the same Wi-Fi") << "192.168.1.77" << true;
    QTest::newRow("the same phone seen over IPv6 sockets") << "::ffff:192.168.1.77" << true;
    QTest::newRow("a neighbouring network") << "192.168.2.77" << false;
    QTest::newRow("the internet") << "8.8.8.8" << false;
    // No interface in the test has an fe80 address: link-local peers are accepted for what they
    // are, not by a matching prefix.
    QTest::newRow("IPv6 link-local") << "fe80::1234" << true;
    QTest::newRow("IPv6 on our prefix") << "2001:db8:1:2::99" << true;
    QTest::newRow("IPv6 elsewhere") << "2001:db8:9::1" << false;
}

void TestRemoteHttpFront::isLocalPeer()
{
    QFETCH(QString, peer);
    QFETCH(bool, local);
    QNetworkAddressEntry wifi;
    wifi.setIp(QHostAddress(QStringLiteral("192.168.1.20")));
    wifi.setPrefixLength(24);
    QNetworkAddressEntry v6;
    v6.setIp(QHostAddress(QStringLiteral("2001:db8:1:2::20")));
    // With 64 bits, 2001:db8:1:2::99 matches in its first four groups; 2001:db8:9::1 differs in
    // the third.
    v6.setPrefixLength(64);
    QCOMPARE(RemoteHttpFront::isLocalPeer(QHostAddress(peer), {wifi, v6}), local);
}

void TestRemoteHttpFront::ownHostAndOrigin_data()
{
    // The clock is "clock" with 192.168.1.20 and fd00::20 on port 8472.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("origin");
    // The verdict is on both headers together: a false row needs just one of them to be refused.
    QTest::addColumn<bool>("own");
    auto row = [](const char *name, const char *host, const char *origin, bool own) {
        QTest::newRow(name) << QByteArray(host) << QByteArray(origin) << own;
    };
    row("the page by address", "192.168.1.20:8472", "http://192.168.1.20:8472", true);
    row("by host name in other case", "Clock:8472", "http://CLOCK:8472", true);
    row("by .local name", "clock.local:8472", "http://clock.local:8472", true);
    // Host and Origin need not name the clock in the same way; each is held against the list of
    // own names by itself.
    row("loopback", "127.0.0.1:8472", "http://localhost:8472", true);
    row("IPv6 loopback", "[::1]:8472", "http://[::1]:8472", true);
    row("IPv6 interface address", "[fd00::20]:8472", "http://[fd00::20]:8472", true);
    // The two headers agree here, so comparing them with each other would let this through. They
    // must be compared with the clock's own names.
    row("rebinding: both name the attacker's site", "evil.example:8472", "http://evil.example:8472", false);
    row("rebinding: an own Host, a foreign origin", "192.168.1.20:8472", "http://evil.example:8472", false);
    row("another port", "192.168.1.20:9000", "http://192.168.1.20:9000", false);
    // A missing port stands for 80, the default of http, and the service is on 8472.
    row("no port means 80", "192.168.1.20", "http://192.168.1.20", false);
    row("https page", "192.168.1.20:8472", "https://192.168.1.20:8472", false);
    // Browsers send the word null as the origin of pages that have none of their own, such as
    // sandboxed frames.
    row("an opaque origin", "192.168.1.20:8472", "null", false);
    row("user info in the origin", "192.168.1.20:8472", "http://x@192.168.1.20:8472", false);
    row("a path in the origin", "192.168.1.20:8472", "http://192.168.1.20:8472/x", false);
    row("a neighbour's address", "192.168.1.21:8472", "http://192.168.1.21:8472", false);
    row("a bracket left open", "[::1:8472", "http://[::1:8472", false);
    // A colon with nothing after it is refused, not read as a default port.
    row("an empty port", "192.168.1.20:", "http://192.168.1.20:", false);
}

void TestRemoteHttpFront::ownHostAndOrigin()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, origin);
    QFETCH(bool, own);
    QNetworkAddressEntry v4;
    v4.setIp(QHostAddress(QStringLiteral("192.168.1.20")));
    QNetworkAddressEntry v6;
    v6.setIp(QHostAddress(QStringLiteral("fd00::20")));
    // Only the two addresses and "clock" go in, yet the table also accepts localhost, the loopback
    // addresses and clock.local: those are added by the code under test.
    const QStringList names = RemoteHttpFront::ownNames({v4, v6}, QStringLiteral("clock"));
    const bool hostOwn = RemoteHttpFront::isOwnHost(host, names, 8472);
    const bool originOwn = RemoteHttpFront::isOwnOrigin(origin, names, 8472);
    QCOMPARE(hostOwn && originOwn, own);
}

void TestRemoteHttpFront::servesOnlyThePagesFiles_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("type");
    // Host x is not one of the clock's names, and the page is served all the same. The own-name
    // rule is tested for the WebSocket.
    QTest::newRow("the page") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("HTTP/1.1 200 OK")
                              << QByteArray("text/html");
    QTest::newRow("its script") << QByteArray("GET /remote.js HTTP/1.1\r\nHost: x\r\n\r\n")
                                << QByteArray("HTTP/1.1 200 OK") << QByteArray("text/javascript");
    QTest::newRow("its HMAC") << QByteArray("GET /hmac-sha256.js HTTP/1.1\r\nHost: x\r\n\r\n")
                              << QByteArray("HTTP/1.1 200 OK") << QByteArray("text/javascript");
    QTest::newRow("its style") << QByteArray("GET /remote.css HTTP/1.1\r\nHost: x\r\n\r\n")
                               << QByteArray("HTTP/1.1 200 OK") << QByteArray("text/css");
    QTest::newRow("a path out of the folder") << QByteArray("GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n")
                                              << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("text/plain");
    QTest::newRow("a resource path") << QByteArray("GET /:/remote/web/index.html HTTP/1.1\r\nHost: x\r\n\r\n")
                                     << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("text/plain");
    QTest::newRow("the WebSocket without upgrade")
        << QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("HTTP/1.1 426 Upgrade Required")
        << QByteArray("text/plain");
    QTest::newRow("a form post") << QByteArray("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc")
                                 << QByteArray("HTTP/1.1 405 Method Not Allowed") << QByteArray("text/plain");
    // The blank line never comes, so the server has to answer on size alone.
    QTest::newRow("a head too large") << (QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(9000, 'a'))
                                      << QByteArray("HTTP/1.1 431 Request Header Fields Too Large")
                                      << QByteArray("text/plain");
}

void TestRemoteHttpFront::servesOnlyThePagesFiles()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, type);
    HttpFixture f;
    const QByteArray answer = f.exchange(request);
    QCOMPARE(statusOf(answer), status);
    // The type is looked for as the start of the header's value, so a charset may follow it.
    QVERIFY2(answer.contains("Content-Type: " + type), answer.left(300).constData());
    QVERIFY(answer.contains("Connection: close\r\n"));
}

void TestRemoteHttpFront::pageCarriesProtectiveHeaders()
{
    HttpFixture f;
    const QByteArray answer = f.exchange("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(answer.contains("\r\nContent-Security-Policy: default-src 'self'"));
    // The line breaks on both sides tie the match to one whole header line with exactly this
    // value.
    QVERIFY(answer.contains("\r\nX-Content-Type-Options: nosniff\r\n"));
    QVERIFY(answer.contains("\r\nCache-Control: no-store\r\n"));
    const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    QVERIFY(body.contains("<html"));
    // Nothing is fetched from elsewhere.
    QVERIFY(!body.contains("http://"));
    QVERIFY(!body.contains("https://"));
}

void TestRemoteHttpFront::webSocketFromAnotherSiteIsRefused()
{
    HttpFixture f;
    // This stops after a header line, without the blank line, so that each request below can add
    // its own Origin and then end the head.
    const QByteArray upgrade = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(f.manager->serverPort()) +
                               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    QCOMPARE(statusOf(f.exchange(upgrade + "Origin: http://evil.example\r\n\r\n")), QByteArray("HTTP/1.1 403 Forbidden"));
    const QByteArray ownOrigin = "Origin: http://127.0.0.1:" + QByteArray::number(f.manager->serverPort()) + "\r\n\r\n";
    QCOMPARE(statusOf(f.exchange(upgrade + ownOrigin, false)), QByteArray("HTTP/1.1 101 Switching Protocols"));
}

void TestRemoteHttpFront::unfinishedRequestIsDroppedInTime()
{
    HttpFixture f;
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, f.manager->serverPort());
    QVERIFY(slow.waitForConnected(5000));
    // One line break short of a complete head, so the server keeps waiting for the rest.
    slow.write("GET / HTTP/1.1\r\nHost: x\r\n");
    QVERIFY(slow.waitForBytesWritten(5000));
    // A complete request afterwards: once it is answered, the server has the slow one too.
    QCOMPARE(statusOf(f.exchange("GET / HTTP/1.1\r\nHost: x\r\n\r\n")), QByteArray("HTTP/1.1 200 OK"));
    // The limit lies between the two ticks: at 9000 ms the connection must still be open, at 9000
    // + 1000 = 10000 ms it must go.
    f.stopWatch->advance(9000);
    f.timer->fire();
    // Lets this thread handle pending socket events, so that a close which has already arrived
    // shows in the state checked next.
    QTest::qWait(0);
    QCOMPARE(slow.state(), QAbstractSocket::ConnectedState);
    f.stopWatch->advance(1000);
    f.timer->fire();
    QTRY_COMPARE(slow.state(), QAbstractSocket::UnconnectedState);
}

void TestRemoteHttpFront::pageIsServedWhileTheWindowIsBusy()
{
    HttpFixture f;
    // This thread stands for a window busy with a long command: it runs no event loop while
    // it waits, so only a service on a thread of its own can answer.
    QTcpSocket socket;
    // The fixture's exchange cannot be used here, since its qWaitFor runs the event loop. The
    // blocking waitFor calls serve this one socket and nothing else.
    socket.connectToHost(QHostAddress::LocalHost, f.manager->serverPort());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    QCOMPARE(statusOf(answer), QByteArray("HTTP/1.1 200 OK"));
}

void TestRemoteHttpFront::webSocketNeedsTheClocksOwnName_data()
{
    // %P is the service's port, %H this machine's host name.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("status");
    const QByteArray upgraded = "HTTP/1.1 101 Switching Protocols";
    const QByteArray forbidden = "HTTP/1.1 403 Forbidden";
    auto row = [](const char *name, const char *host, const char *origin, const QByteArray &status) {
        QTest::newRow(name) << QByteArray(host) << QByteArray(origin) << status;
    };
    row("rebinding: Host and Origin agree on the attacker's name", "evil.example:%P", "http://evil.example:%P",
        forbidden);
    // An empty origin means that the header is not sent at all, so here the Host alone must lead
    // to the refusal.
    row("rebinding without an Origin", "evil.example:%P", "", forbidden);
    row("an own Host with a foreign Origin", "127.0.0.1:%P", "http://evil.example:%P", forbidden);
    row("an own name on another port", "127.0.0.1:1", "http://127.0.0.1:1", forbidden);
    row("loopback address", "127.0.0.1:%P", "http://127.0.0.1:%P", upgraded);
    row("localhost", "localhost:%P", "http://localhost:%P", upgraded);
    row("IPv6 loopback", "[::1]:%P", "http://[::1]:%P", upgraded);
    row("the host name", "%H:%P", "http://%H:%P", upgraded);
    row("the .local name", "%H.local:%P", "http://%H.local:%P", upgraded);
    row("a client that sends no Origin", "127.0.0.1:%P", "", upgraded);
}

void TestRemoteHttpFront::webSocketNeedsTheClocksOwnName()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, status);
    HttpFixture f;
    const QByteArray port = QByteArray::number(f.manager->serverPort());
    const QByteArray name = QHostInfo::localHostName().toLower().toLatin1();
    // replace changes the fetched copy and returns it, so the calls can be chained. On a machine
    // named desk with port 40123, "%H.local:%P" becomes "desk.local:40123".
    QByteArray request = "GET /ws HTTP/1.1\r\nHost: " + host.replace("%P", port).replace("%H", name) +
                         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty())
        request += "Origin: " + origin.replace("%P", port).replace("%H", name) + "\r\n";
    // expectClose is false for refused rows as well: the status line is all that is compared, and
    // it is there once the head is.
    QCOMPARE(statusOf(f.exchange(request + "\r\n", false)), status);
}

void TestRemoteHttpFront::answersCarryTheirHeaders_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("405 names the one method")
        << QByteArray("DELETE / HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("\r\nAllow: GET\r\n");
    QTest::newRow("426 names the upgrade")
        << QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("\r\nUpgrade: websocket\r\n");
    // When the request's Host is the clock's own, the policy names it as a WebSocket address
    // beside 'self'.
    QTest::newRow("the page connects only to its own clock")
        << QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1:%P\r\n\r\n")
        << QByteArray("; connect-src 'self' ws://127.0.0.1:%P; ");
    // A foreign Host must not find its way from the request into the policy, so the semicolon
    // follows 'self' directly.
    QTest::newRow("under a foreign name, only to itself")
        << QByteArray("GET / HTTP/1.1\r\nHost: evil.example:%P\r\n\r\n") << QByteArray("; connect-src 'self'; ");
}

void TestRemoteHttpFront::answersCarryTheirHeaders()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, header);
    HttpFixture f;
    const QByteArray port = QByteArray::number(f.manager->serverPort());
    // The port is known only once the server runs, so it is put into the request and the expected
    // header here. Rows without %P pass unchanged.
    const QByteArray answer = f.exchange(request.replace("%P", port));
    QVERIFY2(answer.contains(header.replace("%P", port)), answer.left(600).constData());
}

QTEST_GUILESS_MAIN(TestRemoteHttpFront)
#include "tst_remotehttpfront.moc"
