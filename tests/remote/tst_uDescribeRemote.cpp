/*
 * Checks the look and closing behaviour of the remote control description window, partly on
 * windows built directly and partly through the blocking ShowDescription call. The direct tests
 * compare geometry, texts, pictures and background pixels with fixed values. The ShowDescription
 * tests must queue their step with whenOpen first, because the call returns only after the window
 * has closed. Steps and tests share local variables captured by reference, which stay alive while
 * that call is on the stack.
 */
#include "uDescribeRemote.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs aStep on the description window once it is open, from inside its own event loop.
void whenOpen(std::function<void(TfrmDescribeRemote *)> aStep, int aTriesLeft = 500)
{
    // The timer polls every 2 ms until the active modal widget is a TfrmDescribeRemote; another
    // widget, or none, counts as a miss. With 500 tries left at the start it looks at most 501
    // times, so roughly a second passes before the abort. The step is captured by value since this
    // function has returned by the time the timer fires.
    QTimer::singleShot(2, [aStep, aTriesLeft] {
        if (auto *window = qobject_cast<TfrmDescribeRemote *>(QApplication::activeModalWidget()))
            aStep(window);
        else if (aTriesLeft > 0)
            whenOpen(aStep, aTriesLeft - 1);
        else
            qFatal("the description window did not open");
    });
}

// Looks a child up by object name and type together, so a name on a widget of another class counts
// as missing. A miss aborts the whole run, which lets callers use the result without a null check.
// The window keeps ownership.
template <typename T> T *control(const QWidget *aWindow, const char *aName)
{
    T *found = aWindow->findChild<T *>(QString::fromLatin1(aName));
    if (!found)
        qFatal("no control %s", aName);
    return found;
}

// How far apart two colours are, channel by channel.
int distance(const QColor &aLeft, const QColor &aRight)
{
    // Sums the three differences, ignoring alpha, giving 0 to 765. Powder blue (176, 224, 230)
    // against white gives 79 + 31 + 25 = 135.
    return std::abs(aLeft.red() - aRight.red()) + std::abs(aLeft.green() - aRight.green()) +
           std::abs(aLeft.blue() - aRight.blue());
}

} // namespace

// Qt Test runs the private slots as tests and pairs a _data slot with its test by name, so the two
// must be renamed together. The test body then runs once per row with a fresh fetch of the
// columns.
class tst_uDescribeRemote : public QObject {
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

void tst_uDescribeRemote::window()
{
    TfrmDescribeRemote window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Remote Control for Nockline FMX"));
    QCOMPARE(window.size(), QSize(698, 551));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
    // control rectangles rely on.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.isModal());
    auto *ok = control<QPushButton>(&window, "btnOK");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->geometry(), QRect(568, 504, 80, 22));
}

// Rectangles are x, y, width, height in window coordinates. The two screens start one pixel apart
// but share a bottom edge: 296 + 225 and 295 + 226 both give 521.
void tst_uDescribeRemote::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("picture");
    QTest::newRow("banner") << QStringLiteral("Image1") << QRect(0, 0, 698, 121) << true;
    QTest::newRow("first text") << QStringLiteral("Label1") << QRect(72, 88, 505, 113) << false;
    QTest::newRow("second text") << QStringLiteral("Label2") << QRect(72, 200, 505, 97) << false;
    QTest::newRow("connect screen") << QStringLiteral("Image2") << QRect(96, 296, 201, 225) << true;
    QTest::newRow("command screen") << QStringLiteral("Image3") << QRect(344, 295, 169, 226) << true;
}

void tst_uDescribeRemote::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, picture);
    TfrmDescribeRemote window;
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
    // The device independent size divides out the pixel ratio, so a sharper pixmap for a
    // high-density screen still matches the label.
    QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), geometry.size());
    int opaque = 0;
    // Sampling every fourth pixel both ways keeps this quick. At a pixel ratio of 1 the 169 by 226
    // picture still yields 43 * 57 = 2451 samples, of which more than 100 must not be fully
    // transparent.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    QVERIFY2(opaque > 100, qPrintable(name));
}

void tst_uDescribeRemote::textsExactlyAsWritten()
{
    TfrmDescribeRemote window;
    QCOMPARE(control<QLabel>(&window, "Label1")->text(),
             QStringLiteral("Its possible to enable Nockline FMX for remote controling. Set the Enabled checkbox, and "
                            "set a password. You can use the default password, but everyone knows that. Depending on "
                            "the setup, you should have a unique password for each tournament. The users of the "
                            "remote controls need to have the password to connect"));
    QCOMPARE(control<QLabel>(&window, "Label2")->text(),
             QStringLiteral("The actual remote control is an app for your smartphone. Once downloaded you just enter "
                            "the password in the box and press \"Connect\". The remote control and the Nockline FMX "
                            "application must be on the same subnet. Internet connection is not needed."));
    QCOMPARE(control<QLabel>(&window, "Label1")->textFormat(), Qt::AutoText);
}

void tst_uDescribeRemote::textsAreNotCutOff()
{
    TfrmDescribeRemote window;
    for (const char *name : {"Label1", "Label2"}) {
        auto *label = control<QLabel>(&window, name);
        // Asks how tall the text becomes when wrapped at the label's width, so the outcome depends
        // on the font in use as well as on the wording.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    auto *ok = control<QPushButton>(&window, "btnOK");
    QVERIFY(ok->width() >= ok->sizeHint().width());
}

void tst_uDescribeRemote::backgroundRunsFromPowderBlueToWhite()
{
    TfrmDescribeRemote window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    // At an image width of 698 the samples sit at x = 55 on the last row and x = 641 on row 122,
    // just below the banner, whose last row is 120. Both points miss the labels and the button.
    const QColor lowLeft = image.pixelColor(int(0.08 * image.width()), image.height() - 1);
    const QColor highRight = image.pixelColor(int(0.92 * image.width()) - 1, 122);
    QVERIFY2(distance(lowLeft, QColor(0xB0, 0xE0, 0xE6)) <= 12, qPrintable(lowLeft.name()));
    QVERIFY2(distance(highRight, Qt::white) <= 40, qPrintable(highRight.name()));
    // The middle lies between the two ends.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() - 40);
    QVERIFY(middle.red() > lowLeft.red() && middle.red() < 255);
}

void tst_uDescribeRemote::showDescriptionTellsHowItWasClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    QTest::newRow("OK") << QStringLiteral("OK") << true;
    QTest::newRow("Enter presses OK") << QStringLiteral("Enter") << true;
    QTest::newRow("close box") << QStringLiteral("close") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
}

void tst_uDescribeRemote::showDescriptionTellsHowItWasClosed()
{
    QFETCH(QString, how);
    QFETCH(bool, result);
    // QPointer turns null by itself when the window is destroyed, so the release can be checked
    // afterwards without touching a dead object.
    QPointer<TfrmDescribeRemote> opened;
    whenOpen([&](TfrmDescribeRemote *window) {
        opened = window;
        if (how == QStringLiteral("OK"))
            QTest::mouseClick(control<QPushButton>(window, "btnOK"), Qt::LeftButton);
        else if (how == QStringLiteral("Enter"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == QStringLiteral("close"))
            window->close();
        else
            QTest::keyClick(window, Qt::Key_Escape);
    });
    QCOMPARE(TfrmDescribeRemote::ShowDescription(), result);
    QVERIFY(opened.isNull()); // released
}

void tst_uDescribeRemote::centredOverItsOwner()
{
    QWidget owner;
    owner.setGeometry(60, 20, 720, 570);
    owner.show();
    // The owner has to be on screen before the dialog opens, so that its position is settled when
    // the centre is worked out.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget *parent = nullptr;
    QPoint centre;
    whenOpen([&](TfrmDescribeRemote *window) {
        parent = window->parentWidget();
        centre = window->geometry().center();
        window->accept();
    });
    QVERIFY(TfrmDescribeRemote::ShowDescription(&owner));
    QCOMPARE(parent, &owner);
    // The tolerance is the horizontal plus the vertical offset, leaving room for rounding of half
    // pixels. An owner left at its requested place has its centre at (419, 304).
    QVERIFY((centre - owner.geometry().center()).manhattanLength() <= 4);
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT has to be
// included here, after the declaration.
QTEST_MAIN(tst_uDescribeRemote)
#include "tst_uDescribeRemote.moc"
