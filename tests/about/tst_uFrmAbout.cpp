/*
 * Drives the about window through ShowAboutBox() and Instance() and checks its look, placement,
 * focus, links and closing. Each test builds its own TAboutFixture, which puts the window over a
 * shown main window, or over none, and gives it a recording opener, so a click leaves a list entry
 * instead of starting a program. The instance pointer is shared by the whole process, so a fixture
 * has to be gone before the next test makes another. Activation comes from the window system with
 * a delay, so the tests poll for it.
 */
#include "MakerLinks.h"
#include "TLinkButton.h"
#include "uFrmAbout.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

// Records what the window asked to open; answers as a working or a failing desktop would.
class TRecordingOpener : public IUrlOpener {
public:
    explicit TRecordingOpener(bool aSucceeds) : fSucceeds(aSucceeds) {}
    bool OpenUrl(const QString &sCommand) override
    {
        // Recorded before answering, so that calls to a failing opener can be counted too.
        fOpened.append(sCommand);
        return fSucceeds;
    }
    // Keeps order and repeats: two clicks on one link give two equal entries.
    QStringList fOpened;

private:
    bool fSucceeds;
};

// Counts the showings and activations a window goes through.
class TEventCounter : public QObject {
public:
    int fShows = 0;
    int fActivations = 0;

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Show)
            ++fShows;
        if (aEvent->type() == QEvent::WindowActivate)
            ++fActivations;
        // False lets the event travel on to the watched window; true would swallow the very Show
        // or activation being counted.
        return false;
    }
};

// A shown stand-in for the main window, off the screen's centre, and the about window over it.
struct TAboutFixture {
    // The main window comes first and is waited for, because the about window takes it as its
    // parent and is later centred on its frame.
    explicit TAboutFixture(bool aWithMainWindow = true, bool aOpenerSucceeds = true)
    {
        if (aWithMainWindow) {
            fMainWindow.emplace();
            fMainWindow->setWindowTitle(QStringLiteral("main"));
            fMainWindow->setGeometry(200, 150, 560, 400);
            fMainWindow->show();
            (void)QTest::qWaitForWindowExposed(&*fMainWindow);
        }
        auto opener = std::make_unique<TRecordingOpener>(aOpenerSucceeds);
        // Taken before the move below empties the unique_ptr. It does not own the opener and may
        // be used only while the about window keeps that object alive.
        fOpener = opener.get();
        fAbout.emplace(fMainWindow ? &*fMainWindow : nullptr, std::move(opener));
    }
    template <typename T> T *child(const char *aName) const
    {
        // Searches the whole tree below the window, so the links inside GroupBox1 are found as
        // well. A wrong name or type gives null.
        return fAbout->findChild<T *>(QString::fromLatin1(aName));
    }

    std::optional<QWidget> fMainWindow;
    TRecordingOpener *fOpener = nullptr;
    std::optional<TfrmAbout> fAbout; // declared last: goes before the main window it belongs to
};

static bool messageBoxShown()
{
    // Goes through all top-level widgets, not just the active modal one, so a non-modal message
    // box is noticed too.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget *w) { return w->isVisible() && qobject_cast<QMessageBox *>(w); });
}

class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void startsHiddenAsTheOneAboutWindow();
    void controlsShowTheProduct_data();
    void controlsShowTheProduct();
    void titleAndLinksLookAsDrawn();
    void logoFitsItsAreaAndIsTransparent();
    void backgroundFadesFromPowderBlueToWhite();
    void firstShowIsCentredOnTopAndFocused_data();
    void firstShowIsCentredOnTopAndFocused();
    void aboutWhileVisibleOnlyMovesItTo50x50();
    void aboutAfterCloseShowsItWhereItWasClosed_data();
    void aboutAfterCloseShowsItWhereItWasClosed();
    void eachLinkOpensItsTargetOncePerClick_data();
    void eachLinkOpensItsTargetOncePerClick();
    void failingOpenerShowsNothing();
    void closingTheMainWindowEndsTheRunWhileAboutIsOpen();
};

void TestFrmAbout::startsHiddenAsTheOneAboutWindow()
{
    // Holds only while no fixture exists, hence the inner block below, which limits the life of
    // the one made here.
    QVERIFY(!TfrmAbout::Instance());
    TfrmAbout::ShowAboutBox(); // nothing to show yet: must not crash
    {
        TAboutFixture f;
        QCOMPARE(TfrmAbout::Instance(), &*f.fAbout);
        QVERIFY(!f.fAbout->isVisible());
        QCOMPARE(f.fAbout->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(f.fAbout->windowTitle(), QStringLiteral("Veldmark Nockline FMX"));
        QVERIFY(f.fAbout->isWindow());
        QCOMPARE(f.fAbout->windowType(), Qt::Tool);
        QCOMPARE(f.fAbout->size(), QSize(469, 311));

        // A second one does not take over: "About" keeps acting on the window made at start-up.
        TfrmAbout second;
        QCOMPARE(TfrmAbout::Instance(), &*f.fAbout);
    }
    // Leaving the block destroys the second window first and then the fixture. The pointer must be
    // null afterwards and not refer to a dead window.
    QVERIFY(!TfrmAbout::Instance());
}

void TestFrmAbout::controlsShowTheProduct_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Relative to the parent widget, not always to the window: btnMailTo at (16, 24) lies in
    // GroupBox1 at (24, 206), which puts it at (40, 230) in the window.
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("title") << QStringLiteral("Label1") << QStringLiteral("Veldmark Nockline FMX")
                           << QRect(0, 107, 469, 46);
    QTest::newRow("version") << QStringLiteral("lblVersion") << QStringLiteral("Version 4.0")
                             << QRect(40, 152, 120, 17);
    QTest::newRow("group") << QStringLiteral("GroupBox1") << QStringLiteral(" Veldmark ") << QRect(24, 206, 401, 65);
    QTest::newRow("mail") << QStringLiteral("btnMailTo") << MakerLinks::EMailAddress.toString()
                          << QRect(16, 24, 169, 22);
    QTest::newRow("web") << QStringLiteral("btnWebSite") << MakerLinks::WebCaption.toString()
                         << QRect(200, 24, 169, 22);
    QTest::newRow("phone app") << QStringLiteral("btnPhoneApp") << QStringLiteral("PocketNock for iPhone")
                               << QRect(24, 275, 121, 22);
}

void TestFrmAbout::controlsShowTheProduct()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    TAboutFixture f;
    // Fetched as a plain QWidget because the rows name labels, a group box and buttons. The casts
    // below pick the right text getter, and a control of any other type leaves the shown text
    // empty.
    QWidget *control = f.fAbout->findChild<QWidget *>(name);
    QVERIFY(control);
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        shown = group->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    QCOMPARE(shown, text);
    // A link may be wider than drawn when the font needs it, never narrower, and never cut.
    if (qobject_cast<TLinkButton *>(control)) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->fontMetrics().horizontalAdvance(text) <= control->width());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
}

void TestFrmAbout::titleAndLinksLookAsDrawn()
{
    TAboutFixture f;
    const QLabel *title = f.child<QLabel>("Label1");
    // QFont reports -1 here when its size was set in points, so this also makes sure that the
    // title is sized in pixels and fits its fixed area at any screen resolution.
    QCOMPARE(title->font().pixelSize(), 40);
    // The mask drops the vertical flags, which this check leaves open.
    QCOMPARE(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->width(), "title cut off");
    // The mail and web links belong to the group box, the store link to the window.
    QCOMPARE(f.child<TLinkButton>("btnMailTo")->parentWidget(), f.child<QGroupBox>("GroupBox1"));
    QCOMPARE(f.child<TLinkButton>("btnWebSite")->parentWidget(), f.child<QGroupBox>("GroupBox1"));
    const auto links = f.fAbout->findChildren<TLinkButton *>();
    // The search is recursive, so it counts the two links in the group box and the one directly on
    // the window.
    QCOMPARE(links.size(), 3);
    for (const TLinkButton *link : links) {
        QVERIFY2(link->font().underline(), qPrintable(link->objectName()));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestFrmAbout::logoFitsItsAreaAndIsTransparent()
{
    TAboutFixture f;
    const QLabel *image = f.child<QLabel>("Image1");
    QCOMPARE(image->geometry(), QRect(5, 10, 459, 87));
    const QPixmap logo = image->pixmap();
    QVERIFY(!logo.isNull());
    // Divides out the device pixel ratio, so a logo rendered at double resolution for a dense
    // screen is still measured in the units of the label.
    const QSizeF shown = logo.deviceIndependentSize();
    QVERIFY(shown.width() <= 459 && shown.height() <= 87);
    QVERIFY2(qAbs(shown.width() / shown.height() - 2000.0 / 750.0) < 0.02, "logo squeezed");
    // One side has to reach its limit. At 2000:750 the height does: 87 high gives 232 wide, so the
    // ratios are about 0.51 and 1, and the larger one counts.
    QVERIFY2(qMax(shown.width() / 459, shown.height() / 87) > 0.99, "logo does not fill its area");
    QCOMPARE(logo.toImage().pixelColor(0, 0).alpha(), 0);
}

void TestFrmAbout::backgroundFadesFromPowderBlueToWhite()
{
    TAboutFixture f;
    // grab() renders the widget into a pixmap, so the window need not be shown for this.
    const QImage shot = f.fAbout->grab().toImage();
    // Allows each channel to be off by 3, since the first and last rows of a gradient need not hit
    // its end colours exactly.
    const auto near = [](QColor aSeen, QColor aWanted) {
        return qAbs(aSeen.red() - aWanted.red()) <= 3 && qAbs(aSeen.green() - aWanted.green()) <= 3 &&
               qAbs(aSeen.blue() - aWanted.blue()) <= 3;
    };
    const int x = 2; // left of every control
    const QColor top = shot.pixelColor(x, 0);
    const QColor middle = shot.pixelColor(x, shot.height() / 2);
    const QColor bottom = shot.pixelColor(x, shot.height() - 1);
    QVERIFY2(near(top, QColor(0xB0, 0xE0, 0xE6)), qPrintable(top.name()));
    QVERIFY2(near(bottom, Qt::white), qPrintable(bottom.name()));
    // Red has the widest span of the three channels, from 176 to 255, so a flat background or one
    // that fades the wrong way shows up most clearly there.
    QVERIFY2(top.red() < middle.red() && middle.red() < bottom.red(), qPrintable(middle.name()));
}

void TestFrmAbout::firstShowIsCentredOnTopAndFocused_data()
{
    QTest::addColumn<bool>("withMainWindow");
    QTest::newRow("over the main window") << true;
    QTest::newRow("no main window: on the screen") << false;
}

void TestFrmAbout::firstShowIsCentredOnTopAndFocused()
{
    QFETCH(bool, withMainWindow);
    TAboutFixture f(withMainWindow);
    TfrmAbout &about = *f.fAbout;
    TfrmAbout::ShowAboutBox();

    QVERIFY(about.isVisible());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The main window is measured with its frame, the about window below without one. With no main
    // window, the target is the screen area left free by task bars and the like.
    const QPoint wanted =
        withMainWindow ? f.fMainWindow->frameGeometry().center() : about.screen()->availableGeometry().center();
    // QRect::center() rounds to whole pixels, so the two centres may differ by one pixel, counted
    // over x and y together.
    const QPoint offCentre = about.geometry().center() - wanted;
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QTRY_VERIFY(about.isActiveWindow());

    // Non-modal: the main window goes on taking commands while the about window is open.
    QCOMPARE(about.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    if (withMainWindow) {
        QVERIFY(f.fMainWindow->isEnabled());
        // The transient parent tells the window system which window the about window belongs to.
        // The native handles compared here exist because both windows have been shown.
        QCOMPARE(about.windowHandle()->transientParent(), f.fMainWindow->windowHandle());
    }
}

void TestFrmAbout::aboutWhileVisibleOnlyMovesItTo50x50()
{
    TAboutFixture f;
    TfrmAbout &about = *f.fAbout;
    TfrmAbout::ShowAboutBox();
    QTRY_VERIFY(about.isActiveWindow());
    // Focus goes back to the main window first; otherwise the about window would already be active
    // and a wrongly repeated activation could go unnoticed.
    f.fMainWindow->activateWindow();
    QTRY_VERIFY(f.fMainWindow->isActiveWindow());

    TEventCounter counter;
    // Installed only after the first showing, so that its Show and activation events are not
    // counted and both counters must stay at 0.
    about.installEventFilter(&counter);
    const QSize size = about.size();
    const Qt::WindowFlags flags = about.windowFlags();
    TfrmAbout::ShowAboutBox();
    // Delivers events still queued by the call, so that a late show or activation would be counted
    // before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(about.pos(), QPoint(50, 50));
    QCOMPARE(about.size(), size);
    QCOMPARE(about.windowFlags(), flags);
    QVERIFY(about.isVisible());
    QCOMPARE(counter.fShows, 0);
    QCOMPARE(counter.fActivations, 0);
    QVERIFY(f.fMainWindow->isActiveWindow());
}

void TestFrmAbout::aboutAfterCloseShowsItWhereItWasClosed_data()
{
    QTest::addColumn<bool>("movedByAbout");
    QTest::newRow("dragged by the operator") << false;
    QTest::newRow("moved by About while open") << true;
}

void TestFrmAbout::aboutAfterCloseShowsItWhereItWasClosed()
{
    QFETCH(bool, movedByAbout);
    TAboutFixture f;
    // A QPointer turns null when its object is destroyed, so the check after closing can tell that
    // case without touching a dead window.
    QPointer<TfrmAbout> about = &*f.fAbout;
    TfrmAbout::ShowAboutBox();
    if (movedByAbout)
        TfrmAbout::ShowAboutBox();
    else
        about->move(310, 230);
    // This is (310, 230) in the dragged case and the position set by the second call, (50, 50), in
    // the other.
    const QPoint closedAt = about->pos();

    QVERIFY(about->close());
    QCoreApplication::processEvents();
    QVERIFY2(about, "closing must not destroy the window");
    QVERIFY(!about->isVisible());
    QCOMPARE(TfrmAbout::Instance(), about.data());

    TfrmAbout::ShowAboutBox();
    QVERIFY(about->isVisible());
    // Reopening must neither centre the window again, as the first showing does, nor move it to
    // (50, 50), as a call on a visible window does.
    QCOMPARE(about->pos(), closedAt);
    QTRY_VERIFY(about->isActiveWindow());
}

void TestFrmAbout::eachLinkOpensItsTargetOncePerClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    // The constant is also the button's caption and has no scheme, so the expected target adds
    // "mailto:" in front of it.
    QTest::newRow("mail") << QStringLiteral("btnMailTo")
                          << QStringLiteral("mailto:") + MakerLinks::EMailAddress.toString();
    QTest::newRow("web site") << QStringLiteral("btnWebSite") << MakerLinks::WebSite.toString();
    QTest::newRow("phone app store page") << QStringLiteral("btnPhoneApp") << MakerLinks::PhoneAppStorePage.toString();
}

void TestFrmAbout::eachLinkOpensItsTargetOncePerClick()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    TAboutFixture f;
    TfrmAbout::ShowAboutBox();
    auto *link = f.fAbout->findChild<TLinkButton *>(button);
    QVERIFY(link);

    QTest::mouseClick(link, Qt::LeftButton);
    // Comparing the whole list also catches a click that is handled twice, which would leave two
    // entries here.
    QCOMPARE(f.fOpener->fOpened, QStringList{target});
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(f.fOpener->fOpened, QStringList({target, target}));
    QVERIFY2(!target.contains(QStringLiteral("//")) || target.startsWith(QStringLiteral("https://")),
             "a mail program would read \"//\" as part of the address");
}

void TestFrmAbout::failingOpenerShowsNothing()
{
    TAboutFixture f(true, false);
    TfrmAbout::ShowAboutBox();
    // Counted after the about window is up, so any top-level widget the clicks add makes a
    // difference, even a hidden one.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    for (const char *name : {"btnMailTo", "btnWebSite", "btnPhoneApp"})
        QTest::mouseClick(f.child<TLinkButton>(name), Qt::LeftButton);
    QCoreApplication::processEvents();

    // Shows that all three clicks reached the opener; without this, the absence of a message would
    // prove nothing.
    QCOMPARE(f.fOpener->fOpened.size(), 3);
    QVERIFY(!messageBoxShown());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QVERIFY(f.fAbout->isVisible());
}

void TestFrmAbout::closingTheMainWindowEndsTheRunWhileAboutIsOpen()
{
    TAboutFixture f;
    TfrmAbout::ShowAboutBox();
    QVERIFY(f.fAbout->isVisible());
    // A zero timer fires only once the event loop runs, so the close happens inside exec() and can
    // end it.
    QTimer::singleShot(0, &*f.fMainWindow, &QWidget::close);
    // Only a hang guard: a run that does not end on its own is stopped with a failing code.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    // 0 means that closing the main window ended the loop although the about window was still
    // open; the guard would make it 1.
    QCOMPARE(QApplication::exec(), 0);
}

QTEST_MAIN(TestFrmAbout)
#include "tst_uFrmAbout.moc"
