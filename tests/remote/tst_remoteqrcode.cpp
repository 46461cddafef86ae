/*
 * Checks the picture RemoteQrCode::image draws and the dialog that shows it next to the page's
 * address. The first tests look at bare pixels: a square whole number of modules wide, a light
 * border, and finder patterns in three corners. The dialog tests run a RemoteServer on loopback,
 * because the address and the pairing link depend on the port it got. They then rebuild the
 * picture from the link at the dialog's own scale and compare the two.
 */
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "remotedescriptiondialog.h"
#include "remoteqrcode.h"
#include "remoteserver.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

// True when the 7 x 7 finder pattern (dark ring, light ring, dark 3 x 3 core) starts at
// module (left, top) of image with pixels pixels per module.
bool finderAt(const QImage &image, int left, int top, int pixels)
{
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // The outermost modules on the four sides make the dark ring; the core below is
            // columns and rows 2 to 4, so the modules at 1 and 5 between them must be light.
            const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
            const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            // Samples the middle pixel of a module, away from its edges: at 4 pixels per module,
            // module 5 is read at pixel 22.
            const bool dark =
                qGray(image.pixel((left + x) * pixels + pixels / 2, (top + y) * pixels + pixels / 2)) < 128;
            if (dark != (ring || core))
                return false;
        }
    return true;
}

// A main window stand-in with the remote control on loopback.
struct WindowWithRemote {
    QWidget window;
    RemoteServer *manager;
    WindowWithRemote()
    {
        RemoteOptions options;
        options.address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so the tests read it back from serverPort()
        // when they need it.
        options.port = 0;
        manager = new RemoteServer(options, std::make_unique<FakeStopWatch>(),
                                        std::make_unique<FakePeriodicTimer>(), &window);
    }
};

} // namespace

class TestRemoteQrCode : public QObject {
    Q_OBJECT
private slots:
    void codeHasFinderPatternsAndQuietZone_data();
    void codeHasFinderPatternsAndQuietZone();
    void textTooLongGivesNoCode();
    void descriptionShowsThePageAddressAndItsCode();
    void descriptionSaysWhenTheRemoteControlIsOff();
};

void TestRemoteQrCode::codeHasFinderPatternsAndQuietZone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::newRow("a page address, 1 pixel") << "http://192.168.1.20:8472/" << 1;
    QTest::newRow("a page address, 4 pixels") << "http://192.168.1.20:8472/" << 4;
    QTest::newRow("an IPv6 address") << "http://[fd00:1234:5678:9abc::20]:8472/" << 3;
}

void TestRemoteQrCode::codeHasFinderPatternsAndQuietZone()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    const QImage image = RemoteQrCode::image(text, pixels);
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), image.height());
    QCOMPARE(image.width() % pixels, 0);
    const int modules = image.width() / pixels;
    // Four light modules on each side are not part of the symbol: a picture 41 modules wide holds
    // a symbol of 33, and 33 - 17 = 16 divides by 4.
    const int symbol = modules - 8;
    QCOMPARE((symbol - 17) % 4, 0); // 21, 25, 29 ... modules: a real QR version
    // Walks the top four rows and the left four columns over their whole length, one pixel a
    // module.
    for (int i = 0; i < modules; ++i)
        for (int q = 0; q < 4; ++q) {
            QCOMPARE(qGray(image.pixel(i * pixels, q * pixels)), 255);
            QCOMPARE(qGray(image.pixel(q * pixels, i * pixels)), 255);
        }
    QVERIFY(finderAt(image, 4, 4, pixels));
    // The right-hand pattern starts seven modules before the symbol's end: with a symbol of 33
    // that is module 4 + 33 - 7 = 30.
    QVERIFY(finderAt(image, 4 + symbol - 7, 4, pixels));
    QVERIFY(finderAt(image, 4, 4 + symbol - 7, pixels));
    // The fourth corner has no finder pattern in a QR code, which is how a reader tells which way
    // up it is.
    QVERIFY(!finderAt(image, 4 + symbol - 7, 4 + symbol - 7, pixels));
}

void TestRemoteQrCode::textTooLongGivesNoCode()
{
    // Lower-case letters need byte mode, where the largest QR code holds 2953 bytes, so 5000
    // cannot fit.
    QVERIFY(RemoteQrCode::image(QString(5000, u'x'), 1).isNull());
}

void TestRemoteQrCode::descriptionShowsThePageAddressAndItsCode()
{
    WindowWithRemote main;
    RemoteDescriptionDialog window(main.manager, &main.window);
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(main.manager->serverPort());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("addressLabel"))->text(),
             QStringLiteral("Or open %1 and enter the password:").arg(address));
    // The code carries the page's address with the one-time pairing token in its fragment.
    const QString link = window.pairingLink();
    QVERIFY2(QRegularExpression(QStringLiteral("^%1#pair=[0-9a-f]{32}$").arg(QRegularExpression::escape(address)))
                 .match(link)
                 .hasMatch(),
             qPrintable(link));
    auto *code = window.findChild<QLabel *>(QStringLiteral("qrCodeImage"));
    QVERIFY(!code->isHidden());
    QVERIFY(!code->pixmap().isNull());
    QVERIFY(code->pixmap().deviceIndependentSize().width() <= code->width());
    // The scale is worked back from the picture: one 205 pixels wide, against 41 at one pixel a
    // module, was drawn at 5. Both sides must have the same pixel format to compare equal.
    QCOMPARE(code->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             RemoteQrCode::image(link, int(code->pixmap().width() / (RemoteQrCode::image(link, 1).width()))));
}

void TestRemoteQrCode::descriptionSaysWhenTheRemoteControlIsOff()
{
    WindowWithRemote main;
    // Switched off before the dialog is made, so this checks what it shows when it opens.
    main.manager->setEnabled(false);
    RemoteDescriptionDialog window(main.manager, &main.window);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("addressLabel"))->text(),
             QStringLiteral("The remote control is switched off."));
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("qrCodeImage"))->isHidden());
}

QTEST_MAIN(TestRemoteQrCode)
#include "tst_remoteqrcode.moc"
