// The round journal on disk: what a record keeps comes back whole, a damaged, cut, empty or
// foreign file is refused with its reason, the heartbeat carries the seconds between records,
// and a clean end leaves nothing to restore.
#include "roundjournal.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A round away from every default: a judge-stopped second wave with its own names, and a
// final in the middle of the right side's turn.
RoundRecord fullRecord()
{
    RoundRecord record;
    // clock, face and finals are references into record, so filling them fills the value that is
    // returned.
    ShootingClockSnapshot &clock = record.face.clock;
    clock.state = ClockState::Shooting;
    clock.time = 83;
    clock.wave = 2;
    // Quotation marks and a letter outside ASCII make the text fields prove their escaping and
    // encoding on the way through JSON.
    clock.waveNames = {u"CD"_s, u"AB"_s, u"Ümlaut \"quoted\""_s};
    clock.singleArrows = true;
    clock.singleArrowCount = 3;
    clock.judgeStopped = true;
    clock.counting = true;
    // Uneven down to the last digit, so rounding would show. Differs from the final's 5'000'000
    // too, so the rows of readingRefuses_data that search for this number change the clock's entry
    // alone.
    clock.elapsedTicks = 370'000'123;
    ClockFace &face = record.face.face;
    face.period = ClockState::Shooting;
    face.time = 83;
    face.colour = cFaceGreen;
    face.strip = u" ab CD"_s;
    face.waves = {u"ab"_s, u"CD"_s};
    face.highlightedWave = 2;
    face.startCaption = u"Change Wave"_s;
    face.resetOffered = true;
    face.emergencyOffered = true;
    face.closingAt = 30;
    face.endCount = u"End 3 / 12"_s;
    face.disabledCommands = {u"music"_s};
    face.remainingMs = 82'400;
    face.mode = FaceMode::Alternating;
    face.left = {u"KIM Soo-jin (KOR)"_s, 17, cFaceRed, false, -1};
    face.right = {u"SMITH"_s, 20, cFaceGreen, true, 19'500};
    record.face.waveAfterReset = 1;
    record.face.alternatingOn = true;
    AlternatingClockSnapshot &finals = record.face.finals;
    finals.phase = AlternatingPhase::Shooting;
    finals.activeSide = AlternatingSide::Right;
    finals.sides[0] = {17, 1, 170'000'000, 200'000'000};
    finals.sides[1] = {20, 0, 200'000'000, 200'000'000};
    finals.counting = true;
    finals.elapsedTicks = 5'000'000;
    record.countingEnds = true;
    record.endPosition = 4;
    record.settingsFile = u"/home/club/indoor.nclk"_s;
    record.savedAtMs = 1'780'000'000'000;
    record.sequence = 42;
    return record;
}

// Takes data by value, so the caller's whole record stays intact for the next row. Each occurrence
// is replaced. When from is not found, the record comes back unchanged, decode accepts it and the
// row fails, so a changed spelling in the encoder cannot go unnoticed.
QByteArray replaced(QByteArray data, const QByteArray &from, const QByteArray &to)
{
    return data.replace(from, to);
}

// A journal in a temporary folder, on a clock the test moves by hand. The order of the members
// matters: options() reads dir while journal is being constructed, so dir and nowMs must be
// declared before it. In reverse, journal is destroyed before the folder is removed.
struct JournalFixture {
    JournalFixture() : journal(options()) {}
    RoundJournal::Options options()
    {
        // The clock is passed as a function that reads nowMs at each call, so a later change of
        // nowMs reaches a journal already built.
        return {dir.path(), [this] { return nowMs; }};
    }
    QTemporaryDir dir;
    qint64 nowMs = 1'780'000'000'000;
    RoundJournal journal;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table first, and its
// partner then runs once for each row.
class TestRoundJournal : public QObject {
    Q_OBJECT
private slots:
    void recordComesBackWhole();
    void readingRefuses_data();
    void readingRefuses();
    void heartbeatCarriesTheSeconds();
    void heartbeatThatCannotBeTrusted_data();
    void heartbeatThatCannotBeTrusted();
    void cleanEndLeavesNothing();
    void damagedFileIsReportedNotTaken();
    void unwritableFolderIsSaidOnce();
};

void TestRoundJournal::recordComesBackWhole()
{
    const RoundRecord record = fullRecord();
    QString why;
    // Goes through the bytes only, without a file, so a failure here points to the encoding and
    // not to the disk.
    const std::optional<RoundRecord> read = roundRecord::decode(roundRecord::encode(record), why);
    QVERIFY2(read, qPrintable(why));
    QVERIFY(*read == record);
}

// Most rows damage one spot of a valid record, so that the refusal can only come from that spot.
void TestRoundJournal::readingRefuses_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray whole = roundRecord::encode(fullRecord());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\n\n  \n");
    QTest::newRow("cut in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("cut before its last brace") << whole.left(whole.lastIndexOf('}'));
    // The length is given because the first byte is zero: read as a C string this would be empty
    // and repeat the first row.
    QTest::newRow("binary junk") << QByteArray("\x00\xFF\xFE{\x01\x02", 6);
    QTest::newRow("not JSON") << QByteArray("[Timing]\nTotalTime=120\n");
    QTest::newRow("a JSON array") << QByteArray("[1,2,3]");
    QTest::newRow("another program's JSON") << QByteArray(R"({"format":"something-else","version":1})");
    QTest::newRow("a later version") << replaced(whole, "\"version\":1", "\"version\":2");
    QTest::newRow("a period that does not exist") << replaced(whole, "\"state\":2", "\"state\":7");
    QTest::newRow("a time given as text") << replaced(whole, "\"time\":83", "\"time\":\"83\"");
    QTest::newRow("a fraction of a wave") << replaced(whole, "\"wave\":2", "\"wave\":1.5");
    QTest::newRow("wave -1") << replaced(whole, "\"wave\":2", "\"wave\":-1");
    QTest::newRow("time run backwards") << replaced(whole, "\"elapsedTicks\":370000123", "\"elapsedTicks\":-5");
    QTest::newRow("a huge number") << replaced(whole, "\"elapsedTicks\":370000123", "\"elapsedTicks\":1e300");
    // Puts an empty object in front of the sides already in the list.
    QTest::newRow("one side of a final") << replaced(whole, "\"sides\":[", "\"sides\":[{},");
    QTest::newRow("no clock") << replaced(whole, "\"clock\":", "\"klock\":");
    // JSON ignores trailing spaces, so only the size can be the reason to refuse. The padding
    // alone is as long as the limit, so the sum exceeds it whatever the record's own length.
    QTest::newRow("larger than a journal") << (whole + QByteArray(roundRecord::cLargestRecord, ' '));
}

void TestRoundJournal::readingRefuses()
{
    QFETCH(QByteArray, data);
    QString why;
    // A refusal without a reason also fails, since the reason is what can be shown to the user.
    QVERIFY(!roundRecord::decode(data, why));
    QVERIFY(!why.isEmpty());
}

// Two records, each followed by a beat. What is read back must pair the second record with the
// second beat: 2500 ms, neither the older 1500 nor the sum of 4000.
void TestRoundJournal::heartbeatCarriesTheSeconds()
{
    JournalFixture f;
    RoundRecord first = fullRecord();
    f.journal.write(first);
    // The record has to be on disk before the beat that follows it, or the order under test would
    // be left to chance.
    f.journal.waitWritten();
    f.journal.beat(1500);
    RoundRecord second = fullRecord();
    second.face.clock.time = 60;
    f.journal.write(second);
    f.journal.waitWritten();
    // The clock moves after the second record is saved, so savedAtMs must lie 2500 ms before
    // aliveAtMs.
    f.nowMs += 2500;
    f.journal.beat(2500);

    // A second journal on the same folder reads the files while the first has not finished, which
    // is the state a crash leaves behind.
    const RoundJournal::Left left = RoundJournal(f.options()).readLeft();
    QVERIFY(left.problem.isEmpty());
    QVERIFY(left.record);
    QCOMPARE(left.record->face.clock.time, 60);
    // The journal numbers its records itself: the 42 set in fullRecord() is not what comes back.
    QCOMPARE(left.record->sequence, quint64(2));
    QCOMPARE(left.record->savedAtMs, f.nowMs - 2500);
    QCOMPARE(left.countingMs, qint64(2500));
    QCOMPARE(left.aliveAtMs, f.nowMs);
    // The keys to a round are the user's alone.
    for (const QString &file : {f.journal.recordFile(), f.journal.heartbeatFile()})
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
}

void TestRoundJournal::heartbeatThatCannotBeTrusted_data()
{
    QTest::addColumn<QByteArray>("heartbeat"); // what the file holds; "none": no file
    QTest::newRow("none") << QByteArray("none");
    QTest::newRow("empty") << QByteArray();
    // The length is explicit because the bytes contain zeros, which would otherwise end the text
    // early.
    QTest::newRow("cut short") << QByteArray("NCKBEAT1\x01\x00\x00", 11);
    QTest::newRow("garbled") << QByteArray(40, '\x5A');
}

void TestRoundJournal::heartbeatThatCannotBeTrusted()
{
    // The record is still taken, at its own time and second; only the seconds after it are lost.
    QFETCH(QByteArray, heartbeat);
    JournalFixture f;
    f.journal.write(fullRecord());
    f.journal.waitWritten();
    f.journal.beat(1500);
    f.journal.finish(); // the writer stops; the files are put back as a crash would leave them
    QFile record(f.journal.recordFile());
    QVERIFY(record.open(QIODevice::WriteOnly));
    // This file is written past the journal, so the sequence must be set here; write() would have
    // given the number.
    RoundRecord kept = fullRecord();
    kept.sequence = 1;
    record.write(roundRecord::encode(kept));
    record.close();
    // finish() has removed the heartbeat file, so skipping this block leaves none. An empty array
    // cannot mean that, as it already stands for an empty file.
    if (heartbeat != "none") {
        QFile beat(f.journal.heartbeatFile());
        QVERIFY(beat.open(QIODevice::WriteOnly));
        beat.write(heartbeat);
    }
    const RoundJournal::Left left = RoundJournal(f.options()).readLeft();
    QVERIFY(left.record);
    // -1 says that the counted time is unknown, which differs from 0 ms counted. The last moment
    // alive then falls back to the time the record was saved.
    QCOMPARE(left.countingMs, qint64(-1));
    QCOMPARE(left.aliveAtMs, kept.savedAtMs);
}

// There is no wait between write() and finish(), so a record still on its way to the disk must not
// appear after the clean end. Missing files then read as nothing left, not as a problem.
void TestRoundJournal::cleanEndLeavesNothing()
{
    JournalFixture f;
    f.journal.write(fullRecord());
    f.journal.beat(100);
    f.journal.finish();
    QVERIFY(!QFile::exists(f.journal.recordFile()));
    QVERIFY(!QFile::exists(f.journal.heartbeatFile()));
    const RoundJournal::Left left = RoundJournal(f.options()).readLeft();
    QVERIFY(!left.record);
    QVERIFY(left.problem.isEmpty());
}

void TestRoundJournal::damagedFileIsReportedNotTaken()
{
    JournalFixture f;
    QFile file(f.journal.recordFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first 100 bytes are a valid beginning without an end, so the reason given must be the
    // cut, and the message must name the file.
    file.write(roundRecord::encode(fullRecord()).left(100));
    file.close();
    const RoundJournal::Left left = f.journal.readLeft();
    QVERIFY(!left.record);
    QVERIFY2(left.problem.contains(f.journal.recordFile()) && left.problem.contains(u"cut short"_s),
             qPrintable(left.problem));
}

void TestRoundJournal::unwritableFolderIsSaidOnce()
{
    QTemporaryDir dir;
    const QString inFile = dir.filePath(u"not-a-folder"_s);
    QFile blocker(inFile);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder's path belongs to an ordinary file, so nothing can be created below it. The
    // journal gets no clock function here.
    RoundJournal journal({inFile, {}});
    QSignalSpy problems(&journal, &RoundJournal::problem);
    for (int i = 0; i < 3; ++i) {
        journal.write(fullRecord());
        // Waiting in each pass lets every write fail on its own before the next, so that three
        // failures stand against one report.
        journal.waitWritten();
    }
    QTRY_COMPARE(problems.size(), 1);
    journal.beat(1000); // nothing mapped: nothing happens
}

QTEST_GUILESS_MAIN(TestRoundJournal)
#include "tst_roundjournal.moc"
