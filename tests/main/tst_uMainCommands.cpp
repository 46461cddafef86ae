// The operator commands besides Start on fake time, one case per net result that matters:
// single arrows, judge stop with its two resets, and rotating the wave order.
#include "TClickImage.h"
#include "TMainWindowFixture.h"
#include "uSetupClass.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One moment of the display, for comparing a run second by second.
struct TShown {
    bool shown;
    QString digits;
    QString colour;
    // The defaulted comparison covers all three fields. QCOMPARE needs it for a single moment and
    // for the QList<TShown> of a whole run.
    bool operator==(const TShown &) const = default;
};

} // namespace

namespace QTest {
// QCOMPARE prints this text when two moments differ; without the specialisation a failed
// comparison would have no values to show. It must stand in namespace QTest and ahead of the first
// QCOMPARE on a TShown.
template <> inline char *toString(const TShown &aShown)
{
    // QTest releases the text with delete[], so it has to be a heap copy made by qstrdup. The byte
    // array from toUtf8() is gone at the end of this statement.
    return qstrdup(
        QStringLiteral("%1 %2 %3")
            .arg(aShown.shown ? QStringLiteral("shown") : QStringLiteral("hidden"), aShown.digits, aShown.colour)
            .toUtf8()
            .constData());
}
} // namespace QTest

// Each test builds its own fixture, triggers commands as the operator would, lets fake seconds
// pass and then reads the display, strip, caption and beep log. One log entry is one signal and
// its value the number of beeps, so {2, 1, 1} is a pair followed by two single beeps. The strip
// writes the current wave in capitals and the others in small letters: " ab CD" means wave 2 of 2.
class tst_uMainCommands : public QObject {
    Q_OBJECT
private slots:
    void twoArrowsFromStopped();
    void singleArrowsAfterJudgeStopOnlyFinalBeep();
    void secondSingleArrowCommandDuringPreparation();
    void stopSingleArrowsDuringNormalEnd();
    void judgeStop();
    void judgeStopThenResetWave();
    void judgeStopInPreparationThenResetWave();
    void judgeStopThenResetRound();
    void judgeStopDuringSingleArrowsThenResetRound();
    void resetsWithoutPreparationTimeWaitForTheOperator_data();
    void resetsWithoutPreparationTimeWaitForTheOperator();
    void resetWaveBeforeFirstStart();
    void reorder_data();
    void reorder();
    void reorderWithoutNamesRewritesStrip();
    void arrowImagesRunTheirActions();
};

namespace {

// Digits and colour are read even while the display is hidden, so the end of a run compares as
// hidden, "000" and the last colour lit.
TShown now(TMainWindowFixture &f)
{
    return {f.ledShown(), f.led()->DisplayedText(), colourName(f.lit())};
}

// Waves() gives access to the record's own list, so the first two lines change only the record.
// The clock sees the names and the matching count once ApplySetupToClock() runs, which is why that
// call comes last.
void setNames(TMainWindowFixture &f, const QStringList &aNames)
{
    f.window().SetupObject().Waves() = aNames;
    f.window().SetupObject().SetNumberOfWaves(int(aNames.size()));
    f.window().ApplySetupToClock();
}

} // namespace

// Two arrows give 2 x 40 = 80 s of shooting after the 10 s of preparation. The whole run is
// collected first and compared as one list, so a failure names the second at which it went wrong.
void tst_uMainCommands::twoArrowsFromStopped()
{
    TMainWindowFixture f;
    f.window().show();
    f.action("Act2Arrow")->trigger();
    QCOMPARE(*f.fSignals, TSignalLog({2}));
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));

    // Second by second: red 10 down to 1, green from 80 to 31, yellow from 30 to 1.
    QList<TShown> seen;
    // The strip and caption are checked in each second as well: a single-arrow run belongs to no
    // wave, so neither may change at a switch from red to green or yellow.
    for (int s = 1; s <= 10 + 80; ++s) {
        f.runSeconds(1);
        seen << now(f);
        QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
        QCOMPARE(f.caption(), QStringLiteral("Start"));
    }
    // The 10 was on the display before the first second passed, so the list begins at 9. Nine red,
    // 50 green and 30 yellow moments plus the hidden one make the 90 that the loop collected.
    QList<TShown> expected;
    for (int v = 9; v >= 1; --v)
        expected << TShown{true, QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')), u"red"_s};
    // Second 10 shows 80, not 0: preparation ends and shooting begins within the same second.
    for (int v = 80; v >= 31; --v)
        expected << TShown{true, QString::number(v).rightJustified(3, u'0'), u"green"_s};
    for (int v = 30; v >= 1; --v)
        expected << TShown{true, QString::number(v).rightJustified(3, u'0'), u"yellow"_s};
    expected << TShown{false, u"000"_s, u"yellow"_s}; // done: the display disappears
    QCOMPARE(seen, expected);

    // Two beeps open the preparation, one opens the shooting and one ends it. A normal end would
    // give three instead.
    QCOMPARE(*f.fSignals, TSignalLog({2, 1, 1}));
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    // The mode outlives the run although the clock has stopped; it is the next Start that clears
    // it.
    QVERIFY(f.clock().RunningSingleArrows());
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    // The next Start begins a new round at wave 1 and clears single-arrow mode.
    f.pressStart();
    QVERIFY(!f.clock().RunningSingleArrows());
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
}

// After a judge stop the single-arrow run keeps its times but loses its opening signals: no pair
// at the start, no beep at green, one beep at the end.
void tst_uMainCommands::singleArrowsAfterJudgeStopOnlyFinalBeep()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(20); // green of wave 1
    f.action("AcJudgeStop")->trigger();
    // Drops the beeps of the normal start, so that the log holds only what the single-arrow run
    // adds.
    f.fSignals->clear();

    f.action("Act1Arrow")->trigger();
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
    f.runSeconds(10);
    QCOMPARE(now(f), (TShown{true, u"040"_s, u"green"_s}));
    QVERIFY(f.fSignals->empty());
    f.runSeconds(40);
    QCOMPARE(*f.fSignals, TSignalLog({1}));
    QVERIFY(!f.ledShown());
    // The run does not lift the judge stop; it is still in force when the arrow is over.
    QVERIFY(f.clock().JudgeStopped());
}

// A second arrow command during preparation replaces the first: the 10 s start again and the new
// number of arrows counts.
void tst_uMainCommands::secondSingleArrowCommandDuringPreparation()
{
    TMainWindowFixture f;
    f.window().show();
    f.action("Act1Arrow")->trigger();
    f.runSeconds(4);
    QCOMPARE(now(f), (TShown{true, u"006"_s, u"red"_s}));

    f.action("Act3Arrow")->trigger();
    QCOMPARE(*f.fSignals, TSignalLog({2})); // no second pair of beeps
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
    f.runSeconds(9);
    QCOMPARE(now(f), (TShown{true, u"001"_s, u"red"_s}));
    f.runSeconds(1);
    QCOMPARE(now(f), (TShown{true, u"120"_s, u"green"_s})); // 3 arrows of 40 s
    QCOMPARE(*f.fSignals, TSignalLog({2, 1}));
}

// The stop command also ends an ordinary wave. After 40 s, wave 1 is 30 s into its shooting time
// with 90 s left.
void tst_uMainCommands::stopSingleArrowsDuringNormalEnd()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(40);
    f.fSignals->clear();

    f.action("acStopSingleArrows")->trigger();
    QCOMPARE(*f.fSignals, TSignalLog({1})); // one beep, no three beeps
    QVERIFY(!f.ledShown());
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start")); // the next press starts a round
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    // If the wave were still running or the next one had begun, these 30 s could bring further
    // beeps or a changed display; the log must keep its single entry.
    f.runSeconds(30);
    QCOMPARE(*f.fSignals, TSignalLog({1}));

    f.pressStart();
    // Wave 1 again rather than 2, because the command ended the round and not just the wave.
    QCOMPARE(f.clock().CurrentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
}

// After 15 s wave 1 is 5 s into green, with 115 s left to shoot.
void tst_uMainCommands::judgeStop()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(15);
    f.fSignals->clear();

    f.button("btnStop")->click();
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    QVERIFY(f.button("btnResetCompleteRound")->isVisible());
    QVERIFY(f.button("btnResetWave")->isVisible());
    QVERIFY(!f.ledShown());
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    // Frozen and silent.
    f.runSeconds(200);
    QVERIFY(f.fSignals->empty());
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::RunningGreentime);

    // Start leaves the judge-stopped screen: the next wave, the reset buttons hidden.
    f.pressStart();
    QVERIFY(!f.button("btnResetCompleteRound")->isVisible());
    QVERIFY(!f.button("btnResetWave")->isVisible());
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(*f.fSignals, TSignalLog({2}));
}

// Reset Wave steps back to the wave before the judged one and waits there, so that the next press,
// which moves on by one, runs the judged wave again.
void tst_uMainCommands::judgeStopThenResetWave()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 10 + 20); // green of wave 2 of 2
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    f.action("AcJudgeStop")->trigger();
    f.fSignals->clear();
    // Saved in the setup dialog, which was then cancelled: the clock still runs 10 s.
    f.window().SetupObject().SetRedPrepareTime(20);

    f.button("btnResetWave")->click();
    // The digits come from the clock's 10 s; read from the record they would be 020.
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
    // The strip names wave 1, although wave 2 is the one to be repeated.
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    QVERIFY(f.fSignals->empty());
    f.runSeconds(5); // not counting
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("010"));
    QVERIFY(f.button("btnResetWave")->isVisible());

    f.pressStart(); // wave 2 again from its preparation period
    QCOMPARE(f.clock().CurrentWave(), 2);
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    QCOMPARE(*f.fSignals, TSignalLog({2}));
    f.runSeconds(1);
    QCOMPARE(f.led()->DisplayedText(), QStringLiteral("009"));
}

// The counterpart of the test above with the judge stop 4 s into the preparation of wave 2.
void tst_uMainCommands::judgeStopInPreparationThenResetWave()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 4); // preparation of wave 2, showing 6
    f.action("AcJudgeStop")->trigger();
    f.fSignals->clear();

    // The clock stays in its preparation state: no state-changed event, so the command
    // itself brings the display and the button back.
    f.button("btnResetWave")->click();
    QCOMPARE(now(f), (TShown{true, u"010"_s, u"red"_s}));
    // With no state change nothing rewrites the strip, so "JUDGE" stays here, while the reset from
    // green put the names back.
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    QCOMPARE(f.clock().CurrentWave(), 1);
    QVERIFY(f.fSignals->empty());
}

// Reset Round stops the clock, but the strip keeps the judged wave in capitals until the next
// press begins wave 1.
void tst_uMainCommands::judgeStopThenResetRound()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 10 + 20);
    f.action("AcJudgeStop")->trigger();
    f.fSignals->clear();

    f.button("btnResetCompleteRound")->click();
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    QVERIFY(f.fSignals->empty());
    QVERIFY(f.button("btnResetCompleteRound")->isVisible());

    f.pressStart();
    QCOMPARE(f.clock().CurrentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(*f.fSignals, TSignalLog({2}));
}

// The arrow command replaces the running preparation with its own, so 20 s later the run is 10 s
// into green.
void tst_uMainCommands::judgeStopDuringSingleArrowsThenResetRound()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.action("Act2Arrow")->trigger();
    f.runSeconds(20); // green of the single-arrow run, wave 1
    f.action("AcJudgeStop")->trigger();
    f.fSignals->clear();

    f.button("btnResetCompleteRound")->click();
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd")); // the names replace "JUDGE"
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    QVERIFY(f.fSignals->empty());
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
}

// Both rows use three waves. After Reset Wave the clock already stands in the preparation of wave
// 2, so the next press goes on to wave 3. After Reset Round it is stopped, and the press begins
// wave 1.
void tst_uMainCommands::resetsWithoutPreparationTimeWaitForTheOperator_data()
{
    QTest::addColumn<QByteArray>("reset");
    QTest::addColumn<int>("judgedWave");
    QTest::addColumn<TArcheryStopWatchState>("state");
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("nextWave");
    QTest::newRow("Reset Wave in the yellow of wave 2 of 3")
        << QByteArray("btnResetWave") << 2 << TArcheryStopWatchState::RunningPreparetime << 2 << 3;
    QTest::newRow("Reset Round in the yellow of wave 1 of 3")
        << QByteArray("btnResetCompleteRound") << 1 << TArcheryStopWatchState::Stopped << 1 << 1;
}

void tst_uMainCommands::resetsWithoutPreparationTimeWaitForTheOperator()
{
    // With no preparation time the reset ends the judged period on the way; the wave that
    // this starts must wait for the operator like any other reset.
    QFETCH(QByteArray, reset);
    QFETCH(int, judgedWave);
    TMainWindowFixture f;
    TArcheryTimerSetup &setup = f.window().SetupObject();
    setup.SetRedPrepareTime(0);
    setup.SetNumberOfWaves(3);
    setup.Waves() = QStringList({u"AB"_s, u"CD"_s, u"EF"_s});
    f.window().ApplySetupToClock();
    f.window().show();
    f.pressStart();
    // With no preparation a wave still takes one second to turn green, hence 121 s a wave. For
    // wave 2 that is 121 + 1 + 100 = 222 s, leaving 20 of its 120 s.
    f.runSeconds((judgedWave - 1) * 121 + 1 + 100); // yellow, 20 s left
    QCOMPARE(f.clock().CurrentWave(), judgedWave);
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::RunningYellowTime);
    f.action("AcJudgeStop")->trigger();
    f.fSignals->clear();

    f.button(reset.constData())->click();
    // The value itself is not prescribed; it only has to be the same five seconds later, which
    // proves that the clock is waiting.
    const QString shown = f.led()->DisplayedText();
    f.runSeconds(5);
    QVERIFY(f.fSignals->empty());
    QTEST(f.clock().CurrentState(), "state");
    QTEST(f.clock().CurrentWave(), "wave");
    QCOMPARE(f.led()->DisplayedText(), shown);
    QVERIFY(f.clock().JudgeStopped());

    f.pressStart();
    QTEST(f.clock().CurrentWave(), "nextWave");
    QCOMPARE(*f.fSignals, TSignalLog({2}));
}

// Stepping back from a clock that has run no wave would leave the valid range, so the result must
// be a stopped clock at wave 1.
void tst_uMainCommands::resetWaveBeforeFirstStart()
{
    // No wave 0 or -1: before the first start Reset Wave is Reset Round.
    TMainWindowFixture f;
    f.window().show();
    f.action("AcJudgeStop")->trigger();
    f.button("btnResetWave")->click();
    QCOMPARE(f.clock().CurrentWave(), 1);
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    f.pressStart();
    QCOMPARE(f.clock().CurrentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
}

// Left moves the first name to the end, right moves the last one to the front. The capitals stay
// in first place because wave 1 is still current, so A B C turned left reads " B c a". With two
// names both directions give the same order, and a single name stays put.
void tst_uMainCommands::reorder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("A B C left") << QStringList({u"A"_s, u"B"_s, u"C"_s}) << "AcReorderWaveLeft"
                                << " A b c"
                                << " B c a";
    QTest::newRow("A B C right") << QStringList({u"A"_s, u"B"_s, u"C"_s}) << "AcReorderWaveRight"
                                 << " A b c"
                                 << " C a b";
    QTest::newRow("AB CD left") << QStringList({u"AB"_s, u"CD"_s}) << "AcReorderWaveLeft"
                                << " AB cd"
                                << " CD ab";
    QTest::newRow("AB CD right") << QStringList({u"AB"_s, u"CD"_s}) << "AcReorderWaveRight"
                                 << " AB cd"
                                 << " CD ab";
    QTest::newRow("one name") << QStringList({u"AB"_s}) << "AcReorderWaveLeft"
                              << " AB"
                              << " AB";
}

// The order is changed while wave 1 is in preparation, so the pair of beeps from the start is all
// the log may hold.
void tst_uMainCommands::reorder()
{
    QFETCH(QStringList, names);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TMainWindowFixture f;
    setNames(f, names);
    f.window().show();
    f.pressStart();
    QCOMPARE(f.strip()->text(), before);

    f.window().FindAction(action)->trigger();
    QCOMPARE(f.strip()->text(), after);
    QCOMPARE(*f.fSignals, TSignalLog({2})); // no sound of its own
    // Only the clock's copy moves; the next apply of the settings brings their order back.
    QCOMPARE(f.window().SetupObject().Waves(), names);
}

// Rotating an empty list must leave it empty, and the strip is still rewritten from it, which
// removes "JUDGE".
void tst_uMainCommands::reorderWithoutNamesRewritesStrip()
{
    TMainWindowFixture f;
    setNames(f, {});
    f.window().show();
    f.action("AcJudgeStop")->trigger();
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    f.action("AcReorderWaveRight")->trigger();
    QCOMPARE(f.strip()->text(), QString());
    QVERIFY(f.clock().WaveNames().isEmpty());
}

// Clicks the pictures with real mouse events and counts the triggers of both actions, so that a
// picture wired to the wrong one shows up.
void tst_uMainCommands::arrowImagesRunTheirActions()
{
    TMainWindowFixture f;
    f.window().show();
    // The mouse events need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    f.pressStart();
    QSignalSpy left(f.action("AcReorderWaveLeft"), &QAction::triggered);
    QSignalSpy right(f.action("AcReorderWaveRight"), &QAction::triggered);
    auto *imgLeft = f.window().findChild<TClickImage *>(QStringLiteral("imgLeft"));
    auto *imgRight = f.window().findChild<TClickImage *>(QStringLiteral("imgRight"));

    QTest::mouseClick(imgLeft, Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 0);
    QCOMPARE(f.strip()->text(), QStringLiteral(" CD ab"));
    QTest::mouseClick(imgRight, Qt::LeftButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));

    // A press that ends outside the picture is no click.
    QTest::mousePress(imgLeft, Qt::LeftButton);
    // The position is relative to the picture, so its width plus 40 lies to the right of it.
    QTest::mouseRelease(imgLeft, Qt::LeftButton, {}, QPoint(imgLeft->width() + 40, 5));
    QCOMPARE(left.count(), 1);
}

// Supplies main() with a QApplication. The moc include below is needed because a Q_OBJECT class is
// defined in a .cpp.
QTEST_MAIN(tst_uMainCommands)
#include "tst_uMainCommands.moc"
