#pragma once
// Reads what a remote sends on a WebSocket (RFC 6455, the server's side) from the bytes as
// they arrive: whole text messages and control frames, or the first fault, with the close
// code that answers it. No socket: the network front feeds it, and it is fuzzed on its own.
// A frame's announced length is checked against the message limit as soon as its header is
// in, before anything is kept for its payload.

#include <QByteArray>

#include <optional>

class WebSocketFrameReader {
public:
    enum class Kind { Text, Ping, Pong, Close, Fault };
    enum class Fault {
        None,
        ReservedBits, // an extension that was never agreed
        Unmasked,     // a client must mask every frame
        BadFrame,     // an unknown opcode, a broken fragment sequence or a control frame too long
        TooLarge,     // a message over the limit, whatever length a frame announces
        Binary,       // only text is understood
        NotUtf8
    };
    struct Event {
        Kind kind = Kind::Text;
        QByteArray payload; // unmasked: a text message, or a control frame's payload
        Fault fault = Fault::None;
    };

    explicit WebSocketFrameReader(int maxMessageBytes) : m_maxMessageBytes(maxMessageBytes) {}

    // Bytes as they arrive; after a fault or a close they are dropped unread.
    void append(const QByteArray &data)
    {
        if (!m_failed)
            m_in += data;
    }
    // The next event the bytes so far complete; nothing while more bytes are needed. After
    // a fault the reader gives nothing more.
    std::optional<Event> next();
    // The close code that answers a fault (1002, 1003, 1007 or 1009).
    static int closeCode(Fault fault);
    // Bytes waiting for the rest of their frame.
    qsizetype buffered() const { return m_in.size() + m_message.size(); }

private:
    std::optional<Event> fail(Fault fault);

    int m_maxMessageBytes;
    QByteArray m_in;
    QByteArray m_message; // a fragmented message so far
    int m_messageOpcode = 0;
    bool m_failed = false;
};
