#pragma once
// A remote of the benchmarks on loopback: a WebSocket client written out by hand, so that it
// can connect from any 127.x address (the service counts connections and messages by
// address), send as fast as the socket takes it, or never finish its request head.

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <functional>

class LoopbackClient : public QObject {
public:
    enum class Mode { WebSocket, Flood, Slow };
    LoopbackClient(const QHostAddress &source, quint16 port, Mode mode, QObject *parent)
        : QObject(parent), m_source(source), m_port(port), m_mode(mode)
    {
        connect(&m_socket, &QTcpSocket::connected, this, [this] {
            if (m_mode != Mode::Slow)
                m_socket.write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) +
                               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        connect(&m_socket, &QTcpSocket::bytesWritten, this, [this] { fill(); });
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
            m_open = false;
            if (m_reconnect)
                QMetaObject::invokeMethod(
                    this, [this] { start(); }, Qt::QueuedConnection);
        });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket.state() == QAbstractSocket::UnconnectedState && m_reconnect)
                QMetaObject::invokeMethod(
                    this, [this] { start(); }, Qt::QueuedConnection);
        });
    }
    std::function<void(LoopbackClient &, const QJsonObject &)> onMessage;
    // Text messages not worth parsing (e.g. state pushes to a remote that only counts answers):
    // fifty remotes in one process must not cost fifty phones' processors.
    std::function<bool(const QByteArray &)> ignores;
    bool m_reconnect = true;
    int connects = 0;

    void start()
    {
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            return;
        m_in.clear();
        m_open = false;
        m_headSent = 0;
        ++connects;
        m_socket.bind(m_source);
        m_socket.connectToHost(QHostAddress::LocalHost, m_port);
    }
    void stop()
    {
        m_reconnect = false;
        m_socket.abort();
    }
    // Slow mode: one more byte of a head that never ends.
    void trickle()
    {
        static const QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            m_socket.write(head.mid(m_headSent++ % head.size(), 1));
    }
    void sendText(const QByteArray &text)
    {
        QByteArray frame;
        frame.append(char(0x81));
        if (text.size() < 126) {
            frame.append(char(0x80 | text.size()));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char(text.size() >> 8));
            frame.append(char(text.size() & 0xFF));
        }
        const quint32 key = QRandomGenerator::global()->generate();
        const QByteArray mask(reinterpret_cast<const char *>(&key), 4);
        frame += mask;
        for (qsizetype i = 0; i < text.size(); ++i)
            frame.append(char(text[i] ^ mask[i % 4]));
        m_socket.write(frame);
    }

private:
    void fill()
    {
        if (m_mode != Mode::Flood || !m_open)
            return;
        static const QByteArray message = R"({"type":"run","action":"start","id":1})";
        while (m_socket.bytesToWrite() < 65536)
            for (int i = 0; i < 100; ++i)
                sendText(message);
    }
    void onData()
    {
        m_in += m_socket.readAll();
        if (!m_open) {
            const qsizetype end = m_in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            if (!m_in.startsWith("HTTP/1.1 101")) {
                m_socket.abort();
                return;
            }
            m_in.remove(0, end + 4);
            m_open = true;
            fill();
        }
        while (m_in.size() >= 2) {
            const int opcode = quint8(m_in[0]) & 0x0F;
            qsizetype header = 2;
            qsizetype length = quint8(m_in[1]) & 0x7F;
            if (length == 126) {
                if (m_in.size() < 4)
                    return;
                length = (qsizetype(quint8(m_in[2])) << 8) | quint8(m_in[3]);
                header = 4;
            } else if (length == 127) {
                m_socket.abort();
                return;
            }
            if (m_in.size() < header + length)
                return;
            const QByteArray payload = m_in.mid(header, length);
            m_in.remove(0, header + length);
            if (opcode == 0x1 && onMessage && !(ignores && ignores(payload)))
                onMessage(*this, QJsonDocument::fromJson(payload).object());
        }
    }

    QTcpSocket m_socket;
    QHostAddress m_source;
    quint16 m_port;
    Mode m_mode;
    QByteArray m_in;
    bool m_open = false;
    int m_headSent = 0;
};
