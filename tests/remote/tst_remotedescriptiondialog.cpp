/*
 * Checks the description window's fixed layout, exact wording, painted background and the result
 * of its blocking call. Most tests build the dialog directly, with no server, and inspect its
 * child controls by object name. The last two go through showDescription, which does not return
 * until the window is closed. Their steps are therefore queued with whenOpen beforehand and run
 * from a timer inside the window's event loop, where they must close it so that the test can go
 * on.
 */
#include "remotedescriptiondialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs step on the description window once it is open, from inside its own event loop.
void whenOpen(std::function<void(RemoteDescriptionDialog *)> step, int triesLeft = 500)
{
    // Tries again every 2 ms, passing on a smaller count: from 500 down to 0 makes 501 looks, so
    // about a second at least. The step is captured by value because this function returns long
    // before the timer fires. Giving up is fatal, since no step would be left to act on the
    // window.
    QTimer::singleShot(2, [step, triesLeft] {
        // Another kind of modal widget gives null in the cast and counts as not open yet.
        if (auto *window = qobject_cast<RemoteDescriptionDialog *>(QApplication::activeModalWidget()))
            step(window);
        else if (triesLeft > 0)
            whenOpen(step, triesLeft - 1);
        else
            qFatal("the description window did not open");
    });
}

// Ends the program when the control is missing, so the result is never null for the caller.
template <typename T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// How far apart two colours are, channel by channel.
int distance(const QColor &left, const QColor &right)
{
    // The sum runs from 0 for equal colours to 765 for black against white. Powder blue (176, 224,
    // 230) against white gives 79 + 31 + 25 = 135.
    return std::abs(left.red() - right.red()) + std::abs(left.green() - right.green()) +
           std::abs(left.blue() - right.blue());
}

} // namespace

class TestRemoteDescriptionDialog : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void textsExactlyAsWritten();
    void textsAreNotCutOff();
    void backgroundRunsFromPowderBlueToWhite();
    void showDescriptionTellsHowItWasClosed_data();
    void showDescriptionTellsHowItWasClosed();
    void centredOverItsOwner();
};

void TestRemoteDescriptionDialog::window()
{
    RemoteDescriptionDialog window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Remote Control for Nockline FMX"));
    // Wider than the 698 of old: a column on the right connects phones.
    QCOMPARE(window.size(), QSize(800, 551));
    // Equal limits mean the user cannot resize the window, which the fixed geometries in these
    // tests rely on.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.isModal());
    auto *ok = control<QPushButton>(&window, "okButton");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // The right edge is at 712 + 80 = 792, leaving 8 pixels in a window 800 wide.
    QCOMPARE(ok->geometry(), QRect(712, 504, 80, 22));
}

void TestRemoteDescriptionDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("picture");
    // Rectangles are x, y, width and height. The first text starts at 88, above the banner's end
    // at 121, so those two overlap on purpose of the layout; it ends at 88 + 112 = 200, where the
    // second text begins.
    QTest::newRow("banner") << QStringLiteral("bannerImage") << QRect(0, 0, 800, 121) << true;
    QTest::newRow("first text") << QStringLiteral("introLabel") << QRect(72, 88, 505, 112) << false;
    QTest::newRow("second text") << QStringLiteral("howToConnectLabel") << QRect(72, 200, 505, 97) << false;
    QTest::newRow("connect screen") << QStringLiteral("connectScreenImage") << QRect(96, 296, 201, 225) << true;
    QTest::newRow("command screen") << QStringLiteral("controlScreenImage") << QRect(344, 295, 169, 226) << true;
}

void TestRemoteDescriptionDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, picture);
    RemoteDescriptionDialog window;
    // A missing label fails just this row, whereas control() would end the whole run.
    auto *label = window.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    if (!picture) {
        QVERIFY(label->wordWrap());
        return;
    }
    // The picture is there and drawn: not a blank the size of the control.
    const QImage image = label->pixmap().toImage();
    QVERIFY(!image.isNull());
    // Compared in device-independent pixels, so a picture with more pixels for a high-density
    // screen still matches its control.
    QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), geometry.size());
    int opaque = 0;
    // Every fourth pixel each way is enough to tell a drawing from a blank. At scale 1 the 201 by
    // 225 picture gives 51 * 57 = 2907 samples, of which more than 100 must not be fully
    // transparent.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    QVERIFY2(opaque > 100, qPrintable(name));
}

void TestRemoteDescriptionDialog::textsExactlyAsWritten()
{
    RemoteDescriptionDialog window;
    // The page served by the clock, not an app; no default password that everyone knows.
    QCOMPARE(control<QLabel>(&window, "introLabel")->text(),
             QStringLiteral("Nockline FMX can be run from phones on the same network. Set \"Enable Remote Control\" "
                            "in Setup. Each start of the program makes a new random password; for a tournament you "
                            "can set your own in Setup or in a settings file. Changing the password or switching the "
                            "remote control off disconnects every phone."));
    QCOMPARE(control<QLabel>(&window, "howToConnectLabel")->text(),
             QStringLiteral("The remote control is a web page served by this clock: there is no app to download. Scan "
                            "the code on the right with the phone's camera, or open the address in the phone's "
                            "browser, enter the password and press \"Connect\". Phone and clock must be on the same "
                            "network; no Internet connection is needed."));
    QCOMPARE(control<QLabel>(&window, "introLabel")->textFormat(), Qt::AutoText);
}

void TestRemoteDescriptionDialog::textsAreNotCutOff()
{
    RemoteDescriptionDialog window;
    // The longest texts the column shows.
    control<QLabel>(&window, "qrHintLabel")
        ->setText(QStringLiteral("This code has been used or has expired. Open this window again for a new one."));
    control<QLabel>(&window, "addressLabel")
        ->setText(QStringLiteral("Or open http://192.168.100.200:8479/ and enter the password:"));
    // These labels have a fixed height, so the text wrapped at the label's real width must not
    // need more than that. The result depends on the font in use.
    for (const char *name : {"introLabel", "howToConnectLabel", "qrHintLabel", "addressLabel"}) {
        auto *label = control<QLabel>(&window, name);
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    // A button's text does not wrap, so here it is the width that must reach the size hint.
    for (const char *name : {"okButton", "disconnectAllButton"}) {
        auto *button = control<QPushButton>(&window, name);
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
}

void TestRemoteDescriptionDialog::backgroundRunsFromPowderBlueToWhite()
{
    RemoteDescriptionDialog window;
    window.show();
    // The window has to be on screen before its painting is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // With a picture 800 wide this is x 64 on the last row. The other sample is x 735 on row 122,
    // just below the banner, which covers rows 0 to 120.
    const QColor lowLeft = image.pixelColor(int(0.08 * image.width()), image.height() - 1);
    const QColor highRight = image.pixelColor(int(0.92 * image.width()) - 1, 122);
    QVERIFY2(distance(lowLeft, QColor(0xB0, 0xE0, 0xE6)) <= 12, qPrintable(lowLeft.name()));
    // Looser than the other end, yet still telling: powder blue is 135 away from white, far beyond
    // 40.
    QVERIFY2(distance(highRight, Qt::white) <= 40, qPrintable(highRight.name()));
    // The middle lies between the two ends.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() - 8);
    // Red is compared because it changes most between the two colours, from 176 to 255; green and
    // blue move by only 31 and 25.
    QVERIFY(middle.red() > lowLeft.red() && middle.red() < 255);
}

void TestRemoteDescriptionDialog::showDescriptionTellsHowItWasClosed_data()
{
    // The test's last branch has no comparison and presses Escape, so a new row needs a branch of
    // its own.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    QTest::newRow("OK") << QStringLiteral("OK") << true;
    QTest::newRow("Enter presses OK") << QStringLiteral("Enter") << true;
    QTest::newRow("close box") << QStringLiteral("close") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
}

void TestRemoteDescriptionDialog::showDescriptionTellsHowItWasClosed()
{
    QFETCH(QString, how);
    QFETCH(bool, result);
    // A QPointer turns null when its object is deleted. It is set while the window is open, so
    // finding it null afterwards shows that showDescription destroyed the dialog.
    QPointer<RemoteDescriptionDialog> opened;
    // Must be queued before showDescription, which blocks. Capturing by reference works because
    // these locals outlive that call, and the step runs within it.
    whenOpen([&](RemoteDescriptionDialog *window) {
        opened = window;
        if (how == QStringLiteral("OK"))
            QTest::mouseClick(control<QPushButton>(window, "okButton"), Qt::LeftButton);
        else if (how == QStringLiteral("Enter"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == QStringLiteral("close"))
            window->close();
        else
            QTest::keyClick(window, Qt::Key_Escape);
    });
    QCOMPARE(RemoteDescriptionDialog::showDescription(nullptr), result);
    QVERIFY(opened.isNull()); // released
}

void TestRemoteDescriptionDialog::centredOverItsOwner()
{
    QWidget owner;
    // Where the window, as wide as the test screen, fits when centred.
    owner.setGeometry(40, 20, 720, 570);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget *parent = nullptr;
    QPoint centre;
    whenOpen([&](RemoteDescriptionDialog *window) {
        // Parent and position are noted while the window is open, since the dialog is gone once
        // showDescription returns.
        parent = window->parentWidget();
        centre = window->geometry().center();
        window->accept();
    });
    QVERIFY(RemoteDescriptionDialog::showDescription(nullptr, &owner));
    QCOMPARE(parent, &owner);
    // The distance is the horizontal plus the vertical offset; 4 pixels leave room for rounding
    // when sizes are halved.
    QVERIFY((centre - owner.geometry().center()).manhattanLength() <= 4);
}

QTEST_MAIN(TestRemoteDescriptionDialog)
#include "tst_remotedescriptiondialog.moc"
