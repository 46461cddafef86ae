/*
 * Drives a RemoteServer through real loopback sockets and checks pairing, resuming, running
 * commands, the limits on connections and guesses, and what is kept across restarts.
 * ServiceFixture joins the server to a window's actions and a clock state; clients pair, send
 * commands and read the answers, while the clicks the actions record show what really ran. Time is
 * fake: the stopwatch moves only when a test advances it, and time-outs and state changes are
 * looked at when the test fires the timer. Commands run on the test's own thread, so a test has to
 * let events run before it looks for their effect.
 */
#include "archeryerror.h"
#include "commandguard.h"
#include "loopbackserver.h"
#include "messagebox.h"
#include "rawwebsocket.h"
#include "remotecommands.h"
#include "remoteserver.h"
#include "testremote.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace {

// Records what would have been shown at the laptop.
class NoBox final : public MessageBox {
public:
    // Both kinds of box go to one list, so an empty list shows that nothing at all came up at the
    // laptop.
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    void showError(QWidget *, const QString &text) override { shown << text; }
    QStringList shown;
};

// The fixture sets this password unless a kept one was restored.
const QString defaultPassword = QStringLiteral("QuiverZNB472");

// The token in a pairing link's fragment.
QByteArray linkToken(const QString &link)
{
    // Takes what follows the first "#pair=", so a link ending in "#pair=ab12" gives ab12. Without
    // that mark the result is empty, which no test should take for a token.
    return link.section(QStringLiteral("#pair="), 1).toLatin1();
}

// Every action of the main window, as plain QActions that count their clicks: the twelve
// published under their command ids, the others under the window's action names.
const QStringList windowActions =
    RemoteCommands::commandIds() + QStringList{QStringLiteral("setupAction"),      QStringLiteral("exitAction"),
                                               QStringLiteral("fullScreenAction"), QStringLiteral("resetRoundAction"),
                                               QStringLiteral("resetWaveAction"),  QStringLiteral("aboutAction")};

// The service on a loopback port with fake time, bound to a stand-in window's actions.
struct ServiceFixture {
    // Declared first and so destroyed last: profile goes before manager, and both go before the
    // window with the actions they use.
    QObject window;
    QStringList clicks; // action names in the order their handlers ran
    // Runs inside an action's handler once the click is recorded. Empty unless a test sets it to
    // throw, wait or count.
    std::function<void(const QString &)> onClick;
    // What the clock reports. A test changes it in place, and the change is picked up when the
    // profile next reads the state.
    RemoteClockState state;
    // Both pointers are filled in by loopbackServer and are only borrowed here, to move time and
    // to fire the tick.
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<RemoteServer> manager;
    RemoteCommands profile;

    // keeping: a run that goes on from what the one before kept, with its password.
    explicit ServiceFixture(RemoteLimits limits = {}, RemoteKeeping keeping = {})
    {
        // All the window's actions are made, published or not, so a request for an unpublished one
        // has a real action it could wrongly reach. The object name is what action() finds them
        // by.
        for (const QString &name : windowActions) {
            auto *action = new QAction(name, &window);
            action->setObjectName(name);
            QObject::connect(action, &QAction::triggered, [this, name] {
                // Recorded before onClick runs, so a handler that waits in a nested event loop
                // already sees its own name in clicks.
                clicks << name;
                if (onClick)
                    onClick(name);
            });
        }
        // Music starts disabled, which gives the tests one published command that is switched off
        // from the beginning.
        action(QStringLiteral("music"))->setEnabled(false);
        state.strip = QStringLiteral(" ab cd");
        state.startCaption = QStringLiteral("Start");

        // Read before keeping is moved into the server, after which its password can no longer be
        // relied on.
        const bool passwordKept = !keeping.restored.password.isEmpty();
        // Hands the limits and what was kept to the server at construction, so restored pairings
        // are there before the first phone can connect.
        manager = loopbackServer(stopWatch, timer, limits, std::move(keeping));
        // A restored password has to stand. Setting the default over a different one would end the
        // restored pairings, as any new password does.
        if (!passwordKept)
            manager->setPassword(defaultPassword);
        profile.setServer(manager.get());
        profile.setGroup(QStringLiteral("NocklineFMX"));
        profile.setText(QStringLiteral("commands"));
        // Only the command ids are published. The setup, exit, full-screen, reset and about
        // actions are left out, which the test of unpublished names relies on.
        for (const QString &id : RemoteCommands::commandIds())
            profile.addAction(id, action(id));
        // Hands out a copy of state on each call, so a test may go on changing its fields between
        // ticks.
        profile.setOnReadState([this] { return state; });
    }

    // Null when no action has that name, so callers must pass one of windowActions.
    QAction *action(const QString &name) { return window.findChild<QAction *>(name); }
    quint16 port() const { return manager->serverPort(); }
    // Time passes, then the housekeeping tick comes.
    void advance(qint64 ms)
    {
        // Time moves first, so the tick already sees the later time. Tests that move only the
        // stopwatch check rules that hold without a tick, such as a link's expiry.
        stopWatch->advance(ms);
        timer->fire();
    }
    // Every phone unpaired one by one, the last paired first.
    void closeQuery()
    {
        // Counts down because an unpaired phone leaves the list: taking the last one keeps the
        // positions of the others valid.
        for (int i = manager->pairedPhoneCount() - 1; i >= 0; --i)
            manager->unpairPhone(manager->pairedPhone(i));
    }
};

// The real store, watched: on which thread each write runs and how many there are; a write can
// be held up to see what comes in meanwhile.
class WatchedStore final : public RemotePairingStore {
public:
    using RemotePairingStore::RemotePairingStore;
    // Counts the write, notes its thread and perhaps holds it up before the real store does the
    // work. The members are mutable because the write is const, and atomic because the writing
    // thread and the test's thread both use them.
    QString write(const RemoteKept &kept) const override
    {
        writers.fetch_add(1);
        // The application object lives on the thread that runs the window, so a match means the
        // window had to wait for this write.
        if (QThread::currentThread() == qApp->thread())
            onWindowThread.store(true);
        // The exchange clears the flag as it reads it, so one write is held and those after it
        // pass straight through. It reports through held, then stays until the test releases
        // letGo.
        if (holdNext.exchange(false)) {
            held.release();
            letGo.acquire();
        }
        return RemotePairingStore::write(kept);
    }
    // Raised when a write begins, so a write that is being held up is already counted.
    mutable std::atomic<int> writers{0};
    // Once set it stays set: one write on the window's thread is enough to fail the check at the
    // end.
    mutable std::atomic<bool> onWindowThread{false};
    // Set by a test to hold up the next write. Whoever sets it must release letGo later, or that
    // write does not end.
    mutable std::atomic<bool> holdNext{false};
    // Released by the writer once it has stopped, so a test can wait until the write is really
    // under way.
    mutable QSemaphore held;
    mutable QSemaphore letGo;
};

// A run of the service over a store in a folder of the test's: each run() is a new start that
// goes on from what the runs before kept.
struct Restarts {
    // Comes before store, whose path is made from it; the folder and the kept file go when the
    // Restarts object does.
    QTemporaryDir home;
    // Shared by the runs: each server gets the same store object, so its counters and flags cover
    // all of them and a test can still read them.
    std::shared_ptr<WatchedStore> store =
        std::make_shared<WatchedStore>(home.filePath(QStringLiteral("remote/pairings.json")));

    std::unique_ptr<ServiceFixture> run()
    {
        // Reads the file afresh for each run, as a new start would. A notice about it is only
        // logged, and the run goes on with what could be read.
        const RemotePairingStore::Read read = store->read();
        if (!read.notice.isEmpty())
            qWarning("%s", qPrintable(read.notice));
        // Let the earlier run go before asking for the next one, as its server still holds the
        // port. In a first run nothing has been kept yet, so the fixture sets the default
        // password.
        return std::make_unique<ServiceFixture>(RemoteLimits{}, RemoteKeeping{store, read.kept});
    }
    // What the file holds now, once the writes asked for so far are done.
    RemoteKept kept(int pairings)
    {
        (void)QTest::qWaitFor([&] { return store->read().kept.pairings.size() == pairings; }, 5000);
        // The file is read again even when the wait ran out, so the caller compares the number it
        // really holds instead of getting a bare time-out. The wait is for a number of pairings
        // and returns as soon as the file shows it.
        return store->read().kept;
    }
};

} // namespace

// Each test builds a service of its own, so pairings, held-back addresses and fake time do not
// carry over from one to the next. A slot ending in _data fills the rows for the slot of the same
// name without that ending.
class TestRemoteServer : public QObject {
    Q_OBJECT
private slots:
    void identifiersAndPublishedActions();
    void pairsWithDefaultPasswordRightAfterStart();
    void publishedCommandRunsLikeAClick_data();
    void publishedCommandRunsLikeAClick();
    void disabledMusicIsAcknowledgedAndDoesNothing();
    void unpublishedNameGetsAnErrorAndNothingRuns_data();
    void unpublishedNameGetsAnErrorAndNothingRuns();
    void commandErrorGoesBackToThatRemote_data();
    void commandErrorGoesBackToThatRemote();
    void commandsRunOneAtATimeEvenInANestedLoop();
    void tooManyWaitingCommandsAreRefused();
    void wrongProofsHoldTheAddressBack();
    void reloadResumesThePairing();
    void offThenOnWithANewPassword();
    void earlierPairingsEnd_data();
    void earlierPairingsEnd();
    void pairingLinkPairsOnePhoneOnce_data();
    void pairingLinkPairsOnePhoneOnce();
    void closeQueryUnpairsLastPairedFirst();
    void remoteCanEndItsPairing();
    void stateIsPushedToPairedRemotesOnChange();
    void badInputClosesTheConnection_data();
    void badInputClosesTheConnection();
    void connectionThatNeverPairsIsClosed();
    void housekeepingRunsOnlyWhileConnectionsAreOpen();
    void fullCapMakesRoomFromConnectionsThatHaveNotPaired();
    void newcomerTakesThePlaceOfTheBusiestAddress();
    void peerOutsideTheFilterIsRefused();
    void nothingSecretIsLogged();
    void placesComeBackAfterTimeOut_data();
    void placesComeBackAfterTimeOut();
    void reconnectingStrangerCannotCrowdOutTheRemote();
    void guessesFromManyAddressesSpendTheGlobalBudget();
    void wrongLinkOrResumeProofsLeaveThePasswordFree_data();
    void wrongLinkOrResumeProofsLeaveThePasswordFree();
    void remoteThatStopsReadingIsDropped();
    void framingFaultsAreAnsweredThenClosed_data();
    void framingFaultsAreAnsweredThenClosed();
    void pairingLimitEndsTheOldestUnconnected();
    void pairingsSurviveARestart();
    void revocationsSurviveARestart_data();
    void revocationsSurviveARestart();
    void keepingRunsOffTheWindowThreadAndBurstsWriteOnce();
    void aStoreThatCannotWriteIsToldOnceAndPhonesGoOn();
};

void TestRemoteServer::identifiersAndPublishedActions()
{
    ServiceFixture f;
    QCOMPARE(f.manager->text(), QStringLiteral("NocklineHub"));
    QVERIFY(f.manager->isEnabled());
    QVERIFY(f.manager->isListening());
    // Bound to loopback alone, the server has exactly one page address, with the port it was
    // given.
    QCOMPARE(f.manager->pageAddresses(), QStringList{QStringLiteral("http://127.0.0.1:%1/").arg(f.port())});
    // Compares the order as well as the names.
    QCOMPARE(f.profile.publicNames(), RemoteCommands::commandIds());
    // The twelve of old, the emergency's two, the ends' three, the judge's two resets, Undo.
    QCOMPARE(f.profile.publicNames().size(), 20);
    // The name a remote asks for must belong to the action of that same name, or a phone's button
    // would run some other command.
    for (const RemoteCommands::LocalAction &local : f.profile.actions()) {
        QVERIFY(local.isPublic);
        QVERIFY(!local.notifyUpdates);
        QCOMPARE(local.action->objectName(), local.name);
    }
}

void TestRemoteServer::pairsWithDefaultPasswordRightAfterStart()
{
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    const QJsonObject hello = remote.last(QStringLiteral("hello"));
    // The greeting comes before any pairing and already says which hub, group and profile the
    // remote is talking to.
    QCOMPARE(hello.value(QStringLiteral("hub")).toString(), QStringLiteral("NocklineHub"));
    QCOMPARE(hello.value(QStringLiteral("group")).toString(), QStringLiteral("NocklineFMX"));
    QCOMPARE(hello.value(QStringLiteral("profile")).toString(), QStringLiteral("commands"));
    // Copied now, because the second greeting further down has to be compared with it.
    const QByteArray nonce = remote.serverNonce;
    QCOMPARE(nonce.size(), 64);

    QVERIFY(remote.pair(defaultPassword));
    const QJsonObject paired = remote.last(QStringLiteral("paired"));
    // The clock proves that it knows the password too.
    QCOMPARE(paired.value(QStringLiteral("proof")).toString().toLatin1().size(), 64);
    QCOMPARE(paired.value(QStringLiteral("actions")).toArray().size(), 20);
    // No tick is fired here: the first state follows the pairing by itself, so a phone need not
    // wait for a change to fill its page.
    QVERIFY(remote.waitFor(QStringLiteral("state")));
    const QJsonObject state = remote.last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" ab cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Start"));
    // The default of true makes a missing entry fail too: only an explicit false passes.
    QCOMPARE(state.value(QStringLiteral("enabled")).toObject().value(QStringLiteral("music")).toBool(true), false);
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
    QCOMPARE(f.manager->pairedPhone(0).deviceId, remote.deviceId);
    QVERIFY(f.manager->pairedPhone(0).connected);

    // A second greeting never reuses the first one's nonce.
    TestRemote other;
    QVERIFY(other.open(f.port()));
    // A proof is made over the greeting's nonce, so a repeated nonce would let an overheard proof
    // be used a second time.
    QVERIFY(other.serverNonce != nonce);
}

void TestRemoteServer::publishedCommandRunsLikeAClick_data()
{
    // What the remote sends, and the published id that should run. The mixed-case rows show that
    // case is ignored on the way in.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("action");
    QTest::newRow("start") << "start"
                           << "start";
    QTest::newRow("Start in mixed case") << "Start"
                                         << "start";
    QTest::newRow("START in upper case") << "START"
                                         << "start";
    // Gives one row to each of arrows-1 to arrows-6, the same name being sent and expected.
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("arrows-%1").arg(n);
        QTest::newRow(qPrintable(name)) << name << name;
    }
    QTest::newRow("Reorder-Left in mixed case") << "Reorder-Left"
                                                << "reorder-left";
    QTest::newRow("reorder-right") << "reorder-right"
                                   << "reorder-right";
    QTest::newRow("judge-stop") << "judge-stop"
                                << "judge-stop";
    QTest::newRow("stop-single-arrows") << "stop-single-arrows"
                                        << "stop-single-arrows";
}

void TestRemoteServer::publishedCommandRunsLikeAClick()
{
    QFETCH(QString, sent);
    QFETCH(QString, action);
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    // The id is the remote's own choice and comes back in each answer, which is how answersTo
    // picks out the answers to this request.
    remote.run(sent, 41);
    QVERIFY(remote.waitForAnswer(41, QStringLiteral("done")));
    // Exactly these two, in this order: the request is taken first and reported done after the
    // action has run.
    QCOMPARE(remote.answersTo(41), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(f.clicks, QStringList{action});
    // The answer carries the published id, not the spelling sent: "START" is acknowledged as
    // start.
    QCOMPARE(remote.last(QStringLiteral("ack")).value(QStringLiteral("action")).toString(), action);
}

void TestRemoteServer::disabledMusicIsAcknowledgedAndDoesNothing()
{
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    remote.run(QStringLiteral("music"), 1);
    QVERIFY(remote.waitForAnswer(1, QStringLiteral("done")));
    // The remote gets the same answers as for a command that ran. Triggering a disabled QAction
    // does not emit triggered, so the handler is not reached and clicks stays empty.
    QCOMPARE(remote.answersTo(1), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QVERIFY(f.clicks.isEmpty());

    // Once the setup has enabled music, the same request plays it.
    f.action(QStringLiteral("music"))->setEnabled(true);
    remote.run(QStringLiteral("music"), 2);
    QVERIFY(remote.waitForAnswer(2, QStringLiteral("done")));
    // One entry after two requests: the earlier one was not saved up to run once the action was
    // enabled.
    QCOMPARE(f.clicks, QStringList{QStringLiteral("music")});
}

void TestRemoteServer::unpublishedNameGetsAnErrorAndNothingRuns_data()
{
    // Case is ignored but blanks are not trimmed, so "start " with its trailing space counts as an
    // unknown name although start is published.
    QTest::addColumn<QString>("name");
    // The window's other actions, by their object names or as ids; the profile's name; a
    // published id with a space; and version 1's names, which no longer run anything.
    for (const char *name :
         {"resetRoundAction", "setupAction", "exitAction", "fullScreenAction", "resetWaveAction", "aboutAction",
          "reset-all", "commands", "start ", "Start_stop", "Act1Arrow", "AcJudgeStop", "startAction"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestRemoteServer::unpublishedNameGetsAnErrorAndNothingRuns()
{
    QFETCH(QString, name);
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    remote.run(name, 5);
    QVERIFY(remote.waitForAnswer(5, QStringLiteral("error")));
    // There is no acknowledgement: an unknown name is turned away before anything is scheduled.
    QCOMPARE(remote.answersTo(5), QStringList{QStringLiteral("error")});
    QCOMPARE(remote.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-action"));
    // Let anything queued run: still nothing.
    remote.run(QStringLiteral("judge-stop"), 6);
    // Commands run in the order they came in, so once this one is done, an action wrongly
    // scheduled by the first request would have run and shown in clicks.
    QVERIFY(remote.waitForAnswer(6, QStringLiteral("done")));
    QCOMPARE(f.clicks, QStringList{QStringLiteral("judge-stop")});
}

void TestRemoteServer::commandErrorGoesBackToThatRemote_data()
{
    // Chooses which exception the handler throws. Both kinds must reach the remote with their own
    // message.
    QTest::addColumn<bool>("archeryError");
    QTest::newRow("the program's own error") << true;
    QTest::newRow("any other exception") << false;
}

void TestRemoteServer::commandErrorGoesBackToThatRemote()
{
    QFETCH(bool, archeryError);
    ServiceFixture f;
    // As in the main window: each action's handler runs its command under the guard that
    // would show the error in a message box at the laptop.
    NoBox box;
    // Runs inside the action's handler, so runGuarded catches the exception there. Where the text
    // goes depends on who started the command: to the remote for a remote's request, to the box
    // for a click at the laptop.
    f.onClick = [archeryError, &box](const QString &name) {
        runGuarded(
            [&] {
                // Only arrows-6 fails. The other commands pass through the same guard without an
                // error, so they show that one failure leaves the rest working.
                if (name != QLatin1String("arrows-6"))
                    return;
                if (archeryError)
                    throw ArcheryError(QStringLiteral("'x' is not a valid integer value"));
                throw std::runtime_error("disk full");
            },
            box, nullptr);
    };
    TestRemote remote, bystander;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    QVERIFY(bystander.open(f.port()));
    QVERIFY(bystander.pair(defaultPassword));
    // Both requests go out before either answer is awaited, so the bystander's command comes in
    // while the failing one is still being dealt with.
    remote.run(QStringLiteral("arrows-6"), 9);
    bystander.run(QStringLiteral("arrows-2"), 1);
    QVERIFY(remote.waitForAnswer(9, QStringLiteral("error")));
    // The command was taken and then failed, so the error replaces "done"; an unknown name gets
    // the error alone.
    QCOMPARE(remote.answersTo(9), (QStringList{QStringLiteral("ack"), QStringLiteral("error")}));
    const QJsonObject error = remote.last(QStringLiteral("error"));
    QCOMPARE(error.value(QStringLiteral("code")).toString(), QStringLiteral("command-failed"));
    QCOMPARE(error.value(QStringLiteral("message")).toString(),
             archeryError ? QStringLiteral("'x' is not a valid integer value") : QStringLiteral("disk full"));
    // Nobody at the laptop is asked to click anything, and the other remote goes on.
    QVERIFY(bystander.waitForAnswer(1, QStringLiteral("done")));
    // The error went only to the remote that asked, although both are paired.
    QVERIFY(!bystander.has(QStringLiteral("error")));
    remote.run(QStringLiteral("arrows-1"), 10);
    QVERIFY(remote.waitForAnswer(10, QStringLiteral("done")));
    QCOMPARE(f.clicks,
             (QStringList{QStringLiteral("arrows-6"), QStringLiteral("arrows-2"), QStringLiteral("arrows-1")}));
    QVERIFY(box.shown.isEmpty());
    // The same command clicked at the laptop still shows its error there.
    f.action(QStringLiteral("arrows-6"))->trigger();
    // The count goes from none to one: the click is not a remote's command, so the guard falls
    // back to the message box.
    QCOMPARE(box.shown.size(), 1);
}

void TestRemoteServer::commandsRunOneAtATimeEvenInANestedLoop()
{
    ServiceFixture f;
    TestRemote a, b;
    QVERIFY(a.open(f.port()));
    QVERIFY(a.pair(defaultPassword));
    QVERIFY(b.open(f.port()));
    QVERIFY(b.pair(defaultPassword));
    // Counts the handlers that are on the stack at this moment. Had judge-stop run inside start,
    // depth would reach 2 and deepest would keep that value.
    int depth = 0;
    int deepest = 0;
    QStringList clicksSeenInside;
    f.onClick = [&](const QString &name) {
        ++depth;
        deepest = qMax(deepest, depth);
        // As a modal dialog would: the event loop spins inside the command while another
        // remote's command comes in and is scheduled.
        if (name == QLatin1String("start")) {
            // Sent from inside the handler of start, so the second command arrives while the first
            // is certain to be unfinished.
            b.run(QStringLiteral("judge-stop"), 2);
            (void)QTest::qWaitFor([&] { return f.profile.waiting() > 0; });
            // Runs the event loop several times more once the command is waiting, so one that
            // could run too early gets the chance to do so.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            // A copy taken before start returns. It holds start alone, while clicks ends as start,
            // judge-stop.
            clicksSeenInside = f.clicks;
        }
        --depth;
    };
    a.run(QStringLiteral("start"), 1);
    QVERIFY(b.waitForAnswer(2, QStringLiteral("done")));
    QVERIFY(a.waitForAnswer(1, QStringLiteral("done")));
    QCOMPARE(clicksSeenInside, QStringList{QStringLiteral("start")});
    QCOMPARE(f.clicks, (QStringList{QStringLiteral("start"), QStringLiteral("judge-stop")}));
    QCOMPARE(deepest, 1);
}

void TestRemoteServer::tooManyWaitingCommandsAreRefused()
{
    RemoteLimits limits;
    // The command that is running counts as one of the two, so there is room for just one more
    // behind it.
    limits.maxWaitingCommands = 2;
    ServiceFixture f(limits);
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    // The first command holds the window until the remote has had an answer to all four: the
    // first two wait (one running, one queued), the other two are refused.
    bool held = false;
    f.onClick = [&](const QString &) {
        // The exchange gives false to the first click, which then waits, and true to the later
        // ones, which return at once. A lost connection also ends the wait, as no fourth answer
        // could come then.
        if (std::exchange(held, true))
            return;
        (void)QTest::qWaitFor([&] { return !remote.answersTo(4).isEmpty() || remote.disconnected; });
    };
    // All four are sent before any is answered: 1 runs, 2 waits, and 3 and 4 find both places
    // taken.
    for (int id = 1; id <= 4; ++id)
        remote.run(QStringLiteral("arrows-1"), id);
    // The second is done only after the first, so this covers both.
    QVERIFY(remote.waitForAnswer(2, QStringLiteral("done")));
    QCOMPARE(remote.answersTo(1), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(remote.answersTo(2), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    // A refused command gets no acknowledgement, so the remote can tell that it was not put in the
    // queue.
    for (int id : {3, 4})
        QCOMPARE(remote.answersTo(id), QStringList{QStringLiteral("error")});
    // Goes through all that was received, because last() would show the code of only one of the
    // two errors.
    for (const QJsonObject &m : remote.received)
        if (m.value(QStringLiteral("type")).toString() == QLatin1String("error"))
            QCOMPARE(m.value(QStringLiteral("code")).toString(), QStringLiteral("busy"));
    // Two clicks for four requests: the refused ones are dropped and do not run later.
    QCOMPARE(f.clicks, (QStringList{QStringLiteral("arrows-1"), QStringLiteral("arrows-1")}));
    // Once they have run, the remote may send again.
    remote.run(QStringLiteral("arrows-2"), 5);
    QVERIFY(remote.waitForAnswer(5, QStringLiteral("done")));
}

void TestRemoteServer::wrongProofsHoldTheAddressBack()
{
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    // The same connection is used for all five, so a wrong proof does not close it.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!remote.pair(QStringLiteral("guess%1").arg(i)));
        QCOMPARE(remote.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
                 QStringLiteral("wrong-proof"));
        // One second a guess makes five in all. That stays under the ten seconds after which a
        // connection that has not paired is closed.
        f.advance(1000);
    }
    // Held back now: even the right password is refused without being looked at ...
    QVERIFY(!remote.pair(defaultPassword));
    QCOMPARE(remote.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("throttled"));
    // The last wrong guess is one second old here and more than 50 seconds are still to go, so the
    // wait is counted in seconds and has barely begun.
    QVERIFY(remote.last(QStringLiteral("error")).value(QStringLiteral("retryAfter")).toInt() > 50);
    // ... also on a new connection from the same address.
    TestRemote again;
    QVERIFY(again.open(f.port()));
    QVERIFY(!again.pair(defaultPassword));
    QCOMPARE(again.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    // None of the refused attempts, with wrong passwords or the right one, left a pairing behind.
    QCOMPARE(f.manager->pairedPhoneCount(), 0);

    // A minute later the address may try again.
    f.stopWatch->advance(60000);
    // Only the stopwatch was moved, without a tick: the hold is judged by the time when the next
    // attempt comes.
    TestRemote later;
    QVERIFY(later.open(f.port()));
    QVERIFY(later.pair(defaultPassword));
}

void TestRemoteServer::reloadResumesThePairing()
{
    ServiceFixture f;
    QString device;
    QByteArray key;
    {
        // The id and the key are copied out of the block, as a page would save them, and the
        // connection ends with the block.
        TestRemote page;
        QVERIFY(page.open(f.port()));
        QVERIFY(page.pair(defaultPassword));
        device = page.deviceId;
        key = page.deviceKey;
    } // the page is reloaded: its connection goes
    // The server hears of the closing only some time later. Without this wait the phone could
    // still be listed as connected.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 0; }));
    // A pairing outlives its connection: it stays in the list and is merely marked as not
    // connected.
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
    QVERIFY(!f.manager->pairedPhone(0).connected);

    TestRemote reloaded;
    QVERIFY(reloaded.open(f.port()));
    // Only the device id and its key are needed; the password is not sent or asked for again.
    QVERIFY(reloaded.resume(device, key));
    QVERIFY(reloaded.waitFor(QStringLiteral("state")));
    // Still one: resuming takes up the existing pairing and does not add a second for the same
    // phone.
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
    reloaded.run(QStringLiteral("START"), 3);
    QVERIFY(reloaded.waitForAnswer(3, QStringLiteral("done")));

    // A key that is not the pairing's does not resume it.
    TestRemote forger;
    QVERIFY(forger.open(f.port()));
    // This key is made from the right password but with other nonces. Knowing the password and the
    // device id is therefore not enough to take over a pairing.
    QVERIFY(!forger.resume(device, RemoteProtocol::deviceKeyFor(defaultPassword, "x", "y")));
    QCOMPARE(forger.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("wrong-proof"));
}

void TestRemoteServer::offThenOnWithANewPassword()
{
    ServiceFixture f;
    TestRemote old;
    QVERIFY(old.open(f.port()));
    QVERIFY(old.pair(defaultPassword));
    // Remembered while the server still listens: the attempt below has to go to the port that was
    // open before.
    const quint16 firstPort = f.port();

    TestRemote stranger; // connected, not paired
    QVERIFY(stranger.open(f.port()));

    f.manager->setEnabled(false);
    QVERIFY(!f.manager->isEnabled());
    QVERIFY(!f.manager->isListening());
    // Switching off ends every pairing: the paired remote is told so.
    QVERIFY(old.waitForDisconnect());
    QVERIFY(old.has(QStringLiteral("unpaired")));
    // The stranger has no pairing to end, yet its connection closes as well, with the code that
    // says the server is going away.
    QVERIFY(stranger.waitForDisconnect());
    QCOMPARE(stranger.closeCode, QWebSocketProtocol::CloseCodeGoingAway);
    QCOMPARE(f.manager->pairedPhoneCount(), 0);
    TestRemote refused;
    QVERIFY(!refused.open(firstPort));
    f.manager->setEnabled(false); // already off: nothing happens

    // Set while the server is off. It must be the one in force from the first connection after
    // switching on.
    f.manager->setPassword(QStringLiteral("Arrow2024"));
    f.manager->setEnabled(true);
    QVERIFY(f.manager->isListening());
    TestRemote newcomer;
    // The port is read again here, because the server may be listening on another one than before.
    QVERIFY(newcomer.open(f.port()));
    // The old password fails and the new one then pairs on the same connection: one wrong proof
    // neither closes it nor holds the address back.
    QVERIFY(!newcomer.pair(defaultPassword));
    QVERIFY(newcomer.pair(QStringLiteral("Arrow2024")));
    TestRemote returning;
    QVERIFY(returning.open(f.port()));
    // The device itself has been forgotten, so the answer is that it is unknown, not that its
    // proof is wrong.
    QVERIFY(!returning.resume(old.deviceId, old.deviceKey));
    QCOMPARE(returning.lastError(), QStringLiteral("unknown-device"));
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
}

void TestRemoteServer::earlierPairingsEnd_data()
{
    // Names the branch of the test that makes the change; the other column says whether the
    // pairings and the open link end with it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("ends");
    QTest::newRow("a new password") << QStringLiteral("password") << true;
    QTest::newRow("switched off and on") << QStringLiteral("off-on") << true;
    QTest::newRow("all phones disconnected") << QStringLiteral("revoke") << true;
    QTest::newRow("the same password confirmed again") << QStringLiteral("same-password") << false;
    QTest::newRow("switched on while on") << QStringLiteral("on") << false;
}

void TestRemoteServer::earlierPairingsEnd()
{
    QFETCH(QString, change);
    QFETCH(bool, ends);
    ServiceFixture f;
    QStringList unpaired;
    // Called for each pairing that ends, so the list shows both which ones ended and in what
    // order.
    f.manager->setOnUnpaired([&](const PairedPhone &info) { unpaired << info.deviceId; });
    TestRemote connected;
    QVERIFY(connected.open(f.port()));
    QVERIFY(connected.pair(defaultPassword));
    QString device;
    QByteArray key;
    {
        TestRemote page; // paired, then the phone went to sleep
        QVERIFY(page.open(f.port()));
        QVERIFY(page.pair(defaultPassword));
        device = page.deviceId;
        key = page.deviceKey;
    }
    // The one left is the connected phone. The sleeping one is gone as a connection but still
    // paired, so the change meets a pairing of each sort.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 1; }));
    // Made before the change, to show that an open link shares the fate of the pairings.
    const QString link = f.manager->newPairingLink();
    const QByteArray token = linkToken(link);
    // Makes sure the token is well formed, so that a later refusal is about its age and not its
    // shape.
    QVERIFY(RemoteProtocol::isLinkToken(token));

    if (change == QLatin1String("password")) {
        f.manager->setPassword(QStringLiteral("Arrow2024"));
    } else if (change == QLatin1String("off-on")) {
        f.manager->setEnabled(false);
        // On again at once, so that phones can connect below; the pairings must stay ended all the
        // same.
        f.manager->setEnabled(true);
    } else if (change == QLatin1String("revoke")) {
        f.manager->revokeAll();
    } else if (change == QLatin1String("same-password")) {
        // Confirming the password in force is not a change, so it must not cost anybody a pairing.
        f.manager->setPassword(defaultPassword);
    } else {
        f.manager->setEnabled(true);
    }

    // Both connect only after the change, since switching off would have closed them before they
    // could try.
    TestRemote resumer, linker;
    QVERIFY(resumer.open(f.port()));
    QVERIFY(linker.open(f.port()));
    if (ends) {
        QVERIFY(connected.waitForDisconnect());
        QVERIFY(connected.has(QStringLiteral("unpaired")));
        // The sleeping phone paired second and so ends first. It is reported although it has no
        // connection.
        QCOMPARE(unpaired, (QStringList{device, connected.deviceId})); // the last paired first
        QCOMPARE(f.manager->pairedPhoneCount(), 0);
        QVERIFY(!resumer.resume(device, key));
        QCOMPARE(resumer.lastError(), QStringLiteral("unknown-device"));
        QVERIFY(!f.manager->pairingLinkValid(link));
        QVERIFY(!linker.pairLink(token));
        QCOMPARE(linker.lastError(), QStringLiteral("link-expired"));
    } else {
        connected.run(QStringLiteral("arrows-1"), 1);
        QVERIFY(connected.waitForAnswer(1, QStringLiteral("done")));
        QVERIFY(unpaired.isEmpty());
        QVERIFY(resumer.resume(device, key));
        QVERIFY(f.manager->pairingLinkValid(link));
        QVERIFY(linker.pairLink(token));
        // Three are the phone that stayed connected, the one that resumed, which is not counted
        // twice, and the one that used the link.
        QCOMPARE(f.manager->pairedPhoneCount(), 3);
    }
}

void TestRemoteServer::pairingLinkPairsOnePhoneOnce_data()
{
    // The limit is exact: at 299999 ms the link still pairs and at 300000 ms it does not.
    QTest::addColumn<qint64>("laterMs");
    // When set, a second link is made at once. There is one valid link at a time, so the first
    // stops working although its time has not run out.
    QTest::addColumn<bool>("renewed");
    QTest::addColumn<bool>("pairs");
    QTest::newRow("at once") << 0LL << false << true;
    QTest::newRow("just before five minutes") << 299999LL << false << true;
    QTest::newRow("after five minutes") << 300000LL << false << false;
    QTest::newRow("after a new link was made") << 0LL << true << false;
}

void TestRemoteServer::pairingLinkPairsOnePhoneOnce()
{
    QFETCH(qint64, laterMs);
    QFETCH(bool, renewed);
    QFETCH(bool, pairs);
    ServiceFixture f;
    const QString link = f.manager->newPairingLink();
    QVERIFY(link.startsWith(QStringLiteral("http://127.0.0.1:%1/#pair=").arg(f.port())));
    const QByteArray token = linkToken(link);
    if (renewed)
        QVERIFY(linkToken(f.manager->newPairingLink()) != token);
    // Without a tick: expiry is checked when the link is used and does not depend on housekeeping
    // having run.
    f.stopWatch->advance(laterMs);

    TestRemote phone;
    QVERIFY(phone.open(f.port()));
    // The token stands in for the password here, so whoever has a valid one can pair.
    QCOMPARE(phone.pairLink(token), pairs);
    QVERIFY(!f.manager->pairingLinkValid(link)); // used, expired or replaced
    if (!pairs) {
        QCOMPARE(phone.lastError(), QStringLiteral("link-expired"));
        QCOMPARE(f.manager->pairedPhoneCount(), 0);
        return;
    }
    // The clock proved that it made the link; the phone runs commands without a password.
    QVERIFY(phone.serverProofOk);
    phone.run(QStringLiteral("start"), 1);
    QVERIFY(phone.waitForAnswer(1, QStringLiteral("done")));
    // A second phone with the same link is refused; the first resumes with its key.
    TestRemote second;
    QVERIFY(second.open(f.port()));
    // No time has passed since the first phone used it, so it is refused because it was used and
    // not because it is old.
    QVERIFY(!second.pairLink(token));
    QCOMPARE(second.lastError(), QStringLiteral("link-expired"));
    TestRemote reloaded;
    QVERIFY(reloaded.open(f.port()));
    QVERIFY(reloaded.resume(phone.deviceId, phone.deviceKey));
    // The refused phone left nothing behind and the reloaded one took up its old pairing, so the
    // number stays at one.
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
}

void TestRemoteServer::closeQueryUnpairsLastPairedFirst()
{
    ServiceFixture f;
    QStringList unpaired;
    f.manager->setOnUnpaired([&](const PairedPhone &info) { unpaired << info.deviceId; });
    TestRemote first, second, third;
    // Device ids come from the pairing, so the order has to be noted as it happens to have
    // something to compare with.
    QStringList pairedOrder;
    for (TestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->open(f.port()));
        QVERIFY(remote->pair(defaultPassword));
        pairedOrder << remote->deviceId;
    }
    QCOMPARE(f.manager->pairedPhoneCount(), 3);

    // All three are connected at this point, so each must also be told and its connection closed.
    f.closeQuery();

    QCOMPARE(f.manager->pairedPhoneCount(), 0);
    // The exact reverse of the pairing order: third, second, first.
    QCOMPARE(unpaired, (QStringList{pairedOrder[2], pairedOrder[1], pairedOrder[0]}));
    for (TestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->waitForDisconnect());
        QVERIFY(remote->has(QStringLiteral("unpaired")));
    }
    // An unpaired remote cannot resume.
    TestRemote back;
    QVERIFY(back.open(f.port()));
    // The key itself is unchanged, but there is no pairing left for it to prove.
    QVERIFY(!back.resume(first.deviceId, first.deviceKey));
    QCOMPARE(back.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-device"));
}

void TestRemoteServer::remoteCanEndItsPairing()
{
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    // Unlike a lost connection, which leaves the pairing in place for a later resume, this request
    // makes the server forget the phone.
    remote.sendJson({{QStringLiteral("type"), QStringLiteral("unpair")}});
    QVERIFY(remote.waitForDisconnect());
    QVERIFY(remote.has(QStringLiteral("unpaired")));
    QCOMPARE(f.manager->pairedPhoneCount(), 0);
}

void TestRemoteServer::stateIsPushedToPairedRemotesOnChange()
{
    ServiceFixture f;
    TestRemote paired, stranger;
    QVERIFY(paired.open(f.port()));
    QVERIFY(paired.pair(defaultPassword));
    // The state that follows the pairing must have come before the count is taken, or it would be
    // mistaken for a change pushed later.
    QVERIFY(paired.waitFor(QStringLiteral("state")));
    QVERIFY(stranger.open(f.port()));
    const int before = paired.count(QStringLiteral("state"));

    f.advance(100); // nothing changed: nothing sent
    f.state.time = 10;
    // The colour goes out without its alpha byte: 0xFF00FF7F becomes #00ff7f.
    f.state.colour = 0xFF00FF7F;
    f.state.strip = QStringLiteral(" AB cd");
    f.state.startCaption = QStringLiteral("Change Wave");
    f.advance(100);
    // One more in all: the tick without a change sent nothing, and the four changed fields went
    // out in a single message.
    QVERIFY(QTest::qWaitFor([&] { return paired.count(QStringLiteral("state")) == before + 1; }));
    const QJsonObject state = paired.last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("time")).toInt(), 10);
    QCOMPARE(state.value(QStringLiteral("colour")).toString(), QStringLiteral("#00ff7f"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" AB cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Change Wave"));
    QVERIFY(state.value(QStringLiteral("display")).toBool());

    f.action(QStringLiteral("judge-stop"))->setEnabled(false);
    // No field of the state has changed, so this message comes from the action's enabled flag
    // alone.
    f.timer->fire();
    QVERIFY(QTest::qWaitFor([&] { return paired.count(QStringLiteral("state")) == before + 2; }));
    QCOMPARE(paired.last(QStringLiteral("state"))
                 .value(QStringLiteral("enabled"))
                 .toObject()
                 .value(QStringLiteral("judge-stop"))
                 .toBool(true),
             false);

    // What the clock offers decides, even while the command's action is enabled: the emergency
    // commands come and go with the clock's state, not with a widget.
    QVERIFY(f.action(QStringLiteral("resume"))->isEnabled());
    f.state.emergency = true;
    // The action stays enabled, yet the clock's list takes the command away: a command is offered
    // only when both allow it.
    f.state.disabledCommands = QStringList{QStringLiteral("resume")};
    f.timer->fire();
    QVERIFY(QTest::qWaitFor([&] { return paired.count(QStringLiteral("state")) == before + 3; }));
    const QJsonObject emergency = paired.last(QStringLiteral("state"));
    QVERIFY(emergency.value(QStringLiteral("emergency")).toBool());
    const QJsonObject enabled = emergency.value(QStringLiteral("enabled")).toObject();
    QCOMPARE(enabled.value(QStringLiteral("resume")).toBool(true), false);
    // Here the default is false, so the entry must be present and true. It shows that the list
    // disables only the commands it names.
    QCOMPARE(enabled.value(QStringLiteral("emergency-stop")).toBool(), true);

    f.advance(100);
    // Lets events that are already waiting through before the count, so a message sent without a
    // change has a chance to show.
    QTest::qWait(0);
    QCOMPARE(paired.count(QStringLiteral("state")), before + 3);
    // A connection that has not paired is greeted but is shown nothing of the clock.
    QVERIFY(!stranger.has(QStringLiteral("state")));
}

void TestRemoteServer::badInputClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("binary");
    QTest::newRow("not JSON") << QByteArray("start the clock") << false;
    // Well-formed JSON around 5000 letters, so it is refused for its size and not for its syntax.
    QTest::newRow("a frame of 5 KiB") << (R"({"type":"run","action":")" + QByteArray(5000, 'a') + "\"}") << false;
    // The length is given explicitly, so exactly these two bytes are sent.
    QTest::newRow("a binary frame") << QByteArray("\x01\x02", 2) << true;
}

void TestRemoteServer::badInputClosesTheConnection()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, binary);
    ServiceFixture f;
    TestRemote remote;
    QVERIFY(remote.open(f.port()));
    QVERIFY(remote.pair(defaultPassword));
    // The kind of frame matters as much as its content, so the binary row goes out through the
    // socket's other call.
    if (binary)
        remote.socket.sendBinaryMessage(frame);
    else
        remote.socket.sendTextMessage(QString::fromUtf8(frame));
    // The remote is paired, so pairing does not excuse bad input.
    QVERIFY(remote.waitForDisconnect());
    QVERIFY(f.clicks.isEmpty());
    QCOMPARE(f.manager->pairedPhoneCount(), 1); // the pairing itself stays
}

void TestRemoteServer::connectionThatNeverPairsIsClosed()
{
    ServiceFixture f;
    TestRemote idle, paired;
    QVERIFY(idle.open(f.port()));
    QVERIFY(paired.open(f.port()));
    QVERIFY(paired.pair(defaultPassword));
    // Both connections were opened at the same fake time. 9900 ms is just short of the limit, and
    // the next 100 ms reach the ten seconds exactly.
    f.advance(9900);
    // Lets a close that was sent too early arrive, so the check after it means something.
    QTest::qWait(0);
    QVERIFY(!idle.disconnected);
    f.advance(100);
    QVERIFY(idle.waitForDisconnect());
    QCOMPARE(idle.closeCode, QWebSocketProtocol::CloseCodePolicyViolated);
    // As old as the idle one, but the limit applies only until a connection has paired.
    QVERIFY(!paired.disconnected);
}

void TestRemoteServer::housekeepingRunsOnlyWhileConnectionsAreOpen()
{
    ServiceFixture f;
    // Nobody connected: no time-out to look at and nobody to push a state to, so nothing of
    // the remote control wakes the laptop up.
    QVERIFY(!f.timer->isEnabled());
    {
        TestRemote remote;
        QVERIFY(remote.open(f.port()));
        // The timer is started once this thread has handled the news of the connection, so the
        // check is repeated until then.
        QTRY_VERIFY(f.timer->isEnabled());
        QVERIFY(remote.pair(defaultPassword));
        QVERIFY(remote.waitFor(QStringLiteral("state")));
        f.state.time = 42;
        // The armed timer has a use: with a phone there, the tick carries the changed time to it.
        f.advance(100);
        QVERIFY(
            QTest::qWaitFor([&] { return remote.last(QStringLiteral("state")).value(QStringLiteral("time")) == 42; }));
        remote.socket.close();
        QVERIFY(remote.waitForDisconnect());
    }
    // The phone is still paired at this point, so it is open connections that keep the timer
    // running, not pairings.
    QTRY_VERIFY(!f.timer->isEnabled());

    // A page request's head must come in time too: armed while it is open, off once it is
    // dropped for being late.
    QTcpSocket page;
    page.connectToHost(QHostAddress::LocalHost, f.port());
    // Connected without a single byte sent, so the server is left waiting for the request's head.
    QVERIFY(page.waitForConnected(5000));
    QTRY_VERIFY(f.timer->isEnabled());
    f.advance(10000);
    // Waiting for a disconnect returns false on a socket that is already closed, so the state is
    // looked at first.
    QVERIFY(page.state() == QAbstractSocket::UnconnectedState || page.waitForDisconnected(5000));
    QTRY_VERIFY(!f.timer->isEnabled());
}

void TestRemoteServer::fullCapMakesRoomFromConnectionsThatHaveNotPaired()
{
    RemoteLimits limits;
    // Four places, taken below by a paired phone, a display and two connections that have not
    // paired.
    limits.maxConnections = 4;
    ServiceFixture f(limits);
    TestRemote paired, display, oldest, newer;
    QVERIFY(paired.open(f.port()));
    QVERIFY(paired.pair(defaultPassword));
    QVERIFY(display.open(f.port(), QStringLiteral("/display/ws")));
    QVERIFY(oldest.open(f.port()));
    QVERIFY(newer.open(f.port()));
    // Every place is taken: a newcomer takes the place of the oldest that has not paired ...
    TestRemote newcomer;
    QVERIFY(newcomer.open(f.port()));
    // The paired phone and the display are older still, but they do not give up their places.
    QVERIFY(oldest.waitForDisconnect());
    // These two pairings leave no place held by a connection that could be asked to go.
    QVERIFY(newcomer.pair(defaultPassword));
    QVERIFY(newer.pair(defaultPassword));
    // ... and while paired phones and displays hold them all, a newcomer is refused.
    TestRemote refused;
    QVERIFY(!refused.open(f.port()));
    QVERIFY(refused.disconnected);
    // Displays are counted apart from the remotes: three remotes and one display fill the four
    // places.
    QCOMPARE(f.manager->connectionCount(), 3);
    QCOMPARE(f.manager->displayCount(), 1);
    for (TestRemote *kept : {&paired, &newer, &newcomer, &display})
        QVERIFY(!kept->disconnected);
    // Room again once one has gone.
    newer.socket.close();
    // The server learns of the closing a moment later, and until then there is no free place.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 2; }));
    TestRemote next;
    // Tried again until it works, so the test does not depend on the exact moment the place is
    // given back.
    QVERIFY(QTest::qWaitFor([&] { return next.open(f.port()); }));
}

void TestRemoteServer::newcomerTakesThePlaceOfTheBusiestAddress()
{
    RemoteLimits limits;
    // Exactly the phone and the three from the other address, so the fifth connection has to push
    // one out.
    limits.maxConnections = 4;
    ServiceFixture f(limits);
    // The oldest place is held by a phone still on its way to pairing, alone at its address;
    // one device holds the three others.
    RawWebSocket phone;
    QVERIFY(phone.open(QHostAddress(QStringLiteral("127.0.0.2")), f.port()));
    std::vector<std::unique_ptr<RawWebSocket>> crowd;
    for (int i = 0; i < 3; ++i) {
        crowd.push_back(std::make_unique<RawWebSocket>());
        QVERIFY(crowd.back()->open(QHostAddress(QStringLiteral("127.0.0.3")), f.port()));
    }
    RawWebSocket newcomer;
    // Going by age alone, the phone would have to go. The address with three places gives one up
    // instead, and of those it is the oldest.
    QVERIFY(newcomer.open(QHostAddress(QStringLiteral("127.0.0.4")), f.port()));
    // The crowd's oldest made room, not the phone.
    QVERIFY(crowd.front()->waitClosed());
    phone.sendJson(
        {{QStringLiteral("type"), QStringLiteral("run")}, {QStringLiteral("action"), QStringLiteral("start")}});
    // Any answer proves that the connection is still open. This one also shows that a command
    // needs a pairing.
    QCOMPARE(phone.nextJson().value(QStringLiteral("code")).toString(), QStringLiteral("not-paired"));
    // The phone, the two left of the crowd and the newcomer.
    QCOMPARE(f.manager->connectionCount(), 4);
}

void TestRemoteServer::peerOutsideTheFilterIsRefused()
{
    ServiceFixture f;
    QList<QHostAddress> asked;
    // Refuses whoever asks and notes the address, so the test can see that the server consulted
    // the filter and with which peer.
    f.manager->setPeerFilter([&](const QHostAddress &peer) {
        asked << peer;
        return false;
    });
    TestRemote remote;
    QVERIFY(!remote.open(f.port()));
    // Asked once for one connection.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().isLoopback());
}

void TestRemoteServer::nothingSecretIsLogged()
{
    // Static because a message handler is a plain function pointer, so the lambda cannot capture
    // anything. It is cleared because a static keeps its content between calls.
    static QStringList logged;
    logged.clear();
    // Replaces the test's own handler. It must be put back before the checks, or their messages
    // would end up in the list.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    QByteArray key;
    {
        ServiceFixture f;
        TestRemote remote;
        QVERIFY(remote.open(f.port()));
        // A wrong password first, so that what is logged about a refusal is covered too.
        QVERIFY(!remote.pair(QStringLiteral("wrong")));
        QVERIFY(remote.pair(defaultPassword));
        key = remote.deviceKey;
        remote.run(QStringLiteral("start"), 1);
        QVERIFY(remote.waitForAnswer(1, QStringLiteral("done")));
        f.closeQuery();
        QVERIFY(remote.waitForDisconnect());
    }
    // Only after the block, so that messages from ending the pairings and from taking the server
    // down are caught as well.
    qInstallMessageHandler(previous);
    const QString all = logged.join(u'\n');
    // The password is looked for as typed and the device key in hexadecimal, the form in which
    // bytes would most likely appear in a log.
    QVERIFY(!all.contains(defaultPassword));
    QVERIFY(!all.contains(QString::fromLatin1(key.toHex())));
}

void TestRemoteServer::placesComeBackAfterTimeOut_data()
{
    // With 150 the cap of 100 is passed and places change hands. The second row keeps sending,
    // which must not buy its connections any more time.
    QTest::addColumn<int>("connections");
    QTest::addColumn<bool>("trickle");
    QTest::newRow("150 idle connections") << 150 << false;
    QTest::newRow("100 connections sending their head a byte at a time") << 100 << true;
}

void TestRemoteServer::placesComeBackAfterTimeOut()
{
    QFETCH(int, connections);
    QFETCH(bool, trickle);
    ServiceFixture f;
    // Each from an address of its own, so only the cap of 100 in all holds them back.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < connections; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QVERIFY(socket->bind(QHostAddress(QStringLiteral("127.1.%1.%2").arg(i / 200).arg(i % 200 + 1))));
        socket->connectToHost(QHostAddress::LocalHost, f.port());
        QVERIFY(socket->waitForConnected(5000));
        sockets.push_back(std::move(socket));
    }
    // A request that is answered shows that every connection before it has been taken in,
    // at the time that is now. Beyond the cap each newcomer, the probe too, took the place of
    // the oldest: none of them has paired.
    QTcpSocket probe;
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.1.255.1"))));
    probe.connectToHost(QHostAddress::LocalHost, f.port());
    QVERIFY(probe.waitForConnected(5000));
    // A complete request head, so it is answered at once, here with 404 for a path that does not
    // exist.
    probe.write("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(probe.waitForReadyRead(5000));
    QVERIFY(probe.readAll().startsWith("HTTP/1.1 404"));
    probe.abort();
    // The probe holds one of the 100 places, so 99 of the others are left: with 150 connections
    // the first 51 have gone, with 100 only the first.
    const int firstKept = qMax(0, connections - 99);
    for (int i = 0; i < firstKept; ++i)
        QVERIFY(sockets[size_t(i)]->state() == QAbstractSocket::UnconnectedState ||
                sockets[size_t(i)]->waitForDisconnected(5000));
    // The waits above do not run this thread's events: the time-outs are armed once they do.
    QTRY_VERIFY(f.timer->isEnabled());
    const QByteArray head = "GET / HTTP/1.1\r\nHost: x\r\n";
    // Five rounds of two seconds. Each starts by checking that the connections are still open, so
    // the last check comes at eight seconds and the drop is due at ten.
    for (int second = 0; second < 10; second += 2) {
        for (int i = firstKept; i < connections; ++i) {
            QCOMPARE(sockets[size_t(i)]->state(), QAbstractSocket::ConnectedState);
            if (trickle) {
                // Sends the letters of "GET /" one a round. The head is still unfinished after
                // five, and the bytes do not start the time again.
                sockets[size_t(i)]->write(head.mid(second / 2, 1));
                // Makes sure the byte has really left before time moves on, as nothing else in
                // this loop would wait for it.
                QVERIFY(sockets[size_t(i)]->waitForBytesWritten(5000));
            }
        }
        f.advance(2000);
    }
    // Ten seconds without a complete head: every one of them is dropped ...
    for (int i = firstKept; i < connections; ++i)
        QVERIFY(sockets[size_t(i)]->state() == QAbstractSocket::UnconnectedState ||
                sockets[size_t(i)]->waitForDisconnected(5000));
    // The client ends are given up as well, so nothing of the first crowd is left when the places
    // are counted again.
    sockets.clear();
    // ... and all 100 places are free again: a phone pairs, 99 others are greeted.
    TestRemote phone;
    QVERIFY(phone.open(f.port()));
    QVERIFY(phone.pair(defaultPassword));
    std::vector<std::unique_ptr<RawWebSocket>> others;
    // An address for each of them, since a single one may not hold this many places.
    for (int i = 0; i < 99; ++i) {
        others.push_back(std::make_unique<RawWebSocket>());
        QVERIFY2(others.back()->open(QHostAddress(QStringLiteral("127.0.3.%1").arg(i + 1)), f.port()),
                 qPrintable(QString::number(i)));
    }
    // The phone and the 99 others: all the places are in use again, so none was lost with the
    // dropped connections.
    QTRY_COMPARE(f.manager->connectionCount(), 100);
}

void TestRemoteServer::reconnectingStrangerCannotCrowdOutTheRemote()
{
    ServiceFixture f;
    const QHostAddress stranger(QStringLiteral("127.0.0.2"));
    // Keeps the stranger's open connections alive through the round; one that is not kept closes
    // as soon as its pointer goes.
    std::vector<std::unique_ptr<RawWebSocket>> held;
    int refused = 0;
    for (int round = 0; round < 5; ++round) {
        // The stranger opens WebSockets that never pair, as fast as it can, 110 a round.
        held.clear();
        // More attempts than there are places in all, so without a limit for each address the
        // stranger alone could fill them.
        for (int i = 0; i < 110; ++i) {
            auto socket = std::make_unique<RawWebSocket>();
            if (socket->open(stranger, f.port()))
                held.push_back(std::move(socket));
            else
                ++refused;
        }
        // The places one address may hold, far below the 100 there are, so room is left for the
        // others.
        QVERIFY(held.size() <= 16);
        // The real remote, from its own address, pairs every time.
        TestRemote phone;
        QVERIFY(phone.open(f.port()));
        QVERIFY(phone.pair(defaultPassword));
        // The round serves as the id, from 0 to 4, so the wait cannot be satisfied by the answer
        // of an earlier round.
        phone.run(QStringLiteral("arrows-1"), round);
        QVERIFY(phone.waitForAnswer(round, QStringLiteral("done")));
        f.advance(10000); // the stranger's WebSockets time out
    }
    // Without a single refusal, the limit for an address would not have been put to the test.
    QVERIFY(refused > 0);
    // One click for each round: the phone's command ran every time in spite of the crowd.
    QCOMPARE(f.clicks.size(), 5);
}

void TestRemoteServer::guessesFromManyAddressesSpendTheGlobalBudget()
{
    ServiceFixture f;
    TestRemote paired;
    QVERIFY(paired.open(f.port()));
    QVERIFY(paired.pair(defaultPassword));
    // The phone leaves but stays paired. Its key is needed at the end, when new pairings are held
    // back.
    paired.socket.close();
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 0; }));

    // Five wrong passwords from each of forty addresses: no address alone is held back
    // before its fifth, but together they spend the budget.
    QStringList answers;
    // 40 addresses with 5 guesses each make 200. Fake time stands still meanwhile, so nothing is
    // given back between them.
    for (int address = 0; address < 40; ++address) {
        RawWebSocket guesser;
        QVERIFY(guesser.connect(QHostAddress(QStringLiteral("127.0.4.%1").arg(address + 1)), f.port()));
        // The WebSocket is opened by hand here, and 101 is the status by which HTTP agrees to
        // switch protocols.
        QVERIFY(guesser.upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
        QByteArray nonce = guesser.nextJson().value(QStringLiteral("nonce")).toString().toLatin1();
        for (int guess = 0; guess < 5; ++guess) {
            const QByteArray clientNonce = RemoteCrypto::randomHex(16);
            // A properly formed request over the current nonces, made from a wrong password, so
            // the password is the only thing amiss.
            guesser.sendJson(
                {{QStringLiteral("type"), QStringLiteral("pair")},
                 {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                 {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                 {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::pairProof(
                                               QStringLiteral("guess%1").arg(guess), nonce, clientNonce))}});
            const QJsonObject answer = guesser.nextJson();
            answers << answer.value(QStringLiteral("code")).toString();
            // An answer brings the nonce for the next attempt, and the one just used is spent. A
            // guess over the old nonce would fail for that reason instead.
            nonce = answer.value(QStringLiteral("nonce")).toString().toLatin1();
        }
    }
    // Of the 200 guesses at most 31 were compared with the password. The others were turned away
    // unlooked at, so changing addresses gains nothing.
    QVERIFY(answers.count(QStringLiteral("wrong-proof")) <= 31);
    QVERIFY(answers.count(QStringLiteral("throttled")) >= 160);
    // Now even the right password from a new address waits ...
    RawWebSocket newcomer;
    QVERIFY(newcomer.connect(QHostAddress(QStringLiteral("127.0.5.1")), f.port()));
    QVERIFY(newcomer.upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
    const QByteArray nonce = newcomer.nextJson().value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    // Everything in this request is right, and the address has made no wrong guess, so only the
    // budget shared by all addresses can refuse it.
    newcomer.sendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                       {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                       {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                       {QStringLiteral("proof"),
                        QString::fromLatin1(RemoteProtocol::pairProof(defaultPassword, nonce, clientNonce))}});
    const QJsonObject answer = newcomer.nextJson();
    QCOMPARE(answer.value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    // The answer says how long to wait, so an honest phone can try again by itself at the right
    // time.
    QVERIFY(answer.value(QStringLiteral("retryAfter")).toInt() >= 25);
    // ... while a phone paired before comes back with its device key.
    TestRemote back;
    QVERIFY(back.open(f.port()));
    // Resuming does not draw on the password's budget, so a flood of guesses cannot lock out
    // phones that are already paired.
    QVERIFY(back.resume(paired.deviceId, paired.deviceKey));
    QCOMPARE(f.manager->pairedPhoneCount(), 1);
}

void TestRemoteServer::wrongLinkOrResumeProofsLeaveThePasswordFree_data()
{
    // The message type that is sent. Both kinds of proof are checked against something other than
    // the password.
    QTest::addColumn<QString>("kind");
    QTest::newRow("wrong resume proofs for a real device id") << QStringLiteral("resume");
    QTest::newRow("wrong link proofs while a link is valid") << QStringLiteral("pair-link");
}

void TestRemoteServer::wrongLinkOrResumeProofsLeaveThePasswordFree()
{
    QFETCH(QString, kind);
    ServiceFixture f;
    TestRemote paired;
    QVERIFY(paired.open(f.port()));
    QVERIFY(paired.pair(defaultPassword));
    paired.socket.close();
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 0; }));
    // Made in both rows. For link proofs there has to be a valid link to fail against, and in
    // either case it must still work at the end.
    const QString link = f.manager->newPairingLink();

    // Five wrong proofs from each of forty addresses, all at the same moment.
    for (int address = 0; address < 40; ++address) {
        RawWebSocket guesser;
        QVERIFY(guesser.connect(QHostAddress(QStringLiteral("127.0.4.%1").arg(address + 1)), f.port()));
        QVERIFY(guesser.upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
        QByteArray nonce = guesser.nextJson().value(QStringLiteral("nonce")).toString().toLatin1();
        for (int guess = 0; guess < 5; ++guess) {
            const QByteArray clientNonce = RemoteCrypto::randomHex(16);
            // The proof is random, so it does not match, while the rest of the message is in order
            // and the server has to check it.
            QJsonObject message{{QStringLiteral("type"), kind},
                                {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                                {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                                {QStringLiteral("proof"), QString::fromLatin1(RemoteCrypto::randomHex(32))}};
            // Resuming has to name a device, and this one is real, so the attempts go against an
            // existing pairing.
            if (kind == QLatin1String("resume"))
                message.insert(QStringLiteral("device"), paired.deviceId);
            guesser.sendJson(message);
            const QJsonObject answer = guesser.nextJson();
            // Not one of the 200 is held back, not even the fifth from an address, which is where
            // wrong passwords would be.
            QVERIFY(answer.value(QStringLiteral("code")).toString() != QLatin1String("throttled"));
            nonce = answer.value(QStringLiteral("nonce")).toString().toLatin1();
        }
    }
    // The password pairs at once, ...
    TestRemote phone;
    QVERIFY(phone.open(f.port()));
    // Comes right after the 200 wrong proofs, with no fake time gone by, so no waiting period can
    // have helped.
    QVERIFY(phone.pair(defaultPassword));
    // ... the paired phone comes back, and the link still pairs.
    TestRemote back;
    QVERIFY(back.open(f.port()));
    QVERIFY(back.resume(paired.deviceId, paired.deviceKey));
    TestRemote scanned;
    QVERIFY(scanned.open(f.port()));
    // The wrong link proofs have not used the link up: only a successful pairing does.
    QVERIFY(scanned.pairLink(linkToken(link)));
}

void TestRemoteServer::remoteThatStopsReadingIsDropped()
{
    RemoteLimits limits;
    // Small limits, so the queue for a remote that does not read fills up within the test.
    limits.maxQueuedBytes = 16384;
    limits.stateQueueBytes = 4096;
    ServiceFixture f(limits);
    RawWebSocket reader;
    QVERIFY(reader.connect(QHostAddress(QStringLiteral("127.0.0.2")), f.port(), 4096));
    QVERIFY(reader.upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
    const QByteArray nonce = reader.nextJson().value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    // Paired by hand with the right password, because only a paired remote may send the commands
    // that make the server answer.
    reader.sendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                     {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                     {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                     {QStringLiteral("proof"),
                      QString::fromLatin1(RemoteProtocol::pairProof(defaultPassword, nonce, clientNonce))}});
    QCOMPARE(reader.nextJson().value(QStringLiteral("type")).toString(), QStringLiteral("paired"));
    TestRemote bystander;
    QVERIFY(bystander.open(f.port()));
    QVERIFY(bystander.pair(defaultPassword));

    // From now on it only sends: commands (answered "busy" beyond the few that may wait)
    // and the state changes under it. It must be dropped long before this loop ends.
    reader.socket.setReadBufferSize(1024);
    // With a small read buffer that nobody empties, QTcpSocket stops taking data from the system.
    // The answers then back up on the server's side until its limit is reached.
    const QByteArray run = R"({"type":"run","action":"arrows-1","id":1})";
    int sent = 0;
    // Ends as soon as the connection is gone. The bound only keeps the test from running on for
    // ever when it is not.
    for (; sent < 200000 && reader.socket.state() == QAbstractSocket::ConnectedState; sent += 100) {
        for (int i = 0; i < 100; ++i)
            reader.sendFrame(0x1, run);
        f.state.time = sent % 100;
        f.timer->fire();
        // Pushes the commands out, since nothing else makes this socket write; the next line lets
        // those already taken run.
        reader.socket.waitForBytesWritten(100);
        QCoreApplication::processEvents();
    }
    QVERIFY2(sent < 200000, "the remote was never dropped");
    // The one left is the bystander, so the place of the dropped remote has been given back.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 1; }));
    // The other remote goes on.
    bystander.run(QStringLiteral("judge-stop"), 77);
    QVERIFY(bystander.waitForAnswer(77, QStringLiteral("done")));
}

void TestRemoteServer::framingFaultsAreAnsweredThenClosed_data()
{
    // Each row breaks one rule of the WebSocket protocol or of this service and names the close
    // code to expect.
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("closeCode");
    // The message itself would be valid. Only the mask is missing, which the protocol demands of
    // each frame a client sends.
    QTest::newRow("an unmasked frame") << 0x1 << QByteArray(R"({"type":"unpair"})") << false << 1002;
    QTest::newRow("a frame of 5 KiB") << 0x1 << QByteArray(5000, 'a') << true << 1009;
    QTest::newRow("a binary frame") << 0x2 << QByteArray("\x01\x02", 2) << true << 1003;
    // Neither 0xff nor 0xfe occurs in UTF-8, so the frame is well formed and only its text is bad.
    QTest::newRow("text that is not UTF-8") << 0x1 << QByteArray("\xff\xfe", 2) << true << 1007;
    // Opcode 3 is reserved in the protocol and has no meaning a server could act on.
    QTest::newRow("an unknown opcode") << 0x3 << QByteArray("x") << true << 1002;
}

void TestRemoteServer::framingFaultsAreAnsweredThenClosed()
{
    QFETCH(int, opcode);
    QFETCH(QByteArray, payload);
    QFETCH(bool, masked);
    QFETCH(int, closeCode);
    ServiceFixture f;
    RawWebSocket remote;
    QVERIFY(remote.open(QHostAddress(QStringLiteral("127.0.0.2")), f.port()));
    // Sent without pairing first, so these faults are caught before the question of who may do
    // what.
    remote.sendFrame(opcode, payload, masked);
    const QJsonObject error = remote.nextJson();
    QCOMPARE(error.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
    QCOMPARE(error.value(QStringLiteral("code")).toString(), QStringLiteral("malformed"));
    // Nothing more is sent as text after the error: the remote is told what was wrong once and the
    // connection is then closed.
    QVERIFY(remote.nextText().isEmpty());
    QCOMPARE(remote.closeCode, closeCode);
    QVERIFY(remote.waitClosed());
}

void TestRemoteServer::pairingLimitEndsTheOldestUnconnected()
{
    RemoteLimits limits;
    // With room for two pairings, the third phone has to push one out.
    limits.maxPairings = 2;
    ServiceFixture f(limits);
    QStringList ended;
    f.manager->setOnUnpaired([&](const PairedPhone &info) { ended << info.deviceId; });
    TestRemote first, second, third;
    QVERIFY(first.open(f.port()));
    QVERIFY(first.pair(defaultPassword));
    first.socket.close();
    QVERIFY(second.open(f.port()));
    QVERIFY(second.pair(defaultPassword));
    // The server must have noticed that the first phone left. While it counted as connected, it
    // would not be the one to choose.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->connectionCount() == 1; }));
    QVERIFY(third.open(f.port()));
    // Pairing succeeds although the list is full: the newcomer is let in and an old pairing ends
    // for it.
    QVERIFY(third.pair(defaultPassword));
    // The second phone is connected and keeps its pairing; only the first, which is away, is
    // reported as ended.
    QTRY_COMPARE(ended, QStringList{first.deviceId});
    QCOMPARE(f.manager->pairedPhoneCount(), 2);
    TestRemote back;
    QVERIFY(back.open(f.port()));
    QVERIFY(!back.resume(first.deviceId, first.deviceKey));
    QCOMPARE(back.last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-device"));
}

void TestRemoteServer::pairingsSurviveARestart()
{
    Restarts restarts;
    QString typed, scanned;
    QByteArray typedKey, scannedKey, token;
    quint16 port = 0;
    {
        auto before = restarts.run();
        TestRemote byPassword, byCode;
        QVERIFY(byPassword.open(before->port()));
        QVERIFY(byPassword.pair(defaultPassword));
        // Reused for the second code further down, so this first token is spent before the value
        // is replaced.
        token = linkToken(before->manager->newPairingLink());
        QVERIFY(byCode.open(before->port()));
        QVERIFY(byCode.pairLink(token));
        typed = byPassword.deviceId;
        typedKey = byPassword.deviceKey;
        scanned = byCode.deviceId;
        scannedKey = byCode.deviceKey;
        port = before->port();
        // A second code, not scanned when the clock goes.
        token = linkToken(before->manager->newPairingLink());
        // Waits until both pairings are in the file. The block ends right after, and what was not
        // written by then would be lost.
        QCOMPARE(restarts.kept(2).pairings.size(), 2);
    } // the clock goes with both phones connected

    auto after = restarts.run();
    // The same page address, the same password, both phones still paired.
    QCOMPARE(after->port(), port);
    // The fixture does not set a password when one was restored, so this value came out of the
    // store.
    QCOMPARE(after->manager->password(), defaultPassword);
    QCOMPARE(after->manager->pairedPhoneCount(), 2);
    // The order of the list is kept too, with the phone that paired first still at the front.
    QCOMPARE(after->manager->pairedPhone(0).deviceId, typed);
    // The pairing is restored but the connection is not, so the phone is shown as away until it
    // resumes.
    QVERIFY(!after->manager->pairedPhone(0).connected);
    TestRemote phone, other;
    QVERIFY(phone.open(port));
    QVERIFY(phone.resume(typed, typedKey));
    QVERIFY(phone.waitFor(QStringLiteral("state")));
    phone.run(QStringLiteral("start"), 1);
    QVERIFY(phone.waitForAnswer(1, QStringLiteral("done")));
    // The click came to the new run's window, so the restored pairing allows commands and not
    // merely a connection.
    QCOMPARE(after->clicks, QStringList{QStringLiteral("start")});
    QVERIFY(other.open(port));
    // A pairing made by code is kept in the same way as one made by password.
    QVERIFY(other.resume(scanned, scannedKey));
    QVERIFY(after->manager->pairedPhone(1).connected);

    // A key is a secret of its pairing: the other phone's does not resume this one.
    TestRemote forger;
    QVERIFY(forger.open(port));
    // The key is a real one from the same restart, but it belongs to another device. The pairing
    // is known, so the answer is a wrong proof.
    QVERIFY(!forger.resume(typed, scannedKey));
    QCOMPARE(forger.lastError(), QStringLiteral("wrong-proof"));
    // The one-time code is not kept: one photographed before the restart pairs nobody after it.
    TestRemote late;
    QVERIFY(late.open(port));
    // The token was neither used nor too old when the first run ended; it fails because links are
    // not part of what is kept.
    QVERIFY(!late.pairLink(token));
    QCOMPARE(late.lastError(), QStringLiteral("link-expired"));
}

void TestRemoteServer::revocationsSurviveARestart_data()
{
    // Names the branch that revokes; othersStay separates the changes that end one pairing from
    // those that end them all.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("password"); // in force after the restart
    QTest::addColumn<bool>("othersStay");
    QTest::newRow("a new password") << QStringLiteral("password") << QStringLiteral("Arrow2024") << false;
    QTest::newRow("switched off") << QStringLiteral("off") << defaultPassword << false;
    QTest::newRow("switched off and on") << QStringLiteral("off-on") << defaultPassword << false;
    QTest::newRow("all phones disconnected") << QStringLiteral("revoke") << defaultPassword << false;
    QTest::newRow("the operator unpaired the phone") << QStringLiteral("unpair") << defaultPassword << true;
    QTest::newRow("the phone unpaired itself") << QStringLiteral("own-unpair") << defaultPassword << true;
}

void TestRemoteServer::revocationsSurviveARestart()
{
    QFETCH(QString, change);
    QFETCH(QString, password);
    QFETCH(bool, othersStay);
    Restarts restarts;
    QString device, bystander;
    QByteArray key, bystanderKey;
    {
        auto before = restarts.run();
        TestRemote phone, other;
        // This phone pairs first and so stands at position 0; the one to be revoked is at position
        // 1.
        QVERIFY(other.open(before->port()));
        QVERIFY(other.pair(defaultPassword));
        QVERIFY(phone.open(before->port()));
        QVERIFY(phone.pair(defaultPassword));
        device = phone.deviceId;
        key = phone.deviceKey;
        bystander = other.deviceId;
        bystanderKey = other.deviceKey;
        // Both must be in the file before the change. Otherwise the later wait could be met by a
        // file that had never held them.
        QCOMPARE(restarts.kept(2).pairings.size(), 2);

        RemoteServer &server = *before->manager;
        if (change == QLatin1String("password")) {
            server.setPassword(password);
        } else if (change == QLatin1String("off")) {
            server.setEnabled(false);
        } else if (change == QLatin1String("off-on")) {
            server.setEnabled(false);
            server.setEnabled(true);
        } else if (change == QLatin1String("revoke")) {
            server.revokeAll();
        } else if (change == QLatin1String("unpair")) {
            // Position 1 is the phone that paired second.
            server.unpairPhone(server.pairedPhone(1));
        } else {
            phone.sendJson({{QStringLiteral("type"), QStringLiteral("unpair")}});
        }
        QVERIFY(phone.waitForDisconnect());
        // Waits until the revocation itself has reached the file: one that was only in memory
        // would be undone by the restart.
        QCOMPARE(restarts.kept(othersStay ? 1 : 0).pairings.size(), othersStay ? 1 : 0);
    } // the clock goes at once, as it may in a crash

    auto after = restarts.run();
    QCOMPARE(after->manager->password(), password);
    TestRemote returning;
    // Works in the row that switched the server off too: a new run of the fixture listens, and
    // being off is not among what it takes over.
    QVERIFY(returning.open(after->port()));
    QVERIFY(!returning.resume(device, key));
    QCOMPARE(returning.lastError(), QStringLiteral("unknown-device"));
    TestRemote other;
    QVERIFY(other.open(after->port()));
    // Only when a single phone was unpaired does the bystander come back; its key is as good as
    // before in either case.
    QCOMPARE(other.resume(bystander, bystanderKey), othersStay);
    QCOMPARE(after->manager->pairedPhoneCount(), othersStay ? 1 : 0);
    // Pairing again takes the password in force.
    TestRemote again;
    QVERIFY(again.open(after->port()));
    // In the first row this is the new password, in the others the default. The old pairings are
    // gone, but the phone is not shut out.
    QVERIFY(again.pair(password));
}

void TestRemoteServer::keepingRunsOffTheWindowThreadAndBurstsWriteOnce()
{
    Restarts restarts;
    auto run = restarts.run();
    RemoteServer &server = *run->manager;
    // Kept in the vector so that all five stay connected while they are unpaired.
    std::vector<std::unique_ptr<TestRemote>> phones;
    for (int i = 0; i < 5; ++i) {
        phones.push_back(std::make_unique<TestRemote>());
        QVERIFY(phones.back()->open(run->port()));
        QVERIFY(phones.back()->pair(defaultPassword));
    }
    // The file shows five only after the fifth phone's write, so the hold below does not catch one
    // left over from pairing.
    QCOMPARE(restarts.kept(5).pairings.size(), 5);

    // The operator unpairs them one after the other while a write is still under way: the
    // window does not wait for it, and the four that come meanwhile make one write together.
    restarts.store->holdNext = true;
    // Starts the write that will be held up. The call returns although that write cannot finish
    // yet.
    server.unpairPhone(server.pairedPhone(4));
    // Blocks this thread without running its events, so the write can get this far only on another
    // thread.
    QVERIFY(restarts.store->held.tryAcquire(1, 5000));
    // Already includes the write being held, so what is added later comes from the four phones
    // unpaired next.
    const int writesSoFar = restarts.store->writers;
    for (int i = 3; i >= 0; --i)
        server.unpairPhone(server.pairedPhone(i));
    // The list is empty while the first write is still held, so the window sees the change without
    // waiting for the file.
    QCOMPARE(server.pairedPhoneCount(), 0);
    restarts.store->letGo.release();
    QCOMPARE(restarts.kept(0).pairings.size(), 0);
    // One for all four: when the held write ends, the next one takes the state as it is by then,
    // with no phones left.
    QCOMPARE(restarts.store->writers.load(), writesSoFar + 1);
    QVERIFY(!restarts.store->onWindowThread);
}

void TestRemoteServer::aStoreThatCannotWriteIsToldOnceAndPhonesGoOn()
{
    QTemporaryDir home;
    QFile blocker(home.filePath(QStringLiteral("remote"))); // a file where the store's folder should be
    // Creates the empty file. With a file of that name in the way, no folder can be made there and
    // each write has to fail.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = std::make_shared<RemotePairingStore>(home.filePath(QStringLiteral("remote/pairings.json")));
    // The store is given but nothing is restored, so the fixture sets the default password as in a
    // first run.
    ServiceFixture f({}, {store, {}});
    // Set up before the first phone pairs, so it sees the notices that the pairings cause.
    QSignalSpy notices(f.manager.get(), &RemoteServer::notice);
    TestRemote first, second;
    QVERIFY(first.open(f.port()));
    QVERIFY(first.pair(defaultPassword));
    QVERIFY(second.open(f.port()));
    QVERIFY(second.pair(defaultPassword));
    // The write runs on a thread of its own, so its failure is reported some time after the
    // pairing.
    QTRY_VERIFY(notices.count() >= 1);
    first.run(QStringLiteral("start"), 1);
    QVERIFY(first.waitForAnswer(1, QStringLiteral("done")));
    // Checked again after a second pairing and a command: the failure is told once and not for
    // each change that could not be kept.
    QCOMPARE(notices.count(), 1);
    const QString notice = notices.at(0).at(0).toString();
    // The operator has to learn what the failure means in practice: after a restart the phones
    // must pair again.
    QVERIFY2(notice.contains(QStringLiteral("pair again")), qPrintable(notice));
    QVERIFY(!notice.contains(defaultPassword));
}

// Makes the application object before the tests run; WatchedStore compares threads with it and the
// waits need its event loop.
QTEST_MAIN(TestRemoteServer)
#include "tst_remoteserver.moc"
