// The remote control wired into the real main window: a remote's command changes the window
// exactly as the local click does, and closing the window unpairs every remote.
#include "TMainWindowFixture.h"
#include "TTestRemote.h"
#include "uSetupClass.h"
#include "uTetheringManager.h"

#include <QJsonObject>
#include <QTest>

namespace {

// The password that older versions built in and printed in their manual.
const QString BuiltInPassword = QStringLiteral("QuiverZNB472");

// Joins the recorded signals in the order they sounded, repeats included, so two windows match
// only if they gave the same signals in the same order. No signal gives an empty string.
QString Signals(TMainWindowFixture &aWindow)
{
    QStringList sounded;
    for (int signal : *aWindow.fSignals)
        sounded << QString::number(signal);
    return sounded.join(QStringLiteral(", "));
}

// What a judge or the operator sees of the window.
QString Screen(TMainWindowFixture &aWindow)
{
    // Everything goes into one string, so a single comparison covers it and a failure prints both
    // windows in full. The clock's state and wave are included because two windows can look alike
    // while their clocks stand at different points.
    return QStringLiteral("strip '%1', caption '%2', display %3 %4 %5, clock state %6 wave %7, signals %8")
        .arg(aWindow.strip()->text(), aWindow.caption())
        .arg(aWindow.ledShown() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(aWindow.led()->Value())
        .arg(colourName(aWindow.lit()))
        .arg(int(aWindow.clock().CurrentState()))
        .arg(aWindow.clock().CurrentWave())
        .arg(Signals(aWindow));
}

// Finds the manager by its object name among the window's children; the result is null if there is
// none. The first test checks for that, and the others use the pointer directly.
TTetheringManager *Manager(TMainWindowFixture &aWindow)
{
    return aWindow.window().findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"));
}

QString Password(TMainWindowFixture &aWindow)
{
    return aWindow.window().SetupObject().Password();
}

} // namespace

class TestMainRemote : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pairsWithTheRunsPasswordRightAfterStartUp();
    void remoteCommandsChangeTheWindowAsClicksDo_data();
    void remoteCommandsChangeTheWindowAsClicksDo();
    void closingTheWindowUnpairsEveryRemoteLastPairedFirst();
    void stateIsPushedBeforeTheCommandIsDone();
    void disabledActionDoesNothing_data();
    void disabledActionDoesNothing();
};

// Runs before the other tests, and must: each main window brings its own manager, which is there
// as soon as the fixture is built. With port 0 two windows can listen at the same time, as the
// comparison of a remote with clicks needs.
void TestMainRemote::initTestCase()
{
    TRemoteOptions options;
    options.Address = QHostAddress::LocalHost;
    options.Port = 0;
    TTetheringManager::SetDefaultOptions(options);
}

void TestMainRemote::pairsWithTheRunsPasswordRightAfterStartUp()
{
    TMainWindowFixture f;
    TTetheringManager *manager = Manager(f);
    QVERIFY(manager);
    QVERIFY(manager->Enabled());
    QCOMPARE(manager->Text(), QStringLiteral("NocklineHub"));
    TTestRemote remote;
    QVERIFY(remote.Open(manager->ServerPort()));
    // The greeting arrives before any pairing, so a remote can tell which group it has reached.
    QCOMPARE(remote.Last(QStringLiteral("hello")).value(QStringLiteral("group")).toString(),
             QStringLiteral("NocklineFMX"));
    // Not with the built-in password of old: only with the one this run drew at random.
    QVERIFY(!remote.Pair(BuiltInPassword));
    QCOMPARE(remote.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("wrong-proof"));
    QVERIFY(Password(f) != BuiltInPassword);
    // The same connection is used again: a wrong proof is answered with an error but leaves the
    // connection open for another try.
    QVERIFY(remote.Pair(Password(f)));
    // The state comes without being asked for, as a consequence of pairing.
    QVERIFY(remote.WaitFor(QStringLiteral("state")));
    const QJsonObject state = remote.Last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" ab cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Start"));
    QCOMPARE(state.value(QStringLiteral("time")).toInt(), 0);
    QCOMPARE(state.value(QStringLiteral("colour")).toString(), QStringLiteral("#ff0000"));
    const QJsonObject enabled = state.value(QStringLiteral("enabled")).toObject();
    // One entry for each published action: start, six single arrow actions, two reorders, music,
    // judge stop and stopping single arrows.
    QCOMPARE(enabled.size(), 12);
    // The default is the opposite of the expected value, so a missing entry fails the test instead
    // of passing as false.
    QCOMPARE(enabled.value(QStringLiteral("acStart_stop_music")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("Start_stop")).toBool(), true);
}

void TestMainRemote::remoteCommandsChangeTheWindowAsClicksDo_data()
{
    // The commands in order, with seconds of clock time after each.
    QTest::addColumn<QStringList>("commands");
    // The seconds run once, after the last command of the row, and on both windows alike.
    QTest::addColumn<int>("seconds");
    auto row = [](const char *aName, QStringList aCommands, int aSeconds) {
        QTest::newRow(aName) << aCommands << aSeconds;
    };
    row("start", {QStringLiteral("Start_stop")}, 0);
    // The preparation starts at 10 seconds, so 11 carry the clock past its end.
    row("start, then the preparation runs out", {QStringLiteral("Start_stop")}, 11);
    // The second command is in other letter case on purpose: the server has to find the same
    // action.
    row("start, then change wave", {QStringLiteral("Start_stop"), QStringLiteral("start_stop")}, 1);
    row("start, change wave, get arrows",
        {QStringLiteral("Start_stop"), QStringLiteral("Start_stop"), QStringLiteral("Start_stop")}, 0);
    for (int n = 1; n <= 6; ++n)
        row(qPrintable(QStringLiteral("%1 single arrows").arg(n)), {QStringLiteral("Act%1Arrow").arg(n)}, 12);
    row("stop single arrows", {QStringLiteral("Act2Arrow"), QStringLiteral("acStopSingleArrows")}, 1);
    row("judge stop while shooting", {QStringLiteral("Start_stop"), QStringLiteral("AcJudgeStop")}, 12);
    row("reorder left", {QStringLiteral("AcReorderWaveLeft")}, 0);
    row("reorder right after a start", {QStringLiteral("Start_stop"), QStringLiteral("ACREORDERWAVERIGHT")}, 0);
    // The music action is disabled at start-up, so both windows must stay as they are.
    row("music before the setup enabled it", {QStringLiteral("acStart_stop_music")}, 1);
}

// Drives one window through the remote and a second, equal one through its actions, and compares
// the two after each command and again after the clock has run.
void TestMainRemote::remoteCommandsChangeTheWindowAsClicksDo()
{
    QFETCH(QStringList, commands);
    QFETCH(int, seconds);
    TMainWindowFixture remoteDriven;
    TMainWindowFixture clicked;
    TTestRemote remote;
    QVERIFY(remote.Open(Manager(remoteDriven)->ServerPort()));
    QVERIFY(remote.Pair(Password(remoteDriven)));
    int id = 0;
    for (const QString &command : commands) {
        remote.Run(command, ++id);
        QVERIFY2(remote.WaitForAnswer(id, QStringLiteral("done")), qPrintable(remote.AnswersTo(id).join(u',')));
        // Exactly these two answers are expected, in this order; a repeated or additional answer
        // to the same id fails.
        QCOMPARE(remote.AnswersTo(id), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
        // The done message carries the action's published spelling. That name is used for the
        // local trigger, so the row with "start_stop" also reaches the right action.
        const QString published = remote.Last(QStringLiteral("done")).value(QStringLiteral("action")).toString();
        clicked.window().FindAction(published)->trigger();
        // Comparing inside the loop shows at which command the windows part, before later ones can
        // cover it up.
        QCOMPARE(Screen(remoteDriven), Screen(clicked));
    }
    remoteDriven.runSeconds(seconds);
    clicked.runSeconds(seconds);
    QCOMPARE(Screen(remoteDriven), Screen(clicked));
    // The remote is told what the window now shows.
    Manager(remoteDriven)->NotifyStateChanged();
    // Older state messages may still be under way, so this waits until the latest one received
    // agrees with the window in strip, time and caption.
    QVERIFY(QTest::qWaitFor([&] {
        const QJsonObject s = remote.Last(QStringLiteral("state"));
        return s.value(QStringLiteral("strip")).toString() == remoteDriven.strip()->text() &&
               s.value(QStringLiteral("time")).toInt() == remoteDriven.led()->Value() &&
               s.value(QStringLiteral("start")).toString() == remoteDriven.caption();
    }));
}

void TestMainRemote::closingTheWindowUnpairsEveryRemoteLastPairedFirst()
{
    TMainWindowFixture f;
    TTetheringManager *manager = Manager(f);
    QStringList unpaired;
    // The callback notes each device id as it is unpaired, which gives the order that is compared
    // below.
    manager->SetOnUnpaired([&](const TTetheringManagerInfo &aInfo) { unpaired << aInfo.DeviceId; });
    TTestRemote first, second, third;
    QStringList pairedOrder;
    // The remotes pair strictly one after the other, so that the pairing order is known.
    for (TTestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->Open(manager->ServerPort()));
        QVERIFY(remote->Pair(Password(f)));
        pairedOrder << remote->DeviceId;
    }
    f.window().show();
    bool closed = false;
    QObject::connect(&f.window(), &TfrmMainArcheryTimer::Closed, [&] { closed = true; });

    QVERIFY(f.window().close());

    // No events are processed between close() and this check, so the signal has to be sent while
    // close() is running.
    QVERIFY(closed);
    // If A, B and C paired in that order, they must be unpaired as C, B, A.
    QCOMPARE(unpaired, (QStringList{pairedOrder[2], pairedOrder[1], pairedOrder[0]}));
    QCOMPARE(manager->PairedManagerCount(), 0);
    for (TTestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->WaitForDisconnect());
        // The connection is gone by now, so the message must have been sent ahead of closing it.
        QVERIFY(remote->Has(QStringLiteral("unpaired")));
    }
}

void TestMainRemote::stateIsPushedBeforeTheCommandIsDone()
{
    TMainWindowFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(Manager(f)->ServerPort()));
    QVERIFY(remote.Pair(Password(f)));
    // Waiting for the first state keeps it apart from the one the command causes.
    QVERIFY(remote.WaitFor(QStringLiteral("state")));
    remote.Run(QStringLiteral("Start_stop"), 1);
    QVERIFY(remote.WaitForAnswer(1, QStringLiteral("done")));
    // The phone shows what the command did as soon as it hears that it is done, without
    // waiting for the service's next look at the window.
    QJsonObject before;
    // Walks the messages in order of arrival and stops at the first done, so before ends up as the
    // last state that came ahead of it. Had only the state from pairing arrived by then, it would
    // show "Start" and time 0, and the checks below would fail.
    for (const QJsonObject &m : std::as_const(remote.Received)) {
        if (m.value(QStringLiteral("type")).toString() == QLatin1String("done"))
            break;
        if (m.value(QStringLiteral("type")).toString() == QLatin1String("state"))
            before = m;
    }
    QCOMPARE(before.value(QStringLiteral("strip")).toString(), QStringLiteral(" AB cd"));
    QCOMPARE(before.value(QStringLiteral("start")).toString(), QStringLiteral("Change Wave"));
    QCOMPARE(before.value(QStringLiteral("time")).toInt(), 10);
    QCOMPARE(before.value(QStringLiteral("colour")).toString(), QStringLiteral("#ff0000"));
}

// The commands in before bring the window into position; disabled names the action that is then
// switched off. The last two rows do this in the middle of a round.
void TestMainRemote::disabledActionDoesNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("disabled");
    QTest::newRow("start") << QStringList() << QStringLiteral("Start_stop");
    QTest::newRow("three single arrows") << QStringList() << QStringLiteral("Act3Arrow");
    QTest::newRow("reorder left") << QStringList() << QStringLiteral("AcReorderWaveLeft");
    QTest::newRow("change wave during a round")
        << QStringList{QStringLiteral("Start_stop")} << QStringLiteral("Start_stop");
    QTest::newRow("judge stop during a round")
        << QStringList{QStringLiteral("Start_stop")} << QStringLiteral("AcJudgeStop");
}

void TestMainRemote::disabledActionDoesNothing()
{
    QFETCH(QStringList, before);
    QFETCH(QString, disabled);
    TMainWindowFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(Manager(f)->ServerPort()));
    QVERIFY(remote.Pair(Password(f)));
    int id = 0;
    for (const QString &command : before) {
        remote.Run(command, ++id);
        QVERIFY(remote.WaitForAnswer(id, QStringLiteral("done")));
    }
    // Switched off locally, after the earlier commands are done, as the window itself would do it.
    // The remote isn't asked and may not know yet.
    f.window().FindAction(disabled)->setEnabled(false);
    // Taken after the disabling, so a difference later on can only come from the remote's command.
    const QString screen = Screen(f);

    // Acknowledged and done, as a click on a disabled button is taken and does nothing.
    remote.Run(disabled, ++id);
    QVERIFY(remote.WaitForAnswer(id, QStringLiteral("done")));
    QCOMPARE(remote.AnswersTo(id), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(Screen(f), screen);
    // The new enabled flags reach the remote in a later message, so the check is repeated until
    // they do. The default of true keeps a missing entry from passing as disabled.
    QTRY_COMPARE(
        remote.Last(QStringLiteral("state")).value(QStringLiteral("enabled")).toObject().value(disabled).toBool(true),
        false);
}

QTEST_MAIN(TestMainRemote)
#include "tst_uMainRemote.moc"
