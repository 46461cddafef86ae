// A crowd that holds the remote control's places, on loopback: does a real phone still get in?
//
//   bench_remote_crowd [attempts=33] [addresses=10] [perAddress=11]
//
// `addresses` source addresses (127.0.0.10 …) each keep `perAddress` WebSockets open that
// never pair, reopening at once any that the clock drops, so that together they want more
// than the 100 places. Meanwhile a phone from 127.0.0.1 pairs `attempts` times, about one a
// second: it opens its WebSocket, pairs with the password, runs one command and closes. Each
// attempt's time from opening to the command's "done" is printed with the crowd's
// reconnections. Goal: every attempt pairs, each within 2 s. Bounded: each attempt gives up
// after 5 s, the whole run after attempts × 7 s.
//
// The crowd and the phone run on threads of their own; the user-interface thread carries the
// remote control with the program's limits and real time.

#include "benchstats.h"
#include "publishedcommands.h"
#include "qttimesources.h"
#include "rawwebsocket.h"
#include "remotecommands.h"
#include "remotecrypto.h"
#include "remoteprotocol.h"
#include "remoteserver.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString password = QStringLiteral("QuiverZNB472");

// The crowd: event-driven sockets that upgrade and then only wait, reopened when dropped.
class Crowd : public QObject {
public:
    quint16 port = 0;
    int addresses = 10;
    int perAddress = 11;
    std::atomic<int> reconnections{0};
    bool stopping = false;

    void start()
    {
        for (int a = 0; a < addresses; ++a)
            for (int i = 0; i < perAddress; ++i)
                openOne(QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + a)));
    }
    void stop()
    {
        stopping = true;
        for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
            socket->disconnect(this);
            socket->abort();
        }
    }

private:
    void openOne(const QHostAddress &source)
    {
        if (stopping)
            return;
        auto *socket = new QTcpSocket(this);
        socket->bind(source);
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            socket->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        });
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        auto again = [this, socket, source] {
            if (socket->property("gone").toBool())
                return;
            socket->setProperty("gone", true);
            socket->deleteLater();
            ++reconnections;
            QTimer::singleShot(0, this, [this, source] { openOne(source); });
        };
        connect(socket, &QTcpSocket::disconnected, this, again);
        connect(socket, &QTcpSocket::errorOccurred, this, again);
        socket->connectToHost(QHostAddress::LocalHost, port);
    }
};

// One attempt of the phone; the milliseconds to its command's "done", or -1.
double phoneAttempt(quint16 port)
{
    QElapsedTimer timer;
    timer.start();
    RawWebSocket phone;
    if (!phone.connect(QHostAddress::LocalHost, port) ||
        !phone.upgrade("127.0.0.1:" + QByteArray::number(port)).startsWith("HTTP/1.1 101"))
        return -1;
    const QByteArray nonce = phone.nextJson(5000).value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    phone.sendJson(
        {{QStringLiteral("type"), QStringLiteral("pair")},
         {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
         {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
         {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::pairProof(password, nonce, clientNonce))}});
    if (phone.nextJson(5000).value(QStringLiteral("type")).toString() != QLatin1String("paired"))
        return -1;
    phone.sendJson({{QStringLiteral("type"), QStringLiteral("run")},
                    {QStringLiteral("action"), QStringLiteral("judge-stop")},
                    {QStringLiteral("id"), 1}});
    while (timer.elapsed() < 5000) {
        const QJsonObject answer = phone.nextJson(5000);
        if (answer.isEmpty())
            return -1;
        if (answer.value(QStringLiteral("type")).toString() == QLatin1String("done"))
            return double(timer.nsecsElapsed()) / 1e6;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int attempts = argc > 1 ? QByteArray(argv[1]).toInt() : 33;
    const int addresses = argc > 2 ? QByteArray(argv[2]).toInt() : 10;
    const int perAddress = argc > 3 ? QByteArray(argv[3]).toInt() : 11;

    QObject window;
    RemoteCommands profile;
    publishEveryCommand(profile, window);
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer server(options, std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>());
    server.setPassword(password);
    profile.setServer(&server);

    QThread crowdThread;
    Crowd crowd;
    crowd.port = server.serverPort();
    crowd.addresses = addresses;
    crowd.perAddress = perAddress;
    crowd.moveToThread(&crowdThread);
    crowdThread.start();
    QMetaObject::invokeMethod(&crowd, [&crowd] { crowd.start(); });
    // The crowd first takes every place.
    QElapsedTimer filling;
    filling.start();
    while (server.connectionCount() < 100 && filling.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("Crowd on loopback: %d addresses x %d unpaired WebSockets, reopened when dropped (%d of 100 places "
                "held after %.1f s); a phone pairs %d times\n",
                addresses, perAddress, server.connectionCount(), double(filling.elapsed()) / 1000.0, attempts);

    std::vector<double> times;
    int failed = 0;
    int reconnectionsBefore = crowd.reconnections;
    QThread *phone = QThread::create([&] {
        for (int i = 0; i < attempts; ++i) {
            QElapsedTimer pace;
            pace.start();
            const double ms = phoneAttempt(crowd.port);
            if (ms < 0)
                ++failed;
            else
                times.push_back(ms);
            std::printf("  attempt %2d: %s (crowd reconnections so far %d)\n", i + 1,
                        ms < 0 ? "FAILED" : qPrintable(QStringLiteral("%1 ms").arg(ms, 0, 'f', 1)),
                        crowd.reconnections.load() - reconnectionsBefore);
            if (pace.elapsed() < 1000)
                QThread::msleep(static_cast<unsigned long>(1000 - pace.elapsed()));
        }
    });
    QElapsedTimer whole;
    whole.start();
    phone->start();
    while (!phone->wait(10) && whole.elapsed() < qint64(attempts) * 7000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool finished = phone->wait(10000);
    QMetaObject::invokeMethod(
        &crowd, [&crowd] { crowd.stop(); }, Qt::BlockingQueuedConnection);
    const double worst = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    const bool met = finished && failed == 0 && int(times.size()) == attempts && worst <= 2000;
    std::printf("  paired %zu of %d; open -> paired -> done: median %.1f ms, p99 %.1f ms, max %.1f ms; crowd "
                "reconnections %d over %.1f s  goal all within 2 s: %s\n",
                times.size(), attempts, percentile(times, 0.5), percentile(times, 0.99), worst,
                crowd.reconnections.load() - reconnectionsBefore, double(whole.elapsed()) / 1000.0,
                met ? "met" : "MISSED");
    profile.setServer(nullptr);
    crowdThread.quit();
    crowdThread.wait();
    if (finished)
        delete phone;
    return met ? 0 : 1;
}
