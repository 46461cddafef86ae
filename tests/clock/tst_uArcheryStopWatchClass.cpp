/*
 * Drives a TArcheryStopWatch on fake time and compares the exact sequence of events it reports,
 * then the values it is left with. In the data-driven tests a _data function fills rows with step
 * lambdas, and the test body runs them on a new fixture, so no row inherits clock state from
 * another. Where a row has a setup and a trigger, the trace is cleared between the two, which
 * keeps setup events out of the expected list. In those lists StateEv carries the time still
 * stored when the state changes, while TimeEv carries the value being reported, so a state change
 * is often followed by a TimeEv with a different number.
 */
#include "TClockFixture.h"

#include <QLocale>
#include <QTest>

#include <initializer_list>

// Unless a row says otherwise the fixture runs the default settings: prep 10 s, shooting 120 s,
// yellow at 30 s, 40 s per single arrow, two waves "AB" and "CD", rotation on.
class TestArcheryStopWatch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and calls it before each test function and again before
    // each data row. The Turkish default locale that one row of waveDisplayText sets is therefore
    // gone when the next row starts.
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
    void changeWaveOutValues();
    void judgeStoppedFlag_data();
    void judgeStoppedFlag();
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

// Takes UTF-16 literals because fromUtf16 without a length reads up to the terminating zero and
// keeps surrogate pairs together, which the emoji and Deseret rows depend on.
QStringList Names(std::initializer_list<const char16_t *> aNames)
{
    QStringList list;
    for (const char16_t *name : aNames)
        list << QString::fromUtf16(name);
    return list;
}

} // namespace

void TestArcheryStopWatch::init()
{
    // Wave names are cased by the locale; keep the machine's own locale out of the results.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Builds the clock directly, because the fixture already applies wave names and a number of waves
// and would hide the values the constructor leaves.
void TestArcheryStopWatch::newClockIsStoppedAndEmpty()
{
    auto sw = std::make_unique<TFakeStopWatch>();
    auto tm = std::make_unique<TFakePeriodicTimer>();
    // Taken before the move, since tm is empty afterwards. The clock owns the timer from then on,
    // so this pointer may be used just as long as the clock lives.
    TFakePeriodicTimer *timer = tm.get();
    const TArcheryStopWatch clock(std::move(sw), std::move(tm));
    QCOMPARE(clock.CurrentState(), stopped);
    QCOMPARE(clock.Currenttime(), 0);
    QCOMPARE(clock.CurrentWave(), 0);
    // A new clock reads 0 here, although writing 0 through SetNumberWaves reads back as 1 (see
    // numberWavesBelowOneReadsOne). Code that reads the number before it has been set must cope
    // with 0.
    QCOMPARE(clock.NumberWaves(), 0);
    QVERIFY(clock.WaveNames().isEmpty());
    QCOMPARE(clock.WaveDisplayText(), QString());
    QCOMPARE(clock.JudgeStopped(), false);
    QCOMPARE(clock.RunningSingleArrows(), false);
    QCOMPARE(clock.ReorderWaves(), false);
    // The 10 ms period is why rows can stop at 990 or 9990 ms, one tick before a second or a
    // period ends, and then take the deciding tick with a run of 10.
    QCOMPARE(timer->Interval(), 10);
    QCOMPARE(timer->Enabled(), false);
}

// Setup brings the clock into the state named first in the row, and trigger is the single step
// under test. The events column holds what the trigger alone reports; the columns after it
// describe the clock once the trigger has returned. The text column also reveals whether the names
// were rotated, which wave and state alone do not show.
void TestArcheryStopWatch::transitions_data()
{
    QTest::addColumn<TClockStep>("setup");
    QTest::addColumn<TClockStep>("trigger");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<St>("state");
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<QString>("text");

    const TClockStep none = [](TClockFixture &) {};
    // The lambdas are wrapped in TClockStep because a row value must have exactly the type its
    // column was declared with; a bare lambda has a type of its own. They capture by value, as
    // they run in the test body after this function has returned.
    const auto start = [](int w) { return TClockStep([w](TClockFixture &f) { f.start(w); }); };
    const auto run = [](int ms) { return TClockStep([ms](TClockFixture &f) { f.run(ms); }); };
    // The ms argument counts from the start of the named period, not from Start: inPrep(1, 3000)
    // leaves 7 s, inGreen(1, 5000) leaves 115 and inYellow(2, 5000) leaves 25.
    const auto inPrep = [](int w, int ms) { return TClockStep([w, ms](TClockFixture &f) { f.toPrep(w, ms); }); };
    const auto inGreen = [](int w, int ms) { return TClockStep([w, ms](TClockFixture &f) { f.toGreen(w, ms); }); };
    const auto inYellow = [](int w, int ms) { return TClockStep([w, ms](TClockFixture &f) { f.toYellow(w, ms); }); };
    const TClockStep changeWave = [](TClockFixture &f) { f.changeWave(); };
    const auto singleArrows = [](bool withPrep) {
        return TClockStep([withPrep](TClockFixture &f) { f.startSingleArrows(2, withPrep); });
    };
    const auto stop = [](bool completely) {
        return TClockStep([completely](TClockFixture &f) { f.clock->Stop(completely); });
    };
    const TClockStep judgeStop = [](TClockFixture &f) { f.clock->JudgeStop(); };
    // StartSingleArrows takes no wave and works on the current one, so a stopped clock has to be
    // given a wave first for the events and the highlighted name to be those of wave 1.
    const TClockStep atWave1 = [](TClockFixture &f) { f.clock->SetCurrentWave(1); };
    // The name of the current wave is in upper case and the others in lower case, with a space
    // before each. In rotated the list itself has become CD, AB and wave 1 is current, so it
    // differs from cd, where wave 2 is current in the original order.
    const QString ab = QStringLiteral(" AB cd");
    const QString cd = QStringLiteral(" ab CD");
    const QString rotated = QStringLiteral(" CD ab");

    // Start
    QTest::newRow("stopped (new clock): Start reports the stored 0, then P")
        << none << start(1) << QStringList{StateEv(0, prep, 1), TimeEv(10, prep, 1)} << prep << 1 << 10 << true << ab;
    // Wave 2 is the last of two, so ChangeWave ends the round with a complete stop: 10 is stored
    // and the names are rotated. The next Start therefore reports its state change with 10 instead
    // of the 0 of a new clock, and wave 1 is now CD.
    const TClockStep afterCompleteStop = [](TClockFixture &f) {
        f.start(2);
        f.changeWave();
    };
    QTest::newRow("stopped (after a complete stop): Start")
        << afterCompleteStop << start(1) << QStringList{StateEv(10, prep, 1), TimeEv(10, prep, 1)} << prep << 1 << 10
        << true << rotated;
    // The state event comes although the clock was in prep already, and it carries 10 rather than
    // the 7 that was stored. Both fit a plain stop on the way, which stores 10 and leaves the
    // clock stopped without an event (see the plain stop rows).
    QTest::newRow("prep: Start") << inPrep(2, 3000) << start(1)
                                 << QStringList{StateEv(10, prep, 1), TimeEv(10, prep, 1)} << prep << 1 << 10 << true
                                 << ab;
    QTest::newRow("green: Start") << inGreen(1, 5000) << start(2)
                                  << QStringList{StateEv(10, prep, 2), TimeEv(10, prep, 2)} << prep << 2 << 10 << true
                                  << cd;
    QTest::newRow("yellow: Start") << inYellow(2, 5000) << start(1)
                                   << QStringList{StateEv(10, prep, 1), TimeEv(10, prep, 1)} << prep << 1 << 10 << true
                                   << ab;

    // Ticks
    QTest::newRow("prep: tick, value changed")
        << start(1) << run(1000) << QStringList{TimeEv(9, prep, 1)} << prep << 1 << 9 << true << ab;
    // The value is the period's length less the whole seconds elapsed. At 0.99 s that is still 10,
    // which equals the stored value, so nothing is reported.
    QTest::newRow("prep: ticks within the first second report nothing")
        << start(1) << run(990) << QStringList{} << prep << 1 << 10 << true << ab;
    // The 0 of the preparation is not reported. The change to green comes while 1 is still stored,
    // and the value reported next is already the 120 of the shooting period.
    QTest::newRow("prep: tick reaches 0")
        << inPrep(1, 9990) << run(10) << QStringList{StateEv(1, green, 1), TimeEv(120, green, 1)} << green << 1 << 120
        << true << ab;
    QTest::newRow("green: tick, value changed above yellow")
        << inGreen(1, 0) << run(1000) << QStringList{TimeEv(119, green, 1)} << green << 1 << 119 << true << ab;
    // The state changes before the new value is stored, so the state event carries 31 and the time
    // event that follows carries 30, already marked yellow.
    QTest::newRow("green: tick reaches yellow")
        << inGreen(1, 89000) << run(1000) << QStringList{StateEv(31, yellow, 1), TimeEv(30, yellow, 1)} << yellow << 1
        << 30 << true << ab;
    QTest::newRow("yellow: tick, value changed")
        << inYellow(1, 0) << run(1000) << QStringList{TimeEv(29, yellow, 1)} << yellow << 1 << 29 << true << ab;
    // Two arrows of 40 s make 80 s, so 79 s leave 1. Wave 2 is set to show that the end of single
    // arrows, unlike the end of a last wave, neither goes back to wave 1 nor rotates the names; it
    // also comes without a state event.
    const TClockStep singleArrowsAt1 = [](TClockFixture &f) {
        f.clock->SetCurrentWave(2);
        f.startSingleArrows(2, false);
        f.run(79000);
    };
    QTest::newRow("yellow: tick reaches 0, single arrows")
        << singleArrowsAt1 << run(1000) << QStringList{DoneEv(), TimeEv(0, stopped, 2)} << stopped << 2 << 0 << false
        << cd;
    // The complete stop inside the tick goes back to wave 1, rotates the names and stores 10,
    // which is what the state event carries. The tick then still reports its own 0 and stores it,
    // so the clock ends at 0, whereas ChangeWave on the last wave leaves 10.
    QTest::newRow("yellow: tick reaches 0, last wave")
        << inYellow(2, 29000) << run(1000) << QStringList{StateEv(10, stopped, 1), TimeEv(0, stopped, 1)} << stopped
        << 1 << 0 << false << rotated;
    // Starting wave 2 inside the tick reports 10 already. The tick then goes on to report its
    // value, which is by now the new 10 and no longer the 0 that ended wave 1, hence the second
    // identical time event.
    QTest::newRow("yellow: tick reaches 0, other wave: next wave reported twice")
        << inYellow(1, 29000) << run(1000)
        << QStringList{StateEv(10, prep, 2), TimeEv(10, prep, 2), TimeEv(10, prep, 2)} << prep << 2 << 10 << true << cd;

    // ChangeWave
    const QStringList nextWave{StateEv(10, prep, 2), TimeEv(10, prep, 2)};
    QTest::newRow("prep: ChangeWave below NumberWaves")
        << inPrep(1, 4000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    QTest::newRow("green: ChangeWave below NumberWaves")
        << inGreen(1, 5000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    QTest::newRow("yellow: ChangeWave below NumberWaves")
        << inYellow(1, 5000) << changeWave << nextWave << prep << 2 << 10 << true << cd;
    // Ending the round by hand gives no time event, unlike a last wave that runs out. A display
    // fed by time events alone does not hear of the stored 10 this way.
    const QStringList roundOver{StateEv(10, stopped, 1)};
    QTest::newRow("prep: ChangeWave on the last wave")
        << inPrep(2, 4000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;
    QTest::newRow("green: ChangeWave on the last wave")
        << inGreen(2, 5000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;
    QTest::newRow("yellow: ChangeWave on the last wave")
        << inYellow(2, 5000) << changeWave << roundOver << stopped << 1 << 10 << false << rotated;

    // StartSingleArrows (2 arrows of 40 s)
    QTest::newRow("stopped: StartSingleArrows with preparation")
        << atWave1 << singleArrows(true) << QStringList{StateEv(0, prep, 1)} << prep << 1 << 10 << true << ab;
    // No plain stop comes in between here: the event carries the 115 that was stored, not 10. The
    // new starting value has no time event; the caller gets it through the out parameters (see
    // singleArrowsWorkedExample).
    QTest::newRow("green: StartSingleArrows with preparation")
        << inGreen(1, 5000) << singleArrows(true) << QStringList{StateEv(115, prep, 1)} << prep << 1 << 10 << true
        << ab;
    QTest::newRow("yellow: StartSingleArrows with preparation")
        << inYellow(2, 0) << singleArrows(true) << QStringList{StateEv(30, prep, 2)} << prep << 2 << 10 << true << cd;
    // The state stays prep, so there is no change to report, yet the period does start anew: the
    // time goes from 7 back to 10.
    QTest::newRow("prep: StartSingleArrows with preparation calls nothing")
        << inPrep(1, 3000) << singleArrows(true) << QStringList{} << prep << 1 << 10 << true << ab;
    QTest::newRow("stopped: StartSingleArrows without preparation")
        << atWave1 << singleArrows(false) << QStringList{StateEv(0, green, 1)} << green << 1 << 80 << true << ab;
    QTest::newRow("prep: StartSingleArrows without preparation")
        << inPrep(1, 3000) << singleArrows(false) << QStringList{StateEv(7, green, 1)} << green << 1 << 80 << true
        << ab;
    QTest::newRow("yellow: StartSingleArrows without preparation")
        << inYellow(1, 0) << singleArrows(false) << QStringList{StateEv(30, green, 1)} << green << 1 << 80 << true
        << ab;
    // As in prep, an unchanged state keeps the call silent while the stored time jumps from 115 to
    // the 80 s of two arrows.
    QTest::newRow("green: StartSingleArrows without preparation calls nothing")
        << inGreen(1, 5000) << singleArrows(false) << QStringList{} << green << 1 << 80 << true << ab;

    // Stops
    QTest::newRow("prep: plain stop") << inPrep(1, 3000) << stop(false) << QStringList{} << stopped << 1 << 10 << false
                                      << ab;
    // A plain stop stores the preparation time, 10, whatever was left of the period, and keeps the
    // wave and the order of the names. It reports nothing, so the caller has to update its own
    // display.
    QTest::newRow("green: plain stop") << inGreen(2, 5000) << stop(false) << QStringList{} << stopped << 2 << 10
                                       << false << cd;
    QTest::newRow("yellow: plain stop") << inYellow(1, 5000) << stop(false) << QStringList{} << stopped << 1 << 10
                                        << false << ab;
    QTest::newRow("green: complete stop")
        << inGreen(2, 5000) << stop(true) << roundOver << stopped << 1 << 10 << false << rotated;
    // The new clock is stopped already, so no state change is reported, but the wave still goes
    // from 0 to 1, 10 is stored and the names rotate. The rotation does not depend on a round
    // having run.
    QTest::newRow("stopped: complete stop rotates the names without an event")
        << none << stop(true) << QStringList{} << stopped << 1 << 10 << false << rotated;
    const TClockStep singleArrowsRunning = [](TClockFixture &f) {
        f.clock->SetCurrentWave(1);
        f.startSingleArrows(2, true);
        f.run(3000);
    };
    const TClockStep stopSingleArrows = [](TClockFixture &f) { f.clock->StopSingleArrows(); };
    // This stop stores 0, not the preparation time, and tells its end by the done event instead of
    // a state event. Wave and name order stay as they were.
    QTest::newRow("single arrows: StopSingleArrows")
        << singleArrowsRunning << stopSingleArrows << QStringList{DoneEv()} << stopped << 1 << 0 << false << ab;

    // JudgeStop freezes everything but the timer.
    QTest::newRow("prep: JudgeStop") << inPrep(1, 3000) << judgeStop << QStringList{} << prep << 1 << 7 << false << ab;
    QTest::newRow("green: JudgeStop") << inGreen(1, 5000) << judgeStop << QStringList{} << green << 1 << 115 << false
                                      << ab;
    QTest::newRow("yellow: JudgeStop") << inYellow(2, 5000) << judgeStop << QStringList{} << yellow << 2 << 25 << false
                                       << cd;
}

void TestArcheryStopWatch::transitions()
{
    QFETCH(TClockStep, setup);
    QFETCH(TClockStep, trigger);
    QFETCH(QStringList, events);

    TClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);

    QCOMPARE(f.trace, events);
    // QTEST looks up the row's value by the column name in the string, so a column renamed in one
    // place shows up when the test runs, not when it is compiled.
    QTEST(f.clock->CurrentState(), "state");
    QTEST(f.clock->CurrentWave(), "wave");
    QTEST(f.clock->Currenttime(), "time");
    QTEST(f.timer->Enabled(), "timerOn");
    QTEST(f.clock->WaveDisplayText(), "text");
    QCOMPARE(f.foreignSenders, 0);
}

// The expected order shows how a reset works: it first writes the preparation time P while the old
// state and wave still hold, then changes the state. That is why the time event names the old
// state and wave 2. ResetRound reports stopped before it goes back to wave 1, so its state event
// says 2; ResetWave has changed the wave by then and says 1. Either step is silent if it changes
// nothing.
void TestArcheryStopWatch::resets_data()
{
    QTest::addColumn<TClockStep>("setup");
    QTest::addColumn<bool>("wholeRound");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<St>("state");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("timerOn");

    // Every setup leaves the clock at wave 2 of 2 with the timer off, as after a judge stop.
    const auto judged = [](std::function<void(TClockFixture &)> aSteps) {
        return TClockStep([aSteps](TClockFixture &f) {
            aSteps(f);
            f.clock->JudgeStop();
        });
    };
    // The last wave running out leaves 0 stored and wave 1 current. Wave 2 is put back so that the
    // reset's own return to wave 1 can be seen.
    const TClockStep stoppedNotP = [](TClockFixture &f) {
        f.toYellow(2, 30000); // the round ran out: 0 stored
        f.clock->SetCurrentWave(2);
    };
    // The plain stop stores 10, which is P, and keeps wave 2, so the time written by the reset is
    // no change and gives no time event.
    const TClockStep stoppedP = [](TClockFixture &f) {
        f.start(2);
        f.clock->Stop(false);
    };
    const TClockStep prepNotP = judged([](TClockFixture &f) { f.toPrep(2, 3000); });
    // After half a second the stored value is still 10, so writing P changes nothing although the
    // period has been running.
    const TClockStep prepP = judged([](TClockFixture &f) { f.toPrep(2, 500); });
    // P is 10 and yellow starts at 30, so writing 10 in green crosses the yellow limit just as a
    // tick would: the clock reports yellow with the old 115, then 10 in yellow, and the reset
    // changes the state after that.
    const TClockStep greenPAtOrBelowYellow = judged([](TClockFixture &f) { f.toGreen(2, 5000); });
    // With yellow at 5 the written 10 stays above the limit, so the clock remains green until the
    // reset itself changes the state. The limit is lowered before the period starts and does not
    // affect how the setup gets there.
    const TClockStep greenPAboveYellow = judged([](TClockFixture &f) {
        f.clock->SetYellowTime(5);
        f.toGreen(2, 5000);
    });
    const TClockStep yellowNotP = judged([](TClockFixture &f) { f.toYellow(2, 5000); });
    // 20 s into yellow leave 30 - 20 = 10, which happens to be P; this is the yellow case in which
    // no time event is due.
    const TClockStep yellowP = judged([](TClockFixture &f) { f.toYellow(2, 20000); });

    QTest::newRow("ResetRound: stopped, stored time not P")
        << stoppedNotP << true << QStringList{TimeEv(10, stopped, 2)} << stopped << 10 << false;
    // ResetWave leaves the clock in prep at full time but with the timer still off, so the state
    // alone does not tell whether time is running.
    QTest::newRow("ResetWave: stopped, stored time not P")
        << stoppedNotP << false << QStringList{TimeEv(10, stopped, 2), StateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: stopped, stored time P") << stoppedP << true << QStringList{} << stopped << 10 << false;
    QTest::newRow("ResetWave: stopped, stored time P")
        << stoppedP << false << QStringList{StateEv(10, prep, 1)} << prep << 10 << false;

    QTest::newRow("ResetRound: prep, stored time not P")
        << prepNotP << true << QStringList{TimeEv(10, prep, 2), StateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: prep, stored time not P: no state event")
        << prepNotP << false << QStringList{TimeEv(10, prep, 2)} << prep << 10 << false;
    QTest::newRow("ResetRound: prep, stored time P")
        << prepP << true << QStringList{StateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: prep, stored time P") << prepP << false << QStringList{} << prep << 10 << false;

    QTest::newRow("ResetRound: green, P at or below yellow passes through yellow")
        << greenPAtOrBelowYellow << true
        << QStringList{StateEv(115, yellow, 2), TimeEv(10, yellow, 2), StateEv(10, stopped, 2)} << stopped << 10
        << false;
    QTest::newRow("ResetWave: green, P at or below yellow passes through yellow")
        << greenPAtOrBelowYellow << false
        << QStringList{StateEv(115, yellow, 2), TimeEv(10, yellow, 2), StateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: green, P above yellow")
        << greenPAboveYellow << true << QStringList{TimeEv(10, green, 2), StateEv(10, stopped, 2)} << stopped << 10
        << false;
    QTest::newRow("ResetWave: green, P above yellow")
        << greenPAboveYellow << false << QStringList{TimeEv(10, green, 2), StateEv(10, prep, 1)} << prep << 10 << false;

    QTest::newRow("ResetRound: yellow, stored time not P")
        << yellowNotP << true << QStringList{TimeEv(10, yellow, 2), StateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: yellow, stored time not P")
        << yellowNotP << false << QStringList{TimeEv(10, yellow, 2), StateEv(10, prep, 1)} << prep << 10 << false;
    QTest::newRow("ResetRound: yellow, stored time P")
        << yellowP << true << QStringList{StateEv(10, stopped, 2)} << stopped << 10 << false;
    QTest::newRow("ResetWave: yellow, stored time P")
        << yellowP << false << QStringList{StateEv(10, prep, 1)} << prep << 10 << false;

    // With P = 0 writing P counts as reaching zero: the end-of-period step runs first.
    const auto withPZero = [&judged](std::function<void(TClockFixture &)> aSteps) {
        // The returned step holds its own copy of aSteps, as it runs long after this function.
        // Capturing judged by reference is enough because withPZero itself is called here and
        // nowhere later.
        return judged([aSteps](TClockFixture &f) {
            aSteps(f);
            f.clock->SetPrepareTime(0); // a setup accepted during the judge stop
        });
    };
    const TClockStep prepPZero = withPZero([](TClockFixture &f) { f.toPrep(2, 3000); });
    // Writing 0 in yellow ends wave 1 and starts wave 2, whose preparation is 0 s too. That gives
    // the state event, its time event and the repeated one known from a wave that runs out, all
    // with 0, before the reset stops the clock and goes back to wave 1.
    const TClockStep yellowWave1PZero = withPZero([](TClockFixture &f) { f.toYellow(1, 5000); });
    const TClockStep yellowLastPZero = withPZero([](TClockFixture &f) { f.toYellow(2, 5000); });
    // Ending the preparation stores the 120 s of the shooting period, and the reset does not write
    // P again. The clock therefore stays at 120 instead of the 0 that was asked for.
    QTest::newRow("ResetRound: prep, P = 0 ends the preparation first")
        << prepPZero << true << QStringList{StateEv(7, green, 2), TimeEv(120, green, 2), StateEv(120, stopped, 2)}
        << stopped << 120 << false;
    // The wave started on the way stays frozen: a reset never sets the clock running.
    QTest::newRow("ResetRound: yellow of wave 1, P = 0 starts wave 2 first, frozen")
        << yellowWave1PZero << true
        << QStringList{StateEv(0, prep, 2), TimeEv(0, prep, 2), TimeEv(0, prep, 2), StateEv(0, stopped, 2)} << stopped
        << 0 << false;
    // Writing 0 here performs the complete stop at once, so the clock is at wave 1 and stopped
    // before the reset gets to its own state change, which then has nothing to report.
    QTest::newRow("ResetRound: yellow of the last wave, P = 0 ends the round first")
        << yellowLastPZero << true << QStringList{StateEv(0, stopped, 1), TimeEv(0, stopped, 1)} << stopped << 0
        << false;
}

void TestArcheryStopWatch::resets()
{
    QFETCH(TClockStep, setup);
    QFETCH(bool, wholeRound);
    QFETCH(QStringList, events);

    TClockFixture f;
    setup(f);
    f.trace.clear();
    // Remembered rather than expected as a constant, because the two stopped setups come without a
    // judge stop while the others end with one.
    const bool judgeStopped = f.clock->JudgeStopped();
    if (wholeRound)
        f.clock->ResetRound();
    else
        f.clock->ResetWave();

    QCOMPARE(f.clock->JudgeStopped(), judgeStopped); // a reset keeps the signals suppressed

    QCOMPARE(f.trace, events);
    QTEST(f.clock->CurrentState(), "state");
    QCOMPARE(f.clock->CurrentWave(), 1);
    QTEST(f.clock->Currenttime(), "time");
    QTEST(f.timer->Enabled(), "timerOn");
}

void TestArcheryStopWatch::defaultRoundMatchesTypicalRound()
{
    TClockFixture f;
    f.recordText = true;
    // Starting values that Start does not return here, so the two comparisons below prove that it
    // wrote both out parameters.
    int curTime = -1;
    St curState = stopped;
    f.clock->Start(1, curTime, curState);
    QCOMPARE(curTime, 10);
    QCOMPARE(curState, prep);
    f.run(300'000); // longer than the round: the ticks stop with it

    // Lists the events of one wave from its first time event on. The state event before it is left
    // to the caller, since it carries 0 for the first wave and 10 for the second. The second wave
    // also gets an extra TimeEv(10) in front of it: the value reported twice when the clock starts
    // a wave by itself.
    const auto wave = [](int w, const QString &text) {
        return QStringList{TimeEv(10, prep, w)} + Countdown(9, 1, prep, w) +
               QStringList{StateEv(1, green, w), TextEv(text), TimeEv(120, green, w)} + Countdown(119, 31, green, w) +
               QStringList{StateEv(31, yellow, w), TextEv(text), TimeEv(30, yellow, w)} + Countdown(29, 1, yellow, w);
    };
    const QStringList expected =
        QStringList{StateEv(0, prep, 1), TextEv(QStringLiteral(" AB cd"))} + wave(1, QStringLiteral(" AB cd")) +
        QStringList{StateEv(10, prep, 2), TextEv(QStringLiteral(" ab CD")), TimeEv(10, prep, 2)} +
        wave(2, QStringLiteral(" ab CD")) +
        QStringList{StateEv(10, stopped, 1), TextEv(QStringLiteral(" CD ab")), TimeEv(0, stopped, 1)};
    QCOMPARE(f.trace, expected);
    QCOMPARE(f.clock->WaveNames(), QStringList({QStringLiteral("CD"), QStringLiteral("AB")}));
    QCOMPARE(f.clock->WaveDisplayText(), QStringLiteral(" CD ab"));
    QCOMPARE(f.clock->CurrentState(), stopped);
    QCOMPARE(f.clock->CurrentWave(), 1);
    QCOMPARE(f.clock->Currenttime(), 0);
    QCOMPARE(f.timer->Enabled(), false);
    QCOMPARE(f.foreignSenders, 0);
}

// A preparation of 0 s still lasts one second. Start reports 0 although 0 is stored already, the
// ticks up to 0.99 s give 0 again, and the tick at 1 s gives -1, the first changed value and the
// one that ends the period. The state event carries the stored 0, not -1.
void TestArcheryStopWatch::zeroPreparationTime()
{
    TClockFixture f;
    f.clock->SetPrepareTime(0);
    int curTime = -1;
    St curState = stopped;
    f.clock->Start(1, curTime, curState);
    QCOMPARE(curTime, 0);
    QCOMPARE(f.trace, QStringList({StateEv(0, prep, 1), TimeEv(0, prep, 1)}));
    f.trace.clear();
    f.run(990); // 0 again: equal to the stored value, dropped
    QCOMPARE(f.trace, QStringList());
    f.run(10);
    QCOMPARE(f.trace, QStringList({StateEv(0, green, 1), TimeEv(120, green, 1)}));
}

// Entering the shooting period does not look at the yellow limit: the full time is reported as
// green even if it is at or below 30. The limit is applied at the next changed value, so 20 s
// begin green at 20 and turn yellow at 19, and 30 s turn yellow at 29.
void TestArcheryStopWatch::shootingPeriodNotLongerThanYellow_data()
{
    QTest::addColumn<int>("totalTime");
    QTest::newRow("TotalTime below YellowTime") << 20;
    QTest::newRow("TotalTime equal to YellowTime") << 30;
}

void TestArcheryStopWatch::shootingPeriodNotLongerThanYellow()
{
    QFETCH(int, totalTime);
    TClockFixture f;
    f.clock->SetTotalTime(totalTime);
    f.toPrep(1, 9990);
    f.trace.clear();
    f.run(10);
    QCOMPARE(f.trace, QStringList({StateEv(1, green, 1), TimeEv(totalTime, green, 1)}));
    f.trace.clear();
    f.run(990);
    QCOMPARE(f.trace, QStringList());
    f.run(10);
    QCOMPARE(f.trace, QStringList({StateEv(totalTime, yellow, 1), TimeEv(totalTime - 1, yellow, 1)}));
}

void TestArcheryStopWatch::lateTicks_data()
{
    QTest::addColumn<TClockStep>("setup");
    QTest::addColumn<TClockStep>("trigger");
    QTest::addColumn<QStringList>("events");

    const TClockStep started = [](TClockFixture &f) { f.start(1); };
    const TClockStep inGreen = [](TClockFixture &f) { f.toGreen(1); };
    const TClockStep lastInYellow = [](TClockFixture &f) { f.toYellow(2); };
    // One tick aLateMs after the last one, then aThenMs of ticks on time.
    const auto lateTick = [](int aLateMs, int aThenMs) {
        return TClockStep([aLateMs, aThenMs](TClockFixture &f) {
            f.lateTick(aLateMs);
            f.run(aThenMs);
        });
    };

    QTest::newRow("prep: a late tick skips values") << started << lateTick(3500, 0) << QStringList{TimeEv(7, prep, 1)};
    // 10 - 13 gives -3, which ends the preparation. The 3 s overrun is not taken off the shooting
    // period: it starts with its full 120 at the late tick, and one second later 119 is due.
    QTest::newRow("prep: past 0, shooting is timed from that tick")
        << started << lateTick(13000, 1000)
        << QStringList{StateEv(10, green, 1), TimeEv(120, green, 1), TimeEv(119, green, 1)};
    QTest::newRow("green: a late tick skips values")
        << inGreen << lateTick(4500, 0) << QStringList{TimeEv(116, green, 1)};
    // 120 - 125 gives -5. Green tests for the yellow limit and not for zero, so this tick turns
    // yellow and reports -5 as it is. A second later -6 is due, and as the clock is now in yellow,
    // a value at or below 0 ends the wave and starts wave 2.
    QTest::newRow("green: past 0 turns yellow with that value, ends at the next change")
        << inGreen << lateTick(125000, 1000)
        << QStringList{StateEv(120, yellow, 1), TimeEv(-5, yellow, 1), StateEv(10, prep, 2), TimeEv(10, prep, 2),
                       TimeEv(10, prep, 2)};
    // 30 - 40 gives -10, but in yellow that ends the round and the value reported is 0, not the
    // negative one.
    QTest::newRow("yellow: past 0 on the last wave ends the round")
        << lastInYellow << lateTick(40000, 0) << QStringList{StateEv(10, stopped, 1), TimeEv(0, stopped, 1)};
}

void TestArcheryStopWatch::lateTicks()
{
    QFETCH(TClockStep, setup);
    QFETCH(TClockStep, trigger);
    TClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);
    QTEST(f.trace, "events");
}

void TestArcheryStopWatch::singleArrowsWorkedExample()
{
    TClockFixture f;
    f.clock->SetTotalTime(240); // not used in single-arrow mode
    f.toGreen(1, 2000);
    // Freezes the clock at 240 - 2 = 238, the value the state event of StartSingleArrows carries
    // below. Starting from a judge stop also shows that the time runs again while the flag stays
    // set.
    f.clock->JudgeStop();
    f.trace.clear();

    int curTime = -1;
    St curState = stopped;
    f.clock->StartSingleArrows(2, true, curTime, curState);
    QCOMPARE(curTime, 10);
    QCOMPARE(curState, prep);
    QCOMPARE(f.trace, QStringList{StateEv(238, prep, 1)});
    f.run(200'000);

    const QStringList expected = QStringList{StateEv(238, prep, 1)} + Countdown(9, 1, prep, 1) +
                                 QStringList{StateEv(1, green, 1), TimeEv(80, green, 1)} + Countdown(79, 31, green, 1) +
                                 QStringList{StateEv(31, yellow, 1), TimeEv(30, yellow, 1)} +
                                 Countdown(29, 1, yellow, 1) + QStringList{DoneEv(), TimeEv(0, stopped, 1)};
    QCOMPARE(f.trace, expected);
    QCOMPARE(f.clock->Currenttime(), 0);
    // Still true after the last arrow has run out; it is the next Start that clears it, as checked
    // at the end. Reading it as a sign that time is running would be wrong: the state is stopped
    // and the timer off by then.
    QCOMPARE(f.clock->RunningSingleArrows(), true);
    QCOMPARE(f.clock->CurrentWave(), 1);
    QCOMPARE(f.clock->JudgeStopped(), true);
    QCOMPARE(f.timer->Enabled(), false);

    f.start(1);
    QCOMPARE(f.clock->RunningSingleArrows(), false);
}

void TestArcheryStopWatch::changeWaveOutValues()
{
    TClockFixture f;
    f.toGreen(1, 5000);
    // Values that ChangeWave cannot return here, so that an out parameter it leaves untouched is
    // recognised.
    int curTime = -77;
    St curState = yellow;
    int curWave = -77;
    f.clock->ChangeWave(curTime, curState, curWave);
    QCOMPARE(curTime, 10);
    QCOMPARE(curState, prep);
    QCOMPARE(curWave, 2);

    // On the last wave only the wave is written, and no time-changed event comes.
    f.trace.clear();
    // The first call moved the clock to wave 2 of 2, so this one ends the round. A caller may use
    // the returned time and state just when a next wave has started; here they hold whatever was
    // passed in.
    curTime = -77;
    curState = yellow;
    curWave = -77;
    f.clock->ChangeWave(curTime, curState, curWave);
    QCOMPARE(curTime, -77);
    QCOMPARE(curState, yellow);
    QCOMPARE(curWave, 1);
    QCOMPARE(f.trace, QStringList{StateEv(10, stopped, 1)});
}

void TestArcheryStopWatch::judgeStoppedFlag_data()
{
    QTest::addColumn<int>("wave");
    QTest::addColumn<TClockStep>("operation");
    QTest::addColumn<bool>("judgeStopped");

    QTest::newRow("Start clears it") << 1 << TClockStep([](TClockFixture &f) { f.start(1); }) << false;
    QTest::newRow("ChangeWave to the next wave clears it")
        << 1 << TClockStep([](TClockFixture &f) { f.changeWave(); }) << false;
    // ChangeWave clears the flag itself: it ends the round with a complete stop, and a complete
    // stop alone keeps the flag, as the last row shows.
    QTest::newRow("ChangeWave on the last wave clears it")
        << 2 << TClockStep([](TClockFixture &f) { f.changeWave(); }) << false;
    QTest::newRow("ResetRound keeps it") << 2 << TClockStep([](TClockFixture &f) { f.clock->ResetRound(); }) << true;
    QTest::newRow("ResetWave keeps it") << 2 << TClockStep([](TClockFixture &f) { f.clock->ResetWave(); }) << true;
    // StartSingleArrows switches the timer on (see timerSwitching) but keeps the flag, so a set
    // flag does not mean that the clock is standing still.
    QTest::newRow("StartSingleArrows keeps it")
        << 1 << TClockStep([](TClockFixture &f) { f.startSingleArrows(1, true); }) << true;
    QTest::newRow("complete stop keeps it") << 1 << TClockStep([](TClockFixture &f) { f.clock->Stop(true); }) << true;
}

void TestArcheryStopWatch::judgeStoppedFlag()
{
    QFETCH(int, wave);
    QFETCH(TClockStep, operation);
    TClockFixture f;
    f.toGreen(wave, 5000);
    QCOMPARE(f.clock->JudgeStopped(), false);
    f.clock->JudgeStop();
    QCOMPARE(f.clock->JudgeStopped(), true);
    operation(f);
    QTEST(f.clock->JudgeStopped(), "judgeStopped");
}

void TestArcheryStopWatch::numberWavesBelowOneReadsOne_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
}

void TestArcheryStopWatch::numberWavesBelowOneReadsOne()
{
    QFETCH(int, written);
    TClockFixture f;
    f.clock->SetNumberWaves(written);
    QTEST(f.clock->NumberWaves(), "read");
}

void TestArcheryStopWatch::waveDisplayText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("wave");
    QTest::addColumn<QString>("text");

    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QStringList abcd = Names({u"AB", u"CD"});
    QTest::newRow("wave 1") << en << abcd << 1 << QStringLiteral(" AB cd");
    QTest::newRow("wave 2") << en << abcd << 2 << QStringLiteral(" ab CD");
    // Waves count from 1, and a name is put in upper case if its position equals the current wave.
    // With 0, a negative wave or one past the end no position matches, and the whole list stays in
    // lower case.
    QTest::newRow("wave 0, before the first start") << en << abcd << 0 << QStringLiteral(" ab cd");
    QTest::newRow("wave beyond the list") << en << abcd << 3 << QStringLiteral(" ab cd");
    QTest::newRow("negative wave") << en << abcd << -1 << QStringLiteral(" ab cd");
    QTest::newRow("three names, wave 2") << en << Names({u"A", u"B", u"C"}) << 2 << QStringLiteral(" a B c");
    QTest::newRow("empty list") << en << QStringList{} << 1 << QString();
    QTest::newRow("empty name keeps its space") << en << Names({u"", u"x"}) << 2 << QStringLiteral("  X");
    // No character is dropped or replaced, even where the case changes a name's length.
    QTest::newRow("sharp s") << en << Names({u"ß", u"Straße"}) << 1 << QString::fromUtf16(u" SS straße");
    // Upper case turns one letter into two, so the six letters of the name become seven. Casing
    // into a buffer of the old length, or letter by letter, would lose one.
    QTest::newRow("sharp s upper in a longer name")
        << en << Names({u"ß", u"Straße"}) << 2 << QString::fromUtf16(u" ß STRASSE");
    // The first name is the title-case digraph, which is neither the upper nor the lower form, so
    // even the name that is not highlighted has to change.
    QTest::newRow("dz digraphs") << en << Names({u"ǅ", u"ǆ"}) << 2 << QString::fromUtf16(u" ǆ Ǆ");
    QTest::newRow("Greek") << en << Names({u"ΑΛΦΑ", u"βητα"}) << 2 << QString::fromUtf16(u" αλφα ΒΗΤΑ");
    // The last sigma of a word has its own lower-case form, so the result depends on the letter's
    // place and the name must be cased as a whole.
    QTest::newRow("Greek final sigma") << en << Names({u"ΣΟΦΟΣ"}) << 0 << QString::fromUtf16(u" σοφος");
    QTest::newRow("Cyrillic") << en << Names({u"Жук", u"щит"}) << 2 << QString::fromUtf16(u" жук ЩИТ");
    QTest::newRow("emoji and letters") << en << Names({u"🏹a", u"🎯B"}) << 1 << QString::fromUtf16(u" 🏹A 🎯b");
    // These letters take two UTF-16 units each. Casing one QChar at a time would leave them
    // unchanged.
    QTest::newRow("letters beyond the first plane") << en << Names({u"𐐨", u"𐐀"}) << 1 << QString::fromUtf16(u" 𐐀 𐐨");
    // The case follows the user's locale.
    QTest::newRow("Turkish dotted and dotless i")
        << QLocale(QLocale::Turkish, QLocale::Turkey) << Names({u"i", u"I"}) << 1 << QString::fromUtf16(u" İ ı");
}

void TestArcheryStopWatch::waveDisplayText()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, names);
    QFETCH(int, wave);
    // Set before the fixture exists, so the clock sees this locale whether it takes the default
    // when built or when it makes the text.
    QLocale::setDefault(locale);
    TClockFixture f;
    // WaveNames gives access to the clock's own list, so this assignment replaces the names inside
    // the clock without any event.
    f.clock->WaveNames() = names;
    f.clock->SetNumberWaves(1); // every name is shown, whatever the number of waves
    f.clock->SetCurrentWave(wave);
    QTEST(f.clock->WaveDisplayText(), "text");
}

void TestArcheryStopWatch::doReorderWaves_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<TWaveDirection>("direction");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QStringList>("result");

    // Three names are needed to tell the directions apart; with two, moving the last to the front
    // and the first to the end give the same list.
    const QStringList abc = Names({u"A", u"B", u"C"});
    const auto right = TWaveDirection::right;
    const auto left = TWaveDirection::left;
    QTest::newRow("right: last to front") << abc << true << right << false << Names({u"C", u"A", u"B"});
    QTest::newRow("left: first to end") << abc << true << left << false << Names({u"B", u"C", u"A"});
    QTest::newRow("rotation off, not forced: unchanged") << abc << false << right << false << abc;
    QTest::newRow("rotation off, forced") << abc << false << left << true << Names({u"B", u"C", u"A"});
    QTest::newRow("two names") << Names({u"AB", u"CD"}) << true << right << false << Names({u"CD", u"AB"});
    QTest::newRow("one name: unchanged") << Names({u"A"}) << true << right << true << Names({u"A"});
    QTest::newRow("empty list, right: nothing happens") << QStringList{} << true << right << true << QStringList{};
    QTest::newRow("empty list, left: nothing happens") << QStringList{} << true << left << true << QStringList{};
}

void TestArcheryStopWatch::doReorderWaves()
{
    QFETCH(QStringList, names);
    QFETCH(bool, reorder);
    QFETCH(TWaveDirection, direction);
    QFETCH(bool, forced);
    TClockFixture f;
    f.clock->WaveNames() = names;
    f.clock->SetReorderWaves(reorder);
    // The wave is a position, not a name: after a rotation to the right of A, B, C, wave 2 stands
    // for A instead of B.
    f.clock->SetCurrentWave(2);
    f.clock->DoReorderWaves(direction, forced);
    QTEST(f.clock->WaveNames(), "result");
    QCOMPARE(f.clock->CurrentWave(), 2); // the same position stays highlighted
    QCOMPARE(f.trace, QStringList());
}

void TestArcheryStopWatch::lastWaveWhenWaveBeyondNumberWaves_data()
{
    QTest::addColumn<TClockStep>("setup");
    QTest::addColumn<TClockStep>("trigger");
    QTest::addColumn<QStringList>("events");

    // NumberWaves drops to 2 after wave 3 has begun, so the current wave is greater than the
    // number, not equal to it. A last-wave test for equality would miss this and go on to a wave
    // 4.
    const TClockStep loweredInYellow = [](TClockFixture &f) {
        f.clock->SetNumberWaves(3);
        f.toYellow(3, 29000);
        f.clock->SetNumberWaves(2);
    };
    const TClockStep loweredInGreen = [](TClockFixture &f) {
        f.clock->SetNumberWaves(3);
        f.toGreen(3);
        f.clock->SetNumberWaves(2);
    };
    // Start takes wave 5 as it is although there are two waves. The end of that period has to
    // count as the end of the round.
    const TClockStep startedBeyond = [](TClockFixture &f) { f.toYellow(5, 29000); };
    const TClockStep lastSecond = [](TClockFixture &f) { f.run(1000); };
    const TClockStep changeWave = [](TClockFixture &f) { f.changeWave(); };
    const QStringList roundRunsOut{StateEv(10, stopped, 1), TimeEv(0, stopped, 1)};

    QTest::newRow("NumberWaves lowered during wave 3: the period runs out")
        << loweredInYellow << lastSecond << roundRunsOut;
    QTest::newRow("NumberWaves lowered during wave 3: ChangeWave")
        << loweredInGreen << changeWave << QStringList{StateEv(10, stopped, 1)};
    QTest::newRow("started beyond NumberWaves: the period runs out") << startedBeyond << lastSecond << roundRunsOut;
}

void TestArcheryStopWatch::lastWaveWhenWaveBeyondNumberWaves()
{
    QFETCH(TClockStep, setup);
    QFETCH(TClockStep, trigger);
    TClockFixture f;
    setup(f);
    f.trace.clear();
    trigger(f);
    QTEST(f.trace, "events");
    QCOMPARE(f.clock->CurrentState(), stopped);
    QCOMPARE(f.clock->CurrentWave(), 1);
    QCOMPARE(f.timer->Enabled(), false);
}

void TestArcheryStopWatch::resetWaveAtWaveOneOrBelowIsResetRound_data()
{
    QTest::addColumn<int>("wave");
    QTest::newRow("wave 1") << 1;
    QTest::newRow("wave 0") << 0;
    QTest::newRow("wave -3") << -3;
}

void TestArcheryStopWatch::resetWaveAtWaveOneOrBelowIsResetRound()
{
    QFETCH(int, wave);
    TClockFixture f;
    f.toPrep(wave, 3000);
    f.clock->JudgeStop();
    f.trace.clear();
    f.clock->ResetWave();
    // The events are those of ResetRound: the state goes to stopped, where a reset from wave 2
    // would go to prep. The old number, even 0 or -3, still stands in both events, and the wave is
    // set to 1 afterwards.
    QCOMPARE(f.trace, QStringList({TimeEv(10, prep, wave), StateEv(10, stopped, wave)}));
    QCOMPARE(f.clock->CurrentState(), stopped);
    QCOMPARE(f.clock->CurrentWave(), 1);
}

void TestArcheryStopWatch::timerSwitching_data()
{
    QTest::addColumn<int>("wave");
    QTest::addColumn<bool>("judgeStopFirst");
    QTest::addColumn<TClockStep>("operation");
    QTest::addColumn<bool>("timerOn");

    // Only Start and StartSingleArrows switch the timer on ...
    QTest::newRow("judge-stopped: Start") << 1 << true << TClockStep([](TClockFixture &f) { f.start(1); }) << true;
    QTest::newRow("judge-stopped: StartSingleArrows")
        << 1 << true << TClockStep([](TClockFixture &f) { f.startSingleArrows(1, true); }) << true;
    // The next wave begins with a Start, which is what switches the timer on; on the last wave, in
    // the row below, there is none and the timer stays off.
    QTest::newRow("judge-stopped: ChangeWave starts the next wave")
        << 1 << true << TClockStep([](TClockFixture &f) { f.changeWave(); }) << true;
    QTest::newRow("judge-stopped: ChangeWave on the last wave")
        << 2 << true << TClockStep([](TClockFixture &f) { f.changeWave(); }) << false;
    QTest::newRow("judge-stopped: ResetRound")
        << 1 << true << TClockStep([](TClockFixture &f) { f.clock->ResetRound(); }) << false;
    QTest::newRow("judge-stopped: ResetWave")
        << 2 << true << TClockStep([](TClockFixture &f) { f.clock->ResetWave(); }) << false;
    // 50 is above the yellow limit, so this is a plain change of value in a frozen green period.
    // Neither this write nor the state write below may set the clock running.
    QTest::newRow("judge-stopped: writing Currenttime")
        << 1 << true << TClockStep([](TClockFixture &f) { f.clock->SetCurrenttime(50); }) << false;
    QTest::newRow("judge-stopped: writing CurrentState")
        << 1 << true << TClockStep([](TClockFixture &f) { f.clock->SetCurrentState(prep); }) << false;
    QTest::newRow("judge-stopped: StopSingleArrows")
        << 1 << true << TClockStep([](TClockFixture &f) { f.clock->StopSingleArrows(); }) << false;
    // ... and Stop and JudgeStop switch it off.
    QTest::newRow("running: plain stop") << 1 << false << TClockStep([](TClockFixture &f) { f.clock->Stop(false); })
                                         << false;
    QTest::newRow("running: complete stop")
        << 1 << false << TClockStep([](TClockFixture &f) { f.clock->Stop(true); }) << false;
    QTest::newRow("running: JudgeStop") << 1 << false << TClockStep([](TClockFixture &f) { f.clock->JudgeStop(); })
                                        << false;
    QTest::newRow("running: StopSingleArrows")
        << 1 << false << TClockStep([](TClockFixture &f) { f.clock->StopSingleArrows(); }) << false;
}

void TestArcheryStopWatch::timerSwitching()
{
    QFETCH(int, wave);
    QFETCH(bool, judgeStopFirst);
    QFETCH(TClockStep, operation);
    TClockFixture f;
    f.toGreen(wave, 5000);
    // Checks the starting point, so that a row expecting the timer to be off cannot pass merely
    // because it had not been running.
    QCOMPARE(f.timer->Enabled(), true);
    if (judgeStopFirst)
        f.clock->JudgeStop();
    operation(f);
    QTEST(f.timer->Enabled(), "timerOn");
}

void TestArcheryStopWatch::firstTickWhenStoppedSwitchesTimerOff()
{
    // A reset while the timer runs leaves it on; the next tick finds the clock stopped.
    TClockFixture f;
    f.toGreen(1, 5000);
    f.clock->ResetRound();
    QCOMPARE(f.timer->Enabled(), true);
    f.trace.clear();
    // Moves the time without a tick, then fires one by hand. 3 s would take a running preparation
    // from 10 to 7, so the unchanged 10 and the empty trace show that this tick did nothing but
    // switch the timer off.
    f.stopWatch->advance(3000);
    QVERIFY(f.timer->fire());
    QCOMPARE(f.timer->Enabled(), false);
    QCOMPARE(f.trace, QStringList());
    QCOMPARE(f.clock->Currenttime(), 10);
}

void TestArcheryStopWatch::timerPeriodRestartsWithTheStopwatch_data()
{
    // Ticks phased to the stopwatch come just after each whole second, not up to 10 ms late.
    QTest::addColumn<TClockStep>("steps");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<bool>("timerOn");

    // The fake timer's restarts are counted over the whole scenario. Start is one, the end of the
    // preparation the second, and the next wave started by the clock the third. Turning yellow
    // adds none, because the shooting period runs on with the same stopwatch time.
    QTest::newRow("Start") << TClockStep([](TClockFixture &f) { f.start(1); }) << 1 << true;
    QTest::newRow("end of the preparation period") << TClockStep([](TClockFixture &f) { f.toGreen(1); }) << 2 << true;
    QTest::newRow("next wave started by the clock")
        << TClockStep([](TClockFixture &f) { f.toYellow(1, 30000); }) << 3 << true;
    const TClockStep singleArrowsWhileRunning = [](TClockFixture &f) {
        f.toGreen(1, 5000);
        f.startSingleArrows(2, true);
    };
    // The one restart is that of Start. With P = 0 the reset ends the preparation and begins a
    // shooting period, but restarting the timer there would set a judge-stopped clock running, so
    // it has to be left alone.
    const TClockStep resetEndingPreparation = [](TClockFixture &f) {
        f.toPrep(1, 3000);
        f.clock->JudgeStop();
        f.clock->SetPrepareTime(0);
        f.clock->ResetRound();
    };
    QTest::newRow("StartSingleArrows while running") << singleArrowsWhileRunning << 3 << true;
    QTest::newRow("a reset that ends the preparation leaves a stopped timer off")
        << resetEndingPreparation << 1 << false;
}

void TestArcheryStopWatch::timerPeriodRestartsWithTheStopwatch()
{
    QFETCH(TClockStep, steps);
    TClockFixture f;
    steps(f);
    QTEST(f.timer->restarts(), "restarts");
    QTEST(f.timer->Enabled(), "timerOn");
}

void TestArcheryStopWatch::timeEventSeesPreviousCurrenttime()
{
    TClockFixture f;
    QList<int> seen;
    // Replaces the fixture's handler and reads the clock's property from inside the event. A
    // handler has to use the time it is passed: on a tick Currenttime still holds the previous
    // value, such as 10 while 9 is reported.
    f.clock->SetOnTimeChanged([&](TArcheryStopWatch *s, int, St, int) { seen << s->Currenttime(); });
    f.start(1);  // Start stores P before it reports it
    f.run(1000); // 9 is reported while 10 is still stored
    f.run(9000); // ... down to 1
    QCOMPARE(seen.first(), 10);
    QCOMPARE(seen.at(1), 10);
    QCOMPARE(seen.last(), 1); // the first green value, 120, is reported while 1 is stored
    QCOMPARE(f.clock->Currenttime(), 120);
}

void TestArcheryStopWatch::emptyHandlersAreSkipped()
{
    TClockFixture f;
    f.clock->SetOnTimeChanged({});
    f.clock->SetOnStateChanged({});
    f.clock->SetOnSingleArrowsDone({});
    // Together these steps reach the places where each of the three handlers would be called: the
    // wave changes by itself, the round runs out, one arrow of 40 s runs out within the 60 s, and
    // StopSingleArrows ends the mode once more.
    f.toYellow(1, 30000);
    f.run(300'000);
    f.startSingleArrows(1, false);
    f.run(60'000);
    f.clock->StopSingleArrows();
    QCOMPARE(f.trace, QStringList());
    QCOMPARE(f.clock->CurrentState(), stopped);
    // Rotated exactly once, by the end of the round. A further rotation by the single arrows would
    // have brought AB back to the front.
    QCOMPARE(f.clock->WaveNames(), QStringList({QStringLiteral("CD"), QStringLiteral("AB")}));
}

void TestArcheryStopWatch::destroyingCallsNoEvent()
{
    TClockFixture f;
    // A running period of the last wave, where a complete stop would report a state change. A
    // destructor that stopped the clock through the ordinary path would show up in the trace and
    // would call handlers while the owner is being torn down.
    f.toGreen(2, 5000);
    f.trace.clear();
    f.clock.reset();
    QCOMPARE(f.trace, QStringList());
}

// Creates the main function with a QCoreApplication, so no display is needed. The include after it
// brings in the code that moc generates for a Q_OBJECT class defined in a .cpp file; without it
// the test does not link.
QTEST_GUILESS_MAIN(TestArcheryStopWatch)
#include "tst_uArcheryStopWatchClass.moc"
