#pragma once
// A remote for the loopback tests: a real QWebSocket that keeps every message it receives
// and computes its proofs the way the protocol says.

#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>

class TTestRemote {
public:
    QWebSocket Socket;
    QList<QJsonObject> Received;
    QString DeviceId;
    QByteArray DeviceKey;
    QByteArray ServerNonce;
    bool Disconnected = false;
    bool ServerProofOk = false; // the clock proved that it made the link (PairLink)
    QWebSocketProtocol::CloseCode CloseCode = QWebSocketProtocol::CloseCodeNormal;

    TTestRemote()
    {
        QObject::connect(&Socket, &QWebSocket::textMessageReceived, [this](const QString &aText) {
            const QJsonObject message = QJsonDocument::fromJson(aText.toUtf8()).object();
            Received << message;
            if (message.contains(QStringLiteral("nonce")))
                ServerNonce = message.value(QStringLiteral("nonce")).toString().toLatin1();
        });
        QObject::connect(&Socket, &QWebSocket::disconnected, [this] {
            Disconnected = true;
            CloseCode = Socket.closeCode();
        });
    }

    // Opens the WebSocket and waits for the greeting; false when refused.
    bool Open(quint16 aPort, const QString &aPath = QStringLiteral("/ws"))
    {
        Socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(aPort).arg(aPath)));
        return WaitFor(QStringLiteral("hello"));
    }

    bool WaitFor(const QString &aType, int aTimeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return Has(aType) || Disconnected; }, aTimeoutMs) && Has(aType);
    }
    bool WaitForDisconnect(int aTimeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return Disconnected; }, aTimeoutMs);
    }
    bool Has(const QString &aType) const { return Count(aType) > 0; }
    int Count(const QString &aType) const
    {
        int n = 0;
        for (const QJsonObject &m : Received)
            n += m.value(QStringLiteral("type")).toString() == aType ? 1 : 0;
        return n;
    }
    QJsonObject Last(const QString &aType) const
    {
        for (auto it = Received.crbegin(); it != Received.crend(); ++it)
            if (it->value(QStringLiteral("type")).toString() == aType)
                return *it;
        return {};
    }
    QStringList Types() const
    {
        QStringList types;
        for (const QJsonObject &m : Received)
            types << m.value(QStringLiteral("type")).toString();
        return types;
    }

    void SendJson(const QJsonObject &aObject)
    {
        Socket.sendTextMessage(QString::fromUtf8(QJsonDocument(aObject).toJson(QJsonDocument::Compact)));
    }

    // Sends a pairing attempt with aPassword and waits for the answer; true when paired.
    bool Pair(const QString &aPassword, const QString &aGroup = QStringLiteral("NocklineFMX"))
    {
        const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
        const QByteArray serverNonce = ServerNonce;
        const int pairedBefore = Count(QStringLiteral("paired"));
        const int answers = pairedBefore + Count(QStringLiteral("error"));
        SendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                  {QStringLiteral("group"), aGroup},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(TRemoteProtocol::PairProof(aPassword, serverNonce, clientNonce))}});
        (void)QTest::qWaitFor(
            [&] { return Count(QStringLiteral("paired")) + Count(QStringLiteral("error")) > answers || Disconnected; });
        if (Count(QStringLiteral("paired")) == pairedBefore)
            return false;
        DeviceId = Last(QStringLiteral("paired")).value(QStringLiteral("device")).toString();
        DeviceKey = TRemoteProtocol::DeviceKeyFor(aPassword, serverNonce, clientNonce);
        return true;
    }

    // Pairs through the one-time link with aToken and waits for the answer; true when paired.
    bool PairLink(const QByteArray &aToken)
    {
        const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
        const QByteArray serverNonce = ServerNonce;
        const int pairedBefore = Count(QStringLiteral("paired"));
        const int answers = pairedBefore + Count(QStringLiteral("error"));
        SendJson({{QStringLiteral("type"), QStringLiteral("pair-link")},
                  {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(TRemoteProtocol::LinkProof(aToken, serverNonce, clientNonce))}});
        (void)QTest::qWaitFor(
            [&] { return Count(QStringLiteral("paired")) + Count(QStringLiteral("error")) > answers || Disconnected; });
        if (Count(QStringLiteral("paired")) == pairedBefore)
            return false;
        const QJsonObject paired = Last(QStringLiteral("paired"));
        DeviceId = paired.value(QStringLiteral("device")).toString();
        DeviceKey = TRemoteProtocol::LinkDeviceKey(aToken, serverNonce, clientNonce);
        ServerProofOk = paired.value(QStringLiteral("proof")).toString().toLatin1() ==
                        TRemoteProtocol::ServerLinkProof(aToken, serverNonce, clientNonce);
        return true;
    }

    // The code of the last error received; empty when none came.
    QString LastError() const { return Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(); }

    // Resumes the pairing of aDeviceId with aKey on this connection; true when resumed.
    bool Resume(const QString &aDeviceId, const QByteArray &aKey)
    {
        const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
        const int resumedBefore = Count(QStringLiteral("resumed"));
        const int answers = resumedBefore + Count(QStringLiteral("error"));
        SendJson({{QStringLiteral("type"), QStringLiteral("resume")},
                  {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                  {QStringLiteral("device"), aDeviceId},
                  {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                  {QStringLiteral("proof"),
                   QString::fromLatin1(TRemoteProtocol::ResumeProof(aKey, ServerNonce, clientNonce))}});
        (void)QTest::qWaitFor([&] {
            return Count(QStringLiteral("resumed")) + Count(QStringLiteral("error")) > answers || Disconnected;
        });
        if (Count(QStringLiteral("resumed")) == resumedBefore)
            return false;
        DeviceId = aDeviceId;
        DeviceKey = aKey;
        return true;
    }

    void Run(const QString &aAction, int aId)
    {
        SendJson({{QStringLiteral("type"), QStringLiteral("run")},
                  {QStringLiteral("action"), aAction},
                  {QStringLiteral("id"), aId}});
    }

    // The answers to request aId, in the order they came.
    QStringList AnswersTo(int aId) const
    {
        QStringList types;
        for (const QJsonObject &m : Received)
            if (m.value(QStringLiteral("id")).toInt(-1) == aId)
                types << m.value(QStringLiteral("type")).toString();
        return types;
    }
    bool WaitForAnswer(int aId, const QString &aType, int aTimeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return AnswersTo(aId).contains(aType) || Disconnected; }, aTimeoutMs) &&
               AnswersTo(aId).contains(aType);
    }
};
