#pragma once
// A remote for the loopback tests: a real QWebSocket that keeps every message it receives
// and computes its proofs the way the protocol says.

#include "remotecrypto.h"
#include "remoteprotocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>

class TestRemote {
public:
    QWebSocket socket;
    QList<QJsonObject> received;
    QString deviceId;
    QByteArray deviceKey;
    QByteArray serverNonce;
    bool disconnected = false;
    bool serverProofOk = false; // the clock proved that it made the link (pairLink)
    QWebSocketProtocol::CloseCode closeCode = QWebSocketProtocol::CloseCodeNormal;

    TestRemote()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            received << message;
            if (message.contains(QStringLiteral("nonce")))
                serverNonce = message.value(QStringLiteral("nonce")).toString().toLatin1();
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] {
            disconnected = true;
            closeCode = socket.closeCode();
        });
    }

    // Opens the WebSocket and waits for the greeting; false when refused.
    bool open(quint16 port, const QString &path = QStringLiteral("/ws"))
    {
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
        return waitFor(QStringLiteral("hello"));
    }

    bool waitFor(const QString &type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return has(type) || disconnected; }, timeoutMs) && has(type);
    }
    bool waitForDisconnect(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return disconnected; }, timeoutMs);
    }
    bool has(const QString &type) const { return count(type) > 0; }
    int count(const QString &type) const
    {
        int n = 0;
        for (const QJsonObject &m : received)
            n += m.value(QStringLiteral("type")).toString() == type ? 1 : 0;
        return n;
    }
    QJsonObject last(const QString &type) const
    {
        for (auto it = received.crbegin(); it != received.crend(); ++it)
            if (it->value(QStringLiteral("type")).toString() == type)
                return *it;
        return {};
    }
    QStringList types() const
    {
        QStringList types;
        for (const QJsonObject &m : received)
            types << m.value(QStringLiteral("type")).toString();
        return types;
    }

    void sendJson(const QJsonObject &object)
    {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    }

    // Sends a pairing attempt with password and waits for the answer; true when paired.
    bool pair(const QString &password, const QString &group = QStringLiteral("NocklineFMX"))
    {
        const QByteArray clientNonce = RemoteCrypto::randomHex(16);
        const QByteArray helloNonce = serverNonce;
        const int pairedBefore = count(QStringLiteral("paired"));
        const int answers = pairedBefore + count(QStringLiteral("error"));
        sendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                  {QStringLiteral("group"), group},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(RemoteProtocol::pairProof(password, helloNonce, clientNonce))}});
        (void)QTest::qWaitFor(
            [&] { return count(QStringLiteral("paired")) + count(QStringLiteral("error")) > answers || disconnected; });
        if (count(QStringLiteral("paired")) == pairedBefore)
            return false;
        deviceId = last(QStringLiteral("paired")).value(QStringLiteral("device")).toString();
        deviceKey = RemoteProtocol::deviceKeyFor(password, helloNonce, clientNonce);
        return true;
    }

    // Pairs through the one-time link with token and waits for the answer; true when paired.
    bool pairLink(const QByteArray &token)
    {
        const QByteArray clientNonce = RemoteCrypto::randomHex(16);
        const QByteArray helloNonce = serverNonce;
        const int pairedBefore = count(QStringLiteral("paired"));
        const int answers = pairedBefore + count(QStringLiteral("error"));
        sendJson({{QStringLiteral("type"), QStringLiteral("pair-link")},
                  {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(RemoteProtocol::linkProof(token, helloNonce, clientNonce))}});
        (void)QTest::qWaitFor(
            [&] { return count(QStringLiteral("paired")) + count(QStringLiteral("error")) > answers || disconnected; });
        if (count(QStringLiteral("paired")) == pairedBefore)
            return false;
        const QJsonObject paired = last(QStringLiteral("paired"));
        deviceId = paired.value(QStringLiteral("device")).toString();
        deviceKey = RemoteProtocol::linkDeviceKey(token, helloNonce, clientNonce);
        serverProofOk = paired.value(QStringLiteral("proof")).toString().toLatin1() ==
                        RemoteProtocol::serverLinkProof(token, helloNonce, clientNonce);
        return true;
    }

    // The code of the last error received; empty when none came.
    QString lastError() const { return last(QStringLiteral("error")).value(QStringLiteral("code")).toString(); }

    // Resumes the pairing of givenId with key on this connection; true when resumed.
    bool resume(const QString &givenId, const QByteArray &key)
    {
        const QByteArray clientNonce = RemoteCrypto::randomHex(16);
        const int resumedBefore = count(QStringLiteral("resumed"));
        const int answers = resumedBefore + count(QStringLiteral("error"));
        sendJson({{QStringLiteral("type"), QStringLiteral("resume")},
                  {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                  {QStringLiteral("device"), givenId},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(RemoteProtocol::resumeProof(key, serverNonce, clientNonce))}});
        (void)QTest::qWaitFor([&] {
            return count(QStringLiteral("resumed")) + count(QStringLiteral("error")) > answers || disconnected;
        });
        if (count(QStringLiteral("resumed")) == resumedBefore)
            return false;
        deviceId = givenId;
        deviceKey = key;
        return true;
    }

    void run(const QString &action, int id)
    {
        sendJson({{QStringLiteral("type"), QStringLiteral("run")},
                  {QStringLiteral("action"), action},
                  {QStringLiteral("id"), id}});
    }

    // The answers to request id, in the order they came.
    QStringList answersTo(int id) const
    {
        QStringList types;
        for (const QJsonObject &m : received)
            if (m.value(QStringLiteral("id")).toInt(-1) == id)
                types << m.value(QStringLiteral("type")).toString();
        return types;
    }
    bool waitForAnswer(int id, const QString &type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return answersTo(id).contains(type) || disconnected; }, timeoutMs) &&
               answersTo(id).contains(type);
    }
};
