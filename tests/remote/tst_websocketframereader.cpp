// The WebSocket frame reader on its own: what a remote's bytes give, fed at once or a byte
// at a time, and the fault that ends a connection for each way a frame can be wrong,
// including lengths that do not fit in memory or overflow a sum.
#include "websocketframereader.h"

#include <QTest>

namespace {

using Kind = WebSocketFrameReader::Kind;
using Fault = WebSocketFrameReader::Fault;

// A masked frame as a client sends it; length announces what the header says (the real
// payload's size unless given).
QByteArray frame(int firstByte, const QByteArray &payload, qint64 announced = -1, bool masked = true)
{
    // A negative announced stands for the real size, so a length of 2^63 or more cannot be asked
    // for through this qint64; hugeHeader writes those.
    const quint64 length = announced < 0 ? quint64(payload.size()) : quint64(announced);
    QByteArray out;
    out.append(char(firstByte));
    const char maskBit = masked ? char(0x80) : char(0);
    // The header has three length forms, the longer two with the high byte first. A payload of 5
    // puts 0x85 in the second byte; one of 200 gives 0xFE, 0x00, 0xC8; from 65536 on, eight bytes
    // follow the marker 127.
    if (length < 126) {
        out.append(char(maskBit | char(length)));
    } else if (length < 65536) {
        out.append(char(maskBit | 126));
        out.append(char(length >> 8));
        out.append(char(length & 0xFF));
    } else {
        out.append(char(maskBit | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.append(char((length >> shift) & 0xFF));
    }
    const QByteArray key("\x12\x34\x56\x78", 4);
    if (masked)
        out += key;
    // Each payload byte is XORed with the key byte at its index modulo 4, so 'h' (0x68) goes out
    // as 0x7A under 0x12. An unmasked frame carries neither the key nor the XOR.
    for (qsizetype i = 0; i < payload.size(); ++i)
        out.append(masked ? char(payload[i] ^ key[i % 4]) : payload[i]);
    return out;
}

// A frame announcing 2^64 - 1 bytes (or any 64-bit length), header only.
QByteArray hugeHeader(int firstByte, quint64 length)
{
    QByteArray out;
    out.append(char(firstByte));
    // The mask bit is set and four key bytes follow, so the header is complete and its length is
    // the only thing wrong with it.
    out.append(char(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8)
        out.append(char((length >> shift) & 0xFF));
    return out + QByteArray("\x01\x02\x03\x04", 4);
}

// The event must hold a value, since it is dereferenced unchecked. A fault is described by its
// close code, which lets a row expect "fault:1009".
QByteArray describe(const std::optional<WebSocketFrameReader::Event> &event)
{
    switch (event->kind) {
    case Kind::Text:
        return "text:" + event->payload;
    case Kind::Ping:
        return "ping:" + event->payload;
    case Kind::Pong:
        return "pong:" + event->payload;
    case Kind::Close:
        return "close";
    case Kind::Fault:
        return "fault:" + QByteArray::number(WebSocketFrameReader::closeCode(event->fault));
    }
    return {};
}

// Drains the reader until next() gives nothing. The loop ends only because an incomplete frame, a
// close or a reported fault gives no further event.
QByteArrayList readAll(WebSocketFrameReader &reader)
{
    QByteArrayList events;
    while (const auto event = reader.next())
        events << describe(event);
    return events;
}

} // namespace

class TestWebSocketFrameReader : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void announcedLengthIsRefusedBeforeItsPayload_data();
    void announcedLengthIsRefusedBeforeItsPayload();
};

void TestWebSocketFrameReader::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("events");
    const QByteArray hello = frame(0x81, "hello");
    QTest::newRow("one text message") << hello << QByteArrayList{"text:hello"};
    QTest::newRow("two in one read") << hello + frame(0x81, "again") << QByteArrayList{"text:hello", "text:again"};
    // The ping is expected first because it is complete at once, while the text is given only when
    // its last fragment, 0x80, arrives.
    QTest::newRow("a message in three fragments with a ping between")
        << frame(0x01, "he") + frame(0x89, "p") + frame(0x00, "ll") + frame(0x80, "o")
        << QByteArrayList{"ping:p", "text:hello"};
    QTest::newRow("a message of exactly the limit, with a 16-bit length")
        << frame(0x81, QByteArray(200, 'a')) << QByteArrayList{"text:" + QByteArray(200, 'a')};
    QTest::newRow("pong, then close; nothing after the close is read")
        << frame(0x8A, "x") + frame(0x88, "\x03\xe8") + hello << QByteArrayList{"pong:x", "close"};
    QTest::newRow("one byte over the limit") << frame(0x81, QByteArray(201, 'a')) << QByteArrayList{"fault:1009"};
    // Either fragment alone is under the limit of 200 that reads() sets; together they make 210.
    QTest::newRow("fragments over the limit together")
        << frame(0x01, QByteArray(120, 'a')) + frame(0x80, QByteArray(90, 'a')) << QByteArrayList{"fault:1009"};
    QTest::newRow("unmasked") << frame(0x81, "hello", -1, false) << QByteArrayList{"fault:1002"};
    QTest::newRow("a reserved bit") << frame(0xC1, "hello") << QByteArrayList{"fault:1002"};
    QTest::newRow("an unknown opcode") << frame(0x83, "x") << QByteArrayList{"fault:1002"};
    QTest::newRow("a fragmented ping") << frame(0x09, "x") << QByteArrayList{"fault:1002"};
    // Control frames carry at most 125 bytes. As 126 is still below the limit of 200, the expected
    // fault is the protocol error 1002 and not 1009.
    QTest::newRow("a ping of 126 bytes") << frame(0x89, QByteArray(126, 'p')) << QByteArrayList{"fault:1002"};
    QTest::newRow("a continuation without a start") << frame(0x80, "x") << QByteArrayList{"fault:1002"};
    QTest::newRow("a new message inside a fragmented one")
        << frame(0x01, "a") + frame(0x81, "b") << QByteArrayList{"fault:1002"};
    QTest::newRow("binary") << frame(0x82, "\x01") << QByteArrayList{"fault:1003"};
    QTest::newRow("text that is not UTF-8") << frame(0x81, "\xff\xfe") << QByteArrayList{"fault:1007"};
    // Neither byte is valid UTF-8 alone, so the check has to cover the joined message and not each
    // fragment.
    QTest::newRow("UTF-8 split between fragments")
        << frame(0x01, "\xc3") + frame(0x80, "\xa9") << QByteArrayList{"text:\xc3\xa9"};
    QTest::newRow("text after a fault is not read") << frame(0x82, "x") + hello << QByteArrayList{"fault:1003"};
}

void TestWebSocketFrameReader::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, events);
    WebSocketFrameReader atOnce(200);
    atOnce.append(bytes);
    QCOMPARE(readAll(atOnce), events);
    // The same bytes a byte at a time, as a slow network delivers them.
    WebSocketFrameReader slowly(200);
    // Events are collected after every byte, so one given too early, twice or after a fault would
    // make this list differ from the expected one.
    QByteArrayList got;
    for (const char byte : bytes) {
        slowly.append(QByteArray(1, byte));
        got += readAll(slowly);
    }
    QCOMPARE(got, events);
}

void TestWebSocketFrameReader::announcedLengthIsRefusedBeforeItsPayload_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("closeCode");
    // These lengths go wrong in narrower or signed types: 2^64 - 1 would read as -1, 2^63 as the
    // lowest negative number, and 2^32 cut to 32 bits as 0, each of which would pass a simple
    // limit check.
    QTest::newRow("2^64 - 1 bytes") << hugeHeader(0x81, ~quint64(0)) << 1009;
    QTest::newRow("2^63 bytes") << hugeHeader(0x81, quint64(1) << 63) << 1009;
    QTest::newRow("2^32 bytes") << hugeHeader(0x81, quint64(1) << 32) << 1009;
    // A sum of the fragment so far and the announced length wraps around to a small number.
    QTest::newRow("2^64 - 1 bytes after a fragment")
        << frame(0x01, QByteArray(10, 'a')) + hugeHeader(0x80, ~quint64(0)) << 1009;
    // ~quint64(0) - 9 is 2^64 - 10, so adding the 10 bytes already held gives exactly 0. With 2^64
    // - 1 in the row before, the sum is 9.
    QTest::newRow("2^64 - 10 bytes after a fragment of 10")
        << frame(0x01, QByteArray(10, 'a')) + hugeHeader(0x80, ~quint64(0) - 9) << 1009;
    // A ping is held to the control frame's 125 bytes, so the protocol error is expected here and
    // not the message limit's 1009.
    QTest::newRow("a ping announcing 2^64 - 1 bytes") << hugeHeader(0x89, ~quint64(0)) << 1002;
}

void TestWebSocketFrameReader::announcedLengthIsRefusedBeforeItsPayload()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, closeCode);
    WebSocketFrameReader reader(4096);
    reader.append(bytes);
    // The first event must already be the fault: the header alone decides it, and the unfinished
    // fragment before it in some rows gives no event of its own.
    const auto event = reader.next();
    QVERIFY(event);
    QCOMPARE(event->kind, Kind::Fault);
    QCOMPARE(WebSocketFrameReader::closeCode(event->fault), closeCode);
    // The fault must also leave no input held back in the reader.
    QCOMPARE(reader.buffered(), 0);
}

QTEST_GUILESS_MAIN(TestWebSocketFrameReader)
#include "tst_websocketframereader.moc"
