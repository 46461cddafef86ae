// The judges' event log wired into the main window: a whole round writes its lines in order
// with the monotonic times of the (fake) clock, a failing disk is reported once while the
// clock goes on, and the menu opens the log's folder.
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "setupdialog.h"
#include "whenmodal.h"

#include <QMenu>
#include <QPushButton>

#include <atomic>

namespace {

// A device that takes nothing: what a full disk does to every write.
class FullDevice final : public QIODevice {
public:
    FullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

class RecordingOpener final : public LinkOpener {
public:
    bool openUrl(const QString &address) override
    {
        m_opened << address;
        return true;
    }
    QStringList m_opened;
};

const QDate cDay(2026, 6, 20);

// A window whose log runs on the test's clocks: the program has been up 2 s when the test
// starts, and the wall clock stands at 09:00 UTC.
struct LoggedWindow {
    explicit LoggedWindow(EventLog::DeviceOpener openDevice = {}, const QString &settingsFileAtStart = {})
    {
        EventLog::Options options;
        options.folder = m_dir.path() + QStringLiteral("/events");
        options.monotonicMs = [this] { return m_uptimeMs.load(); };
        options.wallClock = [] { return QDateTime(cDay, QTime(9, 0), Qt::UTC); };
        options.openDevice = std::move(openDevice);
        m_log = std::make_shared<EventLog>(options);
        MainWindowFixture::Options window;
        window.eventLog = m_log;
        window.folderOpener = m_opener;
        window.settingsFileAtStart = settingsFileAtStart;
        m_window = std::make_unique<MainWindowFixture>(window);
    }

    // As MainWindowFixture::runSeconds, with the program's uptime passing alongside.
    void runSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_uptimeMs += 1000;
            m_window->m_watch->advance(1000);
            m_window->m_timer->fire();
        }
    }

    // The day's lines from the seconds to the source, with the detail after them where there
    // is one; the wall-clock column (fixed here) and the run (checked to be this log's) left
    // out. The header is the first line.
    QStringList lines()
    {
        m_log->waitWritten();
        QFile file(EventLog::fileName(m_log->folder(), cDay));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        const QByteArrayList all = file.readAll().split('\n');
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].isEmpty())
                continue;
            const QStringList fields = csvFields(QString::fromUtf8(all[i]));
            if (fields.size() != 9)
                return {QStringLiteral("not nine fields: ") + QString::fromUtf8(all[i])};
            if (i > 0 && fields[7] != m_log->run())
                return {QStringLiteral("another run: ") + QString::fromUtf8(all[i])};
            QString line = fields.mid(1, 6).join(u',');
            if (!fields[8].isEmpty())
                line += u',' + fields[8];
            result << line;
        }
        return result;
    }

    static QStringList csvFields(const QString &line)
    {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        return fields;
    }

    QTemporaryDir m_dir;
    std::atomic<qint64> m_uptimeMs = 2'000;
    std::shared_ptr<EventLog> m_log;
    std::shared_ptr<RecordingOpener> m_opener = std::make_shared<RecordingOpener>();
    std::unique_ptr<MainWindowFixture> m_window;
};

} // namespace

class TestMainWindowEventLog : public QObject {
    Q_OBJECT

private slots:
    void wholeRoundWritesItsLinesInOrder();
    void judgeStopAndResetsAreLogged();
    void singleArrowsAndSettingsAreLogged();
    void emergencyStopAndResumeAreLogged();
    void settingsAppliedIsLoggedAndTheDialogsTicksAreTheClocks();
    void failingDiskIsReportedOnceAndTheClockGoesOn();
    void problemAtStartUpWaitsForTheFirstFrame_data();
    void problemAtStartUpWaitsForTheFirstFrame();
    void menuOpensTheLogFolder();
    void withoutALogNothingIsWritten();
    void eachRunBeginsWithItsStart();
    void resetsLogNoPeriodThatNeverBegan_data();
    void resetsLogNoPeriodThatNeverBegan();
    void finalsLinesNameTheTurnAndBothSides();
};

void TestMainWindowEventLog::wholeRoundWritesItsLinesInOrder()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(10 + 90 + 30); // AB: preparation, shooting, closing
    w.runSeconds(10 + 50);      // CD: preparation, 50 s of shooting
    f.pressStart();             // CD done early: the round ends
    const QStringList expected{
        QStringLiteral("seconds,event,wave,period,remaining,source,detail"),
        QStringLiteral("2.000,started,,,,operator,tst_mainwindoweventlog , default settings"),
        QStringLiteral("2.000,start,AB,stopped,,operator"),
        QStringLiteral("2.000,period,AB,preparation,10,operator"),
        QStringLiteral("2.000,signal:2,AB,preparation,10,operator"),
        QStringLiteral("12.000,period,AB,shooting,120,clock"),
        QStringLiteral("12.000,signal:1,AB,shooting,120,clock"),
        QStringLiteral("102.000,period,AB,closing,30,clock"),
        // The next wave follows without a stop between them.
        QStringLiteral("132.000,period,CD,preparation,10,clock"),
        QStringLiteral("132.000,signal:2,CD,preparation,10,clock"),
        QStringLiteral("142.000,period,CD,shooting,120,clock"),
        QStringLiteral("142.000,signal:1,CD,shooting,120,clock"),
        QStringLiteral("192.000,change-wave,CD,shooting,70,operator"),
        QStringLiteral("192.000,period,CD,stopped,,operator"),
        QStringLiteral("192.000,signal:3,CD,stopped,,operator"),
    };
    QCOMPARE(w.lines(), expected);
}

void TestMainWindowEventLog::judgeStopAndResetsAreLogged()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(15);
    f.action("judgeStopAction")->trigger();
    f.action("resetWaveAction")->trigger();
    f.pressStart();
    w.runSeconds(3);
    f.action("judgeStopAction")->trigger();
    f.action("resetRoundAction")->trigger();
    QStringList events;
    for (const QString &line : w.lines())
        events << line.section(u',', 1, 1) + u' ' + line.section(u',', 4, 5);
    // Each with the seconds the clock stood at when the judge stopped it.
    const QStringList wanted{QStringLiteral("judge-stop 115,operator"), QStringLiteral("reset-wave 115,operator"),
                             QStringLiteral("judge-stop 7,operator"), QStringLiteral("reset-round 7,operator")};
    for (const QString &line : wanted)
        QVERIFY2(events.contains(line), qPrintable(events.join(u'\n')));
    QVERIFY(events.indexOf(wanted[0]) < events.indexOf(wanted[1]));
    QVERIFY(events.indexOf(wanted[2]) < events.indexOf(wanted[3]));
}

void TestMainWindowEventLog::singleArrowsAndSettingsAreLogged()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.action("arrows3Action")->trigger();
    w.runSeconds(10 + 120);
    const QStringList lines = w.lines();
    QVERIFY2(lines.contains(QStringLiteral("2.000,single-arrows:3,AB,stopped,,operator")),
             qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(QStringLiteral("12.000,period,AB,shooting,120,clock")));
    QVERIFY(lines.contains(QStringLiteral("132.000,single-arrows-end,AB,stopped,,clock")));
}

void TestMainWindowEventLog::emergencyStopAndResumeAreLogged()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(40);
    f.action("emergencyStopAction")->trigger();
    w.runSeconds(5);
    f.action("resumeAction")->trigger();
    const QStringList lines = w.lines();
    const QStringList expected{QStringLiteral("42.000,emergency-stop,AB,shooting,90,operator"),
                               QStringLiteral("42.000,signal:4,AB,shooting,90,operator"),
                               QStringLiteral("47.000,resume,AB,shooting,90,operator"),
                               QStringLiteral("47.000,signal:1,AB,shooting,90,operator")};
    QCOMPARE(lines.mid(lines.size() - 4), expected);
}

void TestMainWindowEventLog::settingsAppliedIsLoggedAndTheDialogsTicksAreTheClocks()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    // While the operator is in Setup, the round goes on: the shooting period that starts
    // meanwhile is the clock's doing, not the operator's.
    whenModal<SetupDialog>([&w](SetupDialog *dialog) {
        w.runSeconds(10);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    f.action("setupAction")->trigger();
    const QStringList lines = w.lines();
    const QStringList tail = lines.mid(lines.size() - 3);
    QCOMPARE(tail, (QStringList{QStringLiteral("12.000,period,AB,shooting,120,clock"),
                                QStringLiteral("12.000,signal:1,AB,shooting,120,clock"),
                                QStringLiteral("12.000,settings-applied,AB,shooting,120,operator")}));
}

void TestMainWindowEventLog::failingDiskIsReportedOnceAndTheClockGoesOn()
{
    LoggedWindow w([](const QString &) { return std::make_unique<FullDevice>(); });
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(10 + 90 + 30 + 10 + 5);
    w.m_log->waitWritten();
    QTRY_COMPARE(f.m_box->m_notices.size(), 1);
    QVERIFY(f.m_box->m_notices[0].contains(QStringLiteral("No space left on device")));
    QVERIFY(f.m_box->m_errors.isEmpty());
    // The clock went on through it all: every signal sounded, the second wave shoots.
    QCOMPARE(*f.m_signals, (SignalLog{2, 1, 2, 1}));
    QCOMPARE(f.led()->value(), 115);
    QCOMPARE(colourName(f.lit()), QStringLiteral("green"));
    w.runSeconds(20);
    w.m_log->waitWritten();
    QCoreApplication::processEvents();
    QCOMPARE(f.m_box->m_notices.size(), 1);
}

void TestMainWindowEventLog::problemAtStartUpWaitsForTheFirstFrame_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("window shown, not drawn yet") << true;
    QTest::newRow("window not shown") << false;
}

void TestMainWindowEventLog::problemAtStartUpWaitsForTheFirstFrame()
{
    // The run's first line fails: the log's word comes in before anything has been drawn.
    QFETCH(bool, shown);
    LoggedWindow w([](const QString &) { return std::make_unique<FullDevice>(); });
    MainWindowFixture &f = *w.m_window;
    if (shown)
        f.window().show();
    w.m_log->waitWritten();
    QCoreApplication::sendPostedEvents(w.m_log.get(), QEvent::MetaCall);
    // A box made now would hold back the clock's first frame: it comes over the frame instead.
    QCOMPARE(f.m_box->m_notices.size(), shown ? 0 : 1);
    QTRY_COMPARE(f.m_box->m_notices.size(), 1);
    QVERIFY(f.m_box->m_notices[0].contains(QStringLiteral("No space left on device")));
}

void TestMainWindowEventLog::menuOpensTheLogFolder()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    QAction *open = f.action("eventLogAction");
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("Event log"));
    QVERIFY(open->isEnabled());
    auto *menu = f.window().findChild<QMenu *>(QStringLiteral("popupMenu"));
    QVERIFY(menu->actions().contains(open));
    open->trigger();
    QCOMPARE(w.m_opener->m_opened, QStringList{QUrl::fromLocalFile(w.m_log->folder()).toString()});
    QVERIFY(QFileInfo(w.m_log->folder()).isDir());
}

void TestMainWindowEventLog::withoutALogNothingIsWritten()
{
    MainWindowFixture f;
    QVERIFY(!f.action("eventLogAction")->isEnabled());
    f.pressStart();
    f.runSeconds(12);
    QCOMPARE(*f.m_signals, (SignalLog{2, 1}));
}

// Each run's first line says what started: the program, its version and its settings file,
// and every line of a run carries that run's mark, so two runs on one day stay apart.
void TestMainWindowEventLog::eachRunBeginsWithItsStart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hall.nclk"));
    QFile settings(file);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Timing]\r\nTotalTime=90\r\n");
    settings.close();
    LoggedWindow w({}, file);
    w.m_window->program().openSettingsFile(file);
    w.m_window->pressStart();
    const QStringList lines = w.lines();
    QCOMPARE(lines.value(1), QStringLiteral("2.000,started,,,,operator,tst_mainwindoweventlog , settings ") +
                                 QDir::toNativeSeparators(file));
    QCOMPARE(lines.value(2).section(u',', 1, 1), QStringLiteral("settings-applied"));
    QCOMPARE(lines.value(3).section(u',', 1, 1), QStringLiteral("start"));
    QVERIFY(!w.m_log->run().isEmpty());
}

void TestMainWindowEventLog::resetsLogNoPeriodThatNeverBegan_data()
{
    QTest::addColumn<int>("seconds");      // after Start, before the stop
    QTest::addColumn<bool>("emergency");   // stopped by the emergency stop, not the judge
    QTest::addColumn<QString>("reset");    // the reset's action
    QTest::addColumn<QString>("lastLine"); // the event, wave, period and remaining of the last line
    QTest::newRow("Reset Round from the green of AB (through closing)")
        << 15 << false << QStringLiteral("resetRoundAction") << QStringLiteral("reset-round,AB,shooting,115");
    QTest::newRow("Reset Wave from the green of CD")
        << 145 << false << QStringLiteral("resetWaveAction") << QStringLiteral("reset-wave,CD,shooting,115");
    QTest::newRow("Reset Round from the closing of CD")
        << 245 << false << QStringLiteral("resetRoundAction") << QStringLiteral("reset-round,CD,closing,15");
    QTest::newRow("Reset Wave after an emergency stop")
        << 145 << true << QStringLiteral("resetWaveAction") << QStringLiteral("reset-wave,CD,shooting,115");
}

void TestMainWindowEventLog::resetsLogNoPeriodThatNeverBegan()
{
    QFETCH(int, seconds);
    QFETCH(bool, emergency);
    QFETCH(QString, reset);
    QFETCH(QString, lastLine);
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(seconds);
    f.action(emergency ? "emergencyStopAction" : "judgeStopAction")->trigger();
    f.window().findAction(reset)->trigger();
    w.runSeconds(30);
    const QStringList lines = w.lines();
    QCOMPARE(lines.last().section(u',', 1, 4), lastLine);
}

// In a final every line says whose turn it is, the seconds on that side's clock and both
// sides' seconds.
void TestMainWindowEventLog::finalsLinesNameTheTurnAndBothSides()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    const QString name = f.m_programDir.path() + QStringLiteral("/final.nclk");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Alternating]\r\nEnable=1\r\nLeftName=KIM Soo-jin (KOR)\r\nRightName=SMITH\r\nTiming=Team\r\n"
               "TimePerEnd=80\r\nArrowsPerSide=4\r\nArrowsPerTurn=2\r\nWalkUpTime=10\r\n");
    file.close();
    f.program().openSettingsFile(name);
    const qsizetype before = w.lines().size();
    f.pressStart();
    f.runAlternatingSeconds(10 + 30);
    f.pressStart(); // KIM passes the turn with 50 s left
    f.runAlternatingSeconds(5);
    f.action("judgeStopAction")->trigger();
    const QStringList lines = w.lines().mid(before);
    const QStringList expected{
        QStringLiteral("2.000,next-turn,,stopped,,operator,KIM Soo-jin (KOR) 80, SMITH 80"),
        QStringLiteral("2.000,signal:2,,walk-up,10,operator,KIM Soo-jin (KOR) 80, SMITH 80"),
        QStringLiteral("2.000,signal:1,KIM Soo-jin (KOR),shooting,80,clock,KIM Soo-jin (KOR) 80, SMITH 80"),
        QStringLiteral("2.000,next-turn,KIM Soo-jin (KOR),shooting,50,operator,KIM Soo-jin (KOR) 50, SMITH 80"),
        QStringLiteral("2.000,signal:1,SMITH,shooting,80,operator,KIM Soo-jin (KOR) 50, SMITH 80"),
        QStringLiteral("2.000,judge-stop,SMITH,shooting,75,operator,KIM Soo-jin (KOR) 50, SMITH 75"),
    };
    QCOMPARE(lines, expected);
}

QTEST_MAIN(TestMainWindowEventLog)
#include "tst_mainwindoweventlog.moc"
