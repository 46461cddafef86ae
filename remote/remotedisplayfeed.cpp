/*
 * Builds the JSON text frames that a display page receives and judges the messages it sends back.
 * Nothing is kept between calls, so the caller brings the face and the time with every frame.
 * face() turns a ClockFace into one frame and takes the two sides of alternate shooting from
 * alternating(), which can also be called alone for the bare object. answer() returns the reply
 * with a flag that tells the caller whether the connection has to end; nothing is sent or closed
 * here.
 */
#include "remotedisplayfeed.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray frame(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The name has the form #rrggbb and leaves out the alpha: 0xFFFF0000 becomes "#ff0000".
QString colourName(std::uint32_t colour)
{
    return QColor::fromRgba(colour).name();
}

// The true at the end is the answer's close flag, so the error frame is the last one the page
// gets.
RemoteDisplayAnswer refuse(const QString &code, const QString &message)
{
    return {frame({{QStringLiteral("type"), QStringLiteral("error")},
                   {QStringLiteral("code"), code},
                   {QStringLiteral("message"), message}}),
            true};
}

} // namespace

QByteArray RemoteDisplayFeed::hello(qint64 nowMs)
{
    return frame({{QStringLiteral("type"), QStringLiteral("hello")},
                  {QStringLiteral("feed"), QStringLiteral("display")},
                  {QStringLiteral("protocol"), version},
                  {QStringLiteral("heartbeatMs"), heartbeatMs},
                  {QStringLiteral("server"), nowMs}});
}

QByteArray RemoteDisplayFeed::face(const ClockFace &face, qint64 deadlineMs, qint64 nowMs)
{
    QJsonArray waves;
    for (const QString &wave : face.waves)
        waves.append(wave);
    // server and deadline are on the same clock, so a page can take the difference: server 10000
    // and deadline 14500 leave 4500 ms. A negative deadline goes out as JSON null, not as a
    // number.
    QJsonObject object{{QStringLiteral("type"), QStringLiteral("display")},
                       {QStringLiteral("server"), nowMs},
                       {QStringLiteral("period"), clockStateName(face.period)},
                       {QStringLiteral("time"), face.time},
                       {QStringLiteral("colour"), colourName(face.colour)},
                       {QStringLiteral("digits"), face.digitsVisible},
                       {QStringLiteral("deadline"), deadlineMs < 0 ? QJsonValue() : QJsonValue(deadlineMs)},
                       {QStringLiteral("closingAt"), face.closingAt},
                       {QStringLiteral("closingColour"), colourName(cFaceYellow)},
                       {QStringLiteral("strip"), face.strip},
                       {QStringLiteral("waves"), waves},
                       {QStringLiteral("wave"), face.highlightedWave},
                       {QStringLiteral("stripVisible"), face.stripVisible},
                       {QStringLiteral("alarm"), face.stripAlarm},
                       {QStringLiteral("singleArrows"), face.singleArrows},
                       {QStringLiteral("judge"), face.judgeStopped},
                       {QStringLiteral("emergency"), face.emergencyStopped}};
    // Only while ends are counted: a frame without the counter stays as it was.
    if (!face.endCount.isEmpty())
        object.insert(QStringLiteral("ends"), face.endCount);
    // Only in alternate shooting: a frame of the normal clock stays as it was.
    const QJsonObject sides = alternating(face, true, deadlineMs);
    if (!sides.isEmpty())
        object.insert(QStringLiteral("alternating"), sides);
    return frame(object);
}

QJsonObject RemoteDisplayFeed::alternating(const ClockFace &face, bool withDeadlines, qint64 deadlineMs)
{
    if (face.mode != FaceMode::Alternating)
        return {};
    // The sides' deadlines are on the same moment as the face's: when the face was made.
    const bool known = deadlineMs >= 0 && face.remainingMs >= 0;
    // Taking the face's remaining time off its deadline gives the moment it was made: deadline
    // 50000 with 20000 left gives 30000, and a side with 45000 left then ends at 75000.
    const qint64 madeAtMs = known ? deadlineMs - face.remainingMs : 0;
    auto side = [&](const AlternatingFaceSide &side) {
        QJsonObject object{{QStringLiteral("name"), side.name},
                           {QStringLiteral("time"), side.time},
                           {QStringLiteral("colour"), colourName(side.colour)},
                           {QStringLiteral("shooting"), side.shooting}};
        // Without deadlines the key is absent; with them it is present, but null for a side that
        // stands or when the face's own deadline is unknown.
        if (withDeadlines)
            object.insert(QStringLiteral("deadline"),
                          known && side.remainingMs >= 0 ? QJsonValue(madeAtMs + side.remainingMs) : QJsonValue());
        return object;
    };
    return {{QStringLiteral("left"), side(face.left)}, {QStringLiteral("right"), side(face.right)}};
}

QByteArray RemoteDisplayFeed::beat(qint64 nowMs)
{
    return frame({{QStringLiteral("type"), QStringLiteral("beat")}, {QStringLiteral("server"), nowMs}});
}

RemoteDisplayAnswer RemoteDisplayFeed::answer(const QByteArray &message, qint64 nowMs)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    // An array is valid JSON but no message, so it is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("malformed"), QStringLiteral("Not a JSON object"));
    const QJsonObject object = document.object();
    const QString type = object.value(QStringLiteral("type")).toString();
    if (type != QLatin1String("ping"))
        return refuse(QStringLiteral("read-only"), QStringLiteral("A display can only ping"));
    // The page's id is echoed so it can match the pong to the moment it sent the ping.
    const QJsonValue id = object.value(QStringLiteral("id"));
    // A missing or non-numeric id becomes -1. The range is tested before the cast to qint64, which
    // is undefined for a double it cannot hold. 7 passes; 7.5 is cut to 7, differs and is refused.
    const double number = id.toDouble(-1);
    if (!id.isDouble() || number < 0 || number > 2147483647.0 || number != double(qint64(number)))
        return refuse(QStringLiteral("malformed"), QStringLiteral("A ping needs a whole-number id"));
    return {frame({{QStringLiteral("type"), QStringLiteral("pong")},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("server"), nowMs}}),
            false};
}
