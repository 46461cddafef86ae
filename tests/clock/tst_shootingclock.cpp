#include "clockfixture.h"

#include <QLocale>
#include <QTest>

#include <initializer_list>

// Unless a row says otherwise the fixture runs the default settings: prep 10 s, shooting 120 s,
// yellow at 30 s, 40 s per single arrow, two waves "AB" and "CD", rotation on.
class TestShootingClock : public QObject {
    Q_OBJECT
private slots:
    void init();

    void newClockIsStoppedAndEmpty();
    void transitions_data();
    void transitions();
    void resets_data();
    void resets();
    void defaultRoundMatchesTypicalRound();

    void zeroPreparationTime();
    void shootingPeriodNotLongerThanYellow_data();
    void shootingPeriodNotLongerThanYellow();
    void lateTicks_data();
    void lateTicks();
    void singleArrowsWorkedExample();
    void changeWaveLeavesNextWave();
    void judgeStoppedFlag_data();
    void judgeStoppedFlag();
    void pauseKeepsTheRemainingTime_data();
    void pauseKeepsTheRemainingTime();
    void pauseCatchesUpALateTick_data();
    void pauseCatchesUpALateTick();
    void pauseIsInvisibleToLaterCommands_data();
    void pauseIsInvisibleToLaterCommands();
    void undoneCommandResumesAsIfNeverGiven_data();
    void undoneCommandResumesAsIfNeverGiven();
    void restoredStandingClockStandsAsItStood_data();
    void restoredStandingClockStandsAsItStood();
    void refusedPauseAndResume_data();
    void refusedPauseAndResume();
    void commandsEndThePause_data();
    void commandsEndThePause();
    void numberWavesBelowOneReadsOne_data();
    void numberWavesBelowOneReadsOne();
    void waveDisplayText_data();
    void waveDisplayText();
    void doReorderWaves_data();
    void doReorderWaves();
    void lastWaveWhenWaveBeyondNumberWaves_data();
    void lastWaveWhenWaveBeyondNumberWaves();
    void resetWaveAtWaveOneOrBelowIsResetRound_data();
    void resetWaveAtWaveOneOrBelowIsResetRound();

    void timerSwitching_data();
    void timerSwitching();
    void firstTickWhenStoppedSwitchesTimerOff();
    void timerPeriodRestartsWithTheStopwatch_data();
    void timerPeriodRestartsWithTheStopwatch();
    void timeEventSeesPreviousCurrenttime();
    void emptyHandlersAreSkipped();
    void destroyingCallsNoEvent();
};

namespace {

QStringList names(std::initializer_list<const char16_t *> names)
{
    QStringList list;
    for (const char16_t *name : names)
        list << QString::fromUtf16(name);
    return list;
}

} // namespace

void TestShootingClock::init()
{
    // Wave names are cased by the locale; keep the machine's own locale out of the results.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestShootingClock::newClockIsStoppedAndEmpty()
{
    auto sw = std::make_unique<FakeStopWatch>();
    auto tm = std::make_unique<FakePeriodicTimer>();
    FakePeriodicTimer *timer = tm.get();
    const ShootingClock clock(std::move(sw), std::move(tm));
    QCOMPARE(clock.currentState(), stopped);
    QCOMPARE(clock.currentTime(), 0);
    QCOMPARE(clock.currentWave(), 0);
    QCOMPARE(clock.numberWaves(), 0);
    QVERIFY(clock.waveNames().isEmpty());
    QCOMPARE(clock.waveDisplayText(), QString());
    QCOMPARE(clock.isJudgeStopped(), false);
    QCOMPARE(clock.isRunningSingleArrows(), false);
    QCOMPARE(clock.reordersWaves(), false);
    QCOMPARE(timer->interval(), 10);
    QCOMPARE(timer->isEnabled(), false);
}

void TestShootingClock::transitions_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<ClockStep>("trigger");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<St>("state");
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<QString>("text");

    const ClockStep none = [](ClockFixture &) {};
    const auto start = [](int w) { return ClockStep([w](ClockFixture &f) { f.start(w); }); };
    const auto run = [](int ms) { return ClockStep([ms](ClockFixture &f) { f.run(ms); }); };
    const auto inPrep = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toPrep(w, ms); }); };
    const auto inGreen = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toGreen(w, ms); }); };
    const auto inYellow = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toYellow(w, ms); }); };
    const ClockStep changeWave = [](ClockFixture &f) { f.changeWave(); };
    const auto singleArrows = [](bool withPrep) {
        return ClockStep([withPrep](ClockFixture &f) { f.startSingleArrows(2, withPrep); });
    };
    const auto stop = [](bool completely) {
        return ClockStep([completely](ClockFixture &f) { f.clock->stop(completely); });
    };
    const ClockStep judgeStop = [](ClockFixture &f) { f.clock->judgeStop(); };
    const ClockStep atWave1 = [](ClockFixture &f) { f.clock->setCurrentWave(1); };
    const QString ab = QStringLiteral(" AB cd");
    const QString cd = QStringLiteral(" ab CD");
    const QString rotated = QStringLiteral(" CD ab");

    // Start
    QTest::newRow("stopped (new clock): Start reports the stored 0, then P")
        << none << start(1) << QStringList{stateEv(0, prep, 1), timeEv(10, prep, 1)} << prep << 1 << 10 << true << ab;
    const ClockStep afterCompleteStop = [](ClockFixture &f) {
        f.start(2);
        f.changeWave();
    };
    QTest::newRow("stopped (after a complete stop): Start")
        << afterCompleteStop << start(1) << QStringList{stateEv(10, prep, 1), timeEv(10, prep, 1)} << prep << 1 << 10
        << true << rotated;
    QTest::newRow("prep: Start") << inPrep(2, 3000) << start(1)
                                 << QStringList{stateEv(10, prep, 1), timeEv(10, prep, 1)} << prep << 1 << 10 << true
                                 << ab;
    QTest::newRow("green: Start") << inGreen(1, 5000) << start(2)
                                  << QStringList{stateEv(10, prep, 2), timeEv(10, prep, 2)} << prep << 2 << 10 << true
                                  << cd;
    QTest::newRow("yellow: Start") << inYellow(2, 5000) << start(1)
                                   << QStringList{stateEv(10, prep, 1), timeEv(10, prep, 1)} << prep << 1 << 10 << true
                                   << ab;

    // Ticks
    QTest::newRow("prep: tick, value changed")
        << start(1) << run(1000) << QStringList{timeEv(9, prep, 1)} << prep << 1 << 9 << true << ab;
    QTest::newRow("prep: ticks within the first second report nothing")
        << start(1) << run(990) << QStringList{} << prep << 1 << 10 << true << ab;
    QTest::newRow("prep: tick reaches 0")
        << inPrep(1, 9990) << run(10) << QStringList{stateEv(1, green, 1), timeEv(120, green, 1)} << green << 1 << 120
        << true << ab;
    QTest::newRow("green: tick, value changed above yellow")
        << inGreen(1, 0) << run(1000) << QStringList{timeEv(119, green, 1)} << green << 1 << 119 << true << ab;
    QTest::newRow("green: tick reaches yellow")
        << inGreen(1, 89000) << run(1000) << QStringList{stateEv(31, yellow, 1), timeEv(30, yellow, 1)} << yellow << 1
        << 30 << true << ab;
    QTest::newRow("yellow: tick, value changed")
        << inYellow(1, 0) << run(1000) << QStringList{timeEv(29, yellow, 1)} << yellow << 1 << 29 << true << ab;
    const ClockStep singleArrowsAt1 = [](ClockFixture &f) {
        f.clock->setCurrentWave(2);
        f.startSingleArrows(2, false);
        f.run(79000);
    };
    QTest::newRow("yellow: tick reaches 0, single arrows")
        << singleArrowsAt1 << run(1000) << QStringList{doneEv(), timeEv(0, stopped, 2)} << stopped << 2 << 0 << false
        << cd;
    QTest::newRow("yellow: tick reaches 0, last wave")
        << inYellow(2, 29000) << run(1000) << QStringList{stateEv(10, stopped, 1), timeEv(0, stopped, 1)} << stopped
        << 1 << 0 << false << rotated;
    QTest::newRow("yellow: tick reaches 0, other wave: next wave reported twice")
        << inYellow(1, 29000) << run(1000)
        << QStringList{stateEv(10, prep, 2), timeEv(10, prep, 2), timeEv(10, prep, 2)} << prep << 2 << 10 << true << cd;

    // changeWave
    const QStringList nextWave{stateEv(10, prep, 2), timeEv(10, prep, 2)};
    QTest::newRow("prep: ChangeWave below NumberWaves")
        << inPrep(1, 4000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    QTest::newRow("green: ChangeWave below NumberWaves")
        << inGreen(1, 5000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    QTest::newRow("yellow: ChangeWave below NumberWaves")
        << inYellow(1, 5000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    const QStringList roundOver{stateEv(10, stopped, 1)};
    QTest::newRow("prep: ChangeWave on the last wave")
        << inPrep(2, 4000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;
    QTest::newRow("green: ChangeWave on the last wave")
        << inGreen(2, 5000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;
    QTest::newRow("yellow: ChangeWave on the last wave")
        << inYellow(2, 5000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;

    // startSingleArrows (2 arrows of 40 s)
    QTest::newRow("stopped: StartSingleArrows with preparation")
        << atWave1 << singleArrows(true) << QStringList{stateEv(0, prep, 1)} << prep << 1 << 10 << true << ab;
    QTest::newRow("green: StartSingleArrows with preparation")
        << inGreen(1, 5000) << singleArrows(true) << QStringList{stateEv(115, prep, 1)} << prep << 1 << 10 << true
        << ab;
    QTest::newRow("yellow: StartSingleArrows with preparation")
        << inYellow(2, 0) << singleArrows(true) << QStringList{stateEv(30, prep, 2)} << prep << 2 << 10 << true << cd;
    QTest::newRow("prep: StartSingleArrows with preparation calls nothing")
        << inPrep(1, 3000) << singleArrows(true) << QStringList{} << prep << 1 << 10 << true << ab;
    QTest::newRow("stopped: StartSingleArrows without preparation")
        << atWave1 << singleArrows(false) << QStringList{stateEv(0, green, 1)} << green << 1 << 80 << true << ab;
    QTest::newRow("prep: StartSingleArrows without preparation")
        << inPrep(1, 3000) << singleArrows(false) << QStringList{stateEv(7, green, 1)} << green << 1 << 80 << true
        << ab;
    QTest::newRow("yellow: StartSingleArrows without preparation")
        << inYellow(1, 0) << singleArrows(false) << QStringList{stateEv(30, green, 1)} << green << 1 << 80 << true
        << ab;
    QTest::newRow("green: StartSingleArrows without preparation calls nothing")
        << inGreen(1, 5000) << singleArrows(false) << QStringList{} << green << 1 << 80 << true << ab;

    // Stops
    QTest::newRow("prep: plain stop") << inPrep(1, 3000) << stop(false) << QStringList{} << stopped << 1 << 10 << false
                                      << ab;
    QTest::newRow("green: plain stop") << inGreen(2, 5000) << stop(false) << QStringList{} << stopped << 2 << 10
                                       << false << cd;
    QTest::newRow("yellow: plain stop") << inYellow(1, 5000) << stop(false) << QStringList{} << stopped << 1 << 10
                                        << false << ab;
    QTest::newRow("green: complete stop")
        << inGreen(2, 5000) << stop(true) << roundOver << stopped << 1 << 10 << false << rotated;
    QTest::newRow("stopped: complete stop rotates the names without an event")
        << none << stop(true) << QStringList{} << stopped << 1 << 10 << false << rotated;
    const ClockStep singleArrowsRunning = [](ClockFixture &f) {
        f.clock->setCurrentWave(1);
        f.startSingleArrows(2, true);
        f.run(3000);
    };
    const ClockStep stopSingleArrows = [](ClockFixture &f) { f.clock->stopSingleArrows(); };
    QTest::newRow("single arrows: StopSingleArrows")
        << singleArrowsRunning << stopSingleArrows << QStringList{doneEv()} << stopped << 1 << 0 << false << ab;

    // judgeStop freezes everything but the timer.
    QTest::newRow("prep: JudgeStop") << inPrep(1, 3000) << judgeStop << QStringList{} << prep << 1 << 7 << false << ab;
    QTest::newRow("green: JudgeStop") << inGreen(1, 5000) << judgeStop << QStringList{} << green << 1 << 115 << false
                                      << ab;
    QTest::newRow("yellow: JudgeStop") << inYellow(2, 5000) << judgeStop << QStringList{} << yellow << 2 << 25 << false
                                       << cd;

    // pause (the emergency stop) freezes the period with its time; resume calls no event.
    const ClockStep pause = [](ClockFixture &f) { QVERIFY(f.clock->pause()); };
    const auto paused = [pause](ClockStep setup) {
        return ClockStep([setup, pause](ClockFixture &f) {
            setup(f);
            pause(f);
        });
    };
    const ClockStep resume = [](ClockFixture &f) { QVERIFY(f.clock->resume()); };
    QTest::newRow("prep: Pause") << inPrep(1, 3400) << pause << QStringList{} << prep << 1 << 7 << false << ab;
    QTest::newRow("green: Pause") << inGreen(1, 5000) << pause << QStringList{} << green << 1 << 115 << false << ab;
    QTest::newRow("yellow: Pause") << inYellow(2, 5000) << pause << QStringList{} << yellow << 2 << 25 << false << cd;
    QTest::newRow("single arrows: Pause")
        << singleArrowsRunning << pause << QStringList{} << prep << 1 << 7 << false << ab;
    QTest::newRow("prep: Resume") << paused(inPrep(1, 3400)) << resume << QStringList{} << prep << 1 << 7 << true << ab;
    QTest::newRow("yellow: Resume") << paused(inYellow(2, 5000)) << resume << QStringList{} << yellow << 2 << 25 << true
                                    << cd;
}

void TestShootingClock::transitions()
{
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, trigger);
    QFETCH(QStringList, events);

    ClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);

    QCOMPARE(f.trace, events);
    QTEST(f.clock->currentState(), "state");
    QTEST(f.clock->currentWave(), "wave");
    QTEST(f.clock->currentTime(), "time");
    QTEST(f.timer->isEnabled(), "timerOn");
    QTEST(f.clock->waveDisplayText(), "text");
    QCOMPARE(f.foreignSenders, 0);
}

void TestShootingClock::resets_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<bool>("wholeRound");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<St>("state");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("timerOn");

    // Every setup leaves the clock at wave 2 of 2 with the timer off, as after a judge stop.
    const auto judged = [](std::function<void(ClockFixture &)> steps) {
        return ClockStep([steps](ClockFixture &f) {
            steps(f);
            f.clock->judgeStop();
        });
    };
    const ClockStep stoppedNotP = [](ClockFixture &f) {
        f.toYellow(2, 30000); // the round ran out: 0 stored
        f.clock->setCurrentWave(2);
    };
    const ClockStep stoppedP = [](ClockFixture &f) {
        f.start(2);
        f.clock->stop(false);
    };
    const ClockStep prepNotP = judged([](ClockFixture &f) { f.toPrep(2, 3000); });
    const ClockStep prepP = judged([](ClockFixture &f) { f.toPrep(2, 500); });
    const ClockStep greenPAtOrBelowYellow = judged([](ClockFixture &f) { f.toGreen(2, 5000); });
    const ClockStep greenPAboveYellow = judged([](ClockFixture &f) {
        f.clock->setYellowTime(5);
        f.toGreen(2, 5000);
    });
    const ClockStep yellowNotP = judged([](ClockFixture &f) { f.toYellow(2, 5000); });
    const ClockStep yellowP = judged([](ClockFixture &f) { f.toYellow(2, 20000); });

    QTest::newRow("ResetRound: stopped, stored time not P")
        << stoppedNotP << true << QStringList{timeEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: stopped, stored time not P")
        << stoppedNotP << false << QStringList{timeEv(10, stopped, 2), stateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: stopped, stored time P") << stoppedP << true << QStringList{} << stopped << 10 << false;
    QTest::newRow("ResetWave: stopped, stored time P")
        << stoppedP << false << QStringList{stateEv(10, prep, 1)} << prep << 10 << false;

    QTest::newRow("ResetRound: prep, stored time not P")
        << prepNotP << true << QStringList{timeEv(10, prep, 2), stateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: prep, stored time not P: no state event")
        << prepNotP << false << QStringList{timeEv(10, prep, 2)} << prep << 10 << false;
    QTest::newRow("ResetRound: prep, stored time P")
        << prepP << true << QStringList{stateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: prep, stored time P") << prepP << false << QStringList{} << prep << 10 << false;

    QTest::newRow("ResetRound: green, P at or below yellow passes through yellow")
        << greenPAtOrBelowYellow << true
        << QStringList{stateEv(115, yellow, 2), timeEv(10, yellow, 2), stateEv(10, stopped, 2)} << stopped << 10
        << false;
    QTest::newRow("ResetWave: green, P at or below yellow passes through yellow")
        << greenPAtOrBelowYellow << false
        << QStringList{stateEv(115, yellow, 2), timeEv(10, yellow, 2), stateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: green, P above yellow")
        << greenPAboveYellow << true << QStringList{timeEv(10, green, 2), stateEv(10, stopped, 2)} << stopped << 10
        << false;
    QTest::newRow("ResetWave: green, P above yellow")
        << greenPAboveYellow << false << QStringList{timeEv(10, green, 2), stateEv(10, prep, 1)} << prep << 10 << false;

    QTest::newRow("ResetRound: yellow, stored time not P")
        << yellowNotP << true << QStringList{timeEv(10, yellow, 2), stateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: yellow, stored time not P")
        << yellowNotP << false << QStringList{timeEv(10, yellow, 2), stateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: yellow, stored time P")
        << yellowP << true << QStringList{stateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: yellow, stored time P")
        << yellowP << false << QStringList{stateEv(10, prep, 1)} << prep << 10 << false;

    // With P = 0 writing P counts as reaching zero: the end-of-period step runs first.
    const auto withPZero = [&judged](std::function<void(ClockFixture &)> steps) {
        return judged([steps](ClockFixture &f) {
            steps(f);
            f.clock->setPrepareTime(0); // a setup accepted during the judge stop
        });
    };
    const ClockStep prepPZero = withPZero([](ClockFixture &f) { f.toPrep(2, 3000); });
    const ClockStep yellowWave1PZero = withPZero([](ClockFixture &f) { f.toYellow(1, 5000); });
    const ClockStep yellowLastPZero = withPZero([](ClockFixture &f) { f.toYellow(2, 5000); });
    QTest::newRow("ResetRound: prep, P = 0 ends the preparation first")
        << prepPZero << true << QStringList{stateEv(7, green, 2), timeEv(120, green, 2), stateEv(120, stopped, 2)}
        << stopped << 120 << false;
    // The wave started on the way stays frozen: a reset never sets the clock running.
    QTest::newRow("ResetRound: yellow of wave 1, P = 0 starts wave 2 first, frozen")
        << yellowWave1PZero << true
        << QStringList{stateEv(0, prep, 2), timeEv(0, prep, 2), timeEv(0, prep, 2), stateEv(0, stopped, 2)} << stopped
        << 0 << false;
    QTest::newRow("ResetRound: yellow of the last wave, P = 0 ends the round first")
        << yellowLastPZero << true << QStringList{stateEv(0, stopped, 1), timeEv(0, stopped, 1)} << stopped << 0
        << false;
}

void TestShootingClock::resets()
{
    QFETCH(ClockStep, setup);
    QFETCH(bool, wholeRound);
    QFETCH(QStringList, events);

    ClockFixture f;
    setup(f);
    f.trace.clear();
    const bool judgeStopped = f.clock->isJudgeStopped();
    if (wholeRound)
        f.clock->resetRound();
    else
        f.clock->resetWave();

    QCOMPARE(f.clock->isJudgeStopped(), judgeStopped); // a reset keeps the signals suppressed

    QCOMPARE(f.trace, events);
    QTEST(f.clock->currentState(), "state");
    QCOMPARE(f.clock->currentWave(), 1);
    QTEST(f.clock->currentTime(), "time");
    QTEST(f.timer->isEnabled(), "timerOn");
}

void TestShootingClock::defaultRoundMatchesTypicalRound()
{
    ClockFixture f;
    f.recordText = true;
    f.clock->start(1);
    QCOMPARE(f.clock->currentTime(), 10);
    QCOMPARE(f.clock->currentState(), prep);
    f.run(300'000); // longer than the round: the ticks stop with it

    const auto wave = [](int w, const QString &text) {
        return QStringList{timeEv(10, prep, w)} + countdown(9, 1, prep, w) +
               QStringList{stateEv(1, green, w), textEv(text), timeEv(120, green, w)} + countdown(119, 31, green, w) +
               QStringList{stateEv(31, yellow, w), textEv(text), timeEv(30, yellow, w)} + countdown(29, 1, yellow, w);
    };
    const QStringList expected =
        QStringList{stateEv(0, prep, 1), textEv(QStringLiteral(" AB cd"))} + wave(1, QStringLiteral(" AB cd")) +
        QStringList{stateEv(10, prep, 2), textEv(QStringLiteral(" ab CD")), timeEv(10, prep, 2)} +
        wave(2, QStringLiteral(" ab CD")) +
        QStringList{stateEv(10, stopped, 1), textEv(QStringLiteral(" CD ab")), timeEv(0, stopped, 1)};
    QCOMPARE(f.trace, expected);
    QCOMPARE(f.clock->waveNames(), QStringList({QStringLiteral("CD"), QStringLiteral("AB")}));
    QCOMPARE(f.clock->waveDisplayText(), QStringLiteral(" CD ab"));
    QCOMPARE(f.clock->currentState(), stopped);
    QCOMPARE(f.clock->currentWave(), 1);
    QCOMPARE(f.clock->currentTime(), 0);
    QCOMPARE(f.timer->isEnabled(), false);
    QCOMPARE(f.foreignSenders, 0);
}

void TestShootingClock::zeroPreparationTime()
{
    ClockFixture f;
    f.clock->setPrepareTime(0);
    f.clock->start(1);
    QCOMPARE(f.clock->currentTime(), 0);
    QCOMPARE(f.trace, QStringList({stateEv(0, prep, 1), timeEv(0, prep, 1)}));
    f.trace.clear();
    f.run(990); // 0 again: equal to the stored value, dropped
    QCOMPARE(f.trace, QStringList());
    f.run(10);
    QCOMPARE(f.trace, QStringList({stateEv(0, green, 1), timeEv(120, green, 1)}));
}

void TestShootingClock::shootingPeriodNotLongerThanYellow_data()
{
    QTest::addColumn<int>("totalTime");
    QTest::newRow("TotalTime below YellowTime") << 20;
    QTest::newRow("TotalTime equal to YellowTime") << 30;
}

void TestShootingClock::shootingPeriodNotLongerThanYellow()
{
    QFETCH(int, totalTime);
    ClockFixture f;
    f.clock->setTotalTime(totalTime);
    f.toPrep(1, 9990);
    f.trace.clear();
    f.run(10);
    QCOMPARE(f.trace, QStringList({stateEv(1, green, 1), timeEv(totalTime, green, 1)}));
    f.trace.clear();
    f.run(990);
    QCOMPARE(f.trace, QStringList());
    f.run(10);
    QCOMPARE(f.trace, QStringList({stateEv(totalTime, yellow, 1), timeEv(totalTime - 1, yellow, 1)}));
}

void TestShootingClock::lateTicks_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<ClockStep>("trigger");
    QTest::addColumn<QStringList>("events");

    const ClockStep started = [](ClockFixture &f) { f.start(1); };
    const ClockStep inGreen = [](ClockFixture &f) { f.toGreen(1); };
    const ClockStep lastInYellow = [](ClockFixture &f) { f.toYellow(2); };
    // One tick lateMs after the last one, then thenMs of ticks on time.
    const auto lateTick = [](int lateMs, int thenMs) {
        return ClockStep([lateMs, thenMs](ClockFixture &f) {
            f.lateTick(lateMs);
            f.run(thenMs);
        });
    };

    QTest::newRow("prep: a late tick skips values") << started << lateTick(3500, 0) << QStringList{timeEv(7, prep, 1)};
    QTest::newRow("prep: past 0, shooting is timed from that tick")
        << started << lateTick(13000, 1000)
        << QStringList{stateEv(10, green, 1), timeEv(120, green, 1), timeEv(119, green, 1)};
    QTest::newRow("green: a late tick skips values")
        << inGreen << lateTick(4500, 0) << QStringList{timeEv(116, green, 1)};
    QTest::newRow("green: past 0 turns yellow with that value, ends at the next change")
        << inGreen << lateTick(125000, 1000)
        << QStringList{stateEv(120, yellow, 1), timeEv(-5, yellow, 1), stateEv(10, prep, 2), timeEv(10, prep, 2),
                       timeEv(10, prep, 2)};
    QTest::newRow("yellow: past 0 on the last wave ends the round")
        << lastInYellow << lateTick(40000, 0) << QStringList{stateEv(10, stopped, 1), timeEv(0, stopped, 1)};
}

void TestShootingClock::lateTicks()
{
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, trigger);
    ClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);
    QTEST(f.trace, "events");
}

void TestShootingClock::singleArrowsWorkedExample()
{
    ClockFixture f;
    f.clock->setTotalTime(240); // not used in single-arrow mode
    f.toGreen(1, 2000);
    f.clock->judgeStop();
    f.trace.clear();

    f.clock->startSingleArrows(2, true);
    QCOMPARE(f.clock->currentTime(), 10);
    QCOMPARE(f.clock->currentState(), prep);
    QCOMPARE(f.trace, QStringList{stateEv(238, prep, 1)});
    f.run(200'000);

    const QStringList expected = QStringList{stateEv(238, prep, 1)} + countdown(9, 1, prep, 1) +
                                 QStringList{stateEv(1, green, 1), timeEv(80, green, 1)} + countdown(79, 31, green, 1) +
                                 QStringList{stateEv(31, yellow, 1), timeEv(30, yellow, 1)} +
                                 countdown(29, 1, yellow, 1) + QStringList{doneEv(), timeEv(0, stopped, 1)};
    QCOMPARE(f.trace, expected);
    QCOMPARE(f.clock->currentTime(), 0);
    QCOMPARE(f.clock->isRunningSingleArrows(), true);
    QCOMPARE(f.clock->currentWave(), 1);
    QCOMPARE(f.clock->isJudgeStopped(), false); // the run began afresh after the judge stop
    QCOMPARE(f.timer->isEnabled(), false);

    f.start(1);
    QCOMPARE(f.clock->isRunningSingleArrows(), false);
}

void TestShootingClock::changeWaveLeavesNextWave()
{
    ClockFixture f;
    f.toGreen(1, 5000);
    f.clock->changeWave();
    QCOMPARE(f.clock->currentTime(), 10);
    QCOMPARE(f.clock->currentState(), prep);
    QCOMPARE(f.clock->currentWave(), 2);

    // On the last wave the round ends: wave 1, stopped, and no time-changed event comes.
    f.trace.clear();
    f.clock->changeWave();
    QCOMPARE(f.clock->currentTime(), 10);
    QCOMPARE(f.clock->currentState(), stopped);
    QCOMPARE(f.clock->currentWave(), 1);
    QCOMPARE(f.trace, QStringList{stateEv(10, stopped, 1)});
}

void TestShootingClock::judgeStoppedFlag_data()
{
    QTest::addColumn<int>("wave");
    QTest::addColumn<ClockStep>("operation");
    QTest::addColumn<bool>("judgeStopped");

    QTest::newRow("Start clears it") << 1 << ClockStep([](ClockFixture &f) { f.start(1); }) << false;
    QTest::newRow("ChangeWave to the next wave clears it")
        << 1 << ClockStep([](ClockFixture &f) { f.changeWave(); }) << false;
    QTest::newRow("ChangeWave on the last wave clears it")
        << 2 << ClockStep([](ClockFixture &f) { f.changeWave(); }) << false;
    QTest::newRow("ResetRound keeps it") << 2 << ClockStep([](ClockFixture &f) { f.clock->resetRound(); }) << true;
    QTest::newRow("ResetWave keeps it") << 2 << ClockStep([](ClockFixture &f) { f.clock->resetWave(); }) << true;
    // Make-up arrows after a judge stop are a fresh start, heard as one.
    QTest::newRow("StartSingleArrows clears it")
        << 1 << ClockStep([](ClockFixture &f) { f.startSingleArrows(1, true); }) << false;
    QTest::newRow("StartSingleArrows after a reset clears it") << 2 << ClockStep([](ClockFixture &f) {
        f.clock->resetRound();
        f.startSingleArrows(2, true);
    }) << false;
    QTest::newRow("complete stop keeps it") << 1 << ClockStep([](ClockFixture &f) { f.clock->stop(true); }) << true;
}

void TestShootingClock::judgeStoppedFlag()
{
    QFETCH(int, wave);
    QFETCH(ClockStep, operation);
    ClockFixture f;
    f.toGreen(wave, 5000);
    QCOMPARE(f.clock->isJudgeStopped(), false);
    f.clock->judgeStop();
    QCOMPARE(f.clock->isJudgeStopped(), true);
    operation(f);
    QTEST(f.clock->isJudgeStopped(), "judgeStopped");
}

// One clock paused for pauseMs and resumed, one never paused: from the pause on both report the
// same events, the paused one exactly pauseMs later, to the end of the round or single arrows.
void TestShootingClock::pauseKeepsTheRemainingTime_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<St>("state");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("nextChangeMs"); // after the resume

    const auto inPrep = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toPrep(w, ms); }); };
    const auto inGreen = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toGreen(w, ms); }); };
    const auto inYellow = [](int w, int ms) { return ClockStep([w, ms](ClockFixture &f) { f.toYellow(w, ms); }); };
    const auto singleArrows = [](bool withPrep, int ms) {
        return ClockStep([withPrep, ms](ClockFixture &f) {
            f.clock->setCurrentWave(1);
            f.startSingleArrows(2, withPrep);
            f.run(ms);
        });
    };

    QTest::newRow("prep of wave 1, 3.4 s in") << inPrep(1, 3400) << prep << 7 << 600;
    QTest::newRow("prep, at its start") << inPrep(1, 0) << prep << 10 << 1000;
    QTest::newRow("prep, its last 10 ms") << inPrep(2, 9990) << prep << 1 << 10;
    QTest::newRow("green of wave 1, 5.25 s in") << inGreen(1, 5250) << green << 115 << 750;
    QTest::newRow("green, 1 ms before yellow") << inGreen(1, 89999) << green << 31 << 1;
    QTest::newRow("yellow of wave 1, 12.5 s in") << inYellow(1, 12500) << yellow << 18 << 500;
    QTest::newRow("last wave: green") << inGreen(2, 61100) << green << 59 << 900;
    QTest::newRow("last wave: its final second") << inYellow(2, 29300) << yellow << 1 << 700;
    QTest::newRow("single arrows: preparation") << singleArrows(true, 4800) << prep << 6 << 200;
    QTest::newRow("single arrows: shooting") << singleArrows(false, 20010) << green << 60 << 990;
    QTest::newRow("single arrows: closing") << singleArrows(false, 79999) << yellow << 1 << 1;
}

void TestShootingClock::pauseKeepsTheRemainingTime()
{
    QFETCH(ClockStep, setup);
    QFETCH(int, nextChangeMs);
    constexpr int pauseMs = 47'321; // not whole seconds, so a lost remainder would show
    constexpr int restMs = 400'000; // past the end of any round

    ClockFixture paused;
    ClockFixture reference;
    for (ClockFixture *f : {&paused, &reference}) {
        f->onSchedule = true;
        setup(*f);
        f->trace.clear();
        f->eventTimes.clear();
    }

    QVERIFY(paused.clock->pause());
    QVERIFY(paused.clock->isPaused());
    QVERIFY(paused.clock->isJudgeStopped());
    QTEST(paused.clock->currentState(), "state");
    QTEST(paused.clock->currentTime(), "time");
    QCOMPARE(paused.timer->isEnabled(), false);
    paused.runOnSchedule(pauseMs);
    QCOMPARE(paused.trace, QStringList());
    QTEST(paused.clock->currentTime(), "time");

    QVERIFY(paused.clock->resume());
    QVERIFY(!paused.clock->isPaused());
    QVERIFY(!paused.clock->isJudgeStopped());
    QCOMPARE(paused.timer->isEnabled(), true);
    QCOMPARE(paused.trace, QStringList());
    // The next second comes as long after the resume as it was still away at the pause.
    paused.runOnSchedule(nextChangeMs - 1);
    QCOMPARE(paused.trace, QStringList());
    paused.runOnSchedule(1);
    QVERIFY(!paused.trace.isEmpty());

    paused.runOnSchedule(restMs);
    reference.runOnSchedule(restMs);
    QCOMPARE(paused.trace, reference.trace);
    QCOMPARE(paused.eventTimes.size(), reference.eventTimes.size());
    for (qsizetype i = 0; i < reference.eventTimes.size(); ++i)
        QCOMPARE(paused.eventTimes.at(i) - pauseMs, reference.eventTimes.at(i));
    QCOMPARE(paused.clock->currentState(), stopped);
    QCOMPARE(paused.timer->isEnabled(), false);
}

void TestShootingClock::pauseCatchesUpALateTick_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("paused");

    const ClockStep started = [](ClockFixture &f) { f.start(1); };
    const ClockStep inGreen = [](ClockFixture &f) { f.toGreen(2); };
    const ClockStep inYellow = [](ClockFixture &f) { f.toYellow(2); };
    QTest::newRow("prep: the seconds passed are shown") << started << 3500 << QStringList{timeEv(7, prep, 1)} << true;
    QTest::newRow("prep ran out: paused at the start of shooting")
        << started << 10200 << QStringList{stateEv(10, green, 1), timeEv(120, green, 1)} << true;
    QTest::newRow("green past its end: paused in yellow, as a late tick leaves it")
        << inGreen << 121000 << QStringList{stateEv(120, yellow, 2), timeEv(-1, yellow, 2)} << true;
    QTest::newRow("the round ran out: nothing to pause")
        << inYellow << 31000 << QStringList{stateEv(10, stopped, 1), timeEv(0, stopped, 1)} << false;
}

void TestShootingClock::pauseCatchesUpALateTick()
{
    QFETCH(ClockStep, setup);
    QFETCH(int, lateMs);
    ClockFixture f;
    setup(f);
    f.trace.clear();
    f.stopWatch->advance(lateMs); // the tick is late
    QTEST(f.clock->pause(), "paused");
    QTEST(f.trace, "events");
}

// After the resume every command reports what it would have reported on a clock that never
// paused, only later by the pause: the time the pause kept is part of the period for good.
void TestShootingClock::pauseIsInvisibleToLaterCommands_data()
{
    QTest::addColumn<ClockStep>("setup");    // up to the emergency stop
    QTest::addColumn<ClockStep>("commands"); // some time after the resume

    const ClockStep inGreen = [](ClockFixture &f) { f.toGreen(1, 5300); };
    const ClockStep inPrepOfWave2 = [](ClockFixture &f) { f.toPrep(2, 2700); };
    // Make-up arrows after a judge stop, with the judge's reset buttons still on the screen.
    const ClockStep arrowsAfterJudgeStop = [](ClockFixture &f) {
        f.toGreen(2, 5000);
        f.clock->judgeStop();
        f.startSingleArrows(2, true);
        f.run(14'300);
    };
    const auto after = [](int ms, std::function<void(ShootingClock &)> command) {
        return ClockStep([ms, command](ClockFixture &f) {
            f.runOnSchedule(ms);
            command(*f.clock);
        });
    };

    QTest::newRow("Change Wave") << inGreen << after(2600, [](ShootingClock &c) { c.changeWave(); });
    QTest::newRow("judge stop, Reset Wave") << inPrepOfWave2 << after(1300, [](ShootingClock &c) {
        c.judgeStop();
        c.resetWave();
    });
    QTest::newRow("judge stop, Reset Round") << inGreen << after(800, [](ShootingClock &c) {
        c.judgeStop();
        c.resetRound();
    });
    QTest::newRow("a second emergency stop and resume") << inGreen << after(2100, [](ShootingClock &c) {
        c.pause();
        c.resume();
    });
    QTest::newRow("Reset Wave while make-up arrows run")
        << arrowsAfterJudgeStop << after(1700, [](ShootingClock &c) { c.resetWave(); });
    QTest::newRow("Reset Round while make-up arrows run")
        << arrowsAfterJudgeStop << after(1700, [](ShootingClock &c) { c.resetRound(); });
    QTest::newRow("stop single arrows") << arrowsAfterJudgeStop
                                        << after(900, [](ShootingClock &c) { c.stopSingleArrows(); });
}

void TestShootingClock::pauseIsInvisibleToLaterCommands()
{
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, commands);
    constexpr int pauseMs = 3'517;
    constexpr int restMs = 400'000;

    ClockFixture paused;
    ClockFixture reference;
    for (ClockFixture *f : {&paused, &reference}) {
        f->onSchedule = true;
        setup(*f);
    }
    QVERIFY(paused.clock->pause());
    paused.runOnSchedule(pauseMs);
    QVERIFY(paused.clock->resume());
    for (ClockFixture *f : {&paused, &reference}) {
        f->trace.clear();
        f->eventTimes.clear();
        commands(*f);
        f->runOnSchedule(restMs);
    }
    QCOMPARE(paused.trace, reference.trace);
    QCOMPARE(paused.eventTimes.size(), reference.eventTimes.size());
    for (qsizetype i = 0; i < reference.eventTimes.size(); ++i)
        QCOMPARE(paused.eventTimes.at(i) - pauseMs, reference.eventTimes.at(i));
}

void TestShootingClock::undoneCommandResumesAsIfNeverGiven_data()
{
    QTest::addColumn<ClockStep>("setup");   // up to the moment before the command
    QTest::addColumn<ClockStep>("command"); // the one given too early and undone

    const auto inGreen = ClockStep([](ClockFixture &f) { f.toGreen(1, 5300); });
    const auto inYellowOfLastWave = ClockStep([](ClockFixture &f) { f.toYellow(2, 12'400); });
    const auto inPrep = ClockStep([](ClockFixture &f) { f.toPrep(2, 2700); });
    const auto singleArrows = ClockStep([](ClockFixture &f) {
        f.startSingleArrows(2, true);
        f.run(14'300);
    });
    const auto emergencyStopped = ClockStep([](ClockFixture &f) {
        f.toGreen(1, 7100);
        f.clock->pause();
        f.run(2000);
    });
    QTest::newRow("Change Wave in the shooting period")
        << inGreen << ClockStep([](ClockFixture &f) { f.clock->changeWave(); });
    QTest::newRow("Get Arrows in the last wave's closing period")
        << inYellowOfLastWave << ClockStep([](ClockFixture &f) { f.clock->changeWave(); });
    QTest::newRow("judge stop and Reset Round in the preparation") << inPrep << ClockStep([](ClockFixture &f) {
        f.clock->judgeStop();
        f.clock->resetRound();
    });
    QTest::newRow("judge stop and Reset Wave in the shooting period") << inGreen << ClockStep([](ClockFixture &f) {
        f.clock->judgeStop();
        f.clock->resetWave();
    });
    QTest::newRow("Stop Single Arrows") << singleArrows
                                        << ClockStep([](ClockFixture &f) { f.clock->stopSingleArrows(); });
    QTest::newRow("single arrows over a running round")
        << inGreen << ClockStep([](ClockFixture &f) { f.startSingleArrows(1, false); });
    QTest::newRow("Reset Round during an emergency stop") << emergencyStopped << ClockStep([](ClockFixture &f) {
        f.clock->judgeStop();
        f.clock->resetRound();
    });
}

void TestShootingClock::undoneCommandResumesAsIfNeverGiven()
{
    // A command pressed a moment too early is undone: the clock stands frozen where it was
    // before the command, silent, and Resume continues with the time it had, as a clock that
    // never got the command and stood for as long.
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, command);
    constexpr int untilUndoMs = 6'300;
    constexpr int frozenMs = 2'917;
    constexpr int restMs = 400'000;

    ClockFixture undone;
    ClockFixture reference;
    for (ClockFixture *f : {&undone, &reference}) {
        f->onSchedule = true;
        setup(*f);
    }
    const ShootingClockSnapshot before = undone.clock->snapshot();
    QVERIFY(before.counting);
    command(undone);
    undone.runOnSchedule(untilUndoMs);
    undone.trace.clear();
    undone.clock->restoreFrozen(before);
    QCOMPARE(undone.trace, QStringList()); // silent: no event, so no signal
    QVERIFY(undone.clock->isPaused());
    QVERIFY(!undone.clock->isTimerActive());
    QCOMPARE(undone.clock->snapshot(), before);
    undone.runOnSchedule(frozenMs);
    QCOMPARE(undone.trace, QStringList());

    // The reference never got the command and stood frozen as long.
    if (!reference.clock->isPaused())
        QVERIFY(reference.clock->pause());
    reference.runOnSchedule(untilUndoMs + frozenMs);
    for (ClockFixture *f : {&undone, &reference}) {
        QVERIFY(f->clock->resume());
        f->trace.clear();
        f->eventTimes.clear();
        f->runOnSchedule(restMs);
    }
    QCOMPARE(undone.trace, reference.trace);
    QCOMPARE(undone.eventTimes, reference.eventTimes);
}

void TestShootingClock::restoredStandingClockStandsAsItStood_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<ClockStep>("command"); // undone
    QTest::addColumn<ClockStep>("next");    // what the operator does after the undo
    QTest::newRow("Start of a stopped clock")
        << ClockStep([](ClockFixture &) {}) << ClockStep([](ClockFixture &f) { f.start(1); })
        << ClockStep([](ClockFixture &f) { f.start(1); });
    QTest::newRow("Reset Wave after a judge stop, then Reset Round") << ClockStep([](ClockFixture &f) {
        f.toGreen(2, 4000);
        f.clock->judgeStop();
    }) << ClockStep([](ClockFixture &f) { f.clock->resetWave(); }) << ClockStep([](ClockFixture &f) {
        f.clock->resetRound();
    });
}

void TestShootingClock::restoredStandingClockStandsAsItStood()
{
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, command);
    QFETCH(ClockStep, next);
    ClockFixture undone;
    ClockFixture reference;
    for (ClockFixture *f : {&undone, &reference}) {
        f->onSchedule = true;
        setup(*f);
    }
    const ShootingClockSnapshot before = undone.clock->snapshot();
    QVERIFY(!before.counting);
    command(undone);
    undone.runOnSchedule(3000);
    undone.clock->restoreFrozen(before);
    QVERIFY(!undone.clock->isPaused());
    QCOMPARE(undone.clock->isJudgeStopped(), reference.clock->isJudgeStopped());
    QCOMPARE(undone.clock->snapshot(), reference.clock->snapshot());
    for (ClockFixture *f : {&undone, &reference}) {
        f->trace.clear();
        next(*f);
        f->runOnSchedule(200'000);
    }
    QCOMPARE(undone.trace, reference.trace);
}

void TestShootingClock::refusedPauseAndResume_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<bool>("canResume"); // after the refused pause

    QTest::newRow("new clock") << ClockStep([](ClockFixture &) {}) << false;
    QTest::newRow("round over") << ClockStep([](ClockFixture &f) { f.toYellow(2, 30000); }) << false;
    QTest::newRow("judge stopped") << ClockStep([](ClockFixture &f) {
        f.toGreen(1, 5000);
        f.clock->judgeStop();
    }) << false;
    QTest::newRow("judge stopped and reset to the wave before") << ClockStep([](ClockFixture &f) {
        f.toGreen(2, 5000);
        f.clock->judgeStop();
        f.clock->resetWave();
    }) << false;
    QTest::newRow("single arrows ran out") << ClockStep([](ClockFixture &f) {
        f.startSingleArrows(1, false);
        f.run(41000);
    }) << false;
    QTest::newRow("already paused: the first pause stands") << ClockStep([](ClockFixture &f) {
        f.toGreen(1, 5000);
        QVERIFY(f.clock->pause());
    }) << true;
}

void TestShootingClock::refusedPauseAndResume()
{
    QFETCH(ClockStep, setup);
    QFETCH(bool, canResume);
    ClockFixture f;
    setup(f);
    f.trace.clear();
    const St state = f.clock->currentState();
    const int time = f.clock->currentTime();
    const bool judgeStopped = f.clock->isJudgeStopped();

    QVERIFY(!f.clock->pause());
    QCOMPARE(f.trace, QStringList());
    QCOMPARE(f.clock->currentState(), state);
    QCOMPARE(f.clock->currentTime(), time);
    QCOMPARE(f.clock->isJudgeStopped(), judgeStopped);
    QCOMPARE(f.timer->isEnabled(), false);
    QCOMPARE(f.clock->resume(), canResume);
}

// Every other command answers an emergency stop as it answers a judge stop, and ends the pause.
void TestShootingClock::commandsEndThePause_data()
{
    QTest::addColumn<ClockStep>("command");
    QTest::addColumn<bool>("judgeStopped");
    QTest::addColumn<bool>("timerOn");

    QTest::newRow("Start") << ClockStep([](ClockFixture &f) { f.start(1); }) << false << true;
    QTest::newRow("ChangeWave") << ClockStep([](ClockFixture &f) { f.changeWave(); }) << false << true;
    QTest::newRow("JudgeStop") << ClockStep([](ClockFixture &f) { f.clock->judgeStop(); }) << true << false;
    QTest::newRow("ResetRound") << ClockStep([](ClockFixture &f) { f.clock->resetRound(); }) << true << false;
    QTest::newRow("ResetWave") << ClockStep([](ClockFixture &f) { f.clock->resetWave(); }) << true << false;
    QTest::newRow("StartSingleArrows") << ClockStep([](ClockFixture &f) { f.startSingleArrows(1, true); }) << false
                                       << true;
    QTest::newRow("complete stop") << ClockStep([](ClockFixture &f) { f.clock->stop(true); }) << true << false;
}

void TestShootingClock::commandsEndThePause()
{
    QFETCH(ClockStep, command);
    // The same command after a judge stop at the same moment gives the same events and state.
    ClockFixture paused;
    ClockFixture judged;
    for (ClockFixture *f : {&paused, &judged}) {
        f->toGreen(1, 5300);
        f->trace.clear();
    }
    QVERIFY(paused.clock->pause());
    judged.clock->judgeStop();
    command(paused);
    command(judged);

    QCOMPARE(paused.trace, judged.trace);
    QCOMPARE(paused.clock->currentState(), judged.clock->currentState());
    QCOMPARE(paused.clock->currentTime(), judged.clock->currentTime());
    QCOMPARE(paused.clock->currentWave(), judged.clock->currentWave());
    QVERIFY(!paused.clock->isPaused());
    QTEST(paused.clock->isJudgeStopped(), "judgeStopped");
    QTEST(paused.timer->isEnabled(), "timerOn");
    QVERIFY(!paused.clock->resume());

    // A period started afresh runs whole: nothing of the paused period's time is left over.
    paused.trace.clear();
    judged.trace.clear();
    paused.run(200'000);
    judged.run(200'000);
    QCOMPARE(paused.trace, judged.trace);
}

void TestShootingClock::numberWavesBelowOneReadsOne_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
}

void TestShootingClock::numberWavesBelowOneReadsOne()
{
    QFETCH(int, written);
    ClockFixture f;
    f.clock->setNumberWaves(written);
    QTEST(f.clock->numberWaves(), "read");
}

void TestShootingClock::waveDisplayText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("wave");
    QTest::addColumn<QString>("text");

    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QStringList abcd = names({u"AB", u"CD"});
    QTest::newRow("wave 1") << en << abcd << 1 << QStringLiteral(" AB cd");
    QTest::newRow("wave 2") << en << abcd << 2 << QStringLiteral(" ab CD");
    QTest::newRow("wave 0, before the first start") << en << abcd << 0 << QStringLiteral(" ab cd");
    QTest::newRow("wave beyond the list") << en << abcd << 3 << QStringLiteral(" ab cd");
    QTest::newRow("negative wave") << en << abcd << -1 << QStringLiteral(" ab cd");
    QTest::newRow("three names, wave 2") << en << names({u"A", u"B", u"C"}) << 2 << QStringLiteral(" a B c");
    QTest::newRow("empty list") << en << QStringList{} << 1 << QString();
    QTest::newRow("empty name keeps its space") << en << names({u"", u"x"}) << 2 << QStringLiteral("  X");
    // No character is dropped or replaced, even where the case changes a name's length.
    QTest::newRow("sharp s") << en << names({u"ß", u"Straße"}) << 1 << QString::fromUtf16(u" SS straße");
    QTest::newRow("sharp s upper in a longer name")
        << en << names({u"ß", u"Straße"}) << 2 << QString::fromUtf16(u" ß STRASSE");
    QTest::newRow("dz digraphs") << en << names({u"ǅ", u"ǆ"}) << 2 << QString::fromUtf16(u" ǆ Ǆ");
    QTest::newRow("Greek") << en << names({u"ΑΛΦΑ", u"βητα"}) << 2 << QString::fromUtf16(u" αλφα ΒΗΤΑ");
    QTest::newRow("Greek final sigma") << en << names({u"ΣΟΦΟΣ"}) << 0 << QString::fromUtf16(u" σοφος");
    QTest::newRow("Cyrillic") << en << names({u"Жук", u"щит"}) << 2 << QString::fromUtf16(u" жук ЩИТ");
    QTest::newRow("emoji and letters") << en << names({u"🏹a", u"🎯B"}) << 1 << QString::fromUtf16(u" 🏹A 🎯b");
    QTest::newRow("letters beyond the first plane") << en << names({u"𐐨", u"𐐀"}) << 1 << QString::fromUtf16(u" 𐐀 𐐨");
    // The case follows the user's locale.
    QTest::newRow("Turkish dotted and dotless i")
        << QLocale(QLocale::Turkish, QLocale::Turkey) << names({u"i", u"I"}) << 1 << QString::fromUtf16(u" İ ı");
}

void TestShootingClock::waveDisplayText()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, names);
    QFETCH(int, wave);
    QLocale::setDefault(locale);
    ClockFixture f;
    f.clock->waveNames() = names;
    f.clock->setNumberWaves(1); // every name is shown, whatever the number of waves
    f.clock->setCurrentWave(wave);
    QTEST(f.clock->waveDisplayText(), "text");
}

void TestShootingClock::doReorderWaves_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<WaveDirection>("direction");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QStringList>("result");

    const QStringList abc = names({u"A", u"B", u"C"});
    const auto right = WaveDirection::Right;
    const auto left = WaveDirection::Left;
    QTest::newRow("right: last to front") << abc << true << right << false << names({u"C", u"A", u"B"});
    QTest::newRow("left: first to end") << abc << true << left << false << names({u"B", u"C", u"A"});
    QTest::newRow("rotation off, not forced: unchanged") << abc << false << right << false << abc;
    QTest::newRow("rotation off, forced") << abc << false << left << true << names({u"B", u"C", u"A"});
    QTest::newRow("two names") << names({u"AB", u"CD"}) << true << right << false << names({u"CD", u"AB"});
    QTest::newRow("one name: unchanged") << names({u"A"}) << true << right << true << names({u"A"});
    QTest::newRow("empty list, right: nothing happens") << QStringList{} << true << right << true << QStringList{};
    QTest::newRow("empty list, left: nothing happens") << QStringList{} << true << left << true << QStringList{};
}

void TestShootingClock::doReorderWaves()
{
    QFETCH(QStringList, names);
    QFETCH(bool, reorder);
    QFETCH(WaveDirection, direction);
    QFETCH(bool, forced);
    ClockFixture f;
    f.clock->waveNames() = names;
    f.clock->setReordersWaves(reorder);
    f.clock->setCurrentWave(2);
    f.clock->reorderWaves(direction, forced);
    QTEST(f.clock->waveNames(), "result");
    QCOMPARE(f.clock->currentWave(), 2); // the same position stays highlighted
    QCOMPARE(f.trace, QStringList());
}

void TestShootingClock::lastWaveWhenWaveBeyondNumberWaves_data()
{
    QTest::addColumn<ClockStep>("setup");
    QTest::addColumn<ClockStep>("trigger");
    QTest::addColumn<QStringList>("events");

    const ClockStep loweredInYellow = [](ClockFixture &f) {
        f.clock->setNumberWaves(3);
        f.toYellow(3, 29000);
        f.clock->setNumberWaves(2);
    };
    const ClockStep loweredInGreen = [](ClockFixture &f) {
        f.clock->setNumberWaves(3);
        f.toGreen(3);
        f.clock->setNumberWaves(2);
    };
    const ClockStep startedBeyond = [](ClockFixture &f) { f.toYellow(5, 29000); };
    const ClockStep lastSecond = [](ClockFixture &f) { f.run(1000); };
    const ClockStep changeWave = [](ClockFixture &f) { f.changeWave(); };
    const QStringList roundRunsOut{stateEv(10, stopped, 1), timeEv(0, stopped, 1)};

    QTest::newRow("NumberWaves lowered during wave 3: the period runs out")
        << loweredInYellow << lastSecond << roundRunsOut;
    QTest::newRow("NumberWaves lowered during wave 3: ChangeWave")
        << loweredInGreen << changeWave << QStringList{stateEv(10, stopped, 1)};
    QTest::newRow("started beyond NumberWaves: the period runs out") << startedBeyond << lastSecond << roundRunsOut;
}

void TestShootingClock::lastWaveWhenWaveBeyondNumberWaves()
{
    QFETCH(ClockStep, setup);
    QFETCH(ClockStep, trigger);
    ClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);
    QTEST(f.trace, "events");
    QCOMPARE(f.clock->currentState(), stopped);
    QCOMPARE(f.clock->currentWave(), 1);
    QCOMPARE(f.timer->isEnabled(), false);
}

void TestShootingClock::resetWaveAtWaveOneOrBelowIsResetRound_data()
{
    QTest::addColumn<int>("wave");
    QTest::newRow("wave 1") << 1;
    QTest::newRow("wave 0") << 0;
    QTest::newRow("wave -3") << -3;
}

void TestShootingClock::resetWaveAtWaveOneOrBelowIsResetRound()
{
    QFETCH(int, wave);
    ClockFixture f;
    f.toPrep(wave, 3000);
    f.clock->judgeStop();
    f.trace.clear();
    f.clock->resetWave();
    QCOMPARE(f.trace, QStringList({timeEv(10, prep, wave), stateEv(10, stopped, wave)}));
    QCOMPARE(f.clock->currentState(), stopped);
    QCOMPARE(f.clock->currentWave(), 1);
}

void TestShootingClock::timerSwitching_data()
{
    QTest::addColumn<int>("wave");
    QTest::addColumn<bool>("judgeStopFirst");
    QTest::addColumn<ClockStep>("operation");
    QTest::addColumn<bool>("timerOn");

    // Only Start and startSingleArrows switch the timer on ...
    QTest::newRow("judge-stopped: Start") << 1 << true << ClockStep([](ClockFixture &f) { f.start(1); }) << true;
    QTest::newRow("judge-stopped: StartSingleArrows")
        << 1 << true << ClockStep([](ClockFixture &f) { f.startSingleArrows(1, true); }) << true;
    QTest::newRow("judge-stopped: ChangeWave starts the next wave")
        << 1 << true << ClockStep([](ClockFixture &f) { f.changeWave(); }) << true;
    QTest::newRow("judge-stopped: ChangeWave on the last wave")
        << 2 << true << ClockStep([](ClockFixture &f) { f.changeWave(); }) << false;
    QTest::newRow("judge-stopped: ResetRound")
        << 1 << true << ClockStep([](ClockFixture &f) { f.clock->resetRound(); }) << false;
    QTest::newRow("judge-stopped: ResetWave")
        << 2 << true << ClockStep([](ClockFixture &f) { f.clock->resetWave(); }) << false;
    QTest::newRow("judge-stopped: writing Currenttime")
        << 1 << true << ClockStep([](ClockFixture &f) { f.clock->setCurrentTime(50); }) << false;
    QTest::newRow("judge-stopped: writing CurrentState")
        << 1 << true << ClockStep([](ClockFixture &f) { f.clock->setCurrentState(prep); }) << false;
    QTest::newRow("judge-stopped: StopSingleArrows")
        << 1 << true << ClockStep([](ClockFixture &f) { f.clock->stopSingleArrows(); }) << false;
    // ... and Stop and judgeStop switch it off.
    QTest::newRow("running: plain stop") << 1 << false << ClockStep([](ClockFixture &f) { f.clock->stop(false); })
                                         << false;
    QTest::newRow("running: complete stop")
        << 1 << false << ClockStep([](ClockFixture &f) { f.clock->stop(true); }) << false;
    QTest::newRow("running: JudgeStop") << 1 << false << ClockStep([](ClockFixture &f) { f.clock->judgeStop(); })
                                        << false;
    QTest::newRow("running: StopSingleArrows")
        << 1 << false << ClockStep([](ClockFixture &f) { f.clock->stopSingleArrows(); }) << false;
}

void TestShootingClock::timerSwitching()
{
    QFETCH(int, wave);
    QFETCH(bool, judgeStopFirst);
    QFETCH(ClockStep, operation);
    ClockFixture f;
    f.toGreen(wave, 5000);
    QCOMPARE(f.timer->isEnabled(), true);
    if (judgeStopFirst)
        f.clock->judgeStop();
    operation(f);
    QTEST(f.timer->isEnabled(), "timerOn");
}

void TestShootingClock::firstTickWhenStoppedSwitchesTimerOff()
{
    // A reset while the timer runs leaves it on; the next tick finds the clock stopped.
    ClockFixture f;
    f.toGreen(1, 5000);
    f.clock->resetRound();
    QCOMPARE(f.timer->isEnabled(), true);
    f.trace.clear();
    f.stopWatch->advance(3000);
    QVERIFY(f.timer->fire());
    QCOMPARE(f.timer->isEnabled(), false);
    QCOMPARE(f.trace, QStringList());
    QCOMPARE(f.clock->currentTime(), 10);
}

void TestShootingClock::timerPeriodRestartsWithTheStopwatch_data()
{
    // Ticks phased to the stopwatch come just after each whole second, not up to 10 ms late.
    QTest::addColumn<ClockStep>("steps");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<bool>("timerOn");

    QTest::newRow("Start") << ClockStep([](ClockFixture &f) { f.start(1); }) << 1 << true;
    QTest::newRow("end of the preparation period") << ClockStep([](ClockFixture &f) { f.toGreen(1); }) << 2 << true;
    QTest::newRow("next wave started by the clock")
        << ClockStep([](ClockFixture &f) { f.toYellow(1, 30000); }) << 3 << true;
    const ClockStep singleArrowsWhileRunning = [](ClockFixture &f) {
        f.toGreen(1, 5000);
        f.startSingleArrows(2, true);
    };
    const ClockStep resetEndingPreparation = [](ClockFixture &f) {
        f.toPrep(1, 3000);
        f.clock->judgeStop();
        f.clock->setPrepareTime(0);
        f.clock->resetRound();
    };
    QTest::newRow("StartSingleArrows while running") << singleArrowsWhileRunning << 3 << true;
    QTest::newRow("a reset that ends the preparation leaves a stopped timer off")
        << resetEndingPreparation << 1 << false;
}

void TestShootingClock::timerPeriodRestartsWithTheStopwatch()
{
    QFETCH(ClockStep, steps);
    ClockFixture f;
    steps(f);
    QTEST(f.timer->restarts(), "restarts");
    QTEST(f.timer->isEnabled(), "timerOn");
}

void TestShootingClock::timeEventSeesPreviousCurrenttime()
{
    ClockFixture f;
    QList<int> seen;
    f.clock->setTimeChangedCallback([&](ShootingClock *s, int, St, int) { seen << s->currentTime(); });
    f.start(1);  // Start stores P before it reports it
    f.run(1000); // 9 is reported while 10 is still stored
    f.run(9000); // ... down to 1
    QCOMPARE(seen.first(), 10);
    QCOMPARE(seen.at(1), 10);
    QCOMPARE(seen.last(), 1); // the first green value, 120, is reported while 1 is stored
    QCOMPARE(f.clock->currentTime(), 120);
}

void TestShootingClock::emptyHandlersAreSkipped()
{
    ClockFixture f;
    f.clock->setTimeChangedCallback({});
    f.clock->setStateChangedCallback({});
    f.clock->setSingleArrowsFinishedCallback({});
    f.toYellow(1, 30000);
    f.run(300'000);
    f.startSingleArrows(1, false);
    f.run(60'000);
    f.clock->stopSingleArrows();
    QCOMPARE(f.trace, QStringList());
    QCOMPARE(f.clock->currentState(), stopped);
    QCOMPARE(f.clock->waveNames(), QStringList({QStringLiteral("CD"), QStringLiteral("AB")}));
}

void TestShootingClock::destroyingCallsNoEvent()
{
    ClockFixture f;
    f.toGreen(2, 5000);
    f.trace.clear();
    f.clock.reset();
    QCOMPARE(f.trace, QStringList());
}

QTEST_GUILESS_MAIN(TestShootingClock)
#include "tst_shootingclock.moc"
