/*
 * Parses one frame at a time from the front of m_in, where a frame stays until all its bytes are
 * in, so each call to next() starts again at a frame's header. Data frames gather in m_message
 * until one has the final bit set; control frames are returned at once, even between fragments. A
 * close or a fault sets m_failed, which ends reading for good. One append may complete several
 * events, so next() has to be called until it returns nothing.
 */
#include "websocketframereader.h"

#include <QStringDecoder>

#include <utility>

namespace {

enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, CloseFrame = 0x8, Ping = 0x9, Pong = 0xA };

bool isUtf8(const QByteArray &data)
{
    // Stateless makes a character cut off at the end of the data an error instead of a state kept
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy; converting it to QString does the decoding, so hasError() must
    // come after.
    const QString text = decoder.decode(data);
    return !decoder.hasError();
}

} // namespace

int WebSocketFrameReader::closeCode(Fault fault)
{
    switch (fault) {
    case Fault::TooLarge:
        return 1009;
    case Fault::Binary:
        return 1003;
    case Fault::NotUtf8:
        return 1007;
    default:
        return 1002;
    }
}

std::optional<WebSocketFrameReader::Event> WebSocketFrameReader::fail(Fault fault)
{
    m_failed = true;
    m_in.clear();
    m_message.clear();
    Event event;
    event.kind = Kind::Fault;
    event.fault = fault;
    return event;
}

std::optional<WebSocketFrameReader::Event> WebSocketFrameReader::next()
{
    while (!m_failed) {
        if (m_in.size() < 2)
            return std::nullopt;
        const auto b0 = static_cast<quint8>(m_in[0]);
        const auto b1 = static_cast<quint8>(m_in[1]);
        const bool fin = b0 & 0x80;
        const int opcode = b0 & 0x0F;
        const bool control = opcode & 0x8;
        if (b0 & 0x70)
            return fail(Fault::ReservedBits);
        if (!(b1 & 0x80))
            return fail(Fault::Unmasked);
        // Refuses opcodes 0xB to 0xF and 0x3 to 0x7, and a control frame split into fragments.
        if (control ? (opcode > Pong || !fin) : (opcode > Binary))
            return fail(Fault::BadFrame);
        qsizetype header = 2;
        quint64 length = b1 & 0x7F;
        if (length == 126) {
            if (m_in.size() < 4)
                return std::nullopt;
            // Big-endian: bytes 0x01 0x00 give 256.
            length = (quint64(quint8(m_in[2])) << 8) | quint8(m_in[3]);
            header = 4;
        } else if (length == 127) {
            if (m_in.size() < 10)
                return std::nullopt;
            length = 0;
            for (int i = 2; i < 10; ++i)
                length = (length << 8) | quint8(m_in[i]);
            header = 10;
        }
        if (control && length > 125)
            return fail(Fault::BadFrame);
        // Compared without adding to the announced length, which may be anything up to 2^64 - 1.
        const quint64 room =
            quint64(qMax(0, m_maxMessageBytes)) - quint64(qMin<qsizetype>(m_message.size(), m_maxMessageBytes));
        // With a limit of 1000 and 900 bytes gathered, a fragment of 101 is refused.
        if (!control && length > room)
            return fail(Fault::TooLarge);
        // The checks above bound length, so the cast loses nothing.
        const qsizetype total = header + 4 + static_cast<qsizetype>(length);
        if (m_in.size() < total)
            return std::nullopt;
        const char *mask = m_in.constData() + header;
        QByteArray payload = m_in.mid(header + 4, static_cast<qsizetype>(length));
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        // mask points into m_in, so this must follow the unmasking.
        m_in.remove(0, total);

        switch (opcode) {
        case CloseFrame:
            m_failed = true; // nothing after a close is read
            m_in.clear();
            return Event{Kind::Close, payload, Fault::None};
        case Ping:
            return Event{Kind::Ping, payload, Fault::None};
        case Pong:
            return Event{Kind::Pong, payload, Fault::None};
        case Continuation:
            // 0 can mean that no message is open because a continuation's opcode is never stored.
            if (m_messageOpcode == 0)
                return fail(Fault::BadFrame);
            m_message += payload;
            break;
        default:
            if (m_messageOpcode != 0)
                return fail(Fault::BadFrame);
            m_messageOpcode = opcode;
            m_message = payload;
            break;
        }
        if (!fin)
            continue;
        const int kind = std::exchange(m_messageOpcode, 0);
        QByteArray message = std::exchange(m_message, {});
        if (kind == Binary)
            return fail(Fault::Binary);
        // Checked on the whole message, since a fragment may end inside a character.
        if (!isUtf8(message))
            return fail(Fault::NotUtf8);
        return Event{Kind::Text, message, Fault::None};
    }
    return std::nullopt;
}
