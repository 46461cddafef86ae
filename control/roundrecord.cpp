/*
 * Turns the state of a round into one line of compact JSON and back again. Encoding nests an
 * object for each part, and decoding looks up the same keys through one Reader, which is passed by
 * reference to the helpers and remembers the first value that fails. The helpers do not stop at a
 * failure: they go on with fallback values, and decode asks the Reader once at the end and drops
 * the half-filled record. The keys are spelled out in both directions, so a key renamed in the
 * encoder alone makes decode refuse what encode wrote.
 */
#include "roundrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {

const QString cFormat = QStringLiteral("nockline-round-journal");
// decode accepts this exact number and no other, so raising it makes journals already on disk
// unreadable. Adding a required key without raising it gets them refused too, but for a missing
// value.
constexpr int cVersion = 1;
// Wider than any clock the settings allow, narrow enough that nothing read overflows.
constexpr qint64 cLargestSeconds = 1'000'000'000;
// Ten million ticks to the second make a bound of 10^16, well inside the 9.2 * 10^18 that a qint64
// holds.
constexpr qint64 cLargestTicks = cLargestSeconds * 10'000'000;
constexpr qsizetype cLargestText = 4096;
constexpr qsizetype cLargestList = 1000;

QJsonArray toArray(const QStringList &list)
{
    QJsonArray array;
    for (const QString &text : list)
        array.append(text);
    return array;
}

// The colour is widened to qint64 before it enters the JSON, so a value with its top bit set, such
// as 0xFF000000, is written as 4278190080 and not as a negative number that decodeSide would
// refuse.
QJsonObject encodeSide(const AlternatingFaceSide &side)
{
    return {{QStringLiteral("name"), side.name},
            {QStringLiteral("time"), side.time},
            {QStringLiteral("colour"), qint64(side.colour)},
            {QStringLiteral("shooting"), side.shooting},
            {QStringLiteral("remainingMs"), side.remainingMs}};
}

// The enums period and mode go out as plain numbers. Renumbering either one changes what journals
// already on disk mean, and decodeFace does not notice as long as the numbers stay in range.
QJsonObject encodeFace(const ClockFace &face)
{
    return {{QStringLiteral("period"), int(face.period)},
            {QStringLiteral("time"), face.time},
            {QStringLiteral("colour"), qint64(face.colour)},
            {QStringLiteral("digitsVisible"), face.digitsVisible},
            {QStringLiteral("strip"), face.strip},
            {QStringLiteral("waves"), toArray(face.waves)},
            {QStringLiteral("highlightedWave"), face.highlightedWave},
            {QStringLiteral("stripVisible"), face.stripVisible},
            {QStringLiteral("startCaption"), face.startCaption},
            {QStringLiteral("resetOffered"), face.resetOffered},
            {QStringLiteral("singleArrows"), face.singleArrows},
            {QStringLiteral("judgeStopped"), face.judgeStopped},
            {QStringLiteral("emergencyStopped"), face.emergencyStopped},
            {QStringLiteral("stripAlarm"), face.stripAlarm},
            {QStringLiteral("emergencyOffered"), face.emergencyOffered},
            {QStringLiteral("resumeOffered"), face.resumeOffered},
            {QStringLiteral("closingAt"), face.closingAt},
            {QStringLiteral("endCount"), face.endCount},
            {QStringLiteral("disabledCommands"), toArray(face.disabledCommands)},
            {QStringLiteral("remainingMs"), face.remainingMs},
            {QStringLiteral("mode"), int(face.mode)},
            {QStringLiteral("left"), encodeSide(face.left)},
            {QStringLiteral("right"), encodeSide(face.right)}};
}

QJsonObject encodeClock(const ShootingClockSnapshot &clock)
{
    return {{QStringLiteral("state"), int(clock.state)},
            {QStringLiteral("time"), clock.time},
            {QStringLiteral("wave"), clock.wave},
            {QStringLiteral("waveNames"), toArray(clock.waveNames)},
            {QStringLiteral("singleArrows"), clock.singleArrows},
            {QStringLiteral("singleArrowCount"), clock.singleArrowCount},
            {QStringLiteral("judgeStopped"), clock.judgeStopped},
            {QStringLiteral("counting"), clock.counting},
            {QStringLiteral("elapsedTicks"), clock.elapsedTicks}};
}

// The sides go into an array in the order of finals.sides, without a name; decodeFinals puts them
// back by position.
QJsonObject encodeFinals(const AlternatingClockSnapshot &finals)
{
    QJsonArray sides;
    for (const AlternatingClockSnapshot::Side &side : finals.sides)
        sides.append(QJsonObject{{QStringLiteral("remaining"), side.remaining},
                                 {QStringLiteral("turnsTaken"), side.turnsTaken},
                                 {QStringLiteral("leftTicks"), side.leftTicks},
                                 {QStringLiteral("turnStartTicks"), side.turnStartTicks}});
    return {{QStringLiteral("phase"), int(finals.phase)},
            {QStringLiteral("activeSide"), int(finals.activeSide)},
            {QStringLiteral("sides"), sides},
            {QStringLiteral("walkUpRemaining"), finals.walkUpRemaining},
            {QStringLiteral("judgeStopped"), finals.judgeStopped},
            {QStringLiteral("counting"), finals.counting},
            {QStringLiteral("elapsedTicks"), finals.elapsedTicks}};
}

// Reads typed members, each within its bounds; the first one that is missing or out of
// bounds is the reason the whole record is refused.
class Reader {
public:
    // Empty means that nothing has failed yet, so this text doubles as the error flag that ok()
    // tests.
    QString why;

    bool ok() const { return why.isEmpty(); }

    // A missing or wrongly typed member yields an empty object, so the reads from it fail too.
    // Their complaints are dropped: with "face" missing, why names "face" and not "period", the
    // first key looked up inside it.
    QJsonObject object(const QJsonObject &from, const QString &key)
    {
        const QJsonValue value = from.value(key);
        if (!value.isObject())
            fail(key);
        return value.toObject();
    }
    // Only a JSON true or false passes; 1 or "true" is refused, and the caller then gets false.
    bool boolean(const QJsonObject &from, const QString &key)
    {
        const QJsonValue value = from.value(key);
        if (!value.isBool())
            fail(key);
        return value.toBool();
    }
    // JSON numbers are doubles: integers beyond 2^53 do not come back exactly, so none is kept.
    qint64 integer(const QJsonObject &from, const QString &key, qint64 lowest, qint64 highest)
    {
        const QJsonValue value = from.value(key);
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        // The order of these tests matters: converting a double outside the range of qint64 is
        // undefined, so the bounds come before the cast. They are written as a negated "within"
        // because both comparisons are false for a NaN, which is refused that way. The last test
        // rejects fractions: 2.5 becomes 2, which differs, while 3.0 passes as 3.
        if (!value.isDouble() || !(number >= double(lowest) && number <= double(highest)) ||
            number != double(qint64(number))) {
            fail(key);
            // The lowest bound goes back so that a failed read still gives a number the caller can
            // cast to int or to an enum.
            return lowest;
        }
        return qint64(number);
    }
    // The cast to int loses nothing, because both bounds are ints and integer() returns nothing
    // outside them.
    int number(const QJsonObject &from, const QString &key, int lowest, int highest)
    {
        return int(integer(from, key, lowest, highest));
    }
    // The size counts UTF-16 units, not bytes, and exactly 4096 still pass. A longer text is
    // returned whole, but why is set by then and decode drops the record.
    QString text(const QJsonObject &from, const QString &key)
    {
        const QJsonValue value = from.value(key);
        if (!value.isString() || value.toString().size() > cLargestText)
            fail(key);
        return value.toString();
    }
    // The list is taken whole or not at all: one entry that is not a string, or is too long, fails
    // the key and gives back an empty list. An empty array is accepted.
    QStringList list(const QJsonObject &from, const QString &key)
    {
        const QJsonValue value = from.value(key);
        QStringList texts;
        if (!value.isArray() || value.toArray().size() > cLargestList) {
            fail(key);
            return texts;
        }
        for (const QJsonValue &item : value.toArray()) {
            if (!item.isString() || item.toString().size() > cLargestText) {
                fail(key);
                return {};
            }
            texts << item.toString();
        }
        return texts;
    }

    void fail(const QString &key)
    {
        if (ok())
            why = QStringLiteral("the value of \"%1\" is missing or not one the clock writes").arg(key);
    }
};

AlternatingFaceSide decodeSide(Reader &in, const QJsonObject &from)
{
    AlternatingFaceSide side;
    side.name = in.text(from, QStringLiteral("name"));
    side.time = in.number(from, QStringLiteral("time"), -cLargestSeconds, cLargestSeconds);
    side.colour = std::uint32_t(in.integer(from, QStringLiteral("colour"), 0, 0xFFFFFFFF));
    side.shooting = in.boolean(from, QStringLiteral("shooting"));
    // -1 is the one negative value let through here, while time above may be negative down to its
    // bound. The highest value is the bound in seconds turned into milliseconds, 10^12.
    side.remainingMs = in.integer(from, QStringLiteral("remainingMs"), -1, cLargestSeconds * 1000);
    return side;
}

ClockFace decodeFace(Reader &in, const QJsonObject &from)
{
    ClockFace face;
    // Closing is the upper bound, so a ClockState added after it would be refused until the bound
    // is moved, here and in decodeClock.
    face.period = ClockState(in.number(from, QStringLiteral("period"), 0, int(ClockState::Closing)));
    face.time = in.number(from, QStringLiteral("time"), -cLargestSeconds, cLargestSeconds);
    face.colour = std::uint32_t(in.integer(from, QStringLiteral("colour"), 0, 0xFFFFFFFF));
    face.digitsVisible = in.boolean(from, QStringLiteral("digitsVisible"));
    face.strip = in.text(from, QStringLiteral("strip"));
    face.waves = in.list(from, QStringLiteral("waves"));
    face.highlightedWave = in.number(from, QStringLiteral("highlightedWave"), 0, int(cLargestList));
    face.stripVisible = in.boolean(from, QStringLiteral("stripVisible"));
    face.startCaption = in.text(from, QStringLiteral("startCaption"));
    face.resetOffered = in.boolean(from, QStringLiteral("resetOffered"));
    face.singleArrows = in.boolean(from, QStringLiteral("singleArrows"));
    face.judgeStopped = in.boolean(from, QStringLiteral("judgeStopped"));
    face.emergencyStopped = in.boolean(from, QStringLiteral("emergencyStopped"));
    face.stripAlarm = in.boolean(from, QStringLiteral("stripAlarm"));
    face.emergencyOffered = in.boolean(from, QStringLiteral("emergencyOffered"));
    face.resumeOffered = in.boolean(from, QStringLiteral("resumeOffered"));
    face.closingAt = in.number(from, QStringLiteral("closingAt"), -cLargestSeconds, cLargestSeconds);
    face.endCount = in.text(from, QStringLiteral("endCount"));
    face.disabledCommands = in.list(from, QStringLiteral("disabledCommands"));
    face.remainingMs = in.integer(from, QStringLiteral("remainingMs"), -1, cLargestSeconds * 1000);
    face.mode = FaceMode(in.number(from, QStringLiteral("mode"), 0, int(FaceMode::Alternating)));
    face.left = decodeSide(in, in.object(from, QStringLiteral("left")));
    face.right = decodeSide(in, in.object(from, QStringLiteral("right")));
    return face;
}

ShootingClockSnapshot decodeClock(Reader &in, const QJsonObject &from)
{
    ShootingClockSnapshot clock;
    clock.state = ClockState(in.number(from, QStringLiteral("state"), 0, int(ClockState::Closing)));
    clock.time = in.number(from, QStringLiteral("time"), -cLargestSeconds, cLargestSeconds);
    clock.waveNames = in.list(from, QStringLiteral("waveNames"));
    // 0 before the first start.
    clock.wave = in.number(from, QStringLiteral("wave"), 0, int(cLargestList));
    clock.singleArrows = in.boolean(from, QStringLiteral("singleArrows"));
    clock.singleArrowCount = in.number(from, QStringLiteral("singleArrowCount"), 0, 1000);
    clock.judgeStopped = in.boolean(from, QStringLiteral("judgeStopped"));
    clock.counting = in.boolean(from, QStringLiteral("counting"));
    clock.elapsedTicks = in.integer(from, QStringLiteral("elapsedTicks"), 0, cLargestTicks);
    return clock;
}

AlternatingClockSnapshot decodeFinals(Reader &in, const QJsonObject &from)
{
    AlternatingClockSnapshot finals;
    finals.phase = AlternatingPhase(in.number(from, QStringLiteral("phase"), 0, int(AlternatingPhase::Finished)));
    finals.activeSide = AlternatingSide(in.number(from, QStringLiteral("activeSide"), 0, 1));
    const QJsonArray sides = from.value(QStringLiteral("sides")).toArray();
    // A missing member, or one that is not an array, arrives as an empty array and fails the same
    // test as a wrong count.
    if (sides.size() != 2)
        in.fail(QStringLiteral("sides"));
    // The loop runs even after a wrong count, so its second condition is what keeps a longer array
    // from being written past the two sides.
    for (qsizetype i = 0; i < sides.size() && i < 2; ++i) {
        const QJsonObject side = sides.at(i).toObject();
        AlternatingClockSnapshot::Side &into = finals.sides[std::size_t(i)];
        into.remaining = in.number(side, QStringLiteral("remaining"), 0, cLargestSeconds);
        into.turnsTaken = in.number(side, QStringLiteral("turnsTaken"), 0, 1000);
        into.leftTicks = in.integer(side, QStringLiteral("leftTicks"), 0, cLargestTicks);
        into.turnStartTicks = in.integer(side, QStringLiteral("turnStartTicks"), 0, cLargestTicks);
    }
    finals.walkUpRemaining = in.number(from, QStringLiteral("walkUpRemaining"), 0, cLargestSeconds);
    finals.judgeStopped = in.boolean(from, QStringLiteral("judgeStopped"));
    finals.counting = in.boolean(from, QStringLiteral("counting"));
    finals.elapsedTicks = in.integer(from, QStringLiteral("elapsedTicks"), 0, cLargestTicks);
    return finals;
}

} // namespace

namespace roundRecord {

QByteArray encode(const RoundRecord &record)
{
    const FaceSnapshot &face = record.face;
    const QJsonObject root{{QStringLiteral("format"), cFormat},
                           {QStringLiteral("version"), cVersion},
                           // Doubles keep integers to 2^53: a sequence or a time beyond is not ours.
                           {QStringLiteral("sequence"), qint64(record.sequence)},
                           {QStringLiteral("savedAtMs"), record.savedAtMs},
                           {QStringLiteral("settingsFile"), record.settingsFile},
                           {QStringLiteral("countingEnds"), record.countingEnds},
                           {QStringLiteral("endPosition"), record.endPosition},
                           {QStringLiteral("clock"), encodeClock(face.clock)},
                           {QStringLiteral("face"), encodeFace(face.face)},
                           {QStringLiteral("waveAfterReset"), face.waveAfterReset},
                           {QStringLiteral("holding"), face.holding},
                           {QStringLiteral("alternatingOn"), face.alternatingOn},
                           {QStringLiteral("finals"), encodeFinals(face.finals)}};
    // Compact output escapes line breaks inside strings, so the newline added here is the only one
    // in the document.
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

// Goes from general tests to detailed ones, and the first that fails sets why; on success why
// stays as the caller passed it. Members the decoder does not know are ignored, but those it reads
// must be present.
std::optional<RoundRecord> decode(const QByteArray &data, QString &why)
{
    if (data.trimmed().isEmpty()) {
        why = QStringLiteral("it is empty");
        return std::nullopt;
    }
    // Exactly 262144 bytes still pass. Testing the size before parsing spares the parser a huge
    // file.
    if (data.size() > cLargestRecord) {
        why = QStringLiteral("it is larger than a journal of the clock can be");
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        why = QStringLiteral("it is not a whole JSON document (cut short or damaged)");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // Tested before the version, so that some other JSON document is called foreign and not a
    // journal of another version. A format that is not a string fails here too.
    if (root.value(QStringLiteral("format")).toString() != cFormat) {
        why = QStringLiteral("it is not a round journal of the clock");
        return std::nullopt;
    }
    // A version that is missing or not a number reads as -1, which cannot equal cVersion.
    if (root.value(QStringLiteral("version")).toInt(-1) != cVersion) {
        why = QStringLiteral("it was written by another version of the clock");
        return std::nullopt;
    }
    Reader in;
    RoundRecord record;
    // 2^53 is 9007199254740992; up to there a double holds every whole number exactly. The lower
    // bound of 0 keeps the value unchanged through the cast to unsigned.
    record.sequence = quint64(in.integer(root, QStringLiteral("sequence"), 0, qint64(1) << 53));
    record.savedAtMs = in.integer(root, QStringLiteral("savedAtMs"), 0, qint64(1) << 53);
    record.settingsFile = in.text(root, QStringLiteral("settingsFile"));
    record.countingEnds = in.boolean(root, QStringLiteral("countingEnds"));
    record.endPosition = in.number(root, QStringLiteral("endPosition"), 0, 1000);
    FaceSnapshot &face = record.face;
    face.clock = decodeClock(in, in.object(root, QStringLiteral("clock")));
    face.face = decodeFace(in, in.object(root, QStringLiteral("face")));
    face.waveAfterReset = in.number(root, QStringLiteral("waveAfterReset"), 0, int(cLargestList));
    face.holding = in.boolean(root, QStringLiteral("holding"));
    face.alternatingOn = in.boolean(root, QStringLiteral("alternatingOn"));
    face.finals = decodeFinals(in, in.object(root, QStringLiteral("finals")));
    // One check covers all the reads above. It has to stand after the last of them and before the
    // return, or a record with fallback values would be taken for a real one.
    if (!in.ok()) {
        why = in.why;
        return std::nullopt;
    }
    return record;
}

} // namespace roundRecord
