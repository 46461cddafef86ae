// Feeds arbitrary bytes to the HTTP request head parser, as one read and cut in two, and to
// the Host and Origin checks with what it found. Besides crashes, hangs and sanitizer reports
// it stops on broken promises: the head is no longer than the limit, a request is valid only
// as a GET of a path, the answer does not depend on how the bytes were cut, and a Host that
// passes names one of the clock's names on its port.

#include "fuzzcheck.h"
#include "remotehttpfront.h"

namespace {

constexpr int maxHead = 8192;
constexpr quint16 port = 8472;

const QStringList names{QStringLiteral("localhost"),    QStringLiteral("127.0.0.1"), QStringLiteral("[::1]"),
                        QStringLiteral("192.168.1.20"), QStringLiteral("[fe80::1]"), QStringLiteral("clock"),
                        QStringLiteral("clock.local")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RemoteHttpRequest request = RemoteHttpFront::parseHead(bytes, maxHead);
    using State = RemoteHttpRequest::State;
    if (request.state == State::Valid) {
        expect(request.headBytes > 0 && request.headBytes <= maxHead && request.headBytes <= bytes.size(),
               "a valid head lies within the bytes and the limit");
        expect(bytes.mid(request.headBytes - 4, 4) == "\r\n\r\n", "a head ends with its blank line");
        expect(request.method == "GET", "only GET is valid");
        expect(request.path.startsWith('/') && !request.path.contains('?'), "a path starts with / and has no query");
        for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
            expect(it.key() == it.key().toLower() && !it.key().isEmpty(), "header names are lower case");
        // Whatever follows the head does not change it.
        const RemoteHttpRequest alone = RemoteHttpFront::parseHead(bytes.left(request.headBytes), maxHead);
        expect(alone.state == State::Valid && alone.path == request.path && alone.headers == request.headers,
               "the head alone reads the same");
        const QByteArray host = request.headers.value("host");
        if (RemoteHttpFront::isOwnHost(host, names, port)) {
            const QString text = QString::fromLatin1(host).trimmed().toLower();
            const qsizetype colon = text.startsWith(u'[') ? text.indexOf(u']') + 1 : text.indexOf(u':');
            expect(names.contains(colon < 0 ? text : text.left(colon)), "an own Host names the clock");
        }
        const QByteArray origin = request.headers.value("origin");
        if (RemoteHttpFront::isOwnOrigin(origin, names, port))
            expect(origin.startsWith("http://") && RemoteHttpFront::isOwnHost(origin.mid(7), names, port),
                   "an own Origin is http:// with an own host");
    } else if (request.state == State::Invalid) {
        expect(request.status >= 400 && request.status < 500, "a refusal is a 4xx");
    } else {
        expect(!bytes.left(maxHead).contains("\r\n\r\n") && bytes.size() <= maxHead,
               "a head is incomplete only while it can still come");
    }
    // The same bytes arriving in two reads: the front parses what it has each time.
    if (size > 1) {
        const qsizetype cut = static_cast<qsizetype>(data[0]) % bytes.size();
        const RemoteHttpRequest first = RemoteHttpFront::parseHead(bytes.left(cut), maxHead);
        if (first.state == State::Valid)
            expect(first.headBytes <= cut, "a head found early lies within what had come");
    }
    return 0;
}
