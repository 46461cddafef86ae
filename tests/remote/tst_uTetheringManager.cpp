/*
 * Runs Qt Test cases against a live tethering service on a loopback port, using WebSocket clients
 * in the part of the phones. Each test builds its own ServiceFixture, so no pairing, click or hold
 * carries over from one case to the next. A client opens a connection, proves itself by password,
 * link or device key, and then sends commands; an accepted command triggers a QAction whose
 * handler writes the action's name into the fixture's click list. The service's clock and
 * housekeeping timer are fakes that tests move by hand, while socket traffic is real and has to be
 * waited for.
 */
#include "EArcheryError.h"
#include "IMessageBox.h"
#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "TRawWebSocket.h"
#include "TTestRemote.h"
#include "uCommandGuard.h"
#include "uTetheringAppProfile.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTest>

#include <stdexcept>

namespace {

// Records what would have been shown at the laptop.
class TNoBox final : public IMessageBox {
public:
    // Both kinds of message land in one list, so a test can count them but not tell them apart. No
    // dialog opens, so a guarded command that fails returns at once instead of waiting for someone
    // to click.
    void ShowInformation(QWidget *, const QString &aText) override { shown << aText; }
    void ShowError(QWidget *, const QString &aText) override { shown << aText; }
    QStringList shown;
};

// The fixture sets this on its manager, and the clients use it as the right password.
// nothingSecretIsLogged searches the log for the same constant, so a changed value is followed
// there too.
const QString DefaultPassword = QStringLiteral("QuiverZNB472");

// The token in a pairing link's fragment.
QByteArray LinkToken(const QString &aLink)
{
    // Takes everything after the marker: a link ending in "/#pair=ab12" gives "ab12". A link
    // without the marker gives an empty array, not an error, so a caller that relies on the token
    // should check it first.
    return aLink.section(QStringLiteral("#pair="), 1).toLatin1();
}

// Every action of the main window by name, as plain QActions that count their clicks.
const QStringList WindowActions = {QStringLiteral("Start_stop"),        QStringLiteral("Act1Arrow"),
                                   QStringLiteral("Act2Arrow"),         QStringLiteral("Act3Arrow"),
                                   QStringLiteral("Act4Arrow"),         QStringLiteral("Act5Arrow"),
                                   QStringLiteral("Act6Arrow"),         QStringLiteral("ActSetup"),
                                   QStringLiteral("ActExitProg"),       QStringLiteral("AcFullScreen"),
                                   QStringLiteral("AcResetRound"),      QStringLiteral("AcResetWave"),
                                   QStringLiteral("AcJudgeStop"),       QStringLiteral("AcReorderWaveRight"),
                                   QStringLiteral("AcReorderWaveLeft"), QStringLiteral("acStart_stop_music"),
                                   QStringLiteral("acAbout"),           QStringLiteral("acStopSingleArrows")};

// The service on a loopback port with fake time, bound to a stand-in window's actions.
struct ServiceFixture {
    // Members are destroyed from the bottom up: the profile goes first, then the manager it was
    // given a pointer to, and this object last, taking the actions it owns as children with it.
    // Keep that order when adding members.
    QObject window;
    QStringList clicks; // action names in the order their handlers ran
    // Optional extra work for a click. It runs after the name has gone into clicks, so a handler
    // that throws or spins the event loop has already been recorded.
    std::function<void(const QString &)> onClick;
    // Tests change this directly. The service gets a copy when it calls the read callback, so a
    // change goes unnoticed until a tick or NotifyStateChanged makes it ask.
    TRemoteClockState state;
    // These two pointers do not own anything: the manager owns the fakes once it is built, and
    // they are usable only as long as it lives.
    TFakeStopWatch *stopWatch = nullptr;
    TFakePeriodicTimer *timer = nullptr;
    std::unique_ptr<TTetheringManager> manager;
    TTetheringAppProfile profile;

    explicit ServiceFixture(TRemoteLimits aLimits = {})
    {
        // The object name is what findChild looks up later, and the window as parent makes each
        // action findable and deletes it in the end.
        for (const QString &name : WindowActions) {
            auto *action = new QAction(name, &window);
            action->setObjectName(name);
            // A disabled QAction does not emit triggered, so clicks holds only those commands that
            // really reached a handler.
            QObject::connect(action, &QAction::triggered, [this, name] {
                clicks << name;
                if (onClick)
                    onClick(name);
            });
        }
        // Music starts switched off; the first state message and
        // disabledMusicIsAcknowledgedAndDoesNothing both depend on it.
        action(QStringLiteral("acStart_stop_music"))->setEnabled(false);
        state.Strip = QStringLiteral(" ab cd");
        state.StartCaption = QStringLiteral("Start");

        TRemoteOptions options;
        options.Address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so test runs do not collide. The real number
        // comes from port(), and has to be read again after the service has been switched off and
        // on.
        options.Port = 0;
        options.Limits = aLimits;
        auto sw = std::make_unique<TFakeStopWatch>();
        auto tm = std::make_unique<TFakePeriodicTimer>();
        // The plain pointers must be taken before the moves below, because a moved-from unique_ptr
        // is null.
        stopWatch = sw.get();
        timer = tm.get();
        manager = std::make_unique<TTetheringManager>(options, std::move(sw), std::move(tm));
        manager->SetPassword(DefaultPassword);
        profile.SetManager(manager.get());
        profile.SetGroup(QStringLiteral("NocklineFMX"));
        profile.SetText(QStringLiteral("TetheringAppProfile1"));
        // Binding looks for the actions in the window, so they have to exist by now. A leftover
        // name aborts the whole run through qFatal, since the command tests would otherwise fail
        // for a reason far from its cause.
        const QStringList missing = profile.BindActions(&window);
        if (!missing.isEmpty())
            qFatal("unbound actions");
        profile.SetOnReadState([this] { return state; });
    }

    QAction *action(const QString &aName) { return window.findChild<QAction *>(aName); }
    quint16 port() const { return manager->ServerPort(); }
    // Time passes, then the housekeeping tick comes.
    void advance(qint64 aMs)
    {
        // The clock moves before the tick, so the housekeeping sees the new time. Tests that want
        // time to pass without any housekeeping call stopWatch->advance alone.
        stopWatch->advance(aMs);
        timer->fire();
    }
    // The main window's close query.
    void closeQuery()
    {
        // Counting down keeps the index valid while entries disappear. With three pairings it ends
        // 2, 1 and 0; counting up would end 0, after which the old entry 1 sits at 0 and is
        // skipped.
        for (int i = manager->PairedManagerCount() - 1; i >= 0; --i)
            manager->UnPairManager(manager->PairedManager(i));
    }
};

} // namespace

// Qt Test runs each private slot as a test case, except that a slot ending in _data fills the
// table for the slot it is named after. That slot then runs once per row, with a new fixture each
// time.
class TestTetheringManager : public QObject {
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
    void connectionCapRefusesTheExtraOne();
    void peerOutsideTheFilterIsRefused();
    void nothingSecretIsLogged();
    void placesComeBackAfterTimeOut_data();
    void placesComeBackAfterTimeOut();
    void reconnectingStrangerCannotCrowdOutTheRemote();
    void guessesFromManyAddressesSpendTheGlobalBudget();
    void remoteThatStopsReadingIsDropped();
    void framingFaultsAreAnsweredThenClosed_data();
    void framingFaultsAreAnsweredThenClosed();
    void pairingLimitEndsTheOldestUnconnected();
};

// Checks the service as the constructor leaves it. The fixture does not call SetEnabled, so being
// enabled and listening is the state it starts in.
void TestTetheringManager::identifiersAndPublishedActions()
{
    ServiceFixture f;
    QCOMPARE(f.manager->Text(), QStringLiteral("NocklineHub"));
    QVERIFY(f.manager->Enabled());
    QVERIFY(f.manager->IsListening());
    // Exactly one address is expected, because the fixture binds the service to the loopback
    // address alone.
    QCOMPARE(f.manager->PageAddresses(), QStringList{QStringLiteral("http://127.0.0.1:%1/").arg(f.port())});
    QCOMPARE(f.profile.PublicNames(), TTetheringAppProfile::PublishedActionNames());
    // The window has 18 actions and 12 of them are published. The other six are the ones
    // unpublishedNameGetsAnErrorAndNothingRuns sends and expects to be refused.
    QCOMPARE(f.profile.PublicNames().size(), 12);
    for (const TTetheringAppProfile::TLocalAction &local : f.profile.Actions()) {
        QVERIFY(local.IsPublic);
        QVERIFY(!local.NotifyUpdates);
        QCOMPARE(local.Action->objectName(), local.Name);
    }
}

// Follows one client through the whole opening exchange: greeting, pairing, first state message,
// and the entry the manager keeps for it.
void TestTetheringManager::pairsWithDefaultPasswordRightAfterStart()
{
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    const QJsonObject hello = remote.Last(QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("hub")).toString(), QStringLiteral("NocklineHub"));
    QCOMPARE(hello.value(QStringLiteral("group")).toString(), QStringLiteral("NocklineFMX"));
    QCOMPARE(hello.value(QStringLiteral("profile")).toString(), QStringLiteral("TetheringAppProfile1"));
    // Kept for the comparison at the end, where a second connection has to be greeted with a
    // different value.
    const QByteArray nonce = remote.ServerNonce;
    QCOMPARE(nonce.size(), 64);

    QVERIFY(remote.Pair(DefaultPassword));
    const QJsonObject paired = remote.Last(QStringLiteral("paired"));
    // The clock proves that it knows the password too.
    QCOMPARE(paired.value(QStringLiteral("proof")).toString().toLatin1().size(), 64);
    QCOMPARE(paired.value(QStringLiteral("actions")).toArray().size(), 12);
    QVERIFY(remote.WaitFor(QStringLiteral("state")));
    const QJsonObject state = remote.Last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" ab cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Start"));
    // The default of true makes a missing entry fail the comparison; only an explicit false for
    // the disabled music action passes.
    QCOMPARE(state.value(QStringLiteral("enabled")).toObject().value(QStringLiteral("acStart_stop_music")).toBool(true),
             false);
    QCOMPARE(f.manager->PairedManagerCount(), 1);
    QCOMPARE(f.manager->PairedManager(0).DeviceId, remote.DeviceId);
    QVERIFY(f.manager->PairedManager(0).Connected);

    // A second greeting never reuses the first one's nonce.
    TTestRemote other;
    QVERIFY(other.Open(f.port()));
    QVERIFY(other.ServerNonce != nonce);
}

// Pairs the spelling a remote sends with the action that must run. The changed-case rows show that
// names are matched without regard to case; the others cover each published action except music,
// which starts disabled and has a test of its own.
void TestTetheringManager::publishedCommandRunsLikeAClick_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("action");
    QTest::newRow("Start_stop") << "Start_stop"
                                << "Start_stop";
    QTest::newRow("start_stop in lower case") << "start_stop"
                                              << "Start_stop";
    QTest::newRow("START_STOP in upper case") << "START_STOP"
                                              << "Start_stop";
    // Produces six rows, Act1Arrow to Act6Arrow, each sent in its own spelling.
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("Act%1Arrow").arg(n);
        QTest::newRow(qPrintable(name)) << name << name;
    }
    QTest::newRow("acreorderwaveleft") << "acreorderwaveleft"
                                       << "AcReorderWaveLeft";
    QTest::newRow("AcReorderWaveRight") << "AcReorderWaveRight"
                                        << "AcReorderWaveRight";
    QTest::newRow("AcJudgeStop") << "AcJudgeStop"
                                 << "AcJudgeStop";
    QTest::newRow("acStopSingleArrows") << "acStopSingleArrows"
                                        << "acStopSingleArrows";
}

// The number sent with a command comes back in its answers, and that is how they are told from
// other messages. The value 41 has no meaning beyond that.
void TestTetheringManager::publishedCommandRunsLikeAClick()
{
    QFETCH(QString, sent);
    QFETCH(QString, action);
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    remote.Run(sent, 41);
    QVERIFY(remote.WaitForAnswer(41, QStringLiteral("done")));
    // The whole list is compared, so a missing ack, a second done or the reverse order fails as
    // well.
    QCOMPARE(remote.AnswersTo(41), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(f.clicks, QStringList{action});
    // The ack names the action in its own spelling, not the sender's: a request for "start_stop"
    // is acknowledged as "Start_stop".
    QCOMPARE(remote.Last(QStringLiteral("ack")).value(QStringLiteral("action")).toString(), action);
}

// "done" means that the request has been dealt with, not that a handler ran. Triggering the
// disabled action emits nothing, so the remote sees ack and done while clicks stays empty.
void TestTetheringManager::disabledMusicIsAcknowledgedAndDoesNothing()
{
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    remote.Run(QStringLiteral("acStart_stop_music"), 1);
    QVERIFY(remote.WaitForAnswer(1, QStringLiteral("done")));
    QCOMPARE(remote.AnswersTo(1), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QVERIFY(f.clicks.isEmpty());

    // Once the setup has enabled music, the same request plays it.
    f.action(QStringLiteral("acStart_stop_music"))->setEnabled(true);
    // Nothing was bound or paired again in between, so the enabled flag counts as it stands when
    // the command runs.
    remote.Run(QStringLiteral("acStart_stop_music"), 2);
    QVERIFY(remote.WaitForAnswer(2, QStringLiteral("done")));
    QCOMPARE(f.clicks, QStringList{QStringLiteral("acStart_stop_music")});
}

// Besides the six unpublished window actions, "acresetround" shows that ignoring case does not let
// one of them through, the profile's name shows that it is no action, and "Start_stop " with its
// trailing space shows that names are not trimmed before they are matched.
void TestTetheringManager::unpublishedNameGetsAnErrorAndNothingRuns_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"AcResetRound", "ActSetup", "ActExitProg", "AcFullScreen", "AcResetWave", "acAbout",
                             "acresetround", "TetheringAppProfile1", "Start_stop "})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The refused command gets an error and no ack, because the name is turned down before anything is
// scheduled. The connection stays usable, which the second command depends on.
void TestTetheringManager::unpublishedNameGetsAnErrorAndNothingRuns()
{
    QFETCH(QString, name);
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    remote.Run(name, 5);
    QVERIFY(remote.WaitForAnswer(5, QStringLiteral("error")));
    QCOMPARE(remote.AnswersTo(5), QStringList{QStringLiteral("error")});
    QCOMPARE(remote.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-action"));
    // Let anything queued run: still nothing.
    remote.Run(QStringLiteral("AcJudgeStop"), 6);
    QVERIFY(remote.WaitForAnswer(6, QStringLiteral("done")));
    // Had the refused name run after all, its click would stand in this list beside AcJudgeStop.
    QCOMPARE(f.clicks, QStringList{QStringLiteral("AcJudgeStop")});
}

// The rows cover both an EArcheryError and a plain std::exception, since the remote must receive
// the message text of either one.
void TestTetheringManager::commandErrorGoesBackToThatRemote_data()
{
    QTest::addColumn<bool>("archeryError");
    QTest::newRow("the program's own error") << true;
    QTest::newRow("any other exception") << false;
}

// One guard serves two kinds of caller. When a remote started the command, the error travels back
// to that remote and the box stays empty; when the action is triggered locally, the same error
// goes to the box.
void TestTetheringManager::commandErrorGoesBackToThatRemote()
{
    QFETCH(bool, archeryError);
    ServiceFixture f;
    // As in the main window: each action's handler runs its command under the guard that
    // would show the error in a message box at the laptop.
    TNoBox box;
    // Only Act6Arrow throws. The other actions pass through the same guard and return normally, so
    // their "done" shows that the guard does not turn a success into an error.
    f.onClick = [archeryError, &box](const QString &aName) {
        RunGuarded(
            [&] {
                if (aName != QLatin1String("Act6Arrow"))
                    return;
                if (archeryError)
                    throw EArcheryError(QStringLiteral("'x' is not a valid integer value"));
                throw std::runtime_error("disk full");
            },
            box, nullptr);
    };
    TTestRemote remote, bystander;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    QVERIFY(bystander.Open(f.port()));
    QVERIFY(bystander.Pair(DefaultPassword));
    remote.Run(QStringLiteral("Act6Arrow"), 9);
    bystander.Run(QStringLiteral("Act2Arrow"), 1);
    QVERIFY(remote.WaitForAnswer(9, QStringLiteral("error")));
    QCOMPARE(remote.AnswersTo(9), (QStringList{QStringLiteral("ack"), QStringLiteral("error")}));
    const QJsonObject error = remote.Last(QStringLiteral("error"));
    QCOMPARE(error.value(QStringLiteral("code")).toString(), QStringLiteral("command-failed"));
    QCOMPARE(error.value(QStringLiteral("message")).toString(),
             archeryError ? QStringLiteral("'x' is not a valid integer value") : QStringLiteral("disk full"));
    // Nobody at the laptop is asked to click anything, and the other remote goes on.
    QVERIFY(bystander.WaitForAnswer(1, QStringLiteral("done")));
    QVERIFY(!bystander.Has(QStringLiteral("error")));
    remote.Run(QStringLiteral("Act1Arrow"), 10);
    QVERIFY(remote.WaitForAnswer(10, QStringLiteral("done")));
    // The failed command is in the list too, because its name was recorded before the handler
    // threw.
    QCOMPARE(f.clicks,
             (QStringList{QStringLiteral("Act6Arrow"), QStringLiteral("Act2Arrow"), QStringLiteral("Act1Arrow")}));
    QVERIFY(box.shown.isEmpty());
    // The same command clicked at the laptop still shows its error there.
    f.action(QStringLiteral("Act6Arrow"))->trigger();
    QCOMPARE(box.shown.size(), 1);
}

// Two remotes are needed: the first one's command keeps the handler busy while the second one's
// arrives. The second may be accepted meanwhile, but must not start until the first handler has
// returned.
void TestTetheringManager::commandsRunOneAtATimeEvenInANestedLoop()
{
    ServiceFixture f;
    TTestRemote a, b;
    QVERIFY(a.Open(f.port()));
    QVERIFY(a.Pair(DefaultPassword));
    QVERIFY(b.Open(f.port()));
    QVERIFY(b.Pair(DefaultPassword));
    // Counts handlers that are active at the same time. If AcJudgeStop started inside the nested
    // loop, depth would go from 1 to 2 and deepest would keep that 2 after both had returned.
    int depth = 0;
    int deepest = 0;
    QStringList clicksSeenInside;
    f.onClick = [&](const QString &aName) {
        ++depth;
        deepest = qMax(deepest, depth);
        // As a modal dialog would: the event loop spins inside the command while another
        // remote's command comes in and is scheduled.
        if (aName == QLatin1String("Start_stop")) {
            b.Run(QStringLiteral("AcJudgeStop"), 2);
            (void)QTest::qWaitFor([&] { return f.profile.Waiting() > 0; });
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            // A copy taken while Start_stop is still running. The full list is compared later, so
            // the two together show what ran inside the handler and what ran after it.
            clicksSeenInside = f.clicks;
        }
        --depth;
    };
    a.Run(QStringLiteral("Start_stop"), 1);
    // The second remote's command finishes last, so its answer is awaited first; by then both
    // handlers have run.
    QVERIFY(b.WaitForAnswer(2, QStringLiteral("done")));
    QVERIFY(a.WaitForAnswer(1, QStringLiteral("done")));
    QCOMPARE(clicksSeenInside, QStringList{QStringLiteral("Start_stop")});
    QCOMPARE(f.clicks, (QStringList{QStringLiteral("Start_stop"), QStringLiteral("AcJudgeStop")}));
    QCOMPARE(deepest, 1);
}

// The limit counts the running command as well as those queued behind it. With a limit of 2,
// numbers 1 and 2 are accepted, and 3 and 4 get "busy" without an ack.
void TestTetheringManager::tooManyWaitingCommandsAreRefused()
{
    TRemoteLimits limits;
    limits.MaxWaitingCommands = 2;
    ServiceFixture f(limits);
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    // The first command holds the window until the remote has had an answer to all four: the
    // first two wait (one running, one queued), the other two are refused.
    bool held = false;
    f.onClick = [&](const QString &) {
        // std::exchange sets the flag and hands back its old value: the first click gets false and
        // goes on to wait, the later ones get true and return at once. Without it the second
        // command would wait here as well.
        if (std::exchange(held, true))
            return;
        (void)QTest::qWaitFor([&] { return !remote.AnswersTo(4).isEmpty() || remote.Disconnected; });
    };
    for (int id = 1; id <= 4; ++id)
        remote.Run(QStringLiteral("Act1Arrow"), id);
    QVERIFY(remote.WaitForAnswer(2, QStringLiteral("done")));
    QCOMPARE(remote.AnswersTo(1), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    QCOMPARE(remote.AnswersTo(2), (QStringList{QStringLiteral("ack"), QStringLiteral("done")}));
    for (int id : {3, 4})
        QCOMPARE(remote.AnswersTo(id), QStringList{QStringLiteral("error")});
    // Goes through everything received, so an error of another kind anywhere in the exchange would
    // be caught, not just in the answers to 3 and 4.
    for (const QJsonObject &m : remote.Received)
        if (m.value(QStringLiteral("type")).toString() == QLatin1String("error"))
            QCOMPARE(m.value(QStringLiteral("code")).toString(), QStringLiteral("busy"));
    QCOMPARE(f.clicks, (QStringList{QStringLiteral("Act1Arrow"), QStringLiteral("Act1Arrow")}));
    // Once they have run, the remote may send again.
    remote.Run(QStringLiteral("Act2Arrow"), 5);
    QVERIFY(remote.WaitForAnswer(5, QStringLiteral("done")));
}

// Wrong proofs are counted by address and not by connection. Five are answered as wrong; after
// that a proof from the address is turned down whether it is right or not.
void TestTetheringManager::wrongProofsHoldTheAddressBack()
{
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    // The five misses lie a second apart, and each gets "wrong-proof", so the fifth is still
    // judged. The hold starts with the attempt after it.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!remote.Pair(QStringLiteral("guess%1").arg(i)));
        QCOMPARE(remote.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
                 QStringLiteral("wrong-proof"));
        f.advance(1000);
    }
    // Held back now: even the right password is refused without being looked at ...
    QVERIFY(!remote.Pair(DefaultPassword));
    QCOMPARE(remote.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("throttled"));
    // A second has passed since the last miss, so part of the wait is already over. Checking only
    // a lower bound keeps the test from depending on how the rest is rounded.
    QVERIFY(remote.Last(QStringLiteral("error")).value(QStringLiteral("retryAfter")).toInt() > 50);
    // ... also on a new connection from the same address.
    TTestRemote again;
    QVERIFY(again.Open(f.port()));
    QVERIFY(!again.Pair(DefaultPassword));
    QCOMPARE(again.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    QCOMPARE(f.manager->PairedManagerCount(), 0);

    // A minute later the address may try again.
    f.stopWatch->advance(60000);
    TTestRemote later;
    QVERIFY(later.Open(f.port()));
    QVERIFY(later.Pair(DefaultPassword));
}

// A pairing outlives its connection. The client's id and key are enough to take it up again,
// without the password and without adding a second pairing.
void TestTetheringManager::reloadResumesThePairing()
{
    ServiceFixture f;
    QString device;
    QByteArray key;
    {
        TTestRemote page;
        QVERIFY(page.Open(f.port()));
        QVERIFY(page.Pair(DefaultPassword));
        // Copied out before the block ends, because the client that holds them is destroyed there.
        device = page.DeviceId;
        key = page.DeviceKey;
    } // the page is reloaded: its connection goes
    // The service learns of the closed connection only when the socket event reaches it. Without
    // this wait, the check that the pairing is no longer connected could run too early.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 0; }));
    QCOMPARE(f.manager->PairedManagerCount(), 1);
    QVERIFY(!f.manager->PairedManager(0).Connected);

    TTestRemote reloaded;
    QVERIFY(reloaded.Open(f.port()));
    QVERIFY(reloaded.Resume(device, key));
    QVERIFY(reloaded.WaitFor(QStringLiteral("state")));
    // Still one: resuming attaches the new connection to the pairing that is already there.
    QCOMPARE(f.manager->PairedManagerCount(), 1);
    reloaded.Run(QStringLiteral("start_stop"), 3);
    QVERIFY(reloaded.WaitForAnswer(3, QStringLiteral("done")));

    // A key that is not the pairing's does not resume it.
    TTestRemote forger;
    QVERIFY(forger.Open(f.port()));
    // The key is made by the same function from the right password, but from other inputs, so it
    // has the proper form and the wrong value. The device is known, hence "wrong-proof" and not
    // "unknown-device".
    QVERIFY(!forger.Resume(device, TRemoteProtocol::DeviceKeyFor(DefaultPassword, "x", "y")));
    QCOMPARE(forger.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("wrong-proof"));
}

// Switching off closes every connection and ends the pairings, not just the listening. Switching
// on again starts with none, so an earlier device key is of no use even before the password is
// considered.
void TestTetheringManager::offThenOnWithANewPassword()
{
    ServiceFixture f;
    TTestRemote old;
    QVERIFY(old.Open(f.port()));
    QVERIFY(old.Pair(DefaultPassword));
    // Saved while the service is listening, to show later that this port no longer accepts anyone.
    const quint16 firstPort = f.port();

    TTestRemote stranger; // connected, not paired
    QVERIFY(stranger.Open(f.port()));

    f.manager->SetEnabled(false);
    QVERIFY(!f.manager->Enabled());
    QVERIFY(!f.manager->IsListening());
    // Switching off ends every pairing: the paired remote is told so.
    QVERIFY(old.WaitForDisconnect());
    QVERIFY(old.Has(QStringLiteral("unpaired")));
    QVERIFY(stranger.WaitForDisconnect());
    // The stranger had no pairing to lose, so what is checked is the close code for a server that
    // is going away.
    QCOMPARE(stranger.CloseCode, QWebSocketProtocol::CloseCodeGoingAway);
    QCOMPARE(f.manager->PairedManagerCount(), 0);
    TTestRemote refused;
    QVERIFY(!refused.Open(firstPort));
    f.manager->SetEnabled(false); // already off: nothing happens

    f.manager->SetPassword(QStringLiteral("Arrow2024"));
    f.manager->SetEnabled(true);
    QVERIFY(f.manager->IsListening());
    TTestRemote newcomer;
    QVERIFY(newcomer.Open(f.port()));
    // Both attempts use one connection: a wrong proof is answered with an error but leaves the
    // connection open for another try.
    QVERIFY(!newcomer.Pair(DefaultPassword));
    QVERIFY(newcomer.Pair(QStringLiteral("Arrow2024")));
    TTestRemote returning;
    QVERIFY(returning.Open(f.port()));
    QVERIFY(!returning.Resume(old.DeviceId, old.DeviceKey));
    QCOMPARE(returning.LastError(), QStringLiteral("unknown-device"));
    // The one pairing is the newcomer's; the refused resume has not brought the old one back.
    QCOMPARE(f.manager->PairedManagerCount(), 1);
}

// The column "ends" tells whether pairings and links made before the change must be gone after it.
// The last two rows set what is already set, and that must disturb nobody.
void TestTetheringManager::earlierPairingsEnd_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("ends");
    QTest::newRow("a new password") << QStringLiteral("password") << true;
    QTest::newRow("switched off and on") << QStringLiteral("off-on") << true;
    QTest::newRow("all phones disconnected") << QStringLiteral("revoke") << true;
    QTest::newRow("the same password confirmed again") << QStringLiteral("same-password") << false;
    QTest::newRow("switched on while on") << QStringLiteral("on") << false;
}

// Sets up one of each thing a change could end: a pairing in use, a pairing whose phone is away,
// and a link not yet used. All three must go together or stay together.
void TestTetheringManager::earlierPairingsEnd()
{
    QFETCH(QString, change);
    QFETCH(bool, ends);
    ServiceFixture f;
    QStringList unpaired;
    f.manager->SetOnUnpaired([&](const TTetheringManagerInfo &aInfo) { unpaired << aInfo.DeviceId; });
    TTestRemote connected;
    QVERIFY(connected.Open(f.port()));
    QVERIFY(connected.Pair(DefaultPassword));
    QString device;
    QByteArray key;
    {
        TTestRemote page; // paired, then the phone went to sleep
        QVERIFY(page.Open(f.port()));
        QVERIFY(page.Pair(DefaultPassword));
        device = page.DeviceId;
        key = page.DeviceKey;
    }
    // One connection is left, the one in use. Waiting for it makes sure that the other pairing
    // really is unconnected when the change comes.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 1; }));
    const QString link = f.manager->NewPairingLink();
    const QByteArray token = LinkToken(link);
    // Checked before the change, so that a later refusal of the link cannot come from a token that
    // was cut out of it wrongly.
    QVERIFY(TRemoteProtocol::IsLinkToken(token));

    if (change == QLatin1String("password")) {
        f.manager->SetPassword(QStringLiteral("Arrow2024"));
    } else if (change == QLatin1String("off-on")) {
        f.manager->SetEnabled(false);
        f.manager->SetEnabled(true);
    } else if (change == QLatin1String("revoke")) {
        f.manager->RevokeAll();
    } else if (change == QLatin1String("same-password")) {
        f.manager->SetPassword(DefaultPassword);
    } else {
        f.manager->SetEnabled(true);
    }

    // Both connect after the change, and f.port() is read again because the off-on row has
    // restarted the service, possibly on another port.
    TTestRemote resumer, linker;
    QVERIFY(resumer.Open(f.port()));
    QVERIFY(linker.Open(f.port()));
    if (ends) {
        QVERIFY(connected.WaitForDisconnect());
        QVERIFY(connected.Has(QStringLiteral("unpaired")));
        QCOMPARE(unpaired, (QStringList{device, connected.DeviceId})); // the last paired first
        QCOMPARE(f.manager->PairedManagerCount(), 0);
        QVERIFY(!resumer.Resume(device, key));
        QCOMPARE(resumer.LastError(), QStringLiteral("unknown-device"));
        QVERIFY(!f.manager->PairingLinkValid(link));
        QVERIFY(!linker.PairLink(token));
        QCOMPARE(linker.LastError(), QStringLiteral("link-expired"));
    } else {
        connected.Run(QStringLiteral("Act1Arrow"), 1);
        QVERIFY(connected.WaitForAnswer(1, QStringLiteral("done")));
        QVERIFY(unpaired.isEmpty());
        QVERIFY(resumer.Resume(device, key));
        QVERIFY(f.manager->PairingLinkValid(link));
        QVERIFY(linker.PairLink(token));
        // Three pairings: the one in use, the one just resumed, and the one the link has added.
        QCOMPARE(f.manager->PairedManagerCount(), 3);
    }
}

// A link is good for less than 300000 ms, which is five minutes: at 299999 it still pairs, at
// 300000 it does not. The last row lets no time pass, so only the newer link can be the reason for
// the refusal.
void TestTetheringManager::pairingLinkPairsOnePhoneOnce_data()
{
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<bool>("renewed");
    QTest::addColumn<bool>("pairs");
    QTest::newRow("at once") << 0LL << false << true;
    QTest::newRow("just before five minutes") << 299999LL << false << true;
    QTest::newRow("after five minutes") << 300000LL << false << false;
    QTest::newRow("after a new link was made") << 0LL << true << false;
}

// A link stops working in three ways: by being used, by age, or because a newer one was made. Each
// row ends with the link invalid, whether the phone got in or not.
void TestTetheringManager::pairingLinkPairsOnePhoneOnce()
{
    QFETCH(qint64, laterMs);
    QFETCH(bool, renewed);
    QFETCH(bool, pairs);
    ServiceFixture f;
    const QString link = f.manager->NewPairingLink();
    QVERIFY(link.startsWith(QStringLiteral("http://127.0.0.1:%1/#pair=").arg(f.port())));
    const QByteArray token = LinkToken(link);
    // Making the second link is what replaces the first; the phone then tries the token of the
    // first.
    if (renewed)
        QVERIFY(LinkToken(f.manager->NewPairingLink()) != token);
    // No tick follows, so the age of the link must be judged at the moment it is presented.
    f.stopWatch->advance(laterMs);

    TTestRemote phone;
    QVERIFY(phone.Open(f.port()));
    QCOMPARE(phone.PairLink(token), pairs);
    QVERIFY(!f.manager->PairingLinkValid(link)); // used, expired or replaced
    if (!pairs) {
        QCOMPARE(phone.LastError(), QStringLiteral("link-expired"));
        QCOMPARE(f.manager->PairedManagerCount(), 0);
        return;
    }
    // The clock proved that it made the link; the phone runs commands without a password.
    QVERIFY(phone.ServerProofOk);
    phone.Run(QStringLiteral("Start_stop"), 1);
    QVERIFY(phone.WaitForAnswer(1, QStringLiteral("done")));
    // A second phone with the same link is refused; the first resumes with its key.
    TTestRemote second;
    QVERIFY(second.Open(f.port()));
    QVERIFY(!second.PairLink(token));
    QCOMPARE(second.LastError(), QStringLiteral("link-expired"));
    TTestRemote reloaded;
    QVERIFY(reloaded.Open(f.port()));
    QVERIFY(reloaded.Resume(phone.DeviceId, phone.DeviceKey));
    // Still one pairing: the second phone was refused, and the reload took up the first phone's.
    QCOMPARE(f.manager->PairedManagerCount(), 1);
}

// Runs the fixture's close query, and checks both the order in which the pairings end and what
// each remote is told.
void TestTetheringManager::closeQueryUnpairsLastPairedFirst()
{
    ServiceFixture f;
    QStringList unpaired;
    f.manager->SetOnUnpaired([&](const TTetheringManagerInfo &aInfo) { unpaired << aInfo.DeviceId; });
    TTestRemote first, second, third;
    QStringList pairedOrder;
    // The remotes pair strictly one after another, so pairedOrder holds the order in which the
    // manager added them.
    for (TTestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->Open(f.port()));
        QVERIFY(remote->Pair(DefaultPassword));
        pairedOrder << remote->DeviceId;
    }
    QCOMPARE(f.manager->PairedManagerCount(), 3);

    f.closeQuery();

    QCOMPARE(f.manager->PairedManagerCount(), 0);
    QCOMPARE(unpaired, (QStringList{pairedOrder[2], pairedOrder[1], pairedOrder[0]}));
    for (TTestRemote *remote : {&first, &second, &third}) {
        QVERIFY(remote->WaitForDisconnect());
        QVERIFY(remote->Has(QStringLiteral("unpaired")));
    }
    // An unpaired remote cannot resume.
    TTestRemote back;
    QVERIFY(back.Open(f.port()));
    QVERIFY(!back.Resume(first.DeviceId, first.DeviceKey));
    QCOMPARE(back.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-device"));
}

// Ending a pairing from the phone looks the same to it as being unpaired by the clock: an
// "unpaired" message, then the connection closes, and the manager's entry is gone.
void TestTetheringManager::remoteCanEndItsPairing()
{
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    remote.SendJson({{QStringLiteral("type"), QStringLiteral("unpair")}});
    QVERIFY(remote.WaitForDisconnect());
    QVERIFY(remote.Has(QStringLiteral("unpaired")));
    QCOMPARE(f.manager->PairedManagerCount(), 0);
}

// A state message goes out when the state differs from what was sent before, either on a tick or
// straight after NotifyStateChanged, and only to remotes that have paired.
void TestTetheringManager::stateIsPushedToPairedRemotesOnChange()
{
    ServiceFixture f;
    TTestRemote paired, stranger;
    QVERIFY(paired.Open(f.port()));
    QVERIFY(paired.Pair(DefaultPassword));
    QVERIFY(paired.WaitFor(QStringLiteral("state")));
    QVERIFY(stranger.Open(f.port()));
    // Later checks compare with this count, so they see just the messages caused by the changes
    // below.
    const int before = paired.Count(QStringLiteral("state"));

    f.advance(100); // nothing changed: nothing sent
    f.state.Time = 10;
    // The value holds alpha, red, green and blue, one byte each. The alpha FF is left out of the
    // message and 00, FF and 7F become "#00ff7f".
    f.state.Colour = 0xFF00FF7F;
    f.state.Strip = QStringLiteral(" AB cd");
    f.state.StartCaption = QStringLiteral("Change Wave");
    // Four fields have changed, but the tick sends one message with all of them, hence before + 1.
    f.advance(100);
    QVERIFY(QTest::qWaitFor([&] { return paired.Count(QStringLiteral("state")) == before + 1; }));
    const QJsonObject state = paired.Last(QStringLiteral("state"));
    QCOMPARE(state.value(QStringLiteral("time")).toInt(), 10);
    QCOMPARE(state.value(QStringLiteral("colour")).toString(), QStringLiteral("#00ff7f"));
    QCOMPARE(state.value(QStringLiteral("strip")).toString(), QStringLiteral(" AB cd"));
    QCOMPARE(state.value(QStringLiteral("start")).toString(), QStringLiteral("Change Wave"));
    QVERIFY(state.value(QStringLiteral("display")).toBool());

    f.action(QStringLiteral("AcJudgeStop"))->setEnabled(false);
    // No tick here: the notification alone must make the service read the state again. An action's
    // enabled flag is part of that state, although it is not a field of f.state.
    f.manager->NotifyStateChanged();
    QVERIFY(QTest::qWaitFor([&] { return paired.Count(QStringLiteral("state")) == before + 2; }));
    QCOMPARE(paired.Last(QStringLiteral("state"))
                 .value(QStringLiteral("enabled"))
                 .toObject()
                 .value(QStringLiteral("AcJudgeStop"))
                 .toBool(true),
             false);
    // The change has already been sent by the notification, so this tick must not send it a second
    // time.
    f.advance(100);
    QTest::qWait(0);
    QCOMPARE(paired.Count(QStringLiteral("state")), before + 2);
    QVERIFY(!stranger.Has(QStringLiteral("state")));
}

// The 5 KiB row is complete JSON, so it is not turned down for bad syntax. An unknown action alone
// would not close the connection either, as unpublishedNameGetsAnErrorAndNothingRuns shows; that
// leaves its size.
void TestTetheringManager::badInputClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("binary");
    QTest::newRow("not JSON") << QByteArray("start the clock") << false;
    QTest::newRow("a frame of 5 KiB") << (R"({"type":"run","action":")" + QByteArray(5000, 'a') + "\"}") << false;
    QTest::newRow("a binary frame") << QByteArray("\x01\x02", 2) << true;
}

// The remote is paired first, to show that a paired one gets no leniency for bad input, and that
// losing the connection does not cost it the pairing.
void TestTetheringManager::badInputClosesTheConnection()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, binary);
    ServiceFixture f;
    TTestRemote remote;
    QVERIFY(remote.Open(f.port()));
    QVERIFY(remote.Pair(DefaultPassword));
    if (binary)
        remote.Socket.sendBinaryMessage(frame);
    else
        remote.Socket.sendTextMessage(QString::fromUtf8(frame));
    QVERIFY(remote.WaitForDisconnect());
    QVERIFY(f.clicks.isEmpty());
    QCOMPARE(f.manager->PairedManagerCount(), 1); // the pairing itself stays
}

// An unpaired connection has ten seconds. The fake clock stands still while the clients connect,
// so 9900 ms leaves the idle one open and another 100 ms brings it to exactly 10000 and closes it.
void TestTetheringManager::connectionThatNeverPairsIsClosed()
{
    ServiceFixture f;
    TTestRemote idle, paired;
    QVERIFY(idle.Open(f.port()));
    QVERIFY(paired.Open(f.port()));
    QVERIFY(paired.Pair(DefaultPassword));
    f.advance(9900);
    // Lets the event loop run, so that a close sent too early would have a chance to show up in
    // the next check.
    QTest::qWait(0);
    QVERIFY(!idle.Disconnected);
    f.advance(100);
    QVERIFY(idle.WaitForDisconnect());
    QCOMPARE(idle.CloseCode, QWebSocketProtocol::CloseCodePolicyViolated);
    QVERIFY(!paired.Disconnected);
}

// With room for three, the fourth connection does not get as far as a greeting, so Open returns
// false. None of them has paired: the cap counts connections, not pairings.
void TestTetheringManager::connectionCapRefusesTheExtraOne()
{
    TRemoteLimits limits;
    limits.MaxConnections = 3;
    ServiceFixture f(limits);
    TTestRemote a, b, c, extra;
    QVERIFY(a.Open(f.port()));
    QVERIFY(b.Open(f.port()));
    QVERIFY(c.Open(f.port()));
    QVERIFY(!extra.Open(f.port()));
    QVERIFY(extra.Disconnected);
    // Room again once one has gone.
    a.Socket.close();
    // The place is free only once the service has noticed the close, so the next client has to
    // wait for the count to drop.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 2; }));
    TTestRemote next;
    QVERIFY(QTest::qWaitFor([&] { return next.Open(f.port()); }));
}

// The filter decides before any greeting, so a refused peer sees Open fail. It is asked once for
// the one connection, with the address of the peer.
void TestTetheringManager::peerOutsideTheFilterIsRefused()
{
    ServiceFixture f;
    QList<QHostAddress> asked;
    f.manager->SetPeerFilter([&](const QHostAddress &aPeer) {
        asked << aPeer;
        return false;
    });
    TTestRemote remote;
    QVERIFY(!remote.Open(f.port()));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().isLoopback());
}

void TestTetheringManager::nothingSecretIsLogged()
{
    // A message handler is a plain function pointer, so the lambda cannot capture anything; a
    // static list can be reached without a capture. It is cleared first because it would keep its
    // contents if the test ran again.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &aText) { logged << aText; });
    QByteArray key;
    {
        ServiceFixture f;
        TTestRemote remote;
        QVERIFY(remote.Open(f.port()));
        // A failed attempt comes first, so the messages of that path are searched along with those
        // of pairing, running and unpairing.
        QVERIFY(!remote.Pair(QStringLiteral("wrong")));
        QVERIFY(remote.Pair(DefaultPassword));
        key = remote.DeviceKey;
        remote.Run(QStringLiteral("Start_stop"), 1);
        QVERIFY(remote.WaitForAnswer(1, QStringLiteral("done")));
        f.closeQuery();
        QVERIFY(remote.WaitForDisconnect());
    }
    qInstallMessageHandler(previous);
    const QString all = logged.join(u'\n');
    QVERIFY(!all.contains(DefaultPassword));
    // The key is binary, so the search is for its hexadecimal form, the way it would appear in a
    // text log.
    QVERIFY(!all.contains(QString::fromLatin1(key.toHex())));
}

// The first row opens 50 connections more than the service has room for and sends nothing on them.
// The second fills the places exactly and keeps sending, to show that activity does not prolong
// the time allowed.
void TestTetheringManager::placesComeBackAfterTimeOut_data()
{
    QTest::addColumn<int>("connections");
    QTest::addColumn<bool>("trickle");
    QTest::newRow("150 idle connections") << 150 << false;
    QTest::newRow("100 connections sending their head a byte at a time") << 100 << true;
}

// Uses bare TCP sockets that do not finish their HTTP request, so these connections stay in the
// stage before the WebSocket exists. The time limit must cover that stage too and give the places
// back.
void TestTetheringManager::placesComeBackAfterTimeOut()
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
    // One more beyond the cap is refused at once; once it is, every earlier one has been
    // taken in (or refused), at the time that is now.
    QTcpSocket probe;
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.1.255.1"))));
    probe.connectToHost(QHostAddress::LocalHost, f.port());
    // The state is looked at first because waitForDisconnected reports failure for a socket that
    // is already unconnected, which here would be a success.
    QVERIFY(probe.state() == QAbstractSocket::UnconnectedState || probe.waitForDisconnected(5000));
    // In the 150 row, sockets 100 to 149 must have been refused. In the 100 row this loop does
    // nothing.
    for (int i = 100; i < connections; ++i)
        QVERIFY(sockets[size_t(i)]->state() == QAbstractSocket::UnconnectedState ||
                sockets[size_t(i)]->waitForDisconnected(5000));
    // The blank line that ends an HTTP head is left out, so even the full text would not complete
    // the request.
    const QByteArray head = "GET / HTTP/1.1\r\nHost: x\r\n";
    // Five rounds of 2000 ms make the ten seconds. The variable goes 0, 2, 4, 6, 8, so half of it
    // picks bytes 0 to 4, the text "GET /". Each round first checks that the sockets are still
    // connected, the last time at eight seconds.
    for (int second = 0; second < 10; second += 2) {
        for (int i = 0; i < qMin(connections, 100); ++i) {
            QCOMPARE(sockets[size_t(i)]->state(), QAbstractSocket::ConnectedState);
            if (trickle) {
                sockets[size_t(i)]->write(head.mid(second / 2, 1));
                QVERIFY(sockets[size_t(i)]->waitForBytesWritten(5000));
            }
        }
        f.advance(2000);
    }
    // Ten seconds without a complete head: every one of them is dropped ...
    for (int i = 0; i < qMin(connections, 100); ++i)
        QVERIFY(sockets[size_t(i)]->state() == QAbstractSocket::UnconnectedState ||
                sockets[size_t(i)]->waitForDisconnected(5000));
    sockets.clear();
    // ... and all 100 places are free again: a phone pairs, 99 others are greeted.
    TTestRemote phone;
    QVERIFY(phone.Open(f.port()));
    QVERIFY(phone.Pair(DefaultPassword));
    std::vector<std::unique_ptr<TRawWebSocket>> others;
    for (int i = 0; i < 99; ++i) {
        others.push_back(std::make_unique<TRawWebSocket>());
        QVERIFY2(others.back()->Open(QHostAddress(QStringLiteral("127.0.3.%1").arg(i + 1)), f.port()),
                 qPrintable(QString::number(i)));
    }
    QTRY_COMPARE(f.manager->ConnectionCount(), 100);
}

// Connections are limited for each address as well as in total. The stranger can use up its own
// share only, so places remain for the phone in each of the five rounds.
void TestTetheringManager::reconnectingStrangerCannotCrowdOutTheRemote()
{
    ServiceFixture f;
    const QHostAddress stranger(QStringLiteral("127.0.0.2"));
    std::vector<std::unique_ptr<TRawWebSocket>> held;
    int refused = 0;
    for (int round = 0; round < 5; ++round) {
        // The stranger opens WebSockets that never pair, as fast as it can, 110 a round.
        held.clear();
        for (int i = 0; i < 110; ++i) {
            auto socket = std::make_unique<TRawWebSocket>();
            if (socket->Open(stranger, f.port()))
                held.push_back(std::move(socket));
            else
                ++refused;
        }
        // Of 110 attempts at most 16 may stay open, so at least 94 are refused in each round.
        QVERIFY(held.size() <= 16);
        // The real remote, from its own address, pairs every time.
        TTestRemote phone;
        QVERIFY(phone.Open(f.port()));
        QVERIFY(phone.Pair(DefaultPassword));
        phone.Run(QStringLiteral("Act1Arrow"), round);
        QVERIFY(phone.WaitForAnswer(round, QStringLiteral("done")));
        // Ten seconds and a tick end the stranger's unpaired connections, so the next round does
        // not start with its share still taken.
        f.advance(10000); // the stranger's WebSockets time out
    }
    QVERIFY(refused > 0);
    QCOMPARE(f.clicks.size(), 5);
}

// Besides the count for each address there is one for all of them together. Once that is spent,
// password attempts from anywhere have to wait, but resuming with a device key still works.
void TestTetheringManager::guessesFromManyAddressesSpendTheGlobalBudget()
{
    ServiceFixture f;
    TTestRemote paired;
    QVERIFY(paired.Open(f.port()));
    QVERIFY(paired.Pair(DefaultPassword));
    paired.Socket.close();
    // This pairing is made and its connection closed before the guessing starts; it is the one
    // that has to come back at the end.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 0; }));

    // Five wrong passwords from each of forty addresses: no address alone is held back
    // before its fifth, but together they spend the budget.
    QStringList answers;
    for (int address = 0; address < 40; ++address) {
        TRawWebSocket guesser;
        // The raw client is used because it can choose the address it connects from, which gives
        // each group of five guesses a different one.
        QVERIFY(guesser.Connect(QHostAddress(QStringLiteral("127.0.4.%1").arg(address + 1)), f.port()));
        QVERIFY(guesser.Upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
        QByteArray nonce = guesser.NextJson().value(QStringLiteral("nonce")).toString().toLatin1();
        for (int guess = 0; guess < 5; ++guess) {
            const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
            guesser.SendJson(
                {{QStringLiteral("type"), QStringLiteral("pair")},
                 {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                 {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                 {QStringLiteral("proof"), QString::fromLatin1(TRemoteProtocol::PairProof(
                                               QStringLiteral("guess%1").arg(guess), nonce, clientNonce))}});
            const QJsonObject answer = guesser.NextJson();
            answers << answer.value(QStringLiteral("code")).toString();
            // Each proof is built on a nonce from the service, so the next guess uses the one that
            // came with this answer.
            nonce = answer.value(QStringLiteral("nonce")).toString().toLatin1();
        }
    }
    // Of 200 guesses at most 31 may be judged at all. The two bounds add up to 191, which leaves a
    // little room in where exactly the budget runs out.
    QVERIFY(answers.count(QStringLiteral("wrong-proof")) <= 31);
    QVERIFY(answers.count(QStringLiteral("throttled")) >= 160);
    // Now even the right password from a new address waits ...
    TRawWebSocket newcomer;
    QVERIFY(newcomer.Connect(QHostAddress(QStringLiteral("127.0.5.1")), f.port()));
    QVERIFY(newcomer.Upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
    const QByteArray nonce = newcomer.NextJson().value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
    newcomer.SendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                       {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                       {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                       {QStringLiteral("proof"),
                        QString::fromLatin1(TRemoteProtocol::PairProof(DefaultPassword, nonce, clientNonce))}});
    const QJsonObject answer = newcomer.NextJson();
    QCOMPARE(answer.value(QStringLiteral("code")).toString(), QStringLiteral("throttled"));
    // The fake clock has not moved during the guessing, so the wait is checked before any of it
    // has passed.
    QVERIFY(answer.value(QStringLiteral("retryAfter")).toInt() >= 25);
    // ... while a phone paired before comes back with its device key.
    TTestRemote back;
    QVERIFY(back.Open(f.port()));
    QVERIFY(back.Resume(paired.DeviceId, paired.DeviceKey));
    QCOMPARE(f.manager->PairedManagerCount(), 1);
}

// Answers to a client that does not read them pile up in the service. Past a limit the service
// must drop that connection instead of storing more, and the other remote must not notice.
void TestTetheringManager::remoteThatStopsReadingIsDropped()
{
    TRemoteLimits limits;
    // Small limits let the queue fill up after little traffic, which keeps the test short.
    limits.MaxQueuedBytes = 16384;
    limits.StateQueueBytes = 4096;
    ServiceFixture f(limits);
    TRawWebSocket reader;
    QVERIFY(reader.Connect(QHostAddress(QStringLiteral("127.0.0.2")), f.port(), 4096));
    QVERIFY(reader.Upgrade("127.0.0.1:" + QByteArray::number(f.port())).startsWith("HTTP/1.1 101"));
    const QByteArray nonce = reader.NextJson().value(QStringLiteral("nonce")).toString().toLatin1();
    const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
    reader.SendJson({{QStringLiteral("type"), QStringLiteral("pair")},
                     {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                     {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
                     {QStringLiteral("proof"),
                      QString::fromLatin1(TRemoteProtocol::PairProof(DefaultPassword, nonce, clientNonce))}});
    QCOMPARE(reader.NextJson().value(QStringLiteral("type")).toString(), QStringLiteral("paired"));
    TTestRemote bystander;
    QVERIFY(bystander.Open(f.port()));
    QVERIFY(bystander.Pair(DefaultPassword));

    // From now on it only sends: commands (answered "busy" beyond the few that may wait)
    // and the state changes under it. It must be dropped long before this loop ends.
    reader.Socket.setReadBufferSize(1024);
    const QByteArray run = R"({"type":"run","action":"Act1Arrow","id":1})";
    int sent = 0;
    // Sends in batches of 100 until the service closes the connection. The 200000 is only a stop
    // for the case that it does not, and the check after the loop reports that.
    for (; sent < 200000 && reader.Socket.state() == QAbstractSocket::ConnectedState; sent += 100) {
        for (int i = 0; i < 100; ++i)
            reader.SendFrame(0x1, run);
        f.state.Time = sent % 100;
        f.manager->NotifyStateChanged();
        // Writing and event handling take turns, so the commands really leave this client and the
        // service's events are dealt with between batches.
        reader.Socket.waitForBytesWritten(100);
        QCoreApplication::processEvents();
    }
    QVERIFY2(sent < 200000, "the remote was never dropped");
    // The remaining connection is the bystander's.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 1; }));
    // The other remote goes on.
    bystander.Run(QStringLiteral("AcJudgeStop"), 77);
    QVERIFY(bystander.WaitForAnswer(77, QStringLiteral("done")));
}

// The close codes are those of the WebSocket standard: 1002 for a protocol error, 1009 for a
// message too big, 1003 for a kind of data not accepted, 1007 for text that is not valid. The
// unmasked row carries a proper "unpair" request, so only the missing mask can be what is wrong
// with it.
void TestTetheringManager::framingFaultsAreAnsweredThenClosed_data()
{
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("closeCode");
    QTest::newRow("an unmasked frame") << 0x1 << QByteArray(R"({"type":"unpair"})") << false << 1002;
    QTest::newRow("a frame of 5 KiB") << 0x1 << QByteArray(5000, 'a') << true << 1009;
    QTest::newRow("a binary frame") << 0x2 << QByteArray("\x01\x02", 2) << true << 1003;
    QTest::newRow("text that is not UTF-8") << 0x1 << QByteArray("\xff\xfe", 2) << true << 1007;
    QTest::newRow("an unknown opcode") << 0x3 << QByteArray("x") << true << 1002;
}

// A raw client is needed, because an ordinary WebSocket library masks its frames and would not
// send these faults. Each one is answered in a fixed order: an error message, then the close frame
// with its code, then the end of the connection.
void TestTetheringManager::framingFaultsAreAnsweredThenClosed()
{
    QFETCH(int, opcode);
    QFETCH(QByteArray, payload);
    QFETCH(bool, masked);
    QFETCH(int, closeCode);
    ServiceFixture f;
    TRawWebSocket remote;
    QVERIFY(remote.Open(QHostAddress(QStringLiteral("127.0.0.2")), f.port()));
    remote.SendFrame(opcode, payload, masked);
    const QJsonObject error = remote.NextJson();
    QCOMPARE(error.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
    QCOMPARE(error.value(QStringLiteral("code")).toString(), QStringLiteral("malformed"));
    // An empty text means that nothing more was said before the close; reading on to that point
    // comes before the check of CloseCode.
    QVERIFY(remote.NextText().isEmpty());
    QCOMPARE(remote.CloseCode, closeCode);
    QVERIFY(remote.WaitClosed());
}

// When a new pairing would exceed the limit, room is made by ending the oldest one whose phone is
// not connected. Here that is the first; the second is connected and stays.
void TestTetheringManager::pairingLimitEndsTheOldestUnconnected()
{
    TRemoteLimits limits;
    limits.MaxPairings = 2;
    ServiceFixture f(limits);
    QStringList ended;
    f.manager->SetOnUnpaired([&](const TTetheringManagerInfo &aInfo) { ended << aInfo.DeviceId; });
    TTestRemote first, second, third;
    QVERIFY(first.Open(f.port()));
    QVERIFY(first.Pair(DefaultPassword));
    first.Socket.close();
    QVERIFY(second.Open(f.port()));
    QVERIFY(second.Pair(DefaultPassword));
    // The service must have noticed that the first remote is gone before the third one pairs, or
    // it would have no unconnected pairing to end.
    QVERIFY(QTest::qWaitFor([&] { return f.manager->ConnectionCount() == 1; }));
    QVERIFY(third.Open(f.port()));
    QVERIFY(third.Pair(DefaultPassword));
    QTRY_COMPARE(ended, QStringList{first.DeviceId});
    // The second and the third are left, which is exactly the limit of 2.
    QCOMPARE(f.manager->PairedManagerCount(), 2);
    TTestRemote back;
    QVERIFY(back.Open(f.port()));
    QVERIFY(!back.Resume(first.DeviceId, first.DeviceKey));
    QCOMPARE(back.Last(QStringLiteral("error")).value(QStringLiteral("code")).toString(),
             QStringLiteral("unknown-device"));
}

// Supplies the main function that runs all the slots. The generated moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTetheringManager)
#include "tst_uTetheringManager.moc"
