// The description window's column that connects phones, against a running remote control
// on loopback with fake time: the one-time code, the masked password, the paired phones
// and "Disconnect all phones"; below, the follower displays' code while they are served.
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "testremote.h"
#include "remotedescriptiondialog.h"
#include "remoteqrcode.h"
#include "remotecommands.h"
#include "remoteserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Set on the server by hand, so tests can compare the field's text with it and pair by password
// without asking the server.
const QString RunPassword = QStringLiteral("k7pm-x3qa-9fhe-2wdn");

// A main window stand-in with the remote control on loopback.
struct WindowWithRemote {
    // Owns the server through the QObject parent given below, which is why manager is a plain
    // pointer. Members are destroyed in reverse order, so profile goes before window takes the
    // server down.
    QWidget window;
    FakeStopWatch *stopWatch = nullptr;
    RemoteServer *manager = nullptr;
    RemoteCommands profile;
    WindowWithRemote()
    {
        RemoteOptions options;
        options.address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so two of these can run side by side in one
        // test. The real number comes from port().
        options.port = 0;
        auto watch = std::make_unique<FakeStopWatch>();
        // The address is taken before the move, since watch is null afterwards. The server's side
        // owns the stopwatch from then on; the tests only borrow it to advance time.
        stopWatch = watch.get();
        manager = new RemoteServer(options, std::move(watch), std::make_unique<FakePeriodicTimer>(), &window);
        manager->setPassword(RunPassword);
        profile.setServer(manager);
        profile.setGroup(QStringLiteral("NocklineFMX"));
    }
    quint16 port() const { return manager->serverPort(); }
};

// Searches the whole widget tree by type and object name. A missing control ends the test program,
// so callers use the result without a null check; tests where a control may be absent call
// findChild themselves.
template <typename T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QByteArray tokenOf(const RemoteDescriptionDialog &window)
{
    return window.pairingLink().section(QStringLiteral("#pair="), 1).toLatin1();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// its namesake. Each test builds its own window and server, so none depends on what another paired
// or switched off.
class TestRemoteDescriptionConnect : public QObject {
    Q_OBJECT
private slots:
    void passwordIsMaskedUntilAskedFor();
    void codePairsOnePhoneWithoutThePassword();
    void codeStopsWorkingAndIsTakenAway_data();
    void codeStopsWorkingAndIsTakenAway();
    void listsPairedPhonesAndDisconnectsThemAll();
    void switchedOffShowsNeitherCodeNorPassword();
    void showsTheServerItIsGivenAmongOthers();
    void displayCodeWhileDisplaysAreServed_data();
    void displayCodeWhileDisplaysAreServed();
};

void TestRemoteDescriptionConnect::passwordIsMaskedUntilAskedFor()
{
    WindowWithRemote main;
    RemoteDescriptionDialog window(main.manager, &main.window);
    auto *password = control<QLineEdit>(&window, "passwordEdit");
    QCOMPARE(password->text(), RunPassword);
    QVERIFY(password->isReadOnly());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTest::mouseClick(control<QToolButton>(&window, "showPasswordButton"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    // The second click shows that the button toggles, rather than revealing the password for good.
    QTest::mouseClick(control<QToolButton>(&window, "showPasswordButton"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestRemoteDescriptionConnect::codePairsOnePhoneWithoutThePassword()
{
    WindowWithRemote main;
    RemoteDescriptionDialog window(main.manager, &main.window);
    const QByteArray token = tokenOf(window);
    QVERIFY(RemoteProtocol::isLinkToken(token));
    // The link ends up in a picture that a camera can read, so the password must not travel in it.
    QVERIFY(!window.pairingLink().contains(RunPassword));

    TestRemote phone;
    QVERIFY(phone.open(main.port()));
    QVERIFY(phone.pairLink(token));
    QVERIFY(phone.serverProofOk);
    QCOMPARE(main.manager->pairedPhoneCount(), 1);
    TestRemote another;
    QVERIFY(another.open(main.port()));
    // The first phone has used up the token, so the same token on a fresh connection is refused.
    // The error text is checked too, to tell this refusal from any other failure.
    QVERIFY(!another.pairLink(token));
    QCOMPARE(another.lastError(), QStringLiteral("link-expired"));
}

void TestRemoteDescriptionConnect::codeStopsWorkingAndIsTakenAway_data()
{
    // The value selects the branch in the test. "password" has no comparison of its own there and
    // falls to the final else, so a new row needs its own branch before that.
    QTest::addColumn<QString>("how");
    QTest::newRow("used by a phone") << QStringLiteral("used");
    QTest::newRow("five minutes passed") << QStringLiteral("expired");
    QTest::newRow("the window opened again") << QStringLiteral("reopened");
    QTest::newRow("the password changed") << QStringLiteral("password");
}

void TestRemoteDescriptionConnect::codeStopsWorkingAndIsTakenAway()
{
    QFETCH(QString, how);
    WindowWithRemote main;
    RemoteDescriptionDialog window(main.manager, &main.window);
    const QByteArray token = tokenOf(window);
    auto *code = control<QLabel>(&window, "qrCodeImage");
    auto *hint = control<QLabel>(&window, "qrHintLabel");
    // Refreshing while the code is still good shows that a refresh alone does not take it away.
    // Otherwise the hidden code below would prove nothing.
    window.refreshPhones();
    QVERIFY(!code->isHidden());
    QCOMPARE(hint->text(), QStringLiteral("Scan with the phone's camera: the code pairs one phone, within 5 minutes."));

    TestRemote phone;
    // Connected before the code is made invalid, so that in the rows other than "used" the old
    // token is tried over a connection that was already open.
    QVERIFY(phone.open(main.port()));
    std::unique_ptr<RemoteDescriptionDialog> reopened;
    if (how == QLatin1String("used")) {
        QVERIFY(phone.pairLink(token));
    } else if (how == QLatin1String("expired")) {
        // 5 * 60 * 1000 is 300000 milliseconds, exactly the limit named in the hint: the code must
        // be dead at five minutes, not only after them. Fake time makes this instant.
        main.stopWatch->advance(5 * 60 * 1000);
    } else if (how == QLatin1String("reopened")) {
        // Building a second window on the same server is enough to replace the token. The first
        // window stays alive, so it can be checked for noticing that its own code is gone.
        reopened = std::make_unique<RemoteDescriptionDialog>(main.manager, &main.window);
        QVERIFY(tokenOf(*reopened) != token);
    } else {
        main.manager->setPassword(QStringLiteral("Arrow2024"));
    }
    // Asked for directly, so the test does not depend on when the window would next update itself.
    window.refreshPhones();
    QVERIFY(code->isHidden());
    QCOMPARE(hint->text(),
             QStringLiteral("This code has been used or has expired. Open this window again for a new one."));
    // Here the phone is already paired with this token, so the refusal below does not apply to it.
    // Second use by another phone is covered in codePairsOnePhoneWithoutThePassword.
    if (how == QLatin1String("used"))
        return;
    QVERIFY(!phone.pairLink(token));
    QCOMPARE(phone.lastError(), QStringLiteral("link-expired"));
    if (reopened) {
        // The new window's code works.
        TestRemote next;
        QVERIFY(next.open(main.port()));
        QVERIFY(next.pairLink(tokenOf(*reopened)));
    }
}

void TestRemoteDescriptionConnect::listsPairedPhonesAndDisconnectsThemAll()
{
    WindowWithRemote main;
    RemoteDescriptionDialog window(main.manager, &main.window);
    auto *list = control<QTreeWidget>(&window, "phoneList");
    auto *disconnect = control<QPushButton>(&window, "disconnectAllButton");
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(control<QLabel>(&window, "phonesLabel")->text(), QStringLiteral("Paired phones: none"));
    QVERIFY(!disconnect->isEnabled());

    TestRemote first, second;
    QVERIFY(first.open(main.port()));
    QVERIFY(first.pairLink(tokenOf(window)));
    QVERIFY(second.open(main.port()));
    // One phone pairs by code and the other by password, and the list must show both.
    QVERIFY(second.pair(RunPassword));
    second.socket.close();
    // The server learns of the closed socket only through the event loop. Without this wait the
    // refresh could still find the second phone connected.
    QVERIFY(QTest::qWaitFor([&] { return main.manager->connectionCount() == 1; }));
    window.refreshPhones();

    QCOMPARE(control<QLabel>(&window, "phonesLabel")->text(), QStringLiteral("Paired phones: 2"));
    QCOMPARE(list->topLevelItemCount(), 2);
    // Rows follow the order of pairing here: row 0 is the first phone, and row 1 matches
    // pairedPhone(1) on the server. Only the first eight characters of the device id are shown.
    const QTreeWidgetItem *connected = list->topLevelItem(0);
    QCOMPARE(connected->text(0), first.deviceId.left(8));
    QCOMPARE(connected->text(1), QStringLiteral("127.0.0.1"));
    QCOMPARE(connected->text(2), QStringLiteral("connected"));
    const QTreeWidgetItem *away = list->topLevelItem(1);
    QCOMPARE(away->text(0), second.deviceId.left(8));
    // A phone that is away shows when it was last seen instead of "connected". The expected text
    // is built from the server's own value in local time and the default locale, so the test holds
    // in any time zone.
    QCOMPARE(away->text(2),
             QLocale().toString(main.manager->pairedPhone(1).lastSeen.toLocalTime().time(), QLocale::ShortFormat));
    QVERIFY(disconnect->isEnabled());

    QTest::mouseClick(disconnect, Qt::LeftButton);
    // Checked without calling refreshPhones: the click itself has to empty the list.
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(main.manager->pairedPhoneCount(), 0);
    QVERIFY(first.waitForDisconnect());
    QVERIFY(first.has(QStringLiteral("unpaired")));
    TestRemote back;
    QVERIFY(back.open(main.port()));
    // The second phone was away during the click, so it got no notice. Its old id and key must
    // still be refused, which shows that the pairing was forgotten and not just the connection
    // cut.
    QVERIFY(!back.resume(second.deviceId, second.deviceKey));
    QCOMPARE(back.lastError(), QStringLiteral("unknown-device"));
}

void TestRemoteDescriptionConnect::switchedOffShowsNeitherCodeNorPassword()
{
    WindowWithRemote main;
    // Switched off before the window is built, since the window's initial state is what is tested.
    main.manager->setEnabled(false);
    RemoteDescriptionDialog window(main.manager, &main.window);
    QVERIFY(window.pairingLink().isEmpty());
    QVERIFY(control<QLabel>(&window, "qrCodeImage")->isHidden());
    QVERIFY(control<QLineEdit>(&window, "passwordEdit")->isHidden());
    // Hiding the field is not enough: the password must not be left in it either.
    QVERIFY(control<QLineEdit>(&window, "passwordEdit")->text().isEmpty());
    QCOMPARE(control<QLabel>(&window, "addressLabel")->text(), QStringLiteral("The remote control is switched off."));
}

void TestRemoteDescriptionConnect::showsTheServerItIsGivenAmongOthers()
{
    // Another window with a remote control of its own opened first: the window describes
    // the server it was handed, not the first one it could find.
    WindowWithRemote other;
    WindowWithRemote main;
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(main.port());
    RemoteDescriptionDialog window(main.manager, &main.window);
    QCOMPARE(control<QLabel>(&window, "addressLabel")->text(),
             QStringLiteral("Or open %1 and enter the password:").arg(address));
    QVERIFY(window.pairingLink().startsWith(address));
    QVERIFY(main.manager->pairingLinkValid(window.pairingLink()));
    // The same link is put to both servers. Only the one the window was given may accept it, so a
    // mixed-up server would show here even if the address looked right.
    QVERIFY(!other.manager->pairingLinkValid(window.pairingLink()));
}


void TestRemoteDescriptionConnect::displayCodeWhileDisplaysAreServed_data()
{
    QTest::addColumn<bool>("remoteOn");
    QTest::addColumn<bool>("displaysOn");
    // Both switches have to be on for the display code; each of the other rows turns one of them
    // off.
    QTest::newRow("both on: the code of the display page") << true << true;
    QTest::newRow("displays off: none, the window as before") << true << false;
    QTest::newRow("remote control off: none") << false << true;
}

void TestRemoteDescriptionConnect::displayCodeWhileDisplaysAreServed()
{
    QFETCH(bool, remoteOn);
    QFETCH(bool, displaysOn);
    WindowWithRemote main;
    main.manager->setEnabled(remoteOn);
    main.manager->setDisplaysEnabled(displaysOn);
    RemoteDescriptionDialog window(main.manager, &main.window);
    // Looked up with findChild and not control(), because the window may leave these out
    // altogether when displays are not served. Absent and hidden both count as not shown.
    auto *code = window.findChild<QLabel *>(QStringLiteral("displayQrCodeImage"));
    auto *text = window.findChild<QLabel *>(QStringLiteral("displaysLabel"));
    if (!(remoteOn && displaysOn)) {
        QVERIFY(!code || code->isHidden());
        QVERIFY(!text || text->isHidden());
        QCOMPARE(window.height(), RemoteDescriptionDialog::clientHeight);
        return;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1/display").arg(main.port());
    QVERIFY(code && text);
    QVERIFY(!code->isHidden());
    QVERIFY2(text->text().contains(address), qPrintable(text->text()));
    // Serving displays makes the window taller by exactly one band; in the other rows the height
    // stays at clientHeight.
    QCOMPARE(window.height(), RemoteDescriptionDialog::clientHeight + RemoteDescriptionDialog::displayBandHeight);
    // The code is the display page's address, at whole pixels per module, and fits its place.
    const QImage single = RemoteQrCode::image(address, 1);
    QVERIFY(!single.isNull());
    const QImage shown = code->pixmap().toImage();
    // At scale 1 the picture's width is its size in modules, so the division recovers the scale. A
    // picture 132 wide over 33 gives 4. One 100 wide gives 3, and the comparison below then fails,
    // as 3 * 33 is 99: uneven scaling is caught.
    const int modulePixels = shown.width() / single.width();
    QVERIFY(modulePixels >= 2);
    // Both sides are brought to one format first, because QImage comparison also looks at the
    // format and a pixmap may return a different one.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             RemoteQrCode::image(address, modulePixels).convertToFormat(QImage::Format_RGB32));
    // bottom() is the last row the label covers, so in a window of height h it may be h - 1 at
    // most.
    QVERIFY(code->geometry().bottom() < window.height());
    // Beside the phone's code, which still pairs.
    QVERIFY(!control<QLabel>(&window, "qrCodeImage")->isHidden());
    QVERIFY(window.pairingLink().startsWith(QStringLiteral("http://127.0.0.1:%1/#pair=").arg(main.port())));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRemoteDescriptionConnect)
#include "tst_remotedescriptionconnect.moc"
