// The emergency stop and its resume on fake time, through the window's own buttons: the
// signal, the red STOP on the strip, the frozen seconds, Resume beside the two resets, and
// the resets behaving as after a judge stop.
#include "mainwindowfixture.h"

#include <QMenu>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

using WindowStep = std::function<void(MainWindowFixture &)>;
// Lets a step be a column of a data table: addColumn and QFETCH handle their values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(WindowStep)

class TestMainWindowEmergency : public QObject {
    Q_OBJECT
private slots:
    void offeredOnlyWhileAPeriodRuns_data();
    void offeredOnlyWhileAPeriodRuns();
    void stopAndResumeInEachPeriod_data();
    void stopAndResumeInEachPeriod();
    void resumeKeepsTheSubSecondRemainder();
    void resetsAsAfterAJudgeStop_data();
    void resetsAsAfterAJudgeStop();
    void menuOffersBothCommands();
    void buttonStandsApartFromStop_data();
    void buttonStandsApartFromStop();
};

namespace {

// Formats a number as the LED text shows it, padded to three places: 7 becomes "007".
QString digits(int value)
{
    return QString::number(value).rightJustified(3, u'0');
}

QColor stripColour(MainWindowFixture &f)
{
    return f.strip()->palette().color(QPalette::WindowText);
}

// Asks for the button's own hidden flag. isVisible() would also be false when a parent is not on
// screen, which is not what these tests are about.
bool shown(MainWindowFixture &f, const char *button)
{
    return !f.button(button)->isHidden();
}

void click(MainWindowFixture &f, const char *button)
{
    QTest::mouseClick(f.button(button), Qt::LeftButton);
}

// The strip's two text colours: the first outside an emergency stop, the second while it reads
// STOP.
const QColor cCornsilk(0xFF, 0xF8, 0xDC);
const QColor cAlarm(0xFF, 0x00, 0x00);

// Builds a step to be run later on a fixture; the seconds are captured by value, so the step can
// sit in a data table. They count from the press of Start: 110 is 10 s of preparation plus 100 s
// of shooting, leaving 20 s, in yellow.
WindowStep startThen(int seconds)
{
    return [seconds](MainWindowFixture &f) {
        f.pressStart();
        f.runSeconds(seconds);
    };
}

// The same for a run of two single arrows, which has 10 s of preparation and 80 s of shooting:
// after 30 s there are 60 s left, after 90 s the run is over.
WindowStep arrowsThen(int seconds)
{
    return [seconds](MainWindowFixture &f) {
        f.action("arrows2Action")->trigger();
        f.runSeconds(seconds);
    };
}

} // namespace

void TestMainWindowEmergency::offeredOnlyWhileAPeriodRuns_data()
{
    QTest::addColumn<WindowStep>("setup");
    QTest::addColumn<bool>("offered");

    QTest::newRow("new window") << WindowStep([](MainWindowFixture &) {}) << false;
    QTest::newRow("preparation") << startThen(3) << true;
    QTest::newRow("shooting") << startThen(20) << true;
    QTest::newRow("closing") << startThen(110) << true;
    // Wave 1 ends at 130 s, so at 131 s wave 2 is one second into its preparation without another
    // press of Start.
    QTest::newRow("next wave started by the end of the first") << startThen(131) << true;
    QTest::newRow("round over") << startThen(260) << false;
    // A judge stop leaves the clock in its shooting state, so the state alone does not decide
    // whether the emergency stop is offered.
    QTest::newRow("judge stopped") << WindowStep([](MainWindowFixture &f) {
        startThen(20)(f);
        f.button("stopButton")->click();
    }) << false;
    // Reset Wave brings back the preparation display, but the time stands still until Start is
    // pressed, so no period is running here either.
    QTest::newRow("judge stopped, then reset to the wave before") << WindowStep([](MainWindowFixture &f) {
        startThen(140)(f);
        f.button("stopButton")->click();
        f.button("resetWaveButton")->click();
    }) << false;
    QTest::newRow("single arrows") << arrowsThen(30) << true;
    QTest::newRow("single arrows over") << arrowsThen(90) << false;
}

void TestMainWindowEmergency::offeredOnlyWhileAPeriodRuns()
{
    QFETCH(WindowStep, setup);
    QFETCH(bool, offered);
    MainWindowFixture f;
    f.window().show();
    setup(f);
    // Drops the signals of the setup, so that the check for silence below sees what the refused
    // command did and nothing older.
    f.m_signals->clear();

    QCOMPARE(shown(f, "emergencyStopButton"), offered);
    QCOMPARE(f.action("emergencyStopAction")->isEnabled(), offered);
    QVERIFY(!shown(f, "resumeButton"));
    QVERIFY(!f.action("resumeAction")->isEnabled());

    // Where it is not offered, the command does nothing even when asked for (as by a remote).
    const QString strip = f.strip()->text();
    // Goes past the button and the disabled action straight to the command, which therefore has to
    // do the refusing itself.
    f.control().emergencyStop();
    QCOMPARE(f.clock().isPaused(), offered);
    if (!offered) {
        QVERIFY(f.m_signals->empty());
        QCOMPARE(f.strip()->text(), strip);
    }
}

void TestMainWindowEmergency::stopAndResumeInEachPeriod_data()
{
    // The time column is what is left of the period when the stop comes: 25 s after Start is 15 s
    // into the 120 s of shooting, so 105. For wave 2 the first 130 s go off as well: 200 - 130 -
    // 10 = 60 s shot, 60 left.
    QTest::addColumn<WindowStep>("setup");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("strip"); // before the stop and after the resume
    QTest::addColumn<SignalLog>("restOfRun");

    // The rest of the run after the resume: 2 at each preparation, 1 at shooting, 3 at the end.
    QTest::newRow("preparation of wave 1") << startThen(3) << 7 << u"red"_s << u" AB cd"_s << SignalLog({1, 2, 1, 3});
    QTest::newRow("shooting of wave 1") << startThen(25) << 105 << u"green"_s << u" AB cd"_s << SignalLog({2, 1, 3});
    QTest::newRow("closing of wave 1") << startThen(110) << 20 << u"yellow"_s << u" AB cd"_s << SignalLog({2, 1, 3});
    QTest::newRow("preparation of the last wave")
        << startThen(135) << 5 << u"red"_s << u" ab CD"_s << SignalLog({1, 3});
    QTest::newRow("shooting of the last wave") << startThen(200) << 60 << u"green"_s << u" ab CD"_s << SignalLog({3});
    QTest::newRow("closing of the last wave, its final second")
        << startThen(259) << 1 << u"yellow"_s << u" ab CD"_s << SignalLog({3});
    // A single-arrow run ends with one beep, not the three that end a round, so the rest from its
    // preparation is one beep for shooting and one for the end.
    QTest::newRow("single arrows, preparation") << arrowsThen(4) << 6 << u"red"_s << u"JUDGE"_s << SignalLog({1, 1});
    QTest::newRow("single arrows, shooting") << arrowsThen(30) << 60 << u"green"_s << u"JUDGE"_s << SignalLog({1});
}

void TestMainWindowEmergency::stopAndResumeInEachPeriod()
{
    QFETCH(WindowStep, setup);
    QFETCH(int, time);
    QFETCH(QString, colour);
    QFETCH(QString, strip);
    MainWindowFixture f;
    f.window().show();
    setup(f);
    QCOMPARE(f.strip()->text(), strip);
    // Remembered because the stop must leave the start button's caption as it was.
    const QString caption = f.caption();
    f.m_signals->clear();

    click(f, "emergencyStopButton");
    QCOMPARE(*f.m_signals, SignalLog({4}));
    QCOMPARE(f.strip()->text(), u"STOP"_s);
    QCOMPARE(stripColour(f), cAlarm);
    QVERIFY(f.ledShown());
    QCOMPARE(f.led()->displayedText(), digits(time));
    // Held digits are red: from the line, green would say "shoot".
    QCOMPARE(colourName(f.lit()), u"red"_s);
    QVERIFY(!shown(f, "emergencyStopButton"));
    QVERIFY(shown(f, "resumeButton"));
    QVERIFY(shown(f, "resetRoundButton"));
    QVERIFY(shown(f, "resetWaveButton"));
    QCOMPARE(f.caption(), caption);

    // Frozen and silent however long the stop lasts.
    f.runSeconds(300);
    QCOMPARE(*f.m_signals, SignalLog({4}));
    QCOMPARE(f.led()->displayedText(), digits(time));

    click(f, "resumeButton");
    QCOMPARE(*f.m_signals, SignalLog({4, 1}));
    QCOMPARE(f.strip()->text(), strip);
    QCOMPARE(stripColour(f), cCornsilk);
    // The resume does not reload the period: the digits stay as they were held, and the period's
    // own colour replaces the red.
    QCOMPARE(f.led()->displayedText(), digits(time));
    QCOMPARE(colourName(f.lit()), colour);
    QVERIFY(shown(f, "emergencyStopButton"));
    QVERIFY(!shown(f, "resumeButton"));
    QVERIFY(!shown(f, "resetRoundButton"));
    QVERIFY(!shown(f, "resetWaveButton"));

    // The same period goes on from the second it stopped at, and the round ends as it would have.
    f.m_signals->clear();
    f.runSeconds(1);
    // With one second left the period ends on this tick, so the plain count-down is checked just
    // for longer remainders.
    if (time > 1)
        QCOMPARE(f.led()->displayedText(), digits(time - 1));
    // Enough for the longest remainder: stopped 3 s after Start, a round has 257 s to go. The log
    // then holds the rest of the run and shows that nothing follows it.
    f.runSeconds(300);
    QTEST(*f.m_signals, "restOfRun");
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

// The part of a second already used must survive the pause. At 30 s the display shows 100; another
// 0.4 s passes before the stop, so after the resume 599 ms must still show 100 and one more
// millisecond must bring 099.
void TestMainWindowEmergency::resumeKeepsTheSubSecondRemainder()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(30);
    f.m_watch->advance(400); // 0.4 s into the 91st second left of shooting
    click(f, "emergencyStopButton");
    f.m_watch->advance(5000); // the stopwatch of a paused clock stands still
    // Fires the timer while paused: the 5 s that went by on the watch must not be counted, now or
    // after the resume.
    f.m_timer->fire();
    click(f, "resumeButton");

    QCOMPARE(f.led()->displayedText(), u"100"_s);
    f.m_watch->advance(599);
    f.m_timer->fire();
    QCOMPARE(f.led()->displayedText(), u"100"_s);
    f.m_watch->advance(1);
    f.m_timer->fire();
    QCOMPARE(f.led()->displayedText(), u"099"_s);
}

void TestMainWindowEmergency::resetsAsAfterAJudgeStop_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("wholeRound");

    // Crosses the two resets with four moments. At 250 s wave 2 has 10 s left, in yellow; at 133 s
    // its preparation has 7 s left.
    for (const bool wholeRound : {true, false}) {
        const char *reset = wholeRound ? "Reset Round" : "Reset Wave";
        QTest::addRow("%s in preparation of wave 1", reset) << 3 << wholeRound;
        QTest::addRow("%s in shooting of wave 1", reset) << 40 << wholeRound;
        QTest::addRow("%s in closing of wave 2", reset) << 250 << wholeRound;
        QTest::addRow("%s in preparation of wave 2", reset) << 133 << wholeRound;
    }
}

// Runs two windows side by side and takes the judge-stopped one as the expected result, so no
// values are written out here and a change to the resets has to reach both kinds of stop.
void TestMainWindowEmergency::resetsAsAfterAJudgeStop()
{
    QFETCH(int, seconds);
    QFETCH(bool, wholeRound);
    MainWindowFixture emergency;
    MainWindowFixture judge;
    for (MainWindowFixture *f : {&emergency, &judge}) {
        f->window().show();
        startThen(seconds)(*f);
    }
    click(emergency, "emergencyStopButton");
    click(judge, "stopButton");
    // The two stops sound differently, so both logs are emptied before the comparison. From here
    // on they collect the signals of the reset and of the starts after it.
    emergency.m_signals->clear();
    judge.m_signals->clear();

    const char *reset = wholeRound ? "resetRoundButton" : "resetWaveButton";
    click(emergency, reset);
    click(judge, reset);

    // The first pass compares the windows right after the reset, the second after the start made
    // at the end of the first.
    for (int step = 0; step < 2; ++step) {
        QCOMPARE(*emergency.m_signals, *judge.m_signals);
        QCOMPARE(emergency.ledShown(), judge.ledShown());
        QCOMPARE(emergency.led()->displayedText(), judge.led()->displayedText());
        QCOMPARE(colourName(emergency.lit()), colourName(judge.lit()));
        QCOMPARE(emergency.caption(), judge.caption());
        QCOMPARE(emergency.clock().currentState(), judge.clock().currentState());
        QCOMPARE(emergency.clock().currentWave(), judge.clock().currentWave());
        QCOMPARE(shown(emergency, "resetRoundButton"), shown(judge, "resetRoundButton"));
        QCOMPARE(shown(emergency, "resetWaveButton"), shown(judge, "resetWaveButton"));
        QVERIFY(!shown(emergency, "resumeButton"));
        // The reset must also end the pause itself; otherwise the next start would meet a clock
        // that is still held.
        QVERIFY(!emergency.clock().isPaused());
        QCOMPARE(stripColour(emergency), cCornsilk);
        QVERIFY(emergency.strip()->text() != u"STOP"_s);
        // Then the operator starts again: the same start, the same signals.
        emergency.pressStart();
        judge.pressStart();
    }
    // Inside the loop the strip merely has to be rid of STOP; the texts are compared here, once
    // both windows have been started again.
    QCOMPARE(emergency.strip()->text(), judge.strip()->text());
}

void TestMainWindowEmergency::menuOffersBothCommands()
{
    MainWindowFixture f;
    const auto *menu = f.window().findChild<QMenu *>(u"popupMenu"_s);
    QVERIFY(menu);
    // The menu must hold the very action objects the other tests use, so enabling or disabling one
    // shows in the menu too.
    QVERIFY(menu->actions().contains(f.action("emergencyStopAction")));
    QVERIFY(menu->actions().contains(f.action("resumeAction")));
    QCOMPARE(f.action("emergencyStopAction")->text(), u"Emergency Stop"_s);
    QCOMPARE(f.action("resumeAction")->text(), u"Resume"_s);
}

namespace {

// The share of a button's pixels close to a colour.
double shareOf(const QImage &image, QColor colour)
{
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++near;
        }
    return double(near) / (image.width() * image.height());
}

} // namespace

// A judge reaching for Stop must not hit Emergency Stop, nor the other way round: the two are
// far apart and look nothing alike, whatever the window's size.
void TestMainWindowEmergency::buttonStandsApartFromStop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("800x600") << QSize(800, 600);
}

void TestMainWindowEmergency::buttonStandsApartFromStop()
{
    QFETCH(QSize, size);
    MainWindowFixture f;
    f.window().show();
    // Leaves any full-screen or maximized state first, so that the size set next is the one the
    // window takes.
    f.window().setWindowState(Qt::WindowNoState);
    f.window().resize(size);
    // The emergency button is offered while a period runs, so the round has to be started before
    // its place can be measured.
    f.pressStart();
    // Lets the pending resize and layout events run; the geometry read below could otherwise be
    // out of date.
    QApplication::processEvents();
    QAbstractButton *emergency = f.button("emergencyStopButton");
    QAbstractButton *stop = f.button("stopButton");
    QVERIFY(emergency->isVisible() && stop->isVisible());

    const QRect e = emergency->geometry();
    const QRect s = stop->geometry();
    // The gap must be wider than the Stop button itself: if the emergency button ends at 200 and
    // Stop is 150 wide, Stop may begin at 351 at the earliest.
    QVERIFY2(
        e.right() + stop->width() < s.left(),
        qPrintable(
            QStringLiteral("emergency %1..%2, stop %3..%4").arg(e.left()).arg(e.right()).arg(s.left()).arg(s.right())));
    // Other visible buttons need less distance: they must stay clear of the emergency button grown
    // by 8 pixels on each side.
    for (QAbstractButton *other : emergency->parentWidget()->findChildren<QAbstractButton *>()) {
        if (other != emergency && other->isVisible())
            QVERIFY2(!e.adjusted(-8, -8, 8, 8).intersects(other->geometry()), qPrintable(other->objectName()));
    }
    QVERIFY(emergency->parentWidget()->rect().contains(e));

    // Red with white text; Stop has no red at all.
    const QImage emergencyLook = emergency->grab().toImage();
    const QImage stopLook = stop->grab().toImage();
    QVERIFY2(shareOf(emergencyLook, QColor(0xC4, 0, 0)) > 0.5, "Emergency Stop is not red");
    QVERIFY2(shareOf(emergencyLook, Qt::white) > 0.03, "Emergency Stop has no white text");
    // An exact comparison works here, because a count of no pixels divides to exactly 0.0.
    QCOMPARE(shareOf(stopLook, QColor(0xC4, 0, 0)), 0.0);
}

QTEST_MAIN(TestMainWindowEmergency)
#include "tst_mainwindowemergency.moc"
