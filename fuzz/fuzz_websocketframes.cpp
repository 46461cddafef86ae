// Feeds arbitrary bytes to the WebSocket frame reader, cut into reads at places the input
// chooses. Besides crashes, hangs and sanitizer reports it stops on broken promises: nothing
// over the message limit is kept or given, text is UTF-8, control payloads stay within 125
// bytes, nothing comes after a fault or a close, and the events do not depend on the cuts.

#include "fuzzcheck.h"
#include "websocketframereader.h"

#include <QStringDecoder>

namespace {

constexpr int maxMessage = 4096;

QList<WebSocketFrameReader::Event> readInPieces(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    WebSocketFrameReader reader(maxMessage);
    QList<WebSocketFrameReader::Event> events;
    bool ended = false;
    qsizetype from = 0;
    auto drain = [&] {
        while (const auto event = reader.next()) {
            expect(!ended, "nothing comes after a fault or a close");
            using Kind = WebSocketFrameReader::Kind;
            switch (event->kind) {
            case Kind::Text: {
                expect(event->payload.size() <= maxMessage, "a message is within the limit");
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString text = decoder.decode(event->payload);
                expect(!decoder.hasError(), "a text message is UTF-8");
                break;
            }
            case Kind::Ping:
            case Kind::Pong:
            case Kind::Close:
                expect(event->payload.size() <= 125, "a control frame's payload is at most 125 bytes");
                ended = event->kind == Kind::Close;
                break;
            case Kind::Fault:
                ended = true;
                break;
            }
            events << *event;
        }
        // What is kept waiting is at most one unfinished frame (its header and mask and at most
        // a message's worth) and the fragments of one message.
        expect(reader.buffered() <= 2 * maxMessage + 14, "what is kept is bounded");
    };
    for (const qsizetype cut : cuts) {
        reader.append(bytes.mid(from, cut - from));
        from = cut;
        drain();
    }
    reader.append(bytes.mid(from));
    from = bytes.size();
    drain();
    return events;
}

bool same(const QList<WebSocketFrameReader::Event> &a, const QList<WebSocketFrameReader::Event> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].payload != b[i].payload || a[i].fault != b[i].fault)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the reads' size: 1 to 256 bytes.
    const qsizetype piece = qsizetype(data[0]) + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    QList<qsizetype> cuts;
    for (qsizetype at = piece; at < bytes.size(); at += piece)
        cuts << at;
    const auto inPieces = readInPieces(bytes, cuts);
    const auto atOnce = readInPieces(bytes, {});
    expect(same(inPieces, atOnce), "the events do not depend on how the bytes arrive");
    return 0;
}
