// The judges' event log wired into the main window: a whole round writes its lines in order
// with the monotonic times of the (fake) clock, a failing disk is reported once while the
// clock goes on, and the menu opens the log's folder.
#include "mainwindowfixture.h"
#include "clocksettings.h"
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
    explicit LoggedWindow(EventLog::DeviceOpener openDevice = {})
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

    // The day's lines without the wall-clock column (fixed here), header included.
    QStringList lines()
    {
        m_log->waitWritten();
        QFile file(EventLog::fileName(m_log->folder(), cDay));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                result << QString::fromUtf8(line).section(u',', 1);
        return result;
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
    void menuOpensTheLogFolder();
    void withoutALogNothingIsWritten();
};

void TestMainWindowEventLog::wholeRoundWritesItsLinesInOrder()
{
    LoggedWindow w;
    MainWindowFixture &f = *w.m_window;
    f.pressStart();
    w.runSeconds(10 + 90 + 30);     // AB: preparation, shooting, closing
    w.runSeconds(10 + 50);          // CD: preparation, 50 s of shooting
    f.pressStart();                 // CD done early: the round ends
    const QStringList expected{
        QStringLiteral("seconds,event,wave,period,remaining,source"),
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
    QVERIFY2(lines.contains(QStringLiteral("2.000,single-arrows:3,AB,stopped,,operator")), qPrintable(lines.join(u'\n')));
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

QTEST_MAIN(TestMainWindowEventLog)
#include "tst_mainwindoweventlog.moc"
