#pragma once
// A WebSocket client written out byte by byte, for what a well-behaved client cannot do:
// connect from a chosen loopback address (127.x.y.z), send unmasked or oversized frames,
// stop reading. Blocking calls: the service runs on its own thread and answers meanwhile.

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>

class RawWebSocket {
public:
    QTcpSocket socket;
    QByteArray in;
    int closeCode = -1;
    bool answersPings = false; // as a browser does, whenever it reads

    // Connects from source to the service on loopback; false when refused.
    bool connect(const QHostAddress &source, quint16 port, int receiveBuffer = 0)
    {
        if (!socket.bind(source))
            return false;
        if (receiveBuffer > 0)
            socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }

    // The upgrade request; returns the answer's status line ("HTTP/1.1 101 ...").
    QByteArray upgrade(const QByteArray &host, const QByteArray &origin = {}, const QByteArray &path = "/ws")
    {
        QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
        if (!origin.isEmpty())
            request += "Origin: " + origin + "\r\n";
        socket.write(request + "\r\n");
        socket.waitForBytesWritten(5000);
        while (!in.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
            in += socket.readAll();
        const qsizetype end = in.indexOf("\r\n\r\n");
        if (end < 0)
            return in.left(in.indexOf("\r\n"));
        const QByteArray head = in.left(end);
        in.remove(0, end + 4);
        return head.left(head.indexOf("\r\n"));
    }
    bool open(const QHostAddress &source, quint16 port)
    {
        return connect(source, port) && upgrade("127.0.0.1:" + QByteArray::number(port)).startsWith("HTTP/1.1 101") &&
               !nextText().isEmpty();
    }

    void sendFrame(int opcode, const QByteArray &body, bool masked = true)
    {
        QByteArray frame;
        frame.append(static_cast<char>(0x80 | opcode));
        const char mask = masked ? char(0x80) : char(0);
        const qsizetype size = body.size();
        if (size < 126) {
            frame.append(static_cast<char>(mask | size));
        } else {
            frame.append(static_cast<char>(mask | 126));
            frame.append(static_cast<char>(size >> 8));
            frame.append(static_cast<char>(size & 0xFF));
        }
        QByteArray payload = body;
        if (masked) {
            const quint32 key = QRandomGenerator::global()->generate();
            const QByteArray keyBytes(reinterpret_cast<const char *>(&key), 4);
            frame += keyBytes;
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = static_cast<char>(payload[i] ^ keyBytes[i % 4]);
        }
        socket.write(frame + payload);
    }
    void sendJson(const QJsonObject &object) { sendFrame(0x1, QJsonDocument(object).toJson(QJsonDocument::Compact)); }

    // The next text message, or empty when the connection closed (closeCode then set) or
    // nothing came in time.
    QByteArray nextText(int timeoutMs = 5000)
    {
        for (;;) {
            if (in.size() >= 2) {
                const int opcode = quint8(in[0]) & 0x0F;
                qsizetype header = 2;
                qsizetype length = quint8(in[1]) & 0x7F;
                if (length == 126 && in.size() >= 4) {
                    length = (qsizetype(quint8(in[2])) << 8) | quint8(in[3]);
                    header = 4;
                }
                if (in.size() >= header + length && (length < 126 || header == 4)) {
                    const QByteArray payload = in.mid(header, length);
                    in.remove(0, header + length);
                    if (opcode == 0x8) {
                        closeCode = payload.size() >= 2 ? (quint8(payload[0]) << 8) | quint8(payload[1]) : 1005;
                        return {};
                    }
                    if (opcode == 0x1)
                        return payload;
                    if (opcode == 0x9 && answersPings)
                        sendFrame(0xA, payload);
                    continue;
                }
            }
            if (socket.state() != QAbstractSocket::ConnectedState || !socket.waitForReadyRead(timeoutMs)) {
                in += socket.readAll();
                if (in.size() < 2)
                    return {};
                continue;
            }
            in += socket.readAll();
        }
    }
    QJsonObject nextJson(int timeoutMs = 5000) { return QJsonDocument::fromJson(nextText(timeoutMs)).object(); }

    // Reads until the connection is gone; true when it went in time.
    bool waitClosed(int timeoutMs = 5000)
    {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        while (socket.waitForReadyRead(timeoutMs))
            in += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(timeoutMs);
    }
};
