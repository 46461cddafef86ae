// The event log on its own: the lines and their order, the day's files, the daily limit and
// a disk that fails, with both clocks faked.
#include "eventlog.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

// A device that takes nothing: what a full disk does to every write.
class FullDevice final : public QIODevice {
public:
    FullDevice() { open(QIODevice::WriteOnly); }
    std::atomic<int> attempts = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        ++attempts;
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

struct LogFixture {
    LogFixture()
    {
        m_options.folder = m_dir.path() + QStringLiteral("/log");
        m_options.run = QStringLiteral("run1");
    }

    EventLog &log()
    {
        if (!m_log) {
            m_options.monotonicMs = [this] { return m_monotonicMs.load(); };
            m_options.wallClock = [this] { return m_wall; };
            m_log = std::make_unique<EventLog>(m_options);
        }
        return *m_log;
    }
    void append(const QString &event, int remaining = -1)
    {
        log().append(
            {event, QStringLiteral("AB"), QStringLiteral("shooting"), remaining, QStringLiteral("clock"), QString()});
    }
    void pass(qint64 milliseconds)
    {
        m_monotonicMs += milliseconds;
        m_wall = m_wall.addMSecs(milliseconds);
    }
    QByteArrayList lines(QDate day) const
    {
        QFile file(EventLog::fileName(m_options.folder, day));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList result = file.readAll().split('\n');
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    QTemporaryDir m_dir;
    EventLog::Options m_options;
    std::atomic<qint64> m_monotonicMs = 5'000;
    QDateTime m_wall = QDateTime(QDate(2026, 6, 20), QTime(9, 0, 0), Qt::UTC);
    std::unique_ptr<EventLog> m_log;
};

const QDate cDay(2026, 6, 20);

} // namespace

class TestEventLog : public QObject {
    Q_OBJECT

private slots:
    void linesInOrderWithBothClocks();
    void fieldsAreQuotedAsCsv_data();
    void fieldsAreQuotedAsCsv();
    void eachDayHasItsOwnFile();
    void anExistingFileIsAppendedTo();
    void aFailingDiskIsReportedOnceAndAppendGoesOn_data();
    void aFailingDiskIsReportedOnceAndAppendGoesOn();
    void anUnwritableFolderIsReportedOnce();
    void theDailyLimitStopsTheLogUntilTheNextDay();
    void userFolderIsTheDataFolder();
};

void TestEventLog::linesInOrderWithBothClocks()
{
    LogFixture fixture;
    fixture.append(QStringLiteral("start"), 10);
    fixture.pass(10'000);
    fixture.append(QStringLiteral("period"), 120);
    fixture.pass(1);
    fixture.append(QStringLiteral("signal:1"), 120);
    fixture.log().waitWritten();
    const QByteArrayList expected{
        EventLog::header().trimmed(),
        "2026-06-20T09:00:00.000Z,5.000,start,AB,shooting,10,clock,run1,",
        "2026-06-20T09:00:10.000Z,15.000,period,AB,shooting,120,clock,run1,",
        "2026-06-20T09:00:10.001Z,15.001,signal:1,AB,shooting,120,clock,run1,",
    };
    QCOMPARE(fixture.lines(cDay), expected);
}

void TestEventLog::fieldsAreQuotedAsCsv_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringLiteral("phone 3f2a (192.168.1.20)") << QByteArray("phone 3f2a (192.168.1.20)");
    QTest::newRow("comma") << QStringLiteral("a,b") << QByteArray("\"a,b\"");
    QTest::newRow("quote") << QStringLiteral("say \"x\"") << QByteArray("\"say \"\"x\"\"\"");
    QTest::newRow("line break") << QStringLiteral("one\ntwo\r") << QByteArray("one two ");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestEventLog::fieldsAreQuotedAsCsv()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, written);
    LogFixture fixture;
    fixture.log().append({QStringLiteral("reset-round"), QString(), QStringLiteral("stopped"), -1, source, source});
    fixture.log().waitWritten();
    const QByteArrayList lines = fixture.lines(cDay);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], "2026-06-20T09:00:00.000Z,5.000,reset-round,,stopped,," + written + ",run1," + written);
}

void TestEventLog::eachDayHasItsOwnFile()
{
    LogFixture fixture;
    fixture.m_wall = QDateTime(cDay, QTime(23, 59, 59, 500), Qt::UTC);
    fixture.append(QStringLiteral("start"));
    fixture.pass(1'000);
    fixture.append(QStringLiteral("reset-round"));
    fixture.log().waitWritten();
    QCOMPARE(fixture.lines(cDay).size(), 2);
    const QByteArrayList next = fixture.lines(cDay.addDays(1));
    QCOMPARE(next.size(), 2);
    QCOMPARE(next[0], EventLog::header().trimmed());
    QVERIFY(next[1].startsWith("2026-06-21T00:00:00.500Z,6.000,reset-round,"));
}

void TestEventLog::anExistingFileIsAppendedTo()
{
    LogFixture fixture;
    fixture.m_options.run.clear(); // each run names itself by the time it started
    fixture.append(QStringLiteral("start"));
    fixture.m_log.reset(); // the program ends; the same day it starts again
    fixture.pass(61'250);
    fixture.append(QStringLiteral("reset-round"));
    fixture.log().waitWritten();
    const QByteArrayList lines = fixture.lines(cDay);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.count(EventLog::header().trimmed()), 1);
    QVERIFY(lines[1].endsWith(",start,AB,shooting,,clock,2026-06-20T09:00:00.000Z,"));
    QVERIFY(lines[2].endsWith(",reset-round,AB,shooting,,clock,2026-06-20T09:01:01.250Z,"));
}

void TestEventLog::aFailingDiskIsReportedOnceAndAppendGoesOn_data()
{
    QTest::addColumn<bool>("realDevice");
    QTest::newRow("fake full device") << false;
    QTest::newRow("/dev/full") << true;
}

void TestEventLog::aFailingDiskIsReportedOnceAndAppendGoesOn()
{
    QFETCH(bool, realDevice);
    if (realDevice && !QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    LogFixture fixture;
    std::atomic<int> opened = 0;
    fixture.m_options.openDevice = [&](const QString &) -> std::unique_ptr<QIODevice> {
        ++opened;
        if (!realDevice)
            return std::make_unique<FullDevice>();
        auto file = std::make_unique<QFile>(QStringLiteral("/dev/full"));
        file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return file;
    };
    QSignalSpy problems(&fixture.log(), &EventLog::problem);
    for (int i = 0; i < 20; ++i)
        fixture.append(QStringLiteral("period"), i);
    fixture.log().waitWritten();
    QTRY_COMPARE(problems.count(), 1);
    QVERIFY2(problems[0][0].toString().contains(QStringLiteral("cannot write")), qPrintable(problems[0][0].toString()));
    // More lines, more failures: still the one report, and the writer keeps taking lines.
    for (int i = 0; i < 20; ++i)
        fixture.append(QStringLiteral("period"), i);
    fixture.log().waitWritten();
    QCoreApplication::processEvents();
    QCOMPARE(problems.count(), 1);
    QCOMPARE(opened.load(), 1);
}

void TestEventLog::anUnwritableFolderIsReportedOnce()
{
    LogFixture fixture;
    // A file where the folder should be: neither the folder nor the day's file can be made.
    QFile blocker(fixture.m_options.folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy problems(&fixture.log(), &EventLog::problem);
    for (int i = 0; i < 5; ++i)
        fixture.append(QStringLiteral("start"));
    fixture.log().waitWritten();
    QTRY_COMPARE(problems.count(), 1);
    QVERIFY(problems[0][0].toString().contains(QStringLiteral("cannot open")));
    QCoreApplication::processEvents();
    QCOMPARE(problems.count(), 1);
}

void TestEventLog::theDailyLimitStopsTheLogUntilTheNextDay()
{
    LogFixture fixture;
    fixture.m_options.dailyLimit = 4'000;
    QSignalSpy problems(&fixture.log(), &EventLog::problem);
    for (int i = 0; i < 200; ++i) {
        fixture.append(QStringLiteral("period"), i);
        fixture.pass(100);
    }
    fixture.log().waitWritten();
    const QString name = EventLog::fileName(fixture.m_options.folder, cDay);
    QVERIFY(QFileInfo(name).size() <= 4'000);
    const QByteArrayList lines = fixture.lines(cDay);
    QVERIFY(lines.size() > 10);
    QVERIFY2(lines.last().contains(",log-stopped,"), lines.last());
    QCOMPARE(lines.count(lines.last()), 1);
    QTRY_COMPARE(problems.count(), 1);
    QVERIFY(problems[0][0].toString().contains(QStringLiteral("stops writing until tomorrow")));

    // Nothing more that day; the next day starts a file of its own.
    fixture.append(QStringLiteral("reset-round"));
    fixture.m_wall = fixture.m_wall.addDays(1);
    fixture.append(QStringLiteral("start"));
    fixture.log().waitWritten();
    QCOMPARE(fixture.lines(cDay).size(), lines.size());
    QCOMPARE(fixture.lines(cDay.addDays(1)).size(), 2);
}

void TestEventLog::userFolderIsTheDataFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QVERIFY(EventLog::userFolder().startsWith(data));
    QStandardPaths::setTestModeEnabled(false);
}

QTEST_GUILESS_MAIN(TestEventLog)
#include "tst_eventlog.moc"
