// The start command and the reactions to the clock on fake time: a whole default round
// through the start button, Start during the preparation period, and "Get Arrows".
#include "TMainWindowFixture.h"
#include "uSetupClass.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the main window through the start button on a fake clock and checks what an archer would
// see and hear: digits, lit colour, button caption, the strip of wave names and the log of
// signals. Each test builds its own fixture, so no state passes from one test or data row to the
// next. A press starts a round, moves on to the next wave or, on the last one, ends the round, and
// running seconds lets the periods follow each other. Changed settings reach the clock only after
// they are applied to it.
class tst_uMainClock : public QObject {
    Q_OBJECT
private slots:
    void defaultRound_data();
    void defaultRound();
    void defaultRoundSignalsAndRotation();
    void startDuringPreparation();
    void getArrowsEndsTheRound_data();
    void getArrowsEndsTheRound();
    void getArrowsOnceTheWaveCountIsReached();
};

// A default round (two waves "AB" and "CD", 10 s preparation, 120 s shooting, yellow from
// 30 s, rotation on) started with the start button; rows are moments after the press.
void tst_uMainClock::defaultRound_data()
{
    // Counted from the press in fake time, so each row replays the round from its start and does
    // not depend on the row before.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("caption");
    // The current wave stands in capitals and the waiting one in small letters, so the strip shows
    // both the order and whose turn it is.
    QTest::addColumn<QString>("strip");

    QTest::newRow("wave 1 preparation begins") << 0 << true << "010"
                                               << "red"
                                               << "Change Wave"
                                               << " AB cd";
    QTest::newRow("wave 1 preparation counts") << 1 << true << "009"
                                               << "red"
                                               << "Change Wave"
                                               << " AB cd";
    QTest::newRow("wave 1 preparation last second") << 9 << true << "001"
                                                    << "red"
                                                    << "Change Wave"
                                                    << " AB cd";
    // The 10 s of preparation are used up, so this very second already shows the full 120 and not
    // a 000.
    QTest::newRow("wave 1 shooting begins") << 10 << true << "120"
                                            << "green"
                                            << "Change Wave"
                                            << " AB cd";
    QTest::newRow("wave 1 last green second") << 99 << true << "031"
                                              << "green"
                                              << "Change Wave"
                                              << " AB cd";
    // Shooting began at 10, so 90 s of it are gone and 120 - 90 = 30 are left, the first value
    // that is yellow.
    QTest::newRow("wave 1 turns yellow") << 100 << true << "030"
                                         << "yellow"
                                         << "Change Wave"
                                         << " AB cd";
    QTest::newRow("wave 1 last second") << 129 << true << "001"
                                        << "yellow"
                                        << "Change Wave"
                                        << " AB cd";
    // Wave 1 takes 10 + 120 = 130 s. From here each moment is the one of wave 1 plus 130, and the
    // caption changes because no further wave follows.
    QTest::newRow("wave 2 preparation begins") << 130 << true << "010"
                                               << "red"
                                               << "Get Arrows"
                                               << " ab CD";
    QTest::newRow("wave 2 shooting begins") << 140 << true << "120"
                                            << "green"
                                            << "Get Arrows"
                                            << " ab CD";
    QTest::newRow("wave 2 turns yellow") << 230 << true << "030"
                                         << "yellow"
                                         << "Get Arrows"
                                         << " ab CD";
    // Two waves of 130 s end at 260. The digits are hidden yet still set to 000, and the strip
    // already shows the order for the next round.
    QTest::newRow("round over, names rotated") << 260 << false << "000"
                                               << "red"
                                               << "Start"
                                               << " CD ab";
    QTest::newRow("stays stopped") << 300 << false << "000"
                                   << "red"
                                   << "Start"
                                   << " CD ab";
}

void tst_uMainClock::defaultRound()
{
    QFETCH(int, seconds);
    QFETCH(bool, shown);
    QFETCH(QString, digits);
    QFETCH(QString, colour);
    QFETCH(QString, caption);
    QFETCH(QString, strip);

    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(seconds);

    QCOMPARE(f.ledShown(), shown);
    QCOMPARE(f.led()->DisplayedText(), digits);
    QCOMPARE(colourName(f.lit()), colour);
    QCOMPARE(f.caption(), caption);
    QCOMPARE(f.strip()->text(), strip);
}

// Follows one round in stages and compares the whole log each time, so an extra or missing signal
// shows as well as a wrong one. 2 is logged as a preparation begins, 1 as shooting begins and 3 at
// the end of the round.
void tst_uMainClock::defaultRoundSignalsAndRotation()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    QCOMPARE(*f.fSignals, TSignalLog({2}));
    f.runSeconds(10);
    QCOMPARE(*f.fSignals, TSignalLog({2, 1}));
    f.runSeconds(90);
    QCOMPARE(*f.fSignals, TSignalLog({2, 1})); // yellow is silent
    // The earlier stages used 10 + 90 = 100 s; the rest brings the round exactly to its end at
    // 260.
    f.runSeconds(260 - 100);
    QCOMPARE(*f.fSignals, TSignalLog({2, 1, 2, 1, 3}));
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    QCOMPARE(f.clock().CurrentWave(), 1);
    QCOMPARE(f.clock().WaveNames(), QStringList({u"CD"_s, u"AB"_s}));
    // The settings keep their order; only the clock's copy rotates.
    QCOMPARE(f.window().SetupObject().Waves(), QStringList({u"AB"_s, u"CD"_s}));

    // The next round starts at wave 1 with the rotated names.
    f.pressStart();
    QCOMPARE(f.strip()->text(), QStringLiteral(" CD ab"));
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("010"));
    QVERIFY(f.ledShown());
    QCOMPARE(f.fSignals->back(), 2);
}

// A press while wave 1 still prepares skips its shooting altogether and goes straight to the
// preparation of wave 2.
void tst_uMainClock::startDuringPreparation()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(3);
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("007"));
    f.pressStart();
    QCOMPARE(f.clock().CurrentWave(), 2);
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::RunningPreparetime);
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("010"));
    QCOMPARE(colourName(f.lit()), QStringLiteral("red"));
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    // No 1 between the two entries: the shooting of wave 1 never began.
    QCOMPARE(*f.fSignals, TSignalLog({2, 2}));
    // Wave 2 counts from its own start.
    f.runSeconds(1);
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("009"));
}

// The rows differ in rotation and in a judge stop before the last press; the log expected at the
// end shows whether the closing 3 was sounded.
void tst_uMainClock::getArrowsEndsTheRound_data()
{
    QTest::addColumn<bool>("judgeStopFirst");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<TSignalLog>("signalsAtEnd");
    QTest::addColumn<QString>("strip");
    QTest::newRow("rotation on") << false << true << TSignalLog({2, 1, 2, 1, 3}) << u" CD ab"_s;
    QTest::newRow("rotation off keeps the order") << false << false << TSignalLog({2, 1, 2, 1, 3}) << u" AB cd"_s;
    // The judge stop is lifted only after the round has stopped: no three beeps.
    QTest::newRow("judge-stopped on the last wave") << true << true << TSignalLog({2, 1, 2, 1}) << u" CD ab"_s;
}

void tst_uMainClock::getArrowsEndsTheRound()
{
    QFETCH(bool, judgeStopFirst);
    QFETCH(bool, rotation);
    QFETCH(TSignalLog, signalsAtEnd);
    TMainWindowFixture f;
    f.window().SetupObject().SetReorderWavesAfterEnd(rotation);
    // Must come before the round starts, as the clock works on its own copy of the settings.
    f.window().ApplySetupToClock();
    f.window().show();
    f.pressStart();
    // 10 s of preparation and 5 s of shooting, so the press cuts wave 1 short after its signals 2
    // and 1 are logged.
    f.runSeconds(15);
    f.pressStart(); // Change Wave
    // Wave 2 is now 10 s into its shooting, which adds another 2 and 1 to the log.
    f.runSeconds(20);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    if (judgeStopFirst)
        f.action("AcJudgeStop")->trigger();
    f.pressStart(); // Get Arrows
    QCOMPARE(*f.fSignals, signalsAtEnd);
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    QVERIFY(!f.ledShown());
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("000"));
    QCOMPARE(colourName(f.lit()), QStringLiteral("red"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QFETCH(QString, strip);
    QCOMPARE(f.strip()->text(), strip);
    QCOMPARE(f.window().SetupObject().Waves(), QStringList({u"AB"_s, u"CD"_s}));
    // Nothing runs on afterwards.
    f.runSeconds(30);
    QCOMPARE(*f.fSignals, signalsAtEnd);
    // The log alone could stay the same while the clock still ticked, so the timer itself must be
    // off.
    QVERIFY(!f.fTimer->Enabled());
}

void tst_uMainClock::getArrowsOnceTheWaveCountIsReached()
{
    // A setup accepted mid-round may lower the number of waves below the current one; the
    // clock then ends the round at the next press, and the caption says so.
    TMainWindowFixture f;
    // A reference to the window's own settings: the changes below alter them in place, but the
    // clock follows only once they are applied.
    TArcheryTimerSetup &setup = f.window().SetupObject();
    setup.SetNumberOfWaves(3);
    setup.Waves() = QStringList({u"AB"_s, u"CD"_s, u"EF"_s});
    f.window().ApplySetupToClock();
    f.window().show();
    // The first press starts wave 1; the next two each skip a preparation, which reaches wave 3
    // without any time passing.
    f.pressStart();
    f.pressStart();
    f.pressStart();
    QCOMPARE(f.clock().CurrentWave(), 3);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));

    // The clock is on wave 3 of now 2, so a check for the last wave by equality alone would miss
    // it and offer another change of wave.
    setup.SetNumberOfWaves(2);
    f.window().ApplySetupToClock();
    f.runSeconds(10); // the shooting period begins: the reaction writes the caption again
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::RunningGreentime);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    f.pressStart();
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start"));
}

// These tests show a real window and so need a GUI application object, which the guiless variant
// of this macro does not create.
QTEST_MAIN(tst_uMainClock)
#include "tst_uMainClock.moc"
