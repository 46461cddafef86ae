// Alternate shooting in the main window, on fake time and through the window's own buttons:
// the split time area with both sides' names and clocks, their colours, the signals, and the
// judge stop, emergency stop, resume and resets in this mode; the window draws what the
// published face says, which the phones and follower displays get too.
#include "alternatingpanel.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "mainwindowfixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray cIndividualFinal = "[Alternating]\r\nEnable=1\r\nLeftName=KIM\r\nRightName=SMITH\r\n"
                                    "Timing=Individual\r\nTimePerArrow=20\r\nArrowsPerSide=2\r\nWalkUpTime=10\r\n";
const QByteArray cTeamFinal = "[Alternating]\r\nEnable=1\r\nLeftName=KOR\r\nRightName=USA\r\nTiming=Team\r\n"
                              "TimePerEnd=80\r\nArrowsPerSide=4\r\nArrowsPerTurn=2\r\nWalkUpTime=0\r\n";

// Opens a settings file as Load then OK in Setup would.
void openSettings(MainWindowFixture &f, const QByteArray &text)
{
    const QString name = f.m_programDir.path() + u"/final.nclk"_s;
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    f.program().openSettingsFile(name);
}

SevenSegmentDisplay *display(MainWindowFixture &f, const char *name)
{
    return f.window().findChild<SevenSegmentDisplay *>(QString::fromLatin1(name));
}

QString nameText(MainWindowFixture &f, const char *name)
{
    return f.window().findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// What one side shows: its digits and their colour, e.g. "016 green".
QString side(MainWindowFixture &f, const char *name)
{
    SevenSegmentDisplay *led = display(f, name);
    return led->displayedText() + u' ' + colourName(led->segmentTemplate().fillActive);
}

// The same side as the published face has it.
QString faceSide(const AlternatingFaceSide &side)
{
    return u"%1 %2"_s.arg(side.time, 3, 10, QLatin1Char('0')).arg(colourName(QColor::fromRgba(side.colour)));
}

void click(MainWindowFixture &f, const char *button)
{
    QTest::mouseClick(f.button(button), Qt::LeftButton);
}

// A script of the operator's clicks and the seconds passing: "start", "stop", "emergency",
// "resume", "resetRound", "resetWave" (the buttons) or a number of seconds.
void play(MainWindowFixture &f, const QStringList &steps)
{
    static const QHash<QString, const char *> buttons{
        {u"start"_s, "startButton"},
        {u"stop"_s, "stopButton"},
        {u"emergency"_s, "emergencyStopButton"},
        {u"resume"_s, "resumeButton"},
        {u"resetRound"_s, "resetRoundButton"},
        {u"resetWave"_s, "resetWaveButton"},
    };
    for (const QString &step : steps) {
        if (buttons.contains(step)) {
            QVERIFY2(!f.button(buttons[step])->isHidden(), qPrintable(step + u" is not offered"_s));
            click(f, buttons[step]);
        } else {
            f.runAlternatingSeconds(step.toInt());
        }
    }
}

bool arrowHidden(MainWindowFixture &f, const char *name)
{
    auto *arrow = f.window().findChild<QWidget *>(QString::fromLatin1(name));
    return arrow && arrow->isHidden();
}

} // namespace

class TestMainWindowAlternating : public QObject {
    Q_OBJECT
private slots:
    void splitShowsBothSides();
    void endsThroughTheButtons_data();
    void endsThroughTheButtons();
    void remoteStartPassesTheTurn();
    void presenterKeyPassesTheTurnOncePerPress();
    void runningSideHasADeadline();
    void normalModeComesBackUnchanged();
};

void TestMainWindowAlternating::splitShowsBothSides()
{
    MainWindowFixture f;
    f.window().show();
    QCoreApplication::processEvents();
    const int stripWidth = f.strip()->width();
    openSettings(f, cIndividualFinal);
    auto *panel = f.window().findChild<AlternatingPanel *>(u"alternatingPanel"_s);
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!f.ledShown());
    QCOMPARE(nameText(f, "leftNameLabel"), u"KIM"_s);
    QCOMPARE(nameText(f, "rightNameLabel"), u"SMITH"_s);
    QCOMPARE(side(f, "leftTimeDisplay"), u"020 red"_s);
    QCOMPARE(side(f, "rightTimeDisplay"), u"020 red"_s);
    // The halves split the time area between them, left and right.
    const QRect left = display(f, "leftTimeDisplay")->geometry();
    const QRect right = display(f, "rightTimeDisplay")->geometry();
    QVERIFY(left.right() < right.left());
    QVERIFY(qAbs(left.width() - right.width()) <= 1);
    QCOMPARE(f.caption(), u"Start"_s);
    QVERIFY(f.m_signals->empty());
    // The waves' order has no place in a final: its arrows go, and the strip keeps its width.
    QVERIFY(arrowHidden(f, "reorderLeftImage") && arrowHidden(f, "reorderRightImage"));
    QCoreApplication::processEvents(); // the layout's own pass
    QCOMPARE(f.strip()->width(), stripWidth);
}

void TestMainWindowAlternating::endsThroughTheButtons_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<SignalLog>("heard");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("strip");

    const QByteArray ind = cIndividualFinal;
    const QByteArray team = cTeamFinal;
    QTest::newRow("walk-up: red on both") << ind << QStringList{u"start"_s, u"3"_s} << u"007 red"_s << u"007 red"_s
                                          << SignalLog{2} << u"Start"_s << QString();
    QTest::newRow("left shooting") << ind << QStringList{u"start"_s, u"10"_s, u"4"_s} << u"016 green"_s << u"020 red"_s
                                   << SignalLog{2, 1} << u"Next Turn"_s << QString();
    QTest::newRow("right shooting after the turn passed")
        << ind << QStringList{u"start"_s, u"10"_s, u"4"_s, u"start"_s, u"6"_s} << u"020 red"_s << u"014 green"_s
        << SignalLog{2, 1, 1} << u"Next Turn"_s << QString();
    QTest::newRow("left's time out passes the turn with its signal")
        << ind << QStringList{u"start"_s, u"10"_s, u"20"_s} << u"020 red"_s << u"020 green"_s << SignalLog{2, 1, 1}
        << u"Next Turn"_s << QString();
    QTest::newRow("last arrow ends the end with three beeps")
        << ind << QStringList{u"start"_s, u"10"_s, u"start"_s, u"start"_s, u"start"_s, u"start"_s} << u"020 red"_s
        << u"020 red"_s << SignalLog{2, 1, 1, 1, 1, 3} << u"Start"_s << QString();
    QTest::newRow("team keeps its time between turns")
        << team << QStringList{u"start"_s, u"30"_s, u"start"_s, u"10"_s, u"start"_s, u"5"_s} << u"045 green"_s
        << u"070 red"_s << SignalLog{1, 1, 1} << u"Next Turn"_s << QString();
    QTest::newRow("team out of time: the other shoots on")
        << team << QStringList{u"start"_s, u"80"_s, u"3"_s} << u"000 red"_s << u"077 green"_s << SignalLog{1, 1}
        << u"Next Turn"_s << QString();
    QTest::newRow("team end shows what each side kept")
        << team << QStringList{u"start"_s, u"30"_s, u"start"_s, u"start"_s, u"10"_s, u"start"_s, u"start"_s}
        << u"040 red"_s << u"080 red"_s << SignalLog{1, 1, 1, 1, 3} << u"Start"_s << QString();

    QTest::newRow("judge stop freezes the turn, silently")
        << ind << QStringList{u"start"_s, u"10"_s, u"4"_s, u"stop"_s, u"30"_s} << u"016 red"_s << u"020 red"_s
        << SignalLog{2, 1} << u"Continue"_s << u"JUDGE"_s;
    QTest::newRow("start after a judge stop continues the turn")
        << ind << QStringList{u"start"_s, u"10"_s, u"4"_s, u"stop"_s, u"30"_s, u"start"_s, u"1"_s} << u"015 green"_s
        << u"020 red"_s << SignalLog{2, 1, 1} << u"Next Turn"_s << QString();
    QTest::newRow("emergency stop: its signal and STOP")
        << ind << QStringList{u"start"_s, u"10"_s, u"4"_s, u"emergency"_s, u"60"_s} << u"016 red"_s << u"020 red"_s
        << SignalLog{2, 1, 4} << u"Continue"_s << u"STOP"_s;
    QTest::newRow("resume continues where the emergency stopped")
        << team << QStringList{u"start"_s, u"5"_s, u"emergency"_s, u"60"_s, u"resume"_s, u"2"_s} << u"073 green"_s
        << u"080 red"_s << SignalLog{1, 4, 1} << u"Next Turn"_s << QString();
    QTest::newRow("reset round after a judge stop: the end from the start")
        << team << QStringList{u"start"_s, u"5"_s, u"start"_s, u"stop"_s, u"resetRound"_s} << u"080 red"_s
        << u"080 red"_s << SignalLog{1, 1} << u"Start"_s << QString();
    QTest::newRow("reset wave gives the turn its time back")
        << team << QStringList{u"start"_s, u"5"_s, u"start"_s, u"9"_s, u"emergency"_s, u"resetWave"_s} << u"075 red"_s
        << u"080 red"_s << SignalLog{1, 1, 4} << u"Continue"_s << u"JUDGE"_s;
}

void TestMainWindowAlternating::endsThroughTheButtons()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, steps);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(SignalLog, heard);
    QFETCH(QString, caption);
    QFETCH(QString, strip);

    MainWindowFixture f;
    f.window().show();
    openSettings(f, settings);
    play(f, steps);
    QCOMPARE(side(f, "leftTimeDisplay"), left);
    QCOMPARE(side(f, "rightTimeDisplay"), right);
    // Every screen draws the same face.
    const ClockFace &face = f.control().facePublisher().face();
    QCOMPARE(face.mode, FaceMode::Alternating);
    QCOMPARE(faceSide(face.left), left);
    QCOMPARE(faceSide(face.right), right);
    QCOMPARE(face.startCaption, caption);
    QCOMPARE(*f.m_signals, heard);
    QCOMPARE(f.caption(), caption);
    QCOMPARE(f.strip()->text(), strip);
    // The normal clock never ran beside it.
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QVERIFY(!f.ledShown());
}

void TestMainWindowAlternating::remoteStartPassesTheTurn()
{
    // The phone's Start, like the presenter key, triggers the start action.
    MainWindowFixture f;
    f.window().show();
    openSettings(f, cTeamFinal);
    f.action("startAction")->trigger();
    f.runAlternatingSeconds(3);
    f.action("startAction")->trigger();
    QCOMPARE(side(f, "leftTimeDisplay"), u"077 red"_s);
    QCOMPARE(side(f, "rightTimeDisplay"), u"080 green"_s);
    // Single arrows and the waves' order have no place in a final; a phone sees them disabled.
    for (const char *name :
         {"arrows1Action", "arrows3Action", "arrows6Action", "reorderLeftAction", "stopSingleArrowsAction"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
    f.action("arrows3Action")->trigger();
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

void TestMainWindowAlternating::presenterKeyPassesTheTurnOncePerPress()
{
    MainWindowFixture f;
    f.window().show();
    openSettings(f, cTeamFinal);
    f.settings().setKeyboardControl(true);
    QTest::keyClick(&f.window(), Qt::Key_PageDown); // the presenter's "next": the end begins
    f.runAlternatingSeconds(3);
    f.m_keyWatch->advance(3000);
    QTest::keyClick(&f.window(), Qt::Key_Right);
    QCOMPARE(side(f, "leftTimeDisplay"), u"077 red"_s);
    QCOMPARE(side(f, "rightTimeDisplay"), u"080 green"_s);
    // A nervous double press does not hand the turn straight back.
    f.m_keyWatch->advance(200);
    QTest::keyClick(&f.window(), Qt::Key_Right);
    QCOMPARE(side(f, "rightTimeDisplay"), u"080 green"_s);
    f.runAlternatingSeconds(2);
    f.m_keyWatch->advance(2000);
    QTest::keyClick(&f.window(), Qt::Key_Space);
    QCOMPARE(side(f, "leftTimeDisplay"), u"077 green"_s);
    QCOMPARE(side(f, "rightTimeDisplay"), u"078 red"_s);
}

void TestMainWindowAlternating::runningSideHasADeadline()
{
    // A screen that counts by itself needs the running clock's deadline, and none for a clock
    // that stands: the waiting side, a held turn.
    MainWindowFixture f;
    f.window().show();
    openSettings(f, cTeamFinal);
    click(f, "startButton");
    f.runAlternatingSeconds(3);
    f.m_alternatingWatch->advance(400); // between two ticks
    click(f, "startButton");            // the right side starts its turn now
    f.m_alternatingWatch->advance(250);
    f.runAlternatingSeconds(0);
    const ClockFacePublisher &publisher = f.control().facePublisher();
    QCOMPARE(publisher.face().left.remainingMs, -1);
    QCOMPARE(publisher.face().right.remainingMs, 80'000);
    f.m_alternatingWatch->advance(1000);
    f.m_alternatingTimer->fire();
    QCOMPARE(publisher.face().right.time, 79);
    QCOMPARE(publisher.face().right.remainingMs, 79'000 - 250);
    QCOMPARE(publisher.face().remainingMs, publisher.face().right.remainingMs);
    QVERIFY(publisher.face().right.shooting);
    QVERIFY(!publisher.face().left.shooting);
    click(f, "stopButton");
    QCOMPARE(publisher.face().right.remainingMs, -1);
    QCOMPARE(publisher.face().remainingMs, -1);
    QVERIFY(publisher.face().right.shooting);
}

void TestMainWindowAlternating::normalModeComesBackUnchanged()
{
    MainWindowFixture f;
    f.window().show();
    openSettings(f, QByteArray(cIndividualFinal).replace("Enable=1", "Enable=0"));
    const ClockFace normal = f.control().facePublisher().face();
    QCOMPARE(normal.mode, FaceMode::Normal);
    QCOMPARE(normal.left, AlternatingFaceSide{});
    openSettings(f, cIndividualFinal);
    play(f, {u"start"_s, u"12"_s});
    openSettings(f, QByteArray(cIndividualFinal).replace("Enable=1", "Enable=0"));
    QVERIFY(f.window().findChild<AlternatingPanel *>(u"alternatingPanel"_s)->isHidden());
    // The face is the normal one again, as it was before the final.
    QCOMPARE(f.control().facePublisher().face(), normal);
    QVERIFY(f.action("arrows3Action")->isEnabled());
    QVERIFY(!arrowHidden(f, "reorderLeftImage") && !arrowHidden(f, "reorderRightImage"));
    // The final's clock stopped with the mode: no more of its signals.
    const SignalLog before = *f.m_signals;
    f.runAlternatingSeconds(30);
    QCOMPARE(*f.m_signals, before);
    QCOMPARE(f.strip()->text(), f.clock().waveDisplayText());
    f.pressStart();
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);
    QVERIFY(f.ledShown());
    QCOMPARE(f.caption(), u"Change Wave"_s);
}

QTEST_MAIN(TestMainWindowAlternating)
#include "tst_mainwindowalternating.moc"
