// The description window's column that connects phones, against a running remote control
// on loopback with fake time: the one-time code, the masked password, the paired phones
// and "Disconnect all phones".
#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "TTestRemote.h"
#include "uDescribeRemote.h"
#include "uTetheringAppProfile.h"
#include "uTetheringManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Only the tests use this value. It is handed to the manager, so the text field and the pairing
// proofs can be compared with a known password.
const QString Password = QStringLiteral("k7pm-x3qa-9fhe-2wdn");

// A main window stand-in with the remote control on loopback.
struct WindowWithRemote {
    // Members are destroyed in reverse order, so profile goes first and window last. The manager
    // is a child of window and is deleted with it, which keeps it alive for as long as profile
    // exists.
    QWidget window;
    TFakeStopWatch *stopWatch = nullptr;
    TTetheringManager *manager = nullptr;
    TTetheringAppProfile profile;
    WindowWithRemote()
    {
        TRemoteOptions options;
        options.Address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so no fixed number can clash with another
        // program; port() reads back the real one.
        options.Port = 0;
        auto watch = std::make_unique<TFakeStopWatch>();
        // The raw pointer must be taken before the move, after which watch is null. The manager
        // owns the stop watch from then on, and stopWatch only serves to advance the fake time.
        stopWatch = watch.get();
        manager = new TTetheringManager(options, std::move(watch), std::make_unique<TFakePeriodicTimer>(), &window);
        manager->SetPassword(Password);
        profile.SetManager(manager);
        profile.SetGroup(QStringLiteral("NocklineFMX"));
    }
    quint16 port() const { return manager->ServerPort(); }
};

// Looks the control up by type and object name at any depth below the window. A missing control
// ends the whole run through qFatal, so callers never get null and don't check for it.
template <typename T> T *control(const QWidget *aWindow, const char *aName)
{
    T *found = aWindow->findChild<T *>(QString::fromLatin1(aName));
    if (!found)
        qFatal("no control %s", aName);
    return found;
}

// Takes the part after the "#pair=" marker: a link ending in "#pair=abc" gives "abc". A link
// without the marker gives an empty token.
QByteArray TokenOf(const TfrmDescribeRemote &aWindow)
{
    return aWindow.PairingLink().section(QStringLiteral("#pair="), 1).toLatin1();
}

} // namespace

class TestDescribeRemoteConnect : public QObject {
    Q_OBJECT
private slots:
    void passwordIsMaskedUntilAskedFor();
    void codePairsOnePhoneWithoutThePassword();
    void codeStopsWorkingAndIsTakenAway_data();
    void codeStopsWorkingAndIsTakenAway();
    void listsPairedPhonesAndDisconnectsThemAll();
    void switchedOffShowsNeitherCodeNorPassword();
};

void TestDescribeRemoteConnect::passwordIsMaskedUntilAskedFor()
{
    WindowWithRemote main;
    TfrmDescribeRemote window(&main.window);
    auto *password = control<QLineEdit>(&window, "edPassword");
    QCOMPARE(password->text(), Password);
    QVERIFY(password->isReadOnly());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // One button works both ways: the first click shows the password and the second masks it
    // again.
    QTest::mouseClick(control<QToolButton>(&window, "btnShowPassword"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(control<QToolButton>(&window, "btnShowPassword"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestDescribeRemoteConnect::codePairsOnePhoneWithoutThePassword()
{
    WindowWithRemote main;
    TfrmDescribeRemote window(&main.window);
    const QByteArray token = TokenOf(window);
    QVERIFY(TRemoteProtocol::IsLinkToken(token));
    // The link may be seen by whoever looks at the screen, so it must carry the token and not the
    // password.
    QVERIFY(!window.PairingLink().contains(Password));

    TTestRemote phone;
    QVERIFY(phone.Open(main.port()));
    QVERIFY(phone.PairLink(token));
    QVERIFY(phone.ServerProofOk);
    QCOMPARE(main.manager->PairedManagerCount(), 1);
    // A second connection with the same token shows that the first pairing used the code up.
    TTestRemote another;
    QVERIFY(another.Open(main.port()));
    QVERIFY(!another.PairLink(token));
    QCOMPARE(another.LastError(), QStringLiteral("link-expired"));
}

// Each row names one event that ends a code. The test picks its branch by this text, and
// "password" falls through to the last else.
void TestDescribeRemoteConnect::codeStopsWorkingAndIsTakenAway_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("used by a phone") << QStringLiteral("used");
    QTest::newRow("five minutes passed") << QStringLiteral("expired");
    QTest::newRow("the window opened again") << QStringLiteral("reopened");
    QTest::newRow("the password changed") << QStringLiteral("password");
}

void TestDescribeRemoteConnect::codeStopsWorkingAndIsTakenAway()
{
    QFETCH(QString, how);
    WindowWithRemote main;
    TfrmDescribeRemote window(&main.window);
    const QByteArray token = TokenOf(window);
    auto *code = control<QLabel>(&window, "imgQrCode");
    auto *hint = control<QLabel>(&window, "lblQrHint");
    // A refresh while the code is still good must leave it in place, so the change seen later
    // comes from the event and not from refreshing.
    window.RefreshPhones();
    // The window is never shown, so isVisible() would be false either way; isHidden() still tells
    // a control that was hidden from one that merely waits for its window.
    QVERIFY(!code->isHidden());
    QCOMPARE(hint->text(), QStringLiteral("Scan with the phone's camera: the code pairs one phone, within 5 minutes."));

    TTestRemote phone;
    QVERIFY(phone.Open(main.port()));
    std::unique_ptr<TfrmDescribeRemote> reopened;
    if (how == QLatin1String("used")) {
        QVERIFY(phone.PairLink(token));
    } else if (how == QLatin1String("expired")) {
        // This is 300000 ms on the fake clock, exactly the five minutes named in the hint, so the
        // code has to be over at the limit itself.
        main.stopWatch->advance(5 * 60 * 1000);
    } else if (how == QLatin1String("reopened")) {
        reopened = std::make_unique<TfrmDescribeRemote>(&main.window);
        QVERIFY(TokenOf(*reopened) != token);
    } else {
        main.manager->SetPassword(QStringLiteral("Arrow2024"));
    }
    window.RefreshPhones();
    QVERIFY(code->isHidden());
    QCOMPARE(hint->text(),
             QStringLiteral("This code has been used or has expired. Open this window again for a new one."));
    // This phone is paired already, so a second attempt on its connection would not test the code.
    if (how == QLatin1String("used"))
        return;
    // The server has to refuse the old token as well; hiding the picture alone would not end it.
    QVERIFY(!phone.PairLink(token));
    QCOMPARE(phone.LastError(), QStringLiteral("link-expired"));
    if (reopened) {
        // The new window's code works.
        TTestRemote next;
        QVERIFY(next.Open(main.port()));
        QVERIFY(next.PairLink(TokenOf(*reopened)));
    }
}

void TestDescribeRemoteConnect::listsPairedPhonesAndDisconnectsThemAll()
{
    WindowWithRemote main;
    TfrmDescribeRemote window(&main.window);
    auto *list = control<QTreeWidget>(&window, "lstPhones");
    auto *disconnect = control<QPushButton>(&window, "btnDisconnectAll");
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(control<QLabel>(&window, "lblPhones")->text(), QStringLiteral("Paired phones: none"));
    QVERIFY(!disconnect->isEnabled());

    TTestRemote first, second;
    QVERIFY(first.Open(main.port()));
    // One phone pairs through the code and the other with the password, since both kinds belong in
    // the list.
    QVERIFY(first.PairLink(TokenOf(window)));
    QVERIFY(second.Open(main.port()));
    QVERIFY(second.Pair(Password));
    second.Socket.close();
    // Closing the socket ends the connection but not the pairing. The server learns of it only
    // when events are processed, hence the wait before the refresh.
    QVERIFY(QTest::qWaitFor([&] { return main.manager->ConnectionCount() == 1; }));
    window.RefreshPhones();

    QCOMPARE(control<QLabel>(&window, "lblPhones")->text(), QStringLiteral("Paired phones: 2"));
    QCOMPARE(list->topLevelItemCount(), 2);
    const QTreeWidgetItem *connected = list->topLevelItem(0);
    QCOMPARE(connected->text(0), first.DeviceId.left(8));
    QCOMPARE(connected->text(1), QStringLiteral("127.0.0.1"));
    QCOMPARE(connected->text(2), QStringLiteral("connected"));
    const QTreeWidgetItem *away = list->topLevelItem(1);
    QCOMPARE(away->text(0), second.DeviceId.left(8));
    // A phone that is away shows when it was last seen, in local time and the short format of the
    // locale, where a connected one shows "connected".
    QCOMPARE(away->text(2),
             QLocale().toString(main.manager->PairedManager(1).LastSeen.toLocalTime().time(), QLocale::ShortFormat));
    QVERIFY(disconnect->isEnabled());

    QTest::mouseClick(disconnect, Qt::LeftButton);
    // The click must empty the list by itself, as no refresh is called in between.
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(main.manager->PairedManagerCount(), 0);
    QVERIFY(first.WaitForDisconnect());
    QVERIFY(first.Has(QStringLiteral("unpaired")));
    TTestRemote back;
    QVERIFY(back.Open(main.port()));
    // The device key was good until the click, so this refusal shows that the manager has
    // forgotten the phone and not just closed its connection.
    QVERIFY(!back.Resume(second.DeviceId, second.DeviceKey));
    QCOMPARE(back.LastError(), QStringLiteral("unknown-device"));
}

void TestDescribeRemoteConnect::switchedOffShowsNeitherCodeNorPassword()
{
    WindowWithRemote main;
    // Switched off before the description window is built, so the window has to start without a
    // code.
    main.manager->SetEnabled(false);
    TfrmDescribeRemote window(&main.window);
    QVERIFY(window.PairingLink().isEmpty());
    QVERIFY(control<QLabel>(&window, "imgQrCode")->isHidden());
    QVERIFY(control<QLineEdit>(&window, "edPassword")->isHidden());
    // Hiding the field is not enough: its text must be empty too.
    QVERIFY(control<QLineEdit>(&window, "edPassword")->text().isEmpty());
    QCOMPARE(control<QLabel>(&window, "lblAddress")->text(), QStringLiteral("The remote control is switched off."));
}

QTEST_MAIN(TestDescribeRemoteConnect)
#include "tst_uDescribeRemoteConnect.moc"
