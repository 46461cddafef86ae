// A round taken up again after the program ended unexpectedly: the whole program runs a
// round, ends without a close (as a crash or a flat battery ends it), and a second program
// over the same journal starts with the round where it was, frozen and silent, its settings
// file opened again, a bar saying so; a clean end, an old journal or another file leave the
// start as it always was.
#include "mainwindowfixture.h"
#include "noticebar.h"
#include "roundjournal.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// How a row halts its round before the crash; with None the clock is still counting when the
// program goes away.
enum class Stop { None, Judge, Emergency };

// The program of one run over a journal folder shared with the runs before and after it.
struct Run {
    // Two runs over the same folder stand for the program before and after the crash. The time
    // behind nowMs must outlive the run.
    Run(const QString &folder, qint64 *nowMs)
    {
        MainWindowFixture::Options options;
        options.roundJournalFolder = folder;
        // The pointer is captured, not the time, so a test that moves its own time forward moves
        // it for a running program too.
        options.wallClockMs = [nowMs] { return *nowMs; };
        f = std::make_unique<MainWindowFixture>(options);
    }
    // An empty name leaves the choice of settings file to the journal; a name given here takes
    // precedence over it.
    void takeUp(const QString &file)
    {
        f->program().takeUp(file);
        // The first record is on disk and the heartbeat mapped before the round starts.
        f->program().roundJournal()->waitWritten();
    }
    // The journal catches up with what happened; then the process is gone without a close.
    void crash()
    {
        // Pending events are delivered first, so that journal work they set off is covered by the
        // wait that follows.
        QCoreApplication::processEvents();
        f->program().roundJournal()->waitWritten();
        // Destroying the fixture without closing its window is what stands for the crash. f is
        // null from here on, so bar() must not be called afterwards.
        f.reset();
    }
    // Gives null where the window has no such bar, which notRestored() relies on.
    NoticeBar *bar() { return f->window().findChild<NoticeBar *>(u"restoredBar"_s); }

    std::unique_ptr<MainWindowFixture> f;
};

} // namespace

// Each test lets one Run play a round and crash, then starts a second Run over the same folder and
// compares what it shows. Both read the wall time from m_nowMs, so the pause between them is set
// by adding to it.
class TestMainWindowRestore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void restoredRoundStandsFrozen_data();
    void restoredRoundStandsFrozen();
    void restoredFinalKeepsBothSides();
    void discardGivesTheFreshStart();
    void notRestored_data();
    void notRestored();

private:
    QString writeSettings(int waves, const QString &name = u"club.nclk"_s);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Wall time in milliseconds. init() does not set it back, so it carries on from row to row.
    qint64 m_nowMs = 1'780'000'000'000;
};

void TestMainWindowRestore::init()
{
    // Runs before each data row; replacing the pointer deletes the former folder, so no journal
    // reaches the next row.
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestMainWindowRestore::writeSettings(int waves, const QString &name)
{
    ClockSettings settings;
    settings.setNumberOfWaves(waves);
    settings.setCountEnds(true);
    // Without practice ends the first end already counts, hence "End 1 / 12" in the rows.
    settings.setPracticeEnds(0);
    settings.setEnableRemoteControl(false);
    const QString file = m_dir->filePath(name);
    settings.saveToFile(file);
    return file;
}

void TestMainWindowRestore::restoredRoundStandsFrozen_data()
{
    QTest::addColumn<int>("waves");
    QTest::addColumn<int>("seconds"); // run after Start
    QTest::addColumn<Stop>("stop");
    QTest::addColumn<ClockState>("period");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("wave");
    QTest::addColumn<QString>("endCount");
    // 10 s preparation, 120 s shooting of which the last 30 closing, per wave.
    QTest::newRow("preparation") << 1 << 4 << Stop::None << ClockState::Preparation << 6 << 1 << u"End 1 / 12"_s;
    // 10 s of preparation and 37 s of shooting leave 120 - 37 = 83.
    QTest::newRow("shooting") << 1 << 10 + 37 << Stop::None << ClockState::Shooting << 83 << 1 << u"End 1 / 12"_s;
    // 120 - 95 = 25, which lies within the closing 30.
    QTest::newRow("closing") << 1 << 10 + 95 << Stop::None << ClockState::Closing << 25 << 1 << u"End 1 / 12"_s;
    // The first wave takes 10 + 120 = 130 s; the second is then 20 s into its shooting, with 100
    // left. Both waves belong to the same end, so the count stays at 1.
    QTest::newRow("second wave") << 2 << 130 + 10 + 20 << Stop::None << ClockState::Shooting << 100 << 2
                                 << u"End 1 / 12"_s;
    QTest::newRow("judge stopped") << 1 << 10 + 30 << Stop::Judge << ClockState::Shooting << 90 << 1 << u"End 1 / 12"_s;
    QTest::newRow("emergency stopped") << 1 << 10 + 30 << Stop::Emergency << ClockState::Shooting << 90 << 1
                                       << u"End 1 / 12"_s;
    // The only wave is over after 130 s; the end count has moved on to 2 and the 5 s more change
    // nothing.
    QTest::newRow("between rounds") << 1 << 130 + 5 << Stop::None << ClockState::Stopped << 0 << 1 << u"End 2 / 12"_s;
}

void TestMainWindowRestore::restoredRoundStandsFrozen()
{
    QFETCH(int, waves);
    QFETCH(int, seconds);
    QFETCH(Stop, stop);
    QFETCH(ClockState, period);
    QFETCH(int, time);
    QFETCH(int, wave);
    QFETCH(QString, endCount);
    const QString file = writeSettings(waves);
    {
        // This program must be gone before the second one opens the journal, so it lives in a
        // block of its own.
        Run before(m_dir->filePath(u"journal"_s), &m_nowMs);
        before.takeUp(file);
        before.f->pressStart();
        before.f->runSeconds(seconds);
        if (stop == Stop::Judge)
            before.f->action("judgeStopAction")->trigger();
        if (stop == Stop::Emergency)
            before.f->action("emergencyStopAction")->trigger();
        // Checked before the crash as well, so that a wrong time later can only come from the
        // restoring.
        QCOMPARE(before.f->control().face().time, time);
        before.crash();
    }
    // The pause must not be taken off the clock: the shooting row comes back at 83, not at 63.
    m_nowMs += 20'000;

    Run after(m_dir->filePath(u"journal"_s), &m_nowMs);
    after.takeUp(QString());
    MainWindowFixture &f = *after.f;
    QCOMPARE(f.settings().currentFileName(), file); // opened again by itself
    const ClockFace &face = f.control().face();
    QCOMPARE(face.period, period);
    QCOMPARE(face.time, time);
    QCOMPARE(f.clock().currentWave(), wave);
    QCOMPARE(face.endCount, endCount);
    // A round that was counting or under an emergency stop comes back under the emergency stop;
    // after a judge stop it comes back with that stop alone.
    const bool counting = period != ClockState::Stopped && stop != Stop::Judge;
    QCOMPARE(face.emergencyStopped, counting);
    QCOMPARE(face.judgeStopped, period != ClockState::Stopped);
    QVERIFY(after.bar() && !after.bar()->isHidden());
    QVERIFY2(after.bar()->text().contains(endCount), qPrintable(after.bar()->text()));
    // Nothing runs and nothing sounds until the operator acts.
    f.runSeconds(15);
    // A clock that ran on would show 68 here in the shooting row.
    QCOMPARE(f.control().face().time, time);
    QCOMPARE(*f.m_signals, SignalLog{});

    if (counting) {
        // Resume sounds one beep, where a start sounds two.
        f.action("resumeAction")->trigger();
        QCOMPARE(*f.m_signals, SignalLog{1});
        QVERIFY(after.bar()->isHidden());
        // The period ends exactly when it would have: the time it showed, from Resume on.
        f.runSeconds(time - 1);
        QCOMPARE(f.control().face().time, 1);
        // Read now instead of taken from the row: the shooting row, restored at 83, has passed
        // into Closing by the time 1 s is left.
        const ClockState last = f.control().face().period;
        f.runSeconds(1);
        QVERIFY(f.control().face().period != last);
    } else if (stop == Stop::Judge) {
        // A judge stop is not resumed here; it must come back with its reset on offer.
        QVERIFY(f.control().face().resetOffered);
    } else {
        // Between rounds nothing is frozen, so Start begins the next end and takes the bar away.
        f.pressStart();
        QCOMPARE(*f.m_signals, SignalLog{2});
        QVERIFY(after.bar()->isHidden());
    }
}

void TestMainWindowRestore::restoredFinalKeepsBothSides()
{
    // A team final: the left team shot 7 s, passed the turn, the right team has shot 3 s.
    ClockSettings settings;
    settings.alternating().enabled = true;
    settings.alternating().timing = AlternatingSettings::Timing::Team;
    // Without a walk-up the seconds come straight off the shooting side's 120: 120 - 7 = 113 on
    // the left, 120 - 3 = 117 on the right.
    settings.alternating().walkUpTime = 0;
    settings.alternating().leftName = u"KOR"_s;
    settings.alternating().rightName = u"GER"_s;
    const QString file = m_dir->filePath(u"final.nclk"_s);
    settings.saveToFile(file);
    {
        Run before(m_dir->filePath(u"journal"_s), &m_nowMs);
        before.takeUp(file);
        before.f->pressStart();
        before.f->runAlternatingSeconds(7);
        // A second press during the turn passes it to the other side.
        before.f->pressStart();
        before.f->runAlternatingSeconds(3);
        before.crash();
    }
    Run after(m_dir->filePath(u"journal"_s), &m_nowMs);
    after.takeUp(QString());
    MainWindowFixture &f = *after.f;
    const AlternatingClock &finals = f.control().alternatingClock();
    QCOMPARE(finals.activeSide(), AlternatingSide::Right);
    QCOMPARE(finals.remaining(AlternatingSide::Right), 117);
    QCOMPARE(finals.remaining(AlternatingSide::Left), 113);
    QCOMPARE(finals.turnsTaken(AlternatingSide::Left), 1);
    QVERIFY(f.control().face().emergencyStopped);
    QVERIFY2(after.bar()->text().contains(u"GER shooting, 117 s left"_s), qPrintable(after.bar()->text()));
    f.runAlternatingSeconds(10);
    // The ten seconds before this are lost on a frozen clock; after Resume 17 s bring it from 117
    // to 100.
    QCOMPARE(finals.remaining(AlternatingSide::Right), 117);
    QCOMPARE(*f.m_signals, SignalLog{});
    f.action("resumeAction")->trigger();
    f.runAlternatingSeconds(17);
    QCOMPARE(finals.remaining(AlternatingSide::Right), 100);
}

void TestMainWindowRestore::discardGivesTheFreshStart()
{
    const QString file = writeSettings(2);
    {
        Run before(m_dir->filePath(u"journal"_s), &m_nowMs);
        before.takeUp(file);
        before.f->pressStart();
        before.f->runSeconds(130 + 10 + 20);
        before.crash();
    }
    Run after(m_dir->filePath(u"journal"_s), &m_nowMs);
    after.takeUp(QString());
    MainWindowFixture &f = *after.f;
    // Shows that the round was restored, so that the discard has something to undo.
    QCOMPARE(f.clock().currentWave(), 2);
    QTest::mouseClick(after.bar()->findChild<QPushButton *>(u"noticeAction"_s), Qt::LeftButton);
    QVERIFY(after.bar()->isHidden());
    // As a start without a journal shows it.
    Run fresh(m_dir->filePath(u"no journal"_s), &m_nowMs);
    // The reference is a third program over an empty journal folder with the same settings file;
    // the whole face is compared, not single values.
    fresh.takeUp(file);
    QVERIFY(f.control().face() == fresh.f->control().face());
    QCOMPARE(f.clock().currentWave(), fresh.f->clock().currentWave());
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog{2});
    QCOMPARE(f.control().face().time, 10);
}

void TestMainWindowRestore::notRestored_data()
{
    // A key that the test compares with literals to choose its steps; a new row needs its branch
    // there.
    QTest::addColumn<QString>("how");
    QTest::newRow("closed cleanly") << u"closed"_s;
    QTest::newRow("ended more than 30 minutes ago") << u"old"_s;
    QTest::newRow("another file named on the command line") << u"other file"_s;
    QTest::newRow("journal damaged") << u"damaged"_s;
    QTest::newRow("nothing had happened yet") << u"untouched"_s;
}

void TestMainWindowRestore::notRestored()
{
    QFETCH(QString, how);
    const QString file = writeSettings(1);
    const QString other = writeSettings(1, u"other.nclk"_s);
    const QString folder = m_dir->filePath(u"journal"_s);
    {
        Run before(folder, &m_nowMs);
        before.takeUp(file);
        if (how != u"untouched") {
            before.f->pressStart();
            // Stops at 90 s left, a state that restoredRoundStandsFrozen() does get back, so the
            // row's own cause must be what prevents it here.
            before.f->runSeconds(10 + 30);
        }
        if (how == u"closed") {
            // A judge stop by itself is restored; the close after it makes the end a clean one.
            before.f->action("judgeStopAction")->trigger();
            before.f->window().close();
        }
        before.crash();
    }
    if (how == u"old")
        m_nowMs += ClockProgram::cRestoreWithinMs + 1000;
    if (how == u"damaged") {
        // Cut off after the clock key, the text is no complete JSON. The file object closes at the
        // end of this block, before the second program reads the journal.
        QFile journal(folder + u"/round-journal.json"_s);
        QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write("{\"format\":\"nockline-round-journal\",\"version\":1,\"clock\":");
    }
    Run after(folder, &m_nowMs);
    after.takeUp(how == u"other file" ? other : QString());
    MainWindowFixture &f = *after.f;
    // The bar must not exist at all, which is more than being hidden.
    QVERIFY(!after.bar());
    QCOMPARE(f.control().face().period, ClockState::Stopped);
    // An untouched program still has its settings file opened again, though there is no round to
    // restore; the closed, old and damaged rows start without a file.
    QCOMPARE(f.settings().currentFileName(), how == u"other file" ? other : how == u"untouched" ? file : QString());
    // Only a damaged journal is worth a notice to the operator.
    QCOMPARE(f.m_box->m_notices.size(), how == u"damaged" ? 1 : 0);
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog{2});
}

QTEST_MAIN(TestMainWindowRestore)
#include "tst_mainwindowrestore.moc"
