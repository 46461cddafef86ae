// Lock-outs of the remote control, on loopback: can wrong proofs keep a phone with the right
// password out?
//
//   bench_remote_lockout [proofs=200] [addresses=40]
//
// For each kind of wrong proof (passwords; pairing-link proofs while a link is valid; resume
// proofs for a real device id, which travel in the clear on ws://), `addresses` source
// addresses (127.0.0.2 …) send `proofs` wrong proofs together as fast as they can: every
// address opens its WebSocket first, then all send their share without waiting for answers.
// Then a phone from 127.0.0.1 pairs with the right password, waiting as long as each answer's
// retryAfter says, and the time from the end of the burst to its pairing is printed. Goal:
// at most 60 s for every kind. A fresh clock for each kind, with the program's own limits and
// real time.
//
// The attackers and the phone run on a thread of their own with blocking sockets; the
// user-interface thread carries only the remote control, as in the program.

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

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString password = QStringLiteral("QuiverZNB472");

QJsonObject proofMessage(const QString &kind, const QByteArray &proof, const QString &deviceId)
{
    QJsonObject message{{QStringLiteral("type"), kind},
                        {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                        {QStringLiteral("nonce"), QString::fromLatin1(RemoteCrypto::randomHex(16))},
                        {QStringLiteral("proof"), QString::fromLatin1(proof)}};
    if (!deviceId.isEmpty())
        message.insert(QStringLiteral("device"), deviceId);
    return message;
}

struct Result {
    double burstMs = 0;
    QHash<QString, int> answers; // by error code
    double pairAfterMs = -1;     // -1: not within the bound
    int phoneAttempts = 0;
    int longestRetryAfter = 0;
};

// Pairs with the right password from 127.0.0.1; true with the device id and key filled in.
bool pairPhone(quint16 port, QString &deviceId, QByteArray &key, int &retryAfter)
{
    RawWebSocket phone;
    if (!phone.connect(QHostAddress::LocalHost, port) ||
        !phone.upgrade("127.0.0.1:" + QByteArray::number(port)).startsWith("HTTP/1.1 101"))
        return false;
    const QByteArray nonce = phone.nextJson().value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    phone.sendJson(
        {{QStringLiteral("type"), QStringLiteral("pair")},
         {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
         {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
         {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::pairProof(password, nonce, clientNonce))}});
    const QJsonObject answer = phone.nextJson();
    retryAfter = answer.value(QStringLiteral("retryAfter")).toInt();
    if (answer.value(QStringLiteral("type")).toString() != QLatin1String("paired"))
        return false;
    deviceId = answer.value(QStringLiteral("device")).toString();
    key = RemoteProtocol::deviceKeyFor(password, nonce, clientNonce);
    return true;
}

Result attack(quint16 port, const QString &kind, const QString &deviceId, int proofs, int addresses)
{
    Result result;
    std::vector<std::unique_ptr<RawWebSocket>> sockets;
    for (int i = 0; i < addresses; ++i) {
        auto socket = std::make_unique<RawWebSocket>();
        if (socket->connect(QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 2)), port) &&
            socket->upgrade("127.0.0.1:" + QByteArray::number(port)).startsWith("HTTP/1.1 101") &&
            !socket->nextText().isEmpty())
            sockets.push_back(std::move(socket));
    }
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < proofs; ++i) {
        RawWebSocket &socket = *sockets[size_t(i) % sockets.size()];
        socket.sendJson(
            proofMessage(kind, RemoteCrypto::randomHex(32), kind == QLatin1String("resume") ? deviceId : QString()));
    }
    for (auto &socket : sockets)
        socket->socket.flush();
    result.burstMs = double(burst.nsecsElapsed()) / 1e6;
    for (int i = 0; i < proofs; ++i) {
        const QJsonObject answer = sockets[size_t(i) % sockets.size()]->nextJson(2000);
        ++result.answers[answer.value(QStringLiteral("code")).toString()];
    }
    QElapsedTimer sinceBurst;
    sinceBurst.start();
    // The phone, as its page does: pair, and after "throttled" wait as long as it is told.
    while (sinceBurst.elapsed() < 120000) {
        ++result.phoneAttempts;
        QString id;
        QByteArray key;
        int retryAfter = 0;
        if (pairPhone(port, id, key, retryAfter)) {
            result.pairAfterMs = double(sinceBurst.nsecsElapsed()) / 1e6;
            break;
        }
        result.longestRetryAfter = qMax(result.longestRetryAfter, retryAfter);
        QThread::msleep(static_cast<unsigned long>(qMax(1, retryAfter)) * 1000);
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int proofs = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int addresses = argc > 2 ? QByteArray(argv[2]).toInt() : 40;

    QObject window;
    RemoteCommands profile;
    publishEveryCommand(profile, window);

    std::printf("Lock-outs on loopback: %d wrong proofs of each kind from %d addresses, then a phone with the "
                "right password (goal: paired within 60 s)\n",
                proofs, addresses);
    bool allMet = true;
    for (const QString &kind : {QStringLiteral("pair"), QStringLiteral("pair-link"), QStringLiteral("resume")}) {
        RemoteOptions options;
        options.address = QHostAddress::LocalHost;
        options.port = 0;
        RemoteServer server(options, std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>());
        server.setPassword(password);
        profile.setServer(&server);
        const quint16 port = server.serverPort();
        // A phone paired before: its device id is what resume proofs are made for.
        QString deviceId;
        {
            QByteArray key;
            int retryAfter = 0;
            QThread *pairing = QThread::create([&] { pairPhone(port, deviceId, key, retryAfter); });
            pairing->start();
            while (!pairing->wait(10))
                QCoreApplication::processEvents();
            delete pairing;
        }
        server.newPairingLink(); // valid while the link proofs come
        Result result;
        QThread *worker = QThread::create([&] { result = attack(port, kind, deviceId, proofs, addresses); });
        worker->start();
        while (!worker->wait(10))
            QCoreApplication::processEvents();
        delete worker;
        QStringList answers;
        for (auto it = result.answers.cbegin(); it != result.answers.cend(); ++it)
            answers
                << QStringLiteral("%1 %2").arg(it.value()).arg(it.key().isEmpty() ? QStringLiteral("none") : it.key());
        const bool met = result.pairAfterMs >= 0 && result.pairAfterMs <= 60000;
        allMet = allMet && met;
        std::printf("  wrong %-9s burst %.1f ms; answers: %s; phone paired after %.1f s (%d attempts, longest "
                    "retryAfter %d s)  goal <= 60 s: %s\n",
                    qPrintable(kind), result.burstMs, qPrintable(answers.join(QStringLiteral(", "))),
                    result.pairAfterMs / 1000.0, result.phoneAttempts, result.longestRetryAfter,
                    met ? "met" : "MISSED");
        profile.setServer(nullptr);
    }
    return allMet ? 0 : 1;
}
