// Feeds arbitrary messages to the follower display feed's message handling. Besides crashes,
// hangs and sanitizer reports it stops on broken promises: every answer is a JSON object with
// a type, only a ping with a whole-number id from 0 to 2147483647 keeps the feed open and is
// answered with a pong carrying that id and the clock's time, and anything else closes it.

#include "fuzzcheck.h"
#include "remotedisplayfeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qint64 now = 123456789;
    const RemoteDisplayAnswer answer = RemoteDisplayFeed::answer(message, now);
    const QJsonObject reply = expectAnswer(answer.reply);
    const QJsonObject asked = QJsonDocument::fromJson(message).object();
    if (answer.close) {
        expect(reply.value(QStringLiteral("type")).toString() == QLatin1String("error"), "a refusal is an error");
        return 0;
    }
    expect(asked.value(QStringLiteral("type")).toString() == QLatin1String("ping"), "only a ping keeps the feed");
    const double id = asked.value(QStringLiteral("id")).toDouble(-1);
    expect(id >= 0 && id <= 2147483647.0 && id == double(qint64(id)), "only a whole-number id is answered");
    expect(reply.value(QStringLiteral("type")).toString() == QLatin1String("pong"), "a ping gets a pong");
    expect(reply.value(QStringLiteral("id")).toDouble() == id, "the pong carries the ping's id");
    expect(reply.value(QStringLiteral("server")).toInteger() == now, "the pong carries the clock's time");
    return 0;
}
