// The clock control on its own, without a window: the signals of a round, the cues for the
// adverts, and who the event log says caused what.
#include "archeryerror.h"
#include "clockcontrol.h"
#include "clocksettings.h"
#include "eventlog.h"
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "recordingsignalplayer.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct ControlFixture {
    explicit ControlFixture(std::shared_ptr<EventLog> log = {})
    {
        ClockControlDeps deps;
        auto watch = std::make_unique<FakeStopWatch>();
        auto timer = std::make_unique<FakePeriodicTimer>();
        m_watch = watch.get();
        m_timer = timer.get();
        deps.stopWatch = std::move(watch);
        deps.timer = std::move(timer);
        for (int i = 0; i < 4; ++i) {
            auto player = std::make_unique<RecordingSignalPlayer>(i + 1, m_signals);
            player->load(u"beep.wav"_s);
            deps.signalPlayers[static_cast<std::size_t>(i)] = std::move(player);
        }
        auto finalsWatch = std::make_unique<FakeStopWatch>();
        auto finalsTimer = std::make_unique<FakePeriodicTimer>();
        m_finalsWatch = finalsWatch.get();
        m_finalsTimer = finalsTimer.get();
        deps.alternatingStopWatch = std::move(finalsWatch);
        deps.alternatingTimer = std::move(finalsTimer);
        deps.eventLog = std::move(log);
        auto undoWatch = std::make_unique<FakeStopWatch>();
        m_undoWatch = undoWatch.get();
        deps.undoStopWatch = std::move(undoWatch);
        m_control = std::make_unique<ClockControl>(std::move(deps), m_settings);
    }

    void runSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_watch->advance(1000);
            m_undoWatch->advance(1000);
            m_finalsWatch->advance(1000);
            if (m_timer->isEnabled())
                m_timer->fire();
            if (m_finalsTimer->isEnabled())
                m_finalsTimer->fire();
        }
    }

    // A final of two teams (120 s each for the end) or individuals (20 s an arrow), no walk-up.
    void startFinal(AlternatingSettings::Timing timing)
    {
        AlternatingSettings &finals = m_settings.alternating();
        finals.enabled = true;
        finals.timing = timing;
        finals.walkUpTime = 0;
        m_control->applySettings(m_settings);
    }

    ClockSettings m_settings;
    std::shared_ptr<SignalLog> m_signals = std::make_shared<SignalLog>();
    FakeStopWatch *m_watch = nullptr;
    FakePeriodicTimer *m_timer = nullptr;
    FakeStopWatch *m_undoWatch = nullptr;
    FakeStopWatch *m_finalsWatch = nullptr;
    FakePeriodicTimer *m_finalsTimer = nullptr;
    std::unique_ptr<ClockControl> m_control;
};

} // namespace

class TestClockControl : public QObject {
    Q_OBJECT
private slots:
    void aRoundSoundsItsSignalsAndCuesTheAdverts();
    void aJudgeStopAndItsResetStaySilent();
    void eachCommandIsLoggedAsItsSourcesOwn();
    void undoTakesBackAnEarlyChangeOfWave();
    void undoOfAResetAndItsLimits();
    void undoTakesBackATurnPassedTooEarly_data();
    void undoTakesBackATurnPassedTooEarly();
};

void TestClockControl::aRoundSoundsItsSignalsAndCuesTheAdverts()
{
    ControlFixture f;
    QSignalSpy needed(f.m_control.get(), &ClockControl::timeAreaNeeded);
    QSignalSpy stopped(f.m_control.get(), &ClockControl::clockStopped);
    QSignalSpy faces(f.m_control.get(), &ClockControl::faceChanged);
    f.m_control->startOrChangeWave();
    QCOMPARE(needed.count(), 1);
    f.runSeconds(2 * (10 + 120));
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 2, 1, 3}));
    QCOMPARE(stopped.count(), 1);
    QVERIFY(faces.count() > 2 * 130);
    QCOMPARE(f.m_control->face().startCaption, u"Start"_s);
}

void TestClockControl::aJudgeStopAndItsResetStaySilent()
{
    ControlFixture f;
    f.m_control->startOrChangeWave();
    f.runSeconds(20);
    f.m_control->judgeStop();
    f.m_control->resetRound();
    f.runSeconds(200);
    QCOMPARE(*f.m_signals, SignalLog({2, 1}));
    QVERIFY(offers(f.m_control->face(), u"reset-wave"_s));
    QVERIFY(!offers(f.m_control->face(), u"emergency-stop"_s));
}

void TestClockControl::eachCommandIsLoggedAsItsSourcesOwn()
{
    QTemporaryDir dir;
    EventLog::Options options;
    options.folder = dir.path();
    options.run = u"run"_s;
    options.wallClock = [] { return QDateTime(QDate(2026, 6, 20), QTime(9, 0), Qt::UTC); };
    options.monotonicMs = [] { return qint64(1000); };
    auto log = std::make_shared<EventLog>(options);
    ControlFixture f(log);
    f.m_control->runAs(u"phone 1234abcd 127.0.0.1"_s, [&] { f.m_control->startOrChangeWave(); });
    f.runSeconds(10);
    log->waitWritten();
    QFile file(EventLog::fileName(dir.path(), QDate(2026, 6, 20)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().trimmed().split('\n');
    const QByteArray when = "2026-06-20T09:00:00.000Z,1.000,";
    QCOMPARE(lines.mid(1), (QByteArrayList{
                               when + "start,AB,stopped,,phone 1234abcd 127.0.0.1,run,",
                               when + "period,AB,preparation,10,phone 1234abcd 127.0.0.1,run,",
                               when + "signal:2,AB,preparation,10,phone 1234abcd 127.0.0.1,run,",
                               // The time ran out: the clock's doing.
                               when + "period,AB,shooting,120,clock,run,",
                               when + "signal:1,AB,shooting,120,clock,run,",
                           }));
}

void TestClockControl::undoTakesBackAnEarlyChangeOfWave()
{
    // Change Wave pressed while wave 1 still shoots: undone, the clock stands frozen at the
    // second it had, silent, as after an emergency stop; Resume goes on with wave 1's time.
    QTemporaryDir dir;
    EventLog::Options options;
    options.folder = dir.path();
    options.wallClock = [] { return QDateTime(QDate(2026, 6, 20), QTime(9, 0), Qt::UTC); };
    auto log = std::make_shared<EventLog>(options);
    ControlFixture f(log);
    f.m_control->startOrChangeWave();
    f.runSeconds(10 + 40); // 80 s of wave 1's shooting left
    QCOMPARE(f.m_control->face().time, 80);
    f.m_control->startOrChangeWave();
    f.runSeconds(5);
    QCOMPARE(f.m_control->face().period, ClockState::Preparation);
    QCOMPARE(f.m_control->undoableCommand(), u"change-wave"_s);
    const SignalLog before = *f.m_signals;

    f.m_control->undo();
    const ClockFace &face = f.m_control->face();
    QCOMPARE(face.period, ClockState::Shooting);
    QCOMPARE(face.time, 80);
    QVERIFY(face.emergencyStopped && face.resumeOffered);
    QCOMPARE(*f.m_signals, before);
    f.runSeconds(20);
    QCOMPARE(f.m_control->face().time, 80);
    QCOMPARE(*f.m_signals, before);
    QCOMPARE(f.m_control->undoableCommand(), QString()); // one undo per command

    f.m_control->resumeAfterEmergency();
    SignalLog resumed = before;
    resumed.push_back(1); // Resume's one beep
    QCOMPARE(*f.m_signals, resumed);
    f.runSeconds(79);
    QCOMPARE(f.m_control->face().period, ClockState::Closing);
    f.runSeconds(1);
    QCOMPARE(f.m_control->face().period, ClockState::Preparation); // wave 2 now, on time
    QCOMPARE(f.m_control->clock().currentWave(), 2);

    log->waitWritten();
    QFile file(EventLog::fileName(dir.path(), QDate(2026, 6, 20)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(u",undo,"_s) && text.contains(u",change-wave\n"_s), qPrintable(text));
}

void TestClockControl::undoOfAResetAndItsLimits()
{
    ControlFixture f;
    // Nothing given yet: nothing to undo, and the operator is told.
    QVERIFY_THROWS_EXCEPTION(ArcheryError, f.m_control->undo());

    f.m_control->startOrChangeWave();
    f.runSeconds(10 + 30);
    f.m_control->judgeStop();
    f.m_control->resetRound();
    QCOMPARE(f.m_control->face().period, ClockState::Stopped);
    const SignalLog before = *f.m_signals;
    f.m_control->undo();
    // Back where the reset found it: wave 1's shooting period held by the judge at 90 s, the
    // resets offered again; silent.
    QCOMPARE(f.m_control->face().period, ClockState::Shooting);
    QCOMPARE(f.m_control->face().time, 90);
    QVERIFY(f.m_control->clock().isJudgeStopped());
    QVERIFY(f.m_control->face().resetOffered);
    QCOMPARE(*f.m_signals, before);
    f.runSeconds(10);
    QCOMPARE(f.m_control->face().time, 90);

    // A command older than the window is not taken back.
    f.m_control->resetRound();
    f.m_control->startOrChangeWave();
    f.runSeconds(5);
    f.m_control->startOrChangeWave();
    f.runSeconds(int(ClockControl::undoWindowMs / 1000) + 1);
    QCOMPARE(f.m_control->undoableCommand(), QString());
    QVERIFY_THROWS_EXCEPTION(ArcheryError, f.m_control->undo());
}

void TestClockControl::undoTakesBackATurnPassedTooEarly_data()
{
    QTest::addColumn<AlternatingSettings::Timing>("timing");
    QTest::addColumn<int>("full");
    QTest::newRow("teams") << AlternatingSettings::Timing::Team << 120;
    QTest::newRow("individuals") << AlternatingSettings::Timing::Individual << 20;
}

void TestClockControl::undoTakesBackATurnPassedTooEarly()
{
    // The operator passes the turn while the left side still shoots: undone, the left side's
    // clock stands frozen with the time it had, the right side's is as it was, and nothing
    // sounds; Resume goes on with the left side's time, to the second.
    QFETCH(AlternatingSettings::Timing, timing);
    QFETCH(int, full);
    ControlFixture f;
    f.startFinal(timing);
    f.m_control->startOrChangeWave(); // the end starts with the left side's turn
    f.runSeconds(7);
    const AlternatingClock &finals = f.m_control->alternatingClock();
    QCOMPARE(finals.remaining(AlternatingSide::Left), full - 7);
    f.m_control->startOrChangeWave(); // too early
    f.runSeconds(3);
    QCOMPARE(finals.activeSide(), AlternatingSide::Right);
    QCOMPARE(f.m_control->undoableCommand(), u"next-turn"_s);
    const SignalLog before = *f.m_signals;

    f.m_control->undo();
    QCOMPARE(finals.activeSide(), AlternatingSide::Left);
    QCOMPARE(finals.remaining(AlternatingSide::Left), full - 7);
    QCOMPARE(finals.remaining(AlternatingSide::Right), full);
    QCOMPARE(finals.turnsTaken(AlternatingSide::Left), 0);
    QVERIFY(f.m_control->face().emergencyStopped);
    f.runSeconds(5);
    QCOMPARE(finals.remaining(AlternatingSide::Left), full - 7);
    QCOMPARE(*f.m_signals, before);

    f.m_control->resumeAfterEmergency();
    f.runSeconds(full - 8);
    QCOMPARE(finals.activeSide(), AlternatingSide::Left);
    QCOMPARE(finals.remaining(AlternatingSide::Left), 1);
    f.runSeconds(1);
    QCOMPARE(finals.activeSide(), AlternatingSide::Right); // the left side's time ran out
}

QTEST_GUILESS_MAIN(TestClockControl)
#include "tst_clockcontrol.moc"
