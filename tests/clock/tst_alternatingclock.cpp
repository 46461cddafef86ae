// The alternating clock followed through whole ends: each row is a script of the operator's
// commands and passing time, checked against what both clocks show and the signals heard.
#include "alternatingclock.h"
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"

#include <QTest>

namespace {

using Timing = AlternatingTiming;

QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromLatin1(item);
    return list;
}

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

struct Fixture {
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<AlternatingClock> clock;
    QStringList signalTrace;
    int changes = 0;

    Fixture(Timing timing, int sideTime, int walkUp, int turns, AlternatingSide starting)
    {
        auto sw = std::make_unique<FakeStopWatch>();
        auto tm = std::make_unique<FakePeriodicTimer>();
        stopWatch = sw.get();
        timer = tm.get();
        clock = std::make_unique<AlternatingClock>(std::move(sw), std::move(tm));
        clock->setTiming(timing);
        clock->setSideTime(sideTime);
        clock->setWalkUpTime(walkUp);
        clock->setTurnsPerSide(turns);
        clock->setStartingSide(starting);
        clock->setChangedCallback([this] { ++changes; });
        clock->setSignalCallback([this](AlternatingSignal s) {
            switch (s) {
            case AlternatingSignal::WalkUp:
                signalTrace << QStringLiteral("walk");
                break;
            case AlternatingSignal::TurnStart:
                signalTrace << QStringLiteral("turn");
                break;
            case AlternatingSignal::EndFinished:
                signalTrace << QStringLiteral("end");
                break;
            }
        });
    }

    // Time passes with a tick every 10 ms, as the event loop delivers them.
    void run(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 10) {
            stopWatch->advance(10);
            timer->fire();
        }
    }

    // One step of a script: "run:<ms>", "late:<ms>" (time passes with no tick), or a command.
    void step(const QString &step)
    {
        if (step.startsWith(QLatin1String("run:")))
            run(step.mid(4).toInt());
        else if (step.startsWith(QLatin1String("late:")))
            stopWatch->advance(step.mid(5).toInt());
        else if (step == QLatin1String("press"))
            clock->advance();
        else if (step == QLatin1String("judge"))
            clock->judgeStop();
        else if (step == QLatin1String("pause"))
            clock->pause();
        else if (step == QLatin1String("resume"))
            clock->resume();
        else if (step == QLatin1String("resetEnd"))
            clock->resetEnd();
        else if (step == QLatin1String("resetTurn"))
            clock->resetTurn();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

    // What the screen shows: phase, whose turn, both clocks with the turns taken, the walk-up.
    QString snapshot() const
    {
        static const char *const phases[] = {"stopped", "walkup", "shooting", "finished"};
        QString text = QString::fromLatin1(phases[int(clock->phase())]);
        if (clock->isPaused())
            text += QLatin1Char('!');
        else if (clock->isJudgeStopped())
            text += QLatin1Char('*');
        if (clock->phase() == AlternatingPhase::Shooting)
            text += clock->activeSide() == AlternatingSide::Left ? QStringLiteral(" left") : QStringLiteral(" right");
        if (clock->phase() == AlternatingPhase::WalkUp)
            text += QStringLiteral(" w%1").arg(clock->walkUpRemaining());
        text += QStringLiteral(" L%1/%2 R%3/%4")
                    .arg(clock->remaining(AlternatingSide::Left))
                    .arg(clock->turnsTaken(AlternatingSide::Left))
                    .arg(clock->remaining(AlternatingSide::Right))
                    .arg(clock->turnsTaken(AlternatingSide::Right));
        return text;
    }
};

} // namespace

class TestAlternatingClock : public QObject {
    Q_OBJECT
private slots:
    void scripts_data();
    void scripts();
    void runningOutPassesTheTurnOnTheSecond();
    void pauseKeepsTheTickPhase();
    void commandsWithoutAnEndChangeNothing();
};

void TestAlternatingClock::scripts_data()
{
    QTest::addColumn<Timing>("timing");
    QTest::addColumn<int>("sideTime");
    QTest::addColumn<int>("walkUp");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("heard");

    const Timing ind = Timing::Individual;
    const Timing team = Timing::Team;
    const char *const walk = "walk";
    const char *const turn = "turn";
    const char *const end = "end";

    // Individual: 20 s per arrow, 10 s walk-up, 3 arrows each, left starts.
    QTest::newRow("ind: stopped shows full time on both")
        << ind << 20 << 10 << 3 << L({}) << S("stopped L20/0 R20/0") << L({});
    QTest::newRow("ind: walk-up counts on both, nobody shoots")
        << ind << 20 << 10 << 3 << L({"press", "run:3000"}) << S("walkup w7 L20/0 R20/0") << L({walk});
    QTest::newRow("ind: walk-up ends in the starting side's turn")
        << ind << 20 << 10 << 3 << L({"press", "run:12000"}) << S("shooting left L18/0 R20/0") << L({walk, turn});
    QTest::newRow("ind: a press in the walk-up starts the first turn now")
        << ind << 20 << 10 << 3 << L({"press", "run:2000", "press", "run:1000"}) << S("shooting left L19/0 R20/0")
        << L({walk, turn});
    QTest::newRow("ind: no walk-up starts shooting at once")
        << ind << 20 << 0 << 3 << L({"press"}) << S("shooting left L20/0 R20/0") << L({turn});
    QTest::newRow("ind: pass before time out: waiting side back to full")
        << ind << 20 << 0 << 3 << L({"press", "run:7000", "press", "run:4000"}) << S("shooting right L20/1 R16/0")
        << L({turn, turn});
    QTest::newRow("ind: running out passes the turn with its signal")
        << ind << 20 << 0 << 3 << L({"press", "run:20000"}) << S("shooting right L20/1 R20/0") << L({turn, turn});
    QTest::newRow("ind: last arrow finishes the end with the end signal")
        << ind << 20 << 0 << 3 << L({"press", "press", "press", "press", "press", "press", "press"})
        << S("finished L20/3 R20/3") << L({turn, turn, turn, turn, turn, turn, end});
    QTest::newRow("ind: last arrow running out finishes the end")
        << ind << 20 << 0 << 1 << L({"press", "press", "run:20000"}) << S("finished L20/1 R20/1")
        << L({turn, turn, end});
    QTest::newRow("ind: right starts when set")
        << ind << 20 << 0 << 3 << L({"press@right"}) << S("shooting right L20/0 R20/0") << L({turn});
    QTest::newRow("ind: start after the end begins a new end")
        << ind << 20 << 10 << 1 << L({"press", "press", "press", "press", "press", "run:1000"})
        << S("walkup w9 L20/0 R20/0") << L({walk, turn, turn, end, walk});

    // Judge stop, emergency and resets in each state.
    QTest::newRow("judge stop in the walk-up freezes it silently")
        << ind << 20 << 10 << 3 << L({"press", "run:4000", "judge", "run:9000"}) << S("walkup* w6 L20/0 R20/0")
        << L({walk});
    QTest::newRow("judge stop while shooting freezes the second; press continues")
        << ind << 20 << 0 << 3 << L({"press", "run:5500", "judge", "run:30000", "press", "run:600"})
        << S("shooting left L14/0 R20/0") << L({turn, turn});
    QTest::newRow("judge stop when stopped does nothing")
        << ind << 20 << 0 << 3 << L({"judge"}) << S("stopped L20/0 R20/0") << L({});
    QTest::newRow("judge stop after the end does nothing")
        << ind << 20 << 0 << 1 << L({"press", "press", "press", "judge"}) << S("finished L20/1 R20/1")
        << L({turn, turn, end});
    QTest::newRow("emergency pause and resume keep the side and time")
        << ind << 20 << 0 << 3 << L({"press", "press", "run:3000", "pause", "run:60000", "resume", "run:2000"})
        << S("shooting right L20/1 R15/0") << L({turn, turn});
    QTest::newRow("emergency in the walk-up then resume")
        << ind << 20 << 10 << 3 << L({"press", "run:2000", "pause", "run:9000", "resume", "run:1000"})
        << S("walkup w7 L20/0 R20/0") << L({walk});
    QTest::newRow("emergency shows as paused")
        << ind << 20 << 0 << 3 << L({"press", "run:1000", "pause"}) << S("shooting! left L19/0 R20/0") << L({turn});
    QTest::newRow("judge stop over an emergency ends it; resume no longer runs")
        << ind << 20 << 0 << 3 << L({"press", "run:1000", "pause", "judge", "resume", "run:5000"})
        << S("shooting* left L19/0 R20/0") << L({turn});
    QTest::newRow("reset end from shooting: both full, silent")
        << ind << 20 << 0 << 3 << L({"press", "press", "run:5000", "resetEnd", "run:5000"}) << S("stopped L20/0 R20/0")
        << L({turn, turn});
    QTest::newRow("reset end during an emergency")
        << ind << 20 << 0 << 3 << L({"press", "run:5000", "pause", "resetEnd"}) << S("stopped L20/0 R20/0")
        << L({turn});
    QTest::newRow("reset turn gives the turn its time back, frozen")
        << ind << 20 << 0 << 3 << L({"press", "press", "run:5000", "resetTurn", "run:5000"})
        << S("shooting* right L20/1 R20/0") << L({turn, turn});
    QTest::newRow("reset turn in the walk-up resets the end")
        << ind << 20 << 10 << 3 << L({"press", "run:2000", "resetTurn"}) << S("stopped L20/0 R20/0") << L({walk});

    // Team: 80 s per end, kept between turns, 2 turns each.
    QTest::newRow("team: time is kept between turns")
        << team << 80 << 0 << 2 << L({"press", "run:30000", "press", "run:10000", "press", "run:5000"})
        << S("shooting left L45/1 R70/1") << L({turn, turn, turn});
    QTest::newRow("team: end finishes after both sides' turns, leftovers shown")
        << team << 80 << 0 << 2 << L({"press", "run:30000", "press", "run:10000", "press", "run:5000", "press"})
        << S("shooting right L45/2 R70/1") << L({turn, turn, turn, turn});
    QTest::newRow("team: last turn finishes the end")
        << team << 80 << 0 << 2 << L({"press", "press", "press", "run:3000", "press", "press"})
        << S("finished L77/2 R80/2") << L({turn, turn, turn, turn, end});
    QTest::newRow("team: running out loses the side's arrows; the other shoots on")
        << team << 80 << 0 << 2 << L({"press", "run:80000", "run:4000", "press", "run:2000"})
        << S("shooting right L0/2 R74/1") << L({turn, turn});
    QTest::newRow("team: the other side then finishes on its own time")
        << team << 80 << 0 << 2 << L({"press", "run:80000", "run:4000", "press", "run:2000", "press"})
        << S("finished L0/2 R74/2") << L({turn, turn, end});
    QTest::newRow("team: both running out finishes the end")
        << team << 80 << 0 << 2 << L({"press", "run:80000", "run:80000"}) << S("finished L0/2 R0/2")
        << L({turn, turn, end});
    QTest::newRow("team: reset turn restores what the turn began with")
        << team << 80 << 0 << 2 << L({"press", "run:30000", "press", "press", "run:10000", "resetTurn"})
        << S("shooting* left L50/1 R80/1") << L({turn, turn, turn});
    QTest::newRow("team: reset turn after the other ran out restores the current turn's start")
        << team << 80 << 0 << 2 << L({"press", "run:80000", "run:4000", "press", "run:2000", "resetTurn"})
        << S("shooting* right L0/2 R76/1") << L({turn, turn});
    // A pass 30.4 s into the first turn leaves 49.6 s: the second turn shows 50 for 0.6 s only
    // and runs out 49.6 s after it began.
    QTest::newRow("team: the part of a second a turn used is not given back")
        << team << 80 << 0 << 2 << L({"press", "run:30400", "press", "run:10000", "press", "run:600"})
        << S("shooting left L49/1 R70/1") << L({turn, turn, turn});
    QTest::newRow("team: the kept time runs out to the tick")
        << team << 80 << 0 << 2 << L({"press", "run:30400", "press", "run:10000", "press", "run:49600"})
        << S("shooting right L0/2 R70/1") << L({turn, turn, turn, turn});
    QTest::newRow("team: a turn continued after a judge stop neither loses nor gains")
        << team << 80 << 0 << 2 << L({"press", "run:10300", "judge", "run:20000", "press", "run:69690"})
        << S("shooting left L1/0 R80/0") << L({turn, turn});
    QTest::newRow("team: ... and runs out on its last tick")
        << team << 80 << 0 << 2 << L({"press", "run:10300", "judge", "run:20000", "press", "run:69700"})
        << S("shooting right L0/2 R80/0") << L({turn, turn, turn});
    QTest::newRow("team: judge stop keeps the budget, press continues it")
        << team << 80 << 0 << 2 << L({"press", "run:10000", "judge", "run:20000", "press", "run:5000"})
        << S("shooting left L65/0 R80/0") << L({turn, turn});
}

void TestAlternatingClock::scripts()
{
    QFETCH(Timing, timing);
    QFETCH(int, sideTime);
    QFETCH(int, walkUp);
    QFETCH(int, turns);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QStringList, heard);

    Fixture f(timing, sideTime, walkUp, turns, AlternatingSide::Left);
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("press@right")) {
            f.clock->setStartingSide(AlternatingSide::Right);
            f.clock->advance();
            continue;
        }
        f.step(step);
    }
    QCOMPARE(f.snapshot(), shown);
    QCOMPARE(f.signalTrace, heard);
    // A frozen or finished clock does not wake the UI thread.
    if (f.clock->isJudgeStopped() || f.clock->phase() == AlternatingPhase::Stopped ||
        f.clock->phase() == AlternatingPhase::Finished)
        QVERIFY(!f.clock->isRunning());
}

void TestAlternatingClock::runningOutPassesTheTurnOnTheSecond()
{
    // The turn passes on the tick of second 20, not later: the next side's 20 s start there.
    Fixture f(Timing::Individual, 20, 0, 3, AlternatingSide::Left);
    f.clock->advance();
    f.run(19990);
    QCOMPARE(f.snapshot(), QStringLiteral("shooting left L1/0 R20/0"));
    f.run(10);
    QCOMPARE(f.snapshot(), QStringLiteral("shooting right L20/1 R20/0"));
    f.run(990);
    QCOMPARE(f.clock->remaining(AlternatingSide::Right), 20);
    f.run(10);
    QCOMPARE(f.clock->remaining(AlternatingSide::Right), 19);
}

void TestAlternatingClock::pauseKeepsTheTickPhase()
{
    // Paused 400 ms into a second, the next change comes 600 ms after the resume; and a press
    // right after a late tick does not take the turn from the side that just got it.
    Fixture f(Timing::Team, 80, 0, 2, AlternatingSide::Left);
    f.clock->advance();
    f.run(5400);
    QVERIFY(f.clock->pause());
    f.run(10000);
    QVERIFY(f.clock->resume());
    f.run(590);
    QCOMPARE(f.clock->remaining(AlternatingSide::Left), 75);
    f.run(10);
    QCOMPARE(f.clock->remaining(AlternatingSide::Left), 74);

    f.step(QStringLiteral("late:80000"));
    f.clock->advance(); // the late tick runs the left team out first: the press is spent on it
    QCOMPARE(f.snapshot(), QStringLiteral("shooting right L0/2 R80/0"));
}

void TestAlternatingClock::commandsWithoutAnEndChangeNothing()
{
    Fixture f(Timing::Individual, 20, 10, 3, AlternatingSide::Left);
    QVERIFY(!f.clock->pause());
    QVERIFY(!f.clock->resume());
    f.clock->judgeStop();
    f.clock->resetTurn();
    QCOMPARE(f.snapshot(), QStringLiteral("stopped L20/0 R20/0"));
    QVERIFY(f.signalTrace.isEmpty());
    // Settings changed while stopped show at once.
    f.clock->setSideTime(30);
    QCOMPARE(f.snapshot(), QStringLiteral("stopped L30/0 R30/0"));
}

QTEST_GUILESS_MAIN(TestAlternatingClock)
#include "tst_alternatingclock.moc"
