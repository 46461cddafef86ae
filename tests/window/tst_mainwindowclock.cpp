// The start command and the reactions to the clock on fake time: a whole default round
// through the start button, Start during the preparation period, and "Get Arrows".
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "sevensegmentcell.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestMainWindowClock : public QObject {
    Q_OBJECT
private slots:
    void defaultRound_data();
    void defaultRound();
    void defaultRoundSignalsAndRotation();
    void startDuringPreparation();
    void getArrowsEndsTheRound_data();
    void getArrowsEndsTheRound();
    void getArrowsOnceTheWaveCountIsReached();
    void tickRepaintsOnlyTheDigitThatChanged();
};

// A default round (two waves "AB" and "CD", 10 s preparation, 120 s shooting, yellow from
// 30 s, rotation on) started with the start button; rows are moments after the press.
void TestMainWindowClock::defaultRound_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("caption");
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
    QTest::newRow("wave 1 shooting begins") << 10 << true << "120"
                                            << "green"
                                            << "Change Wave"
                                            << " AB cd";
    QTest::newRow("wave 1 last green second") << 99 << true << "031"
                                              << "green"
                                              << "Change Wave"
                                              << " AB cd";
    QTest::newRow("wave 1 turns yellow") << 100 << true << "030"
                                         << "yellow"
                                         << "Change Wave"
                                         << " AB cd";
    QTest::newRow("wave 1 last second") << 129 << true << "001"
                                        << "yellow"
                                        << "Change Wave"
                                        << " AB cd";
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
    QTest::newRow("round over, names rotated") << 260 << false << "000"
                                               << "red"
                                               << "Start"
                                               << " CD ab";
    QTest::newRow("stays stopped") << 300 << false << "000"
                                   << "red"
                                   << "Start"
                                   << " CD ab";
}

void TestMainWindowClock::defaultRound()
{
    QFETCH(int, seconds);
    QFETCH(bool, shown);
    QFETCH(QString, digits);
    QFETCH(QString, colour);
    QFETCH(QString, caption);
    QFETCH(QString, strip);

    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(seconds);

    QCOMPARE(f.ledShown(), shown);
    QCOMPARE(f.led()->displayedText(), digits);
    QCOMPARE(colourName(f.lit()), colour);
    QCOMPARE(f.caption(), caption);
    QCOMPARE(f.strip()->text(), strip);
}

void TestMainWindowClock::defaultRoundSignalsAndRotation()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog({2}));
    f.runSeconds(10);
    QCOMPARE(*f.m_signals, SignalLog({2, 1}));
    f.runSeconds(90);
    QCOMPARE(*f.m_signals, SignalLog({2, 1})); // yellow is silent
    f.runSeconds(260 - 100);
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 2, 1, 3}));
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.clock().waveNames(), QStringList({u"CD"_s, u"AB"_s}));
    // The settings keep their order; only the clock's copy rotates.
    QCOMPARE(f.settings().waves(), QStringList({u"AB"_s, u"CD"_s}));

    // The next round starts at wave 1 with the rotated names.
    f.pressStart();
    QCOMPARE(f.strip()->text(), QStringLiteral(" CD ab"));
    QCOMPARE(f.led()->displayedText(), QStringLiteral("010"));
    QVERIFY(f.ledShown());
    QCOMPARE(f.m_signals->back(), 2);
}

void TestMainWindowClock::startDuringPreparation()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(3);
    QCOMPARE(f.led()->displayedText(), QStringLiteral("007"));
    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 2);
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);
    QCOMPARE(f.led()->displayedText(), QStringLiteral("010"));
    QCOMPARE(colourName(f.lit()), QStringLiteral("red"));
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab CD"));
    QCOMPARE(*f.m_signals, SignalLog({2, 2}));
    // Wave 2 counts from its own start.
    f.runSeconds(1);
    QCOMPARE(f.led()->displayedText(), QStringLiteral("009"));
}

void TestMainWindowClock::getArrowsEndsTheRound_data()
{
    QTest::addColumn<bool>("judgeStopFirst");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<SignalLog>("signalsAtEnd");
    QTest::addColumn<QString>("strip");
    QTest::newRow("rotation on") << false << true << SignalLog({2, 1, 2, 1, 3}) << u" CD ab"_s;
    QTest::newRow("rotation off keeps the order") << false << false << SignalLog({2, 1, 2, 1, 3}) << u" AB cd"_s;
    // The judge stop is lifted only after the round has stopped: no three beeps.
    QTest::newRow("judge-stopped on the last wave") << true << true << SignalLog({2, 1, 2, 1}) << u" CD ab"_s;
}

void TestMainWindowClock::getArrowsEndsTheRound()
{
    QFETCH(bool, judgeStopFirst);
    QFETCH(bool, rotation);
    QFETCH(SignalLog, signalsAtEnd);
    MainWindowFixture f;
    f.settings().setReorderWavesAfterEnd(rotation);
    f.program().applySettingsToClock();
    f.window().show();
    f.pressStart();
    f.runSeconds(15);
    f.pressStart(); // Change Wave
    f.runSeconds(20);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    if (judgeStopFirst)
        f.action("judgeStopAction")->trigger();
    f.pressStart(); // Get Arrows
    QCOMPARE(*f.m_signals, signalsAtEnd);
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QVERIFY(!f.ledShown());
    QCOMPARE(f.led()->displayedText(), QStringLiteral("000"));
    QCOMPARE(colourName(f.lit()), QStringLiteral("red"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QFETCH(QString, strip);
    QCOMPARE(f.strip()->text(), strip);
    QCOMPARE(f.settings().waves(), QStringList({u"AB"_s, u"CD"_s}));
    // Nothing runs on afterwards.
    f.runSeconds(30);
    QCOMPARE(*f.m_signals, signalsAtEnd);
    QVERIFY(!f.m_timer->isEnabled());
}

void TestMainWindowClock::getArrowsOnceTheWaveCountIsReached()
{
    // A setup accepted mid-round may lower the number of waves below the current one; the
    // clock then ends the round at the next press, and the caption says so.
    MainWindowFixture f;
    ClockSettings &setup = f.settings();
    setup.setNumberOfWaves(3);
    setup.waves() = QStringList({u"AB"_s, u"CD"_s, u"EF"_s});
    f.program().applySettingsToClock();
    f.window().show();
    f.pressStart();
    f.pressStart();
    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 3);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));

    setup.setNumberOfWaves(2);
    f.program().applySettingsToClock();
    f.runSeconds(10); // the shooting period begins: the reaction writes the caption again
    QCOMPARE(f.clock().currentState(), ClockState::Shooting);
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows"));
    f.pressStart();
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QCOMPARE(f.caption(), QStringLiteral("Start"));
}

namespace {

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    QHash<QObject *, int> paints;
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[object];
        return false;
    }
};

} // namespace

// A second of the running clock costs the laptop one digit's repaint: not the full-screen
// time area, the window beneath it, the strip or the digits that stay the same.
void TestMainWindowClock::tickRepaintsOnlyTheDigitThatChanged()
{
    MainWindowFixture f;
    f.window().setWindowState(Qt::WindowNoState);
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    f.pressStart();
    f.runSeconds(1); // 009

    PaintCounter counter;
    QWidget *timeArea = f.window().findChild<QWidget *>(QStringLiteral("timeArea"));
    const QList<QWidget *> others{&f.window(), timeArea, f.led(), f.strip()};
    for (QWidget *w : others)
        counter.watch(w);
    for (SevenSegmentCell *cell : f.led()->cells())
        counter.watch(cell);
    SevenSegmentCell *last = f.led()->cells()[2];
    QTRY_VERIFY(counter.paints.value(last) > 0); // the start and the first second, painted
    counter.paints.clear();

    f.runSeconds(1); // 008: the last digit changes
    QTRY_COMPARE(counter.paints.value(last), 1);
    QCOMPARE(counter.paints.value(f.led()->cells()[0]), 0);
    QCOMPARE(counter.paints.value(f.led()->cells()[1]), 0);
    for (QWidget *w : others)
        QVERIFY2(counter.paints.value(w) == 0, qPrintable(w->objectName()));
}

QTEST_MAIN(TestMainWindowClock)
#include "tst_mainwindowclock.moc"
