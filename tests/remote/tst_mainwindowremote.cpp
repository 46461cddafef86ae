// The remote control wired into the real main window: a remote's command changes the window
// exactly as the local click does; closing the window or restarting the program costs no
// pairing, and what revokes pairings or sets a password still does.
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "remotecommands.h"
#include "remotepairingstore.h"
#include "remoteserver.h"
#include "striplabel.h"
#include "testremote.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The password that older versions built in and printed in their manual.
const QString builtInPassword = QStringLiteral("QuiverZNB472");

QString signalsOf(MainWindowFixture &window)
{
    QStringList sounded;
    for (int signal : *window.m_signals)
        sounded << QString::number(signal);
    return sounded.join(QStringLiteral(", "));
}

// What a judge or the operator sees of the window.
QString screenOf(MainWindowFixture &window)
{
    return QStringLiteral("strip '%1' %9, caption '%2', display %3 %4 %5, clock state %6 wave %7, signals %8")
        .arg(window.strip()->text(), window.caption())
        .arg(window.ledShown() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(window.led()->value())
        .arg(colourName(window.lit()))
        .arg(int(window.clock().currentState()))
        .arg(window.clock().currentWave())
        .arg(signalsOf(window))
        .arg(window.strip()->palette().color(QPalette::WindowText).name());
}

RemoteServer *serverOf(MainWindowFixture &window)
{
    return window.program().remoteServer();
}

// The window's action behind each command id of the protocol.
QAction *actionOf(MainWindowFixture &window, const QString &command)
{
    static const QHash<QString, QString> actions = {
        {QStringLiteral("start"), QStringLiteral("startAction")},
        {QStringLiteral("arrows-1"), QStringLiteral("arrows1Action")},
        {QStringLiteral("arrows-2"), QStringLiteral("arrows2Action")},
        {QStringLiteral("arrows-3"), QStringLiteral("arrows3Action")},
        {QStringLiteral("arrows-4"), QStringLiteral("arrows4Action")},
        {QStringLiteral("arrows-5"), QStringLiteral("arrows5Action")},
        {QStringLiteral("arrows-6"), QStringLiteral("arrows6Action")},
        {QStringLiteral("reorder-left"), QStringLiteral("reorderLeftAction")},
        {QStringLiteral("reorder-right"), QStringLiteral("reorderRightAction")},
        {QStringLiteral("music"), QStringLiteral("musicAction")},
        {QStringLiteral("judge-stop"), QStringLiteral("judgeStopAction")},
        {QStringLiteral("stop-single-arrows"), QStringLiteral("stopSingleArrowsAction")},
        {QStringLiteral("emergency-stop"), QStringLiteral("emergencyStopAction")},
        {QStringLiteral("resume"), QStringLiteral("resumeAction")},
        {QStringLiteral("previous-end"), QStringLiteral("previousEndAction")},
        {QStringLiteral("next-end"), QStringLiteral("nextEndAction")},
        {QStringLiteral("reset-ends"), QStringLiteral("resetEndsAction")},
        {QStringLiteral("reset-round"), QStringLiteral("resetRoundAction")},
        {QStringLiteral("reset-wave"), QStringLiteral("resetWaveAction")},
        {QStringLiteral("undo"), QStringLiteral("undoAction")},
    };
    QAction *action = window.window().findAction(actions.value(command));
    if (!action)
        qFatal("no action for the command %s", qPrintable(command));
    return action;
}

QString passwordOf(MainWindowFixture &window)
{
    return window.settings().password();
}

} // namespace

class TestMainWindowRemote : public QObject {
    Q_OBJECT
private slots:
    void remoteCommandIsLoggedWithThePhone();
    void initTestCase();
    void pairsWithTheRunsPasswordRightAfterStartUp();
    void remoteCommandsChangeTheWindowAsClicksDo_data();
    void remoteCommandsChangeTheWindowAsClicksDo();
    void closingTheWindowEndsConnectionsNotPairings();
    void phonesAndDisplaysComeBackAfterARestart_data();
    void phonesAndDisplaysComeBackAfterARestart();
    void aSettingsFilesOwnPasswordStillWins();
    void anUnreadableStoreLeavesANormalStart_data();
    void anUnreadableStoreLeavesANormalStart();
    void stateIsPushedBeforeTheCommandIsDone();
    void disabledActionDoesNothing_data();
    void disabledActionDoesNothing();
    void phoneShowsBothClocksAndStartPassesTheTurn();
    void emergencyStateIsPushed();
    void endCounterIsSteppedFromThePhone_data();
    void endCounterIsSteppedFromThePhone();
    void displaysSwitchedOffInASettingsFileLeaveThePhones();
};

void TestMainWindowRemote::initTestCase()
{
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer::setDefaultOptions(options);
}

void TestMainWindowRemote::pairsWithTheRunsPasswordRightAfterStartUp()
{
    MainWindowFixture f;
    RemoteServer *manager = serverOf(f);
    QVERIFY(manager);
    QVERIFY(manager->isEnabled());
    QCOMPARE(manager->text(), QStringLiteral("NocklineHub"));
    TestRemote remote;
    QVERIFY(remote.open(manager->serverPort()));
    QCOMPARE(remote.last(QStringLiteral("hello")).value(QStringLiteral("group")).toString(),
             QStringLiteral("NocklineFMX"));
    // Not with the built-in password of old: only with the one this run drew at random.
    QVERIFY(!remote.pair(builtInPassword));
    QCOMPARE(remote.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("wrong-proof"));
    QVERIFY(passwordOf(f) != builtInPassword);
    QVERIFY(remote.pair(passwordOf(f)));
    // The window publishes the protocol's command ids, in their order: the twelve of old
    // first, where remotes written for them find them, then emergency-stop and resume.
    QStringList published;
    for (const QJsonValue &id : remote.last(QStringLiteral("paired")).value(QStringLiteral("actions")).toArray())
        published << id.toString();
    QCOMPARE(published, RemoteCommands::commandIds());
    QCOMPARE(published.mid(0, 12), (QStringList{u"start"_s, u"arrows-1"_s, u"arrows-2"_s, u"arrows-3"_s, u"arrows-4"_s,
                                                u"arrows-5"_s, u"arrows-6"_s, u"reorder-left"_s, u"reorder-right"_s,
                                                u"music"_s, u"judge-stop"_s, u"stop-single-arrows"_s}));
    QCOMPARE(published.mid(12), (QStringList{u"emergency-stop"_s, u"resume"_s, u"previous-end"_s, u"next-end"_s,
                                             u"reset-ends"_s, u"reset-round"_s, u"reset-wave"_s, u"undo"_s}));
    QVERIFY(remote.waitFor(QStringLiteral("state")));
    const QJsonObject state = remote.last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" ab cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Start"));
    QCOMPARE(state.value(QStringLiteral("time")).toInt(), 0);
    QCOMPARE(state.value(QStringLiteral("colour")).toString(), QStringLiteral("#ff0000"));
    const QJsonObject enabled = state.value(QStringLiteral("enabled")).toObject();
    QCOMPARE(enabled.size(), 20);
    QCOMPARE(enabled.value(QStringLiteral("undo")).toBool(true), false); // nothing given yet
    QCOMPARE(enabled.value(QStringLiteral("reset-round")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("reset-wave")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("music")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("emergency-stop")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("resume")).toBool(true), false);
    QCOMPARE(state.value(QStringLiteral("emergency")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("start")).toBool(), true);
}

void TestMainWindowRemote::remoteCommandsChangeTheWindowAsClicksDo_data()
{
    // The commands in order, with seconds of clock time after each.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("seconds");
    auto row = [](const char *name, QStringList commands, int seconds) { QTest::newRow(name) << commands << seconds; };
    row("start", {QStringLiteral("start")}, 0);
    row("start, then the preparation runs out", {QStringLiteral("start")}, 11);
    row("start, then change wave", {QStringLiteral("start"), QStringLiteral("Start")}, 1);
    row("start, change wave, get arrows", {QStringLiteral("start"), QStringLiteral("start"), QStringLiteral("start")},
        0);
    for (int n = 1; n <= 6; ++n)
        row(qPrintable(QStringLiteral("%1 single arrows").arg(n)), {QStringLiteral("arrows-%1").arg(n)}, 12);
    row("stop single arrows", {QStringLiteral("arrows-2"), QStringLiteral("stop-single-arrows")}, 1);
    row("judge stop while shooting", {QStringLiteral("start"), QStringLiteral("judge-stop")}, 12);
    row("emergency stop in preparation", {QStringLiteral("start"), QStringLiteral("emergency-stop")}, 12);
    row("emergency stop, then resume",
        {QStringLiteral("start"), QStringLiteral("emergency-stop"), QStringLiteral("resume")}, 12);
    row("emergency stop of single arrows twice, then start",
        {QStringLiteral("arrows-1"), QStringLiteral("emergency-stop"), QStringLiteral("resume"),
         QStringLiteral("emergency-stop"), QStringLiteral("start")},
        3);
    row("emergency stop with the clock stopped does nothing", {QStringLiteral("emergency-stop")}, 1);
    row("resume without an emergency stop does nothing", {QStringLiteral("start"), QStringLiteral("resume")}, 1);
    row("reorder left", {QStringLiteral("reorder-left")}, 0);
    row("reorder right after a start", {QStringLiteral("start"), QStringLiteral("REORDER-RIGHT")}, 0);
    row("music before the setup enabled it", {QStringLiteral("music")}, 1);
    // The judge's resets from the phone: only after a stop, as on the window.
    row("judge stop in CD, reset round", {u"start"_s, u"start"_s, u"judge-stop"_s, u"reset-round"_s}, 5);
    row("judge stop in CD, reset wave, start", {u"start"_s, u"start"_s, u"judge-stop"_s, u"reset-wave"_s, u"start"_s},
        3);
    row("emergency stop, reset wave", {u"start"_s, u"start"_s, u"emergency-stop"_s, u"reset-wave"_s}, 2);
    row("reset round while the round runs does nothing", {u"start"_s, u"reset-round"_s}, 2);
    row("reset wave after the judge's reset and a start does nothing",
        {u"start"_s, u"judge-stop"_s, u"reset-round"_s, u"start"_s, u"reset-wave"_s}, 1);
    // A command given a moment too early, taken back from the phone.
    row("change wave too early, undone", {u"start"_s, u"start"_s, u"undo"_s}, 3);
    row("reset round by mistake, undone", {u"start"_s, u"judge-stop"_s, u"reset-round"_s, u"undo"_s}, 2);
}

void TestMainWindowRemote::remoteCommandsChangeTheWindowAsClicksDo()
{
    QFETCH(QStringList, commands);
    QFETCH(int, seconds);
    MainWindowFixture remoteDriven;
    MainWindowFixture clicked;
    TestRemote remote;
    QVERIFY(remote.open(serverOf(remoteDriven)->serverPort()));
    QVERIFY(remote.pair(passwordOf(remoteDriven)));
    int id = 0;
    for (const QString &command : commands) {
        remote.run(command, ++id);
        QVERIFY2(remote.waitForAnswer(id, QStringLiteral("done")), qPrintable(remote.answersTo(id).join(u',')));
        QCOMPARE(remote.answersTo(id), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
        const QString published = remote.last(QStringLiteral("done")).value(QStringLiteral("action")).toString();
        actionOf(clicked, published)->trigger();
        QCOMPARE(screenOf(remoteDriven), screenOf(clicked));
    }
    remoteDriven.runSeconds(seconds);
    clicked.runSeconds(seconds);
    QCOMPARE(screenOf(remoteDriven), screenOf(clicked));
    // The remote is told what the window now shows, at the service's next look at it.
    QVERIFY(QTest::qWaitFor([&] {
        const QJsonObject s = remote.last(QStringLiteral("state"));
        return s.value(QStringLiteral("strip")).toString() == remoteDriven.strip()->text() &&
               s.value(QStringLiteral("time")).toInt() == remoteDriven.led()->value() &&
               s.value(QStringLiteral("start")).toString() == remoteDriven.caption();
    }));
    // The phone offers the resets exactly when the window shows its reset buttons.
    const QJsonObject enabled = remote.last(QStringLiteral("state")).value(QStringLiteral("enabled")).toObject();
    for (const auto &[command, button] :
         {std::pair{u"reset-round"_s, "resetRoundButton"}, std::pair{u"reset-wave"_s, "resetWaveButton"}})
        QCOMPARE(enabled.value(command).toBool(), !remoteDriven.button(button)->isHidden());
    // And Undo exactly when the window's menu offers it.
    QCOMPARE(enabled.value(u"undo"_s).toBool(), !remoteDriven.control().undoableCommand().isEmpty());
}

void TestMainWindowRemote::closingTheWindowEndsConnectionsNotPairings()
{
    MainWindowFixture f;
    RemoteServer *manager = serverOf(f);
    QStringList unpaired;
    manager->setOnUnpaired([&](const PairedPhone &info) { unpaired << info.deviceId; });
    TestRemote first, second, third, follower;
    for (TestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->open(manager->serverPort()));
        QVERIFY(remote->pair(passwordOf(f)));
    }
    QVERIFY(follower.open(manager->serverPort(), QStringLiteral("/display/ws")));
    f.window().show();
    bool closed = false;
    QObject::connect(&f.window(), &MainWindow::closed, [&] { closed = true; });

    QVERIFY(f.window().close());

    QVERIFY(closed);
    // The clock goes away (1001) without a word that would make a phone forget its key: the
    // pages retry and resume when it is back.
    for (TestRemote *remote : {&first, &second, &third, &follower}) {
        QVERIFY(remote->waitForDisconnect());
        QCOMPARE(remote->closeCode, QWebSocketProtocol::CloseCodeGoingAway);
        QVERIFY(!remote->has(QStringLiteral("unpaired")));
    }
    QVERIFY(unpaired.isEmpty());
    QCOMPARE(manager->pairedPhoneCount(), 3);
}

void TestMainWindowRemote::phonesAndDisplaysComeBackAfterARestart_data()
{
    QTest::addColumn<bool>("windowClosed");
    QTest::newRow("the window was closed") << true;
    QTest::newRow("the program went without closing") << false;
}

void TestMainWindowRemote::phonesAndDisplaysComeBackAfterARestart()
{
    QFETCH(bool, windowClosed);
    QTemporaryDir home;
    MainWindowFixture::Options options;
    options.remoteStore = home.filePath(QStringLiteral("remote/pairings.json"));
    QString password, device;
    QByteArray key;
    quint16 port = 0;
    {
        MainWindowFixture before(options);
        password = passwordOf(before);
        port = serverOf(before)->serverPort();
        TestRemote phone, follower;
        QVERIFY(phone.open(port));
        QVERIFY(phone.pair(password));
        QVERIFY(follower.open(port, QStringLiteral("/display/ws")));
        device = phone.deviceId;
        key = phone.deviceKey;
        if (windowClosed) {
            before.window().show();
            QVERIFY(before.window().close());
            QVERIFY(phone.waitForDisconnect());
        }
    }

    MainWindowFixture after(options);
    // A restart shows the operator nothing new, and the judges need nothing new.
    QVERIFY2(after.m_box->m_notices.isEmpty(), qPrintable(after.m_box->m_notices.join(u'\n')));
    QCOMPARE(passwordOf(after), password);
    QCOMPARE(serverOf(after)->serverPort(), port);
    TestRemote phone, follower;
    QVERIFY(phone.open(port));
    QVERIFY(phone.resume(device, key));
    QVERIFY(phone.waitFor(QStringLiteral("state")));
    phone.run(QStringLiteral("start"), 1);
    QVERIFY(phone.waitForAnswer(1, QStringLiteral("done")));
    QCOMPARE(after.clock().currentState(), ClockState::Preparation);
    // The follower page reconnects to the address it knows and is followed again.
    QVERIFY(follower.open(port, QStringLiteral("/display/ws")));
    QVERIFY(follower.waitFor(QStringLiteral("display")));
}

void TestMainWindowRemote::aSettingsFilesOwnPasswordStillWins()
{
    QTemporaryDir home;
    MainWindowFixture::Options options;
    options.remoteStore = home.filePath(QStringLiteral("remote/pairings.json"));
    const QString file = home.filePath(QStringLiteral("final.nclk"));
    const QString filePassword = QStringLiteral("bowstring-7731");
    {
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[RemoteControl]\nEnable=1\nPassword=" + filePassword.toUtf8() + "\n");
    }
    QString early, late;
    QByteArray earlyKeyBytes, lateKey;
    {
        MainWindowFixture first(options);
        TestRemote phone;
        QVERIFY(phone.open(serverOf(first)->serverPort()));
        QVERIFY(phone.pair(passwordOf(first)));
        early = phone.deviceId;
        earlyKeyBytes = phone.deviceKey;
    }
    {
        MainWindowFixture second(options);
        TestRemote phone;
        QVERIFY(phone.open(serverOf(second)->serverPort()));
        QVERIFY(phone.resume(early, earlyKeyBytes));
        // The file's password, not the one kept: a new password ends what the old one granted.
        second.program().openSettingsFile(file);
        QCOMPARE(passwordOf(second), filePassword);
        QVERIFY(phone.waitForDisconnect());
        QVERIFY(phone.has(QStringLiteral("unpaired")));
        TestRemote judge;
        QVERIFY(judge.open(serverOf(second)->serverPort()));
        QVERIFY(judge.pair(filePassword));
        late = judge.deviceId;
        lateKey = judge.deviceKey;
    }
    MainWindowFixture third(options);
    // The run goes on with the password that was in force, the file's.
    QCOMPARE(passwordOf(third), filePassword);
    TestRemote judge, old;
    QVERIFY(judge.open(serverOf(third)->serverPort()));
    QVERIFY(judge.resume(late, lateKey));
    QVERIFY(old.open(serverOf(third)->serverPort()));
    QVERIFY(!old.resume(early, earlyKeyBytes));
    QCOMPARE(old.lastError(), QStringLiteral("unknown-device"));
    // The same file opened again changes no password: the judge stays.
    third.program().openSettingsFile(file);
    judge.run(QStringLiteral("start"), 2);
    QVERIFY(judge.waitForAnswer(2, QStringLiteral("done")));
    QVERIFY(!judge.disconnected);
}

void TestMainWindowRemote::anUnreadableStoreLeavesANormalStart_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("openToOthers");
    const QByteArray kept = R"({"format": "nockline-remote-pairings", "version": 1, "password": "kept-in-the-file",)"
                            R"( "port": 0, "pairings": []})";
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut short") << kept.left(kept.size() - 20) << false;
    QTest::newRow("another program's") << QByteArray(R"({"recent": ["a.txt"]})") << false;
    QTest::newRow("open to other users") << kept << true;
}

void TestMainWindowRemote::anUnreadableStoreLeavesANormalStart()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, openToOthers);
    QTemporaryDir home;
    MainWindowFixture::Options options;
    options.remoteStore = home.filePath(QStringLiteral("pairings.json"));
    {
        QFile store(options.remoteStore);
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write(content);
        store.close();
        QVERIFY(store.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     (openToOthers ? QFileDevice::ReadOther : QFileDevice::Permissions())));
    }
    MainWindowFixture f(options);
    QCOMPARE(f.m_box->m_notices.size(), 1);
    QVERIFY2(f.m_box->m_notices[0].contains(QStringLiteral("pair again")), qPrintable(f.m_box->m_notices[0]));
    QVERIFY(f.m_box->m_errors.isEmpty());
    // Nothing of the file is used: the run's own password, and phones pair with it.
    QVERIFY(passwordOf(f) != QStringLiteral("kept-in-the-file"));
    QVERIFY(serverOf(f)->isListening());
    TestRemote phone;
    QVERIFY(phone.open(serverOf(f)->serverPort()));
    QVERIFY(phone.pair(passwordOf(f)));
    // The unreadable file gives way to a good one, the user's alone.
    QVERIFY(QTest::qWaitFor([&] { return RemotePairingStore(options.remoteStore).read().kept.pairings.size() == 1; }));
    QCOMPARE(RemotePairingStore(options.remoteStore).read().kept.password, passwordOf(f));
    QVERIFY(!(QFile::permissions(options.remoteStore) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void TestMainWindowRemote::stateIsPushedBeforeTheCommandIsDone()
{
    MainWindowFixture f;
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    QVERIFY(remote.waitFor(QStringLiteral("state")));
    remote.run(QStringLiteral("start"), 1);
    QVERIFY(remote.waitForAnswer(1, QStringLiteral("done")));
    // The phone shows what the command did as soon as it hears that it is done, without
    // waiting for the service's next look at the window.
    QJsonObject before;
    for (const QJsonObject &m : std::as_const(remote.received)) {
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

// A command the clock does not offer now (its button is hidden or disabled on the window) is
// acknowledged and done, and does nothing, as a click on a disabled button.
void TestMainWindowRemote::disabledActionDoesNothing_data()
{
    QTest::addColumn<QByteArray>("settings"); // a settings file opened first; empty: none
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("disabled");
    const QByteArray final = "[Alternating]\r\nEnable=1\r\nLeftName=KIM\r\nRightName=SMITH\r\n";
    QTest::newRow("emergency stop while the clock stands") << QByteArray() << QStringList() << u"emergency-stop"_s;
    QTest::newRow("resume without an emergency stop") << QByteArray() << QStringList{u"start"_s} << u"resume"_s;
    QTest::newRow("reset round before a judge stop") << QByteArray() << QStringList{u"start"_s} << u"reset-round"_s;
    QTest::newRow("three single arrows in a final") << final << QStringList() << u"arrows-3"_s;
    QTest::newRow("reorder left in a final") << final << QStringList{u"start"_s} << u"reorder-left"_s;
    QTest::newRow("music before the settings switch it on") << QByteArray() << QStringList() << u"music"_s;
    QTest::newRow("next end while ends are not counted") << QByteArray() << QStringList() << u"next-end"_s;
}

void TestMainWindowRemote::disabledActionDoesNothing()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, before);
    QFETCH(QString, disabled);
    MainWindowFixture f;
    if (!settings.isEmpty()) {
        const QString name = f.m_dataDir.filePath(u"settings.nclk"_s);
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[RemoteControl]\r\nPassword=" + passwordOf(f).toUtf8() + "\r\n" + settings);
        file.close();
        f.program().openSettingsFile(name);
    }
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    int id = 0;
    for (const QString &command : before) {
        remote.run(command, ++id);
        QVERIFY(remote.waitForAnswer(id, QStringLiteral("done")));
    }
    QVERIFY(!actionOf(f, disabled)->isEnabled() || actionOf(f, disabled)->isVisible() == false);
    const QString screen = screenOf(f);

    // Acknowledged and done, as a click on a disabled button is taken and does nothing.
    remote.run(disabled, ++id);
    QVERIFY(remote.waitForAnswer(id, QStringLiteral("done")));
    QCOMPARE(remote.answersTo(id), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(screenOf(f), screen);
    QTRY_COMPARE(
        remote.last(QStringLiteral("state")).value(QStringLiteral("enabled")).toObject().value(disabled).toBool(true),
        false);
}

void TestMainWindowRemote::remoteCommandIsLoggedWithThePhone()
{
    QTemporaryDir folder;
    const QDate day(2026, 6, 20);
    EventLog::Options log;
    log.folder = folder.path();
    log.monotonicMs = [] { return qint64(7'000); };
    log.wallClock = [day] { return QDateTime(day, QTime(9, 0), Qt::UTC); };
    MainWindowFixture::Options options;
    options.eventLog = std::make_shared<EventLog>(log);
    MainWindowFixture f(options);
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    remote.run(QStringLiteral("start"), 1);
    QVERIFY(remote.waitForAnswer(1, QStringLiteral("done")));
    remote.run(QStringLiteral("judge-stop"), 2);
    QVERIFY(remote.waitForAnswer(2, QStringLiteral("done")));
    remote.run(QStringLiteral("reset-round"), 3);
    QVERIFY(remote.waitForAnswer(3, QStringLiteral("done")));
    options.eventLog->waitWritten();

    QFile file(EventLog::fileName(folder.path(), day));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    // The phone: the start of its pairing's device id and the address it spoke from.
    const QByteArray phone = "phone " + remote.deviceId.left(8).toLatin1() + " 127.0.0.1";
    const QByteArray run = "," + options.eventLog->run().toLatin1() + ",";
    const QList<QByteArray> expected{
        "2026-06-20T09:00:00.000Z,7.000,remote-command:start,AB,stopped,," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,start,AB,stopped,," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,period,AB,preparation,10," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,signal:2,AB,preparation,10," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,remote-command:judge-stop,AB,preparation,10," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,judge-stop,AB,preparation,10," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,remote-command:reset-round,AB,preparation,10," + phone + run,
        "2026-06-20T09:00:00.000Z,7.000,reset-round,AB,preparation,10," + phone + run,
    };
    // After the run's first line, which the program writes itself.
    QVERIFY(lines.value(1).contains(",started,"));
    QCOMPARE(lines.mid(2), expected);
}

void TestMainWindowRemote::phoneShowsBothClocksAndStartPassesTheTurn()
{
    MainWindowFixture f;
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    QVERIFY(remote.waitFor(QStringLiteral("state")));
    // The normal clock's state has no second clock in it.
    QVERIFY(!remote.last(QStringLiteral("state")).contains(QStringLiteral("alternating")));

    const QString name = f.m_programDir.path() + QStringLiteral("/final.nclk");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Alternating]\r\nEnable=1\r\nLeftName=KOR\r\nRightName=USA\r\nTiming=Team\r\n"
               "TimePerEnd=80\r\nArrowsPerSide=4\r\nArrowsPerTurn=2\r\nWalkUpTime=0\r\n");
    file.close();
    f.program().openSettingsFile(name);

    int id = 0;
    remote.run(QStringLiteral("start"), ++id); // the end begins: the left team shoots
    QVERIFY(remote.waitForAnswer(id, QStringLiteral("done")));
    f.runAlternatingSeconds(3);
    remote.run(QStringLiteral("start"), ++id); // the turn passes to the right team
    QVERIFY(remote.waitForAnswer(id, QStringLiteral("done")));
    QCOMPARE(*f.m_signals, (SignalLog{1, 1}));

    auto sideOf = [](const QJsonObject &state, const char *side) {
        const QJsonObject s =
            state.value(QStringLiteral("alternating")).toObject().value(QLatin1String(side)).toObject();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(s.value(QStringLiteral("name")).toString())
            .arg(s.value(QStringLiteral("time")).toInt())
            .arg(s.value(QStringLiteral("colour")).toString())
            .arg(s.value(QStringLiteral("shooting")).toBool() ? QStringLiteral("shooting") : QStringLiteral("waiting"));
    };
    QVERIFY(QTest::qWaitFor([&] {
        return sideOf(remote.last(QStringLiteral("state")), "right") == QStringLiteral("USA 80 #00ff7f shooting");
    }));
    const QJsonObject state = remote.last(QStringLiteral("state"));
    QCOMPARE(sideOf(state, "left"), QStringLiteral("KOR 77 #ff0000 waiting"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Next Turn"));
    // A phone sees single arrows and the waves' order disabled in a final.
    const QJsonObject enabled = state.value(QStringLiteral("enabled")).toObject();
    QCOMPARE(enabled.value(QStringLiteral("arrows-3")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("reorder-left")).toBool(true), false);
    QCOMPARE(enabled.value(QStringLiteral("start")).toBool(false), true);
}

void TestMainWindowRemote::emergencyStateIsPushed()
{
    MainWindowFixture f;
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    int id = 0;
    const auto run = [&](const QString &command) {
        remote.run(command, ++id);
        return remote.waitForAnswer(id, QStringLiteral("done"));
    };
    QVERIFY(run(u"start"_s));
    f.runSeconds(15);
    QVERIFY(run(u"emergency-stop"_s));
    QJsonObject state = remote.last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("emergency")).toBool(), true);
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), u"STOP"_s);
    QCOMPARE(state.value(QStringLiteral("time")).toInt(), 115);
    QCOMPARE(state.value(QStringLiteral("display")).toBool(), true);
    QJsonObject enabled = state.value(QStringLiteral("enabled")).toObject();
    QCOMPARE(enabled.value(QStringLiteral("emergency-stop")).toBool(), false);
    QCOMPARE(enabled.value(QStringLiteral("resume")).toBool(), true);
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 4}));

    QVERIFY(run(u"resume"_s));
    state = remote.last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("emergency")).toBool(), false);
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), u" AB cd"_s);
    enabled = state.value(QStringLiteral("enabled")).toObject();
    QCOMPARE(enabled.value(QStringLiteral("emergency-stop")).toBool(), true);
    QCOMPARE(enabled.value(QStringLiteral("resume")).toBool(), false);
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 4, 1}));
}

void TestMainWindowRemote::endCounterIsSteppedFromThePhone_data()
{
    QTest::addColumn<bool>("counting");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("ends");
    const auto row = [](const char *name, bool counting, const QStringList &commands, const QString &ends) {
        QTest::newRow(name) << counting << commands << ends;
    };
    row("counted, as loaded", true, {}, u"Practice 1"_s);
    row("forward into the scoring ends", true, {u"next-end"_s, u"next-end"_s}, u"End 2 / 3"_s);
    row("back before the first end stays there", true, {u"previous-end"_s}, u"Practice 1"_s);
    row("forward past the last end stays there", true,
        {u"next-end"_s, u"next-end"_s, u"next-end"_s, u"next-end"_s, u"next-end"_s}, u"End 3 / 3"_s);
    row("forward, back, reset", true, {u"next-end"_s, u"next-end"_s, u"previous-end"_s, u"reset-ends"_s},
        u"Practice 1"_s);
    row("not counted: the commands do nothing", false, {u"next-end"_s, u"reset-ends"_s}, QString());
}

void TestMainWindowRemote::endCounterIsSteppedFromThePhone()
{
    QFETCH(bool, counting);
    QFETCH(QStringList, commands);
    QFETCH(QString, ends);
    MainWindowFixture f;
    if (counting) {
        const QString name = f.m_programDir.path() + QStringLiteral("/ends.nclk");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[EndCounter]\r\nEnable=1\r\nPracticeEnds=1\r\nScoringEnds=3\r\n");
        file.close();
        f.program().openSettingsFile(name);
    }
    TestRemote remote;
    QVERIFY(remote.open(serverOf(f)->serverPort()));
    QVERIFY(remote.pair(passwordOf(f)));
    QVERIFY(remote.waitFor(QStringLiteral("state")));
    int id = 0;
    for (const QString &command : commands) {
        remote.run(command, ++id);
        QVERIFY(remote.waitForAnswer(id, QStringLiteral("done")));
    }
    QVERIFY(QTest::qWaitFor(
        [&] { return remote.last(QStringLiteral("state")).value(QStringLiteral("ends")).toString() == ends; }));
    const QJsonObject state = remote.last(QStringLiteral("state"));
    // The window's strip shows the same count in its corner; without counting, the state has no ends.
    QCOMPARE(f.window().findChild<StripLabel *>(QStringLiteral("waveStrip"))->cornerText(), ends);
    QCOMPARE(state.contains(QStringLiteral("ends")), counting);
    const QJsonObject enabled = state.value(QStringLiteral("enabled")).toObject();
    for (const QString &command : {u"previous-end"_s, u"next-end"_s, u"reset-ends"_s})
        QCOMPARE(enabled.value(command).toBool(!counting), counting);
}

void TestMainWindowRemote::displaysSwitchedOffInASettingsFileLeaveThePhones()
{
    MainWindowFixture f;
    const quint16 port = serverOf(f)->serverPort();
    QVERIFY(f.settings().enableDisplays());
    TestRemote follower;
    QVERIFY(follower.open(port, QStringLiteral("/display/ws")));
    TestRemote phone;
    QVERIFY(phone.open(port));
    QVERIFY(phone.pair(passwordOf(f)));

    const auto load = [&f](const QByteArray &content) {
        const QString name = f.m_dataDir.filePath(QStringLiteral("displays.nclk"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        f.program().openSettingsFile(name);
        QVERIFY(f.m_box->m_errors.isEmpty());
    };
    load("[RemoteControl]\nEnable=1\nPassword=" + passwordOf(f).toUtf8() + "\n[Displays]\nEnable=0\n");
    QVERIFY(!f.settings().enableDisplays());
    QVERIFY(follower.waitForDisconnect());
    TestRemote refused;
    QVERIFY(!refused.open(port, QStringLiteral("/display/ws")));
    // The phone stays paired and its commands still work.
    phone.run(QStringLiteral("start"), 7);
    QVERIFY(phone.waitForAnswer(7, QStringLiteral("done")));
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);

    load("[RemoteControl]\nEnable=1\nPassword=" + passwordOf(f).toUtf8() + "\n[Displays]\nEnable=1\n");
    TestRemote again;
    QVERIFY(again.open(port, QStringLiteral("/display/ws")));
}

QTEST_MAIN(TestMainWindowRemote)
#include "tst_mainwindowremote.moc"
