/*
 * Speaks the client side of the WebSocket protocol over a plain TCP socket. A connection goes
 * through Connect() and Upgrade(), or through Open() for both, and after that frames are sent and
 * read one at a time. Received bytes collect in one buffer that the methods share: the handshake
 * cuts the HTTP answer off its front, and each read then removes one whole frame. The handshake
 * must therefore come before the first message is read.
 */
#pragma once
// A WebSocket client written out byte by byte, for what a well-behaved client cannot do:
// connect from a chosen loopback address (127.x.y.z), send unmasked or oversized frames,
// stop reading. Blocking calls: the service runs on its own thread and answers meanwhile.

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>

class TRawWebSocket {
public:
    QTcpSocket Socket;
    QByteArray In;
    // Stays at -1 until a close frame has been read, which tells a proper close from a dropped
    // connection.
    int CloseCode = -1;

    // Connects from aSource to the service on loopback; false when refused.
    bool Connect(const QHostAddress &aSource, quint16 aPort, int aReceiveBuffer = 0)
    {
        // Binding first fixes the source address that the service sees; the system picks the port.
        if (!Socket.bind(aSource))
            return false;
        // Set between bind and connect: the option needs an existing socket, and TCP settles its
        // window scaling while connecting. A small buffer makes the service's output back up
        // sooner once this side stops reading.
        if (aReceiveBuffer > 0)
            Socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, aReceiveBuffer);
        Socket.connectToHost(QHostAddress::LocalHost, aPort);
        return Socket.waitForConnected(5000);
    }

    // The upgrade request; returns the answer's status line ("HTTP/1.1 101 ...").
    QByteArray Upgrade(const QByteArray &aHost, const QByteArray &aOrigin = {})
    {
        QByteArray request = "GET /ws HTTP/1.1\r\nHost: " + aHost +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
        if (!aOrigin.isEmpty())
            request += "Origin: " + aOrigin + "\r\n";
        Socket.write(request + "\r\n");
        Socket.waitForBytesWritten(5000);
        // The answer may arrive in pieces, so reading goes on until the blank line that ends the
        // headers, or until a wait fails.
        while (!In.contains("\r\n\r\n") && Socket.waitForReadyRead(5000))
            In += Socket.readAll();
        const qsizetype end = In.indexOf("\r\n\r\n");
        if (end < 0)
            return In.left(In.indexOf("\r\n"));
        const QByteArray head = In.left(end);
        // Removes the headers and the blank line only. The service's first frame may have come in
        // the same packet and stays for NextText().
        In.remove(0, end + 4);
        return head.left(head.indexOf("\r\n"));
    }
    bool Open(const QHostAddress &aSource, quint16 aPort)
    {
        // Also waits for the service's first text message and discards it, so a caller's first
        // NextText() returns the message after it.
        return Connect(aSource, aPort) &&
               Upgrade("127.0.0.1:" + QByteArray::number(aPort)).startsWith("HTTP/1.1 101") && !NextText().isEmpty();
    }

    void SendFrame(int aOpcode, const QByteArray &aPayload, bool aMasked = true)
    {
        QByteArray frame;
        // 0x80 marks the frame as final, so each message is a single frame: text with opcode 1
        // starts with 0x81.
        frame.append(static_cast<char>(0x80 | aOpcode));
        const char mask = aMasked ? char(0x80) : char(0);
        const qsizetype size = aPayload.size();
        // Sizes below 126 fit into the second byte. Larger ones put 126 there and the size in two
        // bytes, high byte first: 300 becomes 126, 0x01, 0x2C. The payload must not exceed 65535
        // bytes.
        if (size < 126) {
            frame.append(static_cast<char>(mask | size));
        } else {
            frame.append(static_cast<char>(mask | 126));
            frame.append(static_cast<char>(size >> 8));
            frame.append(static_cast<char>(size & 0xFF));
        }
        QByteArray payload = aPayload;
        if (aMasked) {
            const quint32 key = QRandomGenerator::global()->generate();
            const QByteArray keyBytes(reinterpret_cast<const char *>(&key), 4);
            frame += keyBytes;
            // The key bytes are used in the order they were sent, so the byte order of the machine
            // does not matter.
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = static_cast<char>(payload[i] ^ keyBytes[i % 4]);
        }
        Socket.write(frame + payload);
    }
    void SendJson(const QJsonObject &aObject) { SendFrame(0x1, QJsonDocument(aObject).toJson(QJsonDocument::Compact)); }

    // The next text message, or empty when the connection closed (CloseCode then set) or
    // nothing came in time.
    QByteArray NextText(int aTimeoutMs = 5000)
    {
        // The buffer is tried before the socket, since one read can bring several frames. The
        // timeout applies to each wait, not to the whole call.
        for (;;) {
            if (In.size() >= 2) {
                const int opcode = quint8(In[0]) & 0x0F;
                qsizetype header = 2;
                qsizetype length = quint8(In[1]) & 0x7F;
                if (length == 126 && In.size() >= 4) {
                    length = (qsizetype(quint8(In[2])) << 8) | quint8(In[3]);
                    header = 4;
                }
                // A frame is taken only when it is complete: with a size of 300 that means 304
                // bytes. The second condition keeps 126 from being read as a real length before
                // its two size bytes have arrived.
                if (In.size() >= header + length && (length < 126 || header == 4)) {
                    const QByteArray payload = In.mid(header, length);
                    In.remove(0, header + length);
                    if (opcode == 0x8) {
                        // The code is sent high byte first, so 0x03 0xE8 gives 1000. 1005 is the
                        // standard's value for a close frame without a code.
                        CloseCode = payload.size() >= 2 ? (quint8(payload[0]) << 8) | quint8(payload[1]) : 1005;
                        return {};
                    }
                    if (opcode == 0x1)
                        return payload;
                    // Other frames, pings included, are dropped unanswered and the next one is
                    // tried.
                    continue;
                }
            }
            if (Socket.state() != QAbstractSocket::ConnectedState || !Socket.waitForReadyRead(aTimeoutMs)) {
                In += Socket.readAll();
                if (In.size() < 2)
                    return {};
                continue;
            }
            In += Socket.readAll();
        }
    }
    // An empty or unparsable text gives an empty object.
    QJsonObject NextJson(int aTimeoutMs = 5000) { return QJsonDocument::fromJson(NextText(aTimeoutMs)).object(); }

    // Reads until the connection is gone; true when it went in time.
    bool WaitClosed(int aTimeoutMs = 5000)
    {
        if (Socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        // The bytes are kept, so NextText() can still find a close frame afterwards. The loop ends
        // on a close as well as on a timeout, hence the look at the state below.
        while (Socket.waitForReadyRead(aTimeoutMs))
            In += Socket.readAll();
        return Socket.state() == QAbstractSocket::UnconnectedState || Socket.waitForDisconnected(aTimeoutMs);
    }
};
