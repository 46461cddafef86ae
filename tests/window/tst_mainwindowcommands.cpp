// The operator commands besides Start on fake time, one case per net result that matters:
// single arrows, judge stop with its two resets, and rotating the wave order.
#include "clickableimage.h"
#include "clocksettings.h"
#include "mainwindowfixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One moment of the display, for comparing a run second by second.
struct Shown {
    bool shown;
    QString digits;
    QString colour;
    bool operator==(const Shown &) const = default;
};

} // namespace

namespace QTest {
template <> inline char *toString(const Shown &shown)
{
    return qstrdup(
        QStringLiteral("%1 %2 %3")
            .arg(shown.shown ? QStringLiteral("shown") : QStringLiteral("hidden"), shown.digits, shown.colour)
            .toUtf8()
            .constData());
}
} // namespace QTest

class TestMainWindowCommands : public QObject {
    Q_OBJECT
private slots:
    void twoArrowsFromStopped();
    void singleArrowsAfterJudgeStopSoundEverySignal_data();
    void singleArrowsAfterJudgeStopSoundEverySignal();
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

Shown now(MainWindowFixture &f)
{
    return {f.ledShown(), f.led()->displayedText(), colourName(f.lit())};
}

void setNames(MainWindowFixture &f, const QStringList &names)
{
    f.settings().waves() = names;
    f.settings().setNumberOfWaves(int(names.size()));
    f.program().applySettingsToClock();
}

} // namespace

void TestMainWindowCommands::twoArrowsFromStopped()
{
    MainWindowFixture f;
    f.window().show();
    f.action("arrows2Action")->trigger();
    QCOMPARE(*f.m_signals, SignalLog({2}));
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));

    // Second by second: red 10 down to 1, green from 80 to 31, yellow from 30 to 1.
    QList<Shown> seen;
    for (int s = 1; s <= 10 + 80; ++s) {
        f.runSeconds(1);
        seen << now(f);
        QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
        QCOMPARE(f.caption(), QStringLiteral("Start"));
    }
    QList<Shown> expected;
    for (int v = 9; v >= 1; --v)
        expected << Shown{true, QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')), u"red"_s};
    for (int v = 80; v >= 31; --v)
        expected << Shown{true, QString::number(v).rightJustified(3, u'0'), u"green"_s};
    for (int v = 30; v >= 1; --v)
        expected << Shown{true, QString::number(v).rightJustified(3, u'0'), u"yellow"_s};
    expected << Shown{false, u"000"_s, u"yellow"_s}; // done: the display disappears
    QCOMPARE(seen, expected);

    QCOMPARE(*f.m_signals, SignalLog({2, 1, 1}));
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QVERIFY(f.clock().isRunningSingleArrows());
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    // The next Start begins a new round at wave 1 and clears single-arrow mode.
    f.pressStart();
    QVERIFY(!f.clock().isRunningSingleArrows());
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
}

// Make-up arrows after an equipment failure come right after a judge stop: the archers hear
// the walk-up, the start and the end as in any other run.
void TestMainWindowCommands::singleArrowsAfterJudgeStopSoundEverySignal_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("straight after the judge stop") << false;
    QTest::newRow("after the judge stop and Reset Round") << true;
}

void TestMainWindowCommands::singleArrowsAfterJudgeStopSoundEverySignal()
{
    QFETCH(bool, reset);
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(20); // green of wave 1
    f.action("judgeStopAction")->trigger();
    if (reset)
        f.button("resetRoundButton")->click();
    f.m_signals->clear();

    f.action("arrows2Action")->trigger();
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
    QCOMPARE(*f.m_signals, SignalLog({2}));
    // The run counts: the judge's resets are not offered until a judge stops it again.
    QVERIFY(!f.button("resetRoundButton")->isVisible());
    QVERIFY(!f.button("resetWaveButton")->isVisible());
    f.runSeconds(10);
    QCOMPARE(now(f), (Shown{true, u"080"_s, u"green"_s}));
    QCOMPARE(*f.m_signals, SignalLog({2, 1}));
    f.runSeconds(80);
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 1}));
    QVERIFY(!f.ledShown());
}

void TestMainWindowCommands::secondSingleArrowCommandDuringPreparation()
{
    MainWindowFixture f;
    f.window().show();
    f.action("arrows1Action")->trigger();
    f.runSeconds(4);
    QCOMPARE(now(f), (Shown{true, u"006"_s, u"red"_s}));

    f.action("arrows3Action")->trigger();
    QCOMPARE(*f.m_signals, SignalLog({2})); // no second pair of beeps
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
    f.runSeconds(9);
    QCOMPARE(now(f), (Shown{true, u"001"_s, u"red"_s}));
    f.runSeconds(1);
    QCOMPARE(now(f), (Shown{true, u"120"_s, u"green"_s})); // 3 arrows of 40 s
    QCOMPARE(*f.m_signals, SignalLog({2, 1}));
}

void TestMainWindowCommands::stopSingleArrowsDuringNormalEnd()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(40);
    f.m_signals->clear();

    f.action("stopSingleArrowsAction")->trigger();
    QCOMPARE(*f.m_signals, SignalLog({1})); // one beep, no three beeps
    QVERIFY(!f.ledShown());
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start")); // the next press starts a round
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    f.runSeconds(30);
    QCOMPARE(*f.m_signals, SignalLog({1}));

    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
}

void TestMainWindowCommands::judgeStop()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(15);
    f.m_signals->clear();

    f.button("stopButton")->click();
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    QVERIFY(f.button("resetRoundButton")->isVisible());
    QVERIFY(f.button("resetWaveButton")->isVisible());
    QVERIFY(!f.ledShown());
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    // Frozen and silent.
    f.runSeconds(200);
    QVERIFY(f.m_signals->empty());
    QCOMPARE(f.clock().currentState(), ClockState::Shooting);

    // Start leaves the judge-stopped screen: the next wave, the reset buttons hidden.
    f.pressStart();
    QVERIFY(!f.button("resetRoundButton")->isVisible());
    QVERIFY(!f.button("resetWaveButton")->isVisible());
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindowCommands::judgeStopThenResetWave()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 10 + 20); // green of wave 2 of 2
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    f.action("judgeStopAction")->trigger();
    f.m_signals->clear();
    // Saved in the setup dialog, which was then cancelled: the clock still runs 10 s.
    f.settings().setRedPrepareTime(20);

    f.button("resetWaveButton")->click();
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
    // The strip names the wave Start runs: CD again.
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    QVERIFY(f.m_signals->empty());
    f.runSeconds(5); // not counting
    QCOMPARE(f.led()->displayedText(), QStringLiteral("010"));
    QVERIFY(f.button("resetWaveButton")->isVisible());

    f.pressStart(); // wave 2 again from its preparation period
    QCOMPARE(f.clock().currentWave(), 2);
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    QCOMPARE(*f.m_signals, SignalLog({2}));
    f.runSeconds(1);
    QCOMPARE(f.led()->displayedText(), QStringLiteral("009"));
}

void TestMainWindowCommands::judgeStopInPreparationThenResetWave()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 4); // preparation of wave 2, showing 6
    f.action("judgeStopAction")->trigger();
    f.m_signals->clear();

    // The clock stays in its preparation state: no state-changed event, so the command
    // itself brings the display and the button back.
    f.button("resetWaveButton")->click();
    QCOMPARE(now(f), (Shown{true, u"010"_s, u"red"_s}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    QCOMPARE(f.clock().currentWave(), 1);
    QVERIFY(f.m_signals->empty());
}

void TestMainWindowCommands::judgeStopThenResetRound()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130 + 10 + 20);
    f.action("judgeStopAction")->trigger();
    f.m_signals->clear();

    f.button("resetRoundButton")->click();
    // The strip names the wave Start runs: the round begins again at AB.
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    QVERIFY(f.m_signals->empty());
    QVERIFY(f.button("resetRoundButton")->isVisible());

    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindowCommands::judgeStopDuringSingleArrowsThenResetRound()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.action("arrows2Action")->trigger();
    f.runSeconds(20); // green of the single-arrow run, wave 1
    f.action("judgeStopAction")->trigger();
    f.m_signals->clear();

    f.button("resetRoundButton")->click();
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd")); // the names replace "JUDGE"
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    QVERIFY(f.m_signals->empty());
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

void TestMainWindowCommands::resetsWithoutPreparationTimeWaitForTheOperator_data()
{
    QTest::addColumn<QByteArray>("reset");
    QTest::addColumn<int>("judgedWave");
    QTest::addColumn<ClockState>("state");
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("nextWave");
    QTest::newRow("Reset Wave in the yellow of wave 2 of 3")
        << QByteArray("resetWaveButton") << 2 << ClockState::Preparation << 2 << 3;
    QTest::newRow("Reset Round in the yellow of wave 1 of 3")
        << QByteArray("resetRoundButton") << 1 << ClockState::Stopped << 1 << 1;
}

void TestMainWindowCommands::resetsWithoutPreparationTimeWaitForTheOperator()
{
    // With no preparation time the reset ends the judged period on the way; the wave that
    // this starts must wait for the operator like any other reset.
    QFETCH(QByteArray, reset);
    QFETCH(int, judgedWave);
    MainWindowFixture f;
    ClockSettings &setup = f.settings();
    setup.setRedPrepareTime(0);
    setup.setNumberOfWaves(3);
    setup.waves() = QStringList({u"AB"_s, u"CD"_s, u"EF"_s});
    f.program().applySettingsToClock();
    f.window().show();
    f.pressStart();
    f.runSeconds((judgedWave - 1) * 121 + 1 + 100); // yellow, 20 s left
    QCOMPARE(f.clock().currentWave(), judgedWave);
    QCOMPARE(f.clock().currentState(), ClockState::Closing);
    f.action("judgeStopAction")->trigger();
    f.m_signals->clear();

    f.button(reset.constData())->click();
    const QString shown = f.led()->displayedText();
    f.runSeconds(5);
    QVERIFY(f.m_signals->empty());
    QTEST(f.clock().currentState(), "state");
    QTEST(f.clock().currentWave(), "wave");
    QCOMPARE(f.led()->displayedText(), shown);
    QVERIFY(f.clock().isJudgeStopped());

    f.pressStart();
    QTEST(f.clock().currentWave(), "nextWave");
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindowCommands::resetWaveBeforeFirstStart()
{
    // No wave 0 or -1: before the first start Reset Wave is Reset Round.
    MainWindowFixture f;
    f.window().show();
    f.action("judgeStopAction")->trigger();
    f.button("resetWaveButton")->click();
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(!f.ledShown());
    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));
}

void TestMainWindowCommands::reorder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("A B C left") << QStringList({u"A"_s, u"B"_s, u"C"_s}) << "reorderLeftAction"
                                << " A b c"
                                << " B c a";
    QTest::newRow("A B C right") << QStringList({u"A"_s, u"B"_s, u"C"_s}) << "reorderRightAction"
                                 << " A b c"
                                 << " C a b";
    QTest::newRow("AB CD left") << QStringList({u"AB"_s, u"CD"_s}) << "reorderLeftAction"
                                << " AB cd"
                                << " CD ab";
    QTest::newRow("AB CD right") << QStringList({u"AB"_s, u"CD"_s}) << "reorderRightAction"
                                 << " AB cd"
                                 << " CD ab";
    QTest::newRow("one name") << QStringList({u"AB"_s}) << "reorderLeftAction"
                              << " AB"
                              << " AB";
}

void TestMainWindowCommands::reorder()
{
    QFETCH(QStringList, names);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, after);
    MainWindowFixture f;
    setNames(f, names);
    f.window().show();
    f.pressStart();
    QCOMPARE(f.strip()->text(), before);

    f.window().findAction(action)->trigger();
    QCOMPARE(f.strip()->text(), after);
    QCOMPARE(*f.m_signals, SignalLog({2})); // no sound of its own
    // Only the clock's copy moves; the next apply of the settings brings their order back.
    QCOMPARE(f.settings().waves(), names);
}

void TestMainWindowCommands::reorderWithoutNamesRewritesStrip()
{
    MainWindowFixture f;
    setNames(f, {});
    f.window().show();
    f.action("judgeStopAction")->trigger();
    QCOMPARE(f.strip()->text(), QStringLiteral("JUDGE"));
    f.action("reorderRightAction")->trigger();
    QCOMPARE(f.strip()->text(), QString());
    QVERIFY(f.clock().waveNames().isEmpty());
}

void TestMainWindowCommands::arrowImagesRunTheirActions()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    f.pressStart();
    QSignalSpy left(f.action("reorderLeftAction"), &QAction::triggered);
    QSignalSpy right(f.action("reorderRightAction"), &QAction::triggered);
    auto *m_reorderLeftImage = f.window().findChild<ClickableImage *>(QStringLiteral("reorderLeftImage"));
    auto *m_reorderRightImage = f.window().findChild<ClickableImage *>(QStringLiteral("reorderRightImage"));

    QTest::mouseClick(m_reorderLeftImage, Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 0);
    QCOMPARE(f.strip()->text(), QStringLiteral(" CD ab"));
    QTest::mouseClick(m_reorderRightImage, Qt::LeftButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(f.strip()->text(), QStringLiteral(" AB cd"));

    // A press that ends outside the picture is no click.
    QTest::mousePress(m_reorderLeftImage, Qt::LeftButton);
    QTest::mouseRelease(m_reorderLeftImage, Qt::LeftButton, {}, QPoint(m_reorderLeftImage->width() + 40, 5));
    QCOMPARE(left.count(), 1);
}

QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
