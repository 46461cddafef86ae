/*
 * Builds a real about window, drives it with calls and clicks, and checks its contents, drawing,
 * placement, activation and links. AboutFixture sets up the main window and the about window and
 * hands the latter a RecordingOpener, so that clicks on links end in a list the test can read. The
 * tests reach the window both through the fixture and through the static AboutDialog functions.
 * Those act on the first window made, so a fixture has to be gone before the next one is built.
 */
#include "makerlinks.h"
#include "linkbutton.h"
#include "aboutdialog.h"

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
class RecordingOpener : public LinkOpener {
public:
    explicit RecordingOpener(bool succeeds) : m_succeeds(succeeds) {}
    bool openUrl(const QString &url) override
    {
        // Recorded before answering, so that failed attempts are counted too.
        m_opened.append(url);
        return m_succeeds;
    }
    QStringList m_opened;

private:
    bool m_succeeds;
};

// Counts the showings and activations a window goes through.
class EventCounter : public QObject {
public:
    int m_shows = 0;
    int m_activations = 0;

protected:
    // Watches only: returning false lets the window handle the event as usual. Counting begins
    // when the filter is installed, so earlier showings are not included.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++m_shows;
        if (event->type() == QEvent::WindowActivate)
            ++m_activations;
        return false;
    }
};

// A shown stand-in for the main window, off the screen's centre, and the about window over it.
struct AboutFixture {
    explicit AboutFixture(bool withMainWindow = true, bool openerSucceeds = true)
    {
        if (withMainWindow) {
            m_mainWindow.emplace();
            m_mainWindow->setWindowTitle(QStringLiteral("main"));
            // Away from the screen's centre, so that an about window centred on the screen cannot
            // pass for one centred on the main window.
            m_mainWindow->setGeometry(200, 150, 560, 400);
            m_mainWindow->show();
            (void)QTest::qWaitForWindowExposed(&*m_mainWindow);
        }
        auto opener = std::make_unique<RecordingOpener>(openerSucceeds);
        // Taken before the move empties the unique_ptr. The about window owns the opener from then
        // on, so m_opener may be used only while m_about lives.
        m_opener = opener.get();
        m_about.emplace(m_mainWindow ? &*m_mainWindow : nullptr, std::move(opener));
    }
    // Searches nested children too, so controls inside a group box are found by name alone. The
    // result is null when name or type does not match, and most tests use it unchecked.
    template <typename T> T *child(const char *name) const
    {
        return m_about->findChild<T *>(QString::fromLatin1(name));
    }

    // Optional, so that a test can do without a main window and the constructor can choose when
    // each window is made.
    std::optional<QWidget> m_mainWindow;
    RecordingOpener *m_opener = nullptr;
    std::optional<AboutDialog> m_about; // declared last: goes before the main window it belongs to
};

// Looks through the application's top-level widgets, so a box is found whichever object opened it.
static bool messageBoxShown()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget *w) { return w->isVisible() && qobject_cast<QMessageBox *>(w); });
}

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table of rows for the slot it is named after.
class TestAboutDialog : public QObject {
    Q_OBJECT
private slots:
    void startsHiddenAsTheOneAboutWindow();
    void controlsShowTheProduct_data();
    void controlsShowTheProduct();
    void keysAreListed();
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

void TestAboutDialog::startsHiddenAsTheOneAboutWindow()
{
    // Holds only while no other about window is alive, so no test may leave one behind.
    QVERIFY(!AboutDialog::instance());
    AboutDialog::showAboutBox(); // nothing to show yet: must not crash
    {
        // The inner block ends the fixture early, so that the last check sees the instance cleared
        // once the window is gone.
        AboutFixture f;
        QCOMPARE(AboutDialog::instance(), &*f.m_about);
        QVERIFY(!f.m_about->isVisible());
        QCOMPARE(f.m_about->objectName(), QStringLiteral("aboutDialog"));
        QCOMPARE(f.m_about->windowTitle(), QStringLiteral("Veldmark Nockline FMX"));
        QVERIFY(f.m_about->isWindow());
        QCOMPARE(f.m_about->windowType(), Qt::Tool);
        QCOMPARE(f.m_about->size(), QSize(469, 407));

        // A second one does not take over: "About" keeps acting on the window made at start-up.
        AboutDialog second;
        QCOMPARE(AboutDialog::instance(), &*f.m_about);
    }
    QVERIFY(!AboutDialog::instance());
}

void TestAboutDialog::controlsShowTheProduct_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Relative to the control's parent: the mail link's (16, 24) counts from the corner of
    // makerGroupBox, not of the window.
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("title") << QStringLiteral("titleLabel") << QStringLiteral("Veldmark Nockline FMX")
                           << QRect(0, 107, 469, 45);
    QTest::newRow("version") << QStringLiteral("versionLabel") << QStringLiteral("Version 4.0")
                             << QRect(40, 152, 120, 17);
    // The spaces around a group title are part of the text compared.
    QTest::newRow("group") << QStringLiteral("makerGroupBox") << QStringLiteral(" Veldmark ") << QRect(24, 206, 401, 65);
    // The address comes from MakerLinks instead of being written out, so this row follows a change
    // made there.
    QTest::newRow("mail") << QStringLiteral("mailLink") << MakerLinks::EMailAddress.toString()
                          << QRect(16, 24, 169, 22);
    QTest::newRow("web") << QStringLiteral("webSiteLink") << MakerLinks::webCaption.toString()
                         << QRect(200, 24, 169, 22);
    QTest::newRow("phone app") << QStringLiteral("phoneAppLink") << QStringLiteral("PocketNock for iPhone")
                               << QRect(24, 275, 121, 22);
    QTest::newRow("keys") << QStringLiteral("keysGroupBox")
                          << QStringLiteral(" Keys (Setup: Keyboard and presenter control) ") << QRect(24, 305, 421, 92);
}

void TestAboutDialog::controlsShowTheProduct()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    AboutFixture f;
    // Looked up as a plain QWidget because the rows name labels, group boxes and buttons; the
    // casts below find the right text.
    QWidget *control = f.m_about->findChild<QWidget *>(name);
    QVERIFY(control);
    // Stays empty for a control of another kind, which then fails against the row's text.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        shown = group->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    QCOMPARE(shown, text);
    // A link may be wider than drawn when the font needs it, never narrower, and never cut.
    if (qobject_cast<LinkButton *>(control)) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        // For a link drawn 169 wide, 180 passes when the text needs it, while 160 fails even if
        // the text would fit.
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->fontMetrics().horizontalAdvance(text) <= control->width());
    } else {
        // Labels and group boxes have a fixed place and must match to the pixel.
        QCOMPARE(control->geometry(), geometry);
    }
}

void TestAboutDialog::keysAreListed()
{
    AboutFixture f;
    const QLabel *keys = f.child<QLabel>("keysLabel");
    // The keys are looked for one by one, so the wording around them may change; a failure names
    // the missing key.
    const QString text = keys->text();
    for (const char *key : {"Space", "Enter", "Page Down", "Right", "B or .", "E: Emergency Stop", "R: Resume",
                            "1 to 6", "M: music", "F11", "Escape"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    // Every line whole inside the box.
    QVERIFY(keys->sizeHint().width() <= keys->width());
    // The size hint is the room the text needs in the font in use. A hint larger than the label
    // would mean a cut line.
    QVERIFY(keys->sizeHint().height() <= keys->height());
    // The label's geometry counts from its parent's corner, so it is held against rect(), which
    // starts at (0, 0), and not against the box's own geometry.
    QVERIFY(f.child<QGroupBox>("keysGroupBox")->rect().contains(keys->geometry()));
}

void TestAboutDialog::titleAndLinksLookAsDrawn()
{
    AboutFixture f;
    const QLabel *title = f.child<QLabel>("titleLabel");
    // A size in pixels does not depend on the screen's resolution setting, as one in points would.
    QCOMPARE(title->font().pixelSize(), 38);
    // The mask leaves out the vertical part of the alignment, which this test does not fix.
    QCOMPARE(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->width(), "title cut off");
    // The mail and web links belong to the group box, the store link to the window.
    QCOMPARE(f.child<LinkButton>("mailLink")->parentWidget(), f.child<QGroupBox>("makerGroupBox"));
    QCOMPARE(f.child<LinkButton>("webSiteLink")->parentWidget(), f.child<QGroupBox>("makerGroupBox"));
    const auto links = f.m_about->findChildren<LinkButton *>();
    // Links in the group box and directly in the window are both counted, so adding a link means
    // changing this number.
    QCOMPARE(links.size(), 3);
    for (const LinkButton *link : links) {
        QVERIFY2(link->font().underline(), qPrintable(link->objectName()));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestAboutDialog::logoFitsItsAreaAndIsTransparent()
{
    AboutFixture f;
    const QLabel *image = f.child<QLabel>("logoLabel");
    QCOMPARE(image->geometry(), QRect(5, 10, 459, 87));
    const QPixmap logo = image->pixmap();
    QVERIFY(!logo.isNull());
    // The size as laid out: a pixmap with a device pixel ratio of 2 has twice as many pixels each
    // way.
    const QSizeF shown = logo.deviceIndependentSize();
    QVERIFY(shown.width() <= 459 && shown.height() <= 87);
    // The drawing's proportions are 2000 to 750, about 2.667. The tolerance leaves room for
    // rounding to whole pixels.
    QVERIFY2(qAbs(shown.width() / shown.height() - 2000.0 / 750.0) < 0.02, "logo squeezed");
    // One side reaching its limit is enough. At the full height of 87 the logo is 232 wide: the
    // width ratio is only 0.51, but the height ratio is 1.
    QVERIFY2(qMax(shown.width() / 459, shown.height() / 87) > 0.99, "logo does not fill its area");
    // A fully transparent corner lets the window's background show through.
    QCOMPARE(logo.toImage().pixelColor(0, 0).alpha(), 0);
}

void TestAboutDialog::backgroundFadesFromPowderBlueToWhite()
{
    AboutFixture f;
    // grab() paints the window into a pixmap without it being shown, so this test needs neither
    // exposure nor focus.
    const QImage shot = f.m_about->grab().toImage();
    // Allows a difference of 3 in each colour channel, as a gradient need not hit its end colours
    // exactly in the first and last rows.
    const auto near = [](QColor seen, QColor wanted) {
        return qAbs(seen.red() - wanted.red()) <= 3 && qAbs(seen.green() - wanted.green()) <= 3 &&
               qAbs(seen.blue() - wanted.blue()) <= 3;
    };
    const int x = 2; // left of every control
    const QColor top = shot.pixelColor(x, 0);
    const QColor middle = shot.pixelColor(x, shot.height() / 2);
    const QColor bottom = shot.pixelColor(x, shot.height() - 1);
    QVERIFY2(near(top, QColor(0xB0, 0xE0, 0xE6)), qPrintable(top.name()));
    QVERIFY2(near(bottom, Qt::white), qPrintable(bottom.name()));
    // Red has the longest way to go, from 176 to 255, so it shows the fade best. A flat background
    // fails, and so does a hard step, whose middle would equal one of the ends.
    QVERIFY2(top.red() < middle.red() && middle.red() < bottom.red(), qPrintable(middle.name()));
}

void TestAboutDialog::firstShowIsCentredOnTopAndFocused_data()
{
    // Without a main window the about window has no parent, and the screen takes the main window's
    // place as the thing to centre on.
    QTest::addColumn<bool>("withMainWindow");
    QTest::newRow("over the main window") << true;
    QTest::newRow("no main window: on the screen") << false;
}

void TestAboutDialog::firstShowIsCentredOnTopAndFocused()
{
    QFETCH(bool, withMainWindow);
    AboutFixture f(withMainWindow);
    AboutDialog &about = *f.m_about;
    AboutDialog::showAboutBox();

    QVERIFY(about.isVisible());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The main window is measured with its frame, the about window without its own. On the screen
    // the available area counts, which leaves out space reserved for panels.
    const QPoint wanted =
        withMainWindow ? f.m_mainWindow->frameGeometry().center() : about.screen()->availableGeometry().center();
    const QPoint offCentre = about.geometry().center() - wanted;
    // Halving odd sizes may shift the centre by a pixel. Off by (1, 0) passes; off by (1, 1) has
    // length 2 and fails.
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
    // Activation is granted by the window system some time after the show, so the test polls for
    // it instead of checking once.
    QTRY_VERIFY(about.isActiveWindow());

    // Non-modal: the main window goes on taking commands while the about window is open.
    QCOMPARE(about.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    if (withMainWindow) {
        QVERIFY(f.m_mainWindow->isEnabled());
        // The transient parent ties the two windows together for the window system. Both have been
        // shown by now, so both have a window handle.
        QCOMPARE(about.windowHandle()->transientParent(), f.m_mainWindow->windowHandle());
    }
}

void TestAboutDialog::aboutWhileVisibleOnlyMovesItTo50x50()
{
    AboutFixture f;
    AboutDialog &about = *f.m_about;
    AboutDialog::showAboutBox();
    QTRY_VERIFY(about.isActiveWindow());
    // The main window has to be active first: if the about window still were, a call that wrongly
    // activated it would change nothing and go unseen.
    f.m_mainWindow->activateWindow();
    QTRY_VERIFY(f.m_mainWindow->isActiveWindow());

    EventCounter counter;
    // Installed after the first showing, so both counts start at 0 for the second call alone.
    about.installEventFilter(&counter);
    const QSize size = about.size();
    const Qt::WindowFlags flags = about.windowFlags();
    AboutDialog::showAboutBox();
    // Delivers events still waiting in the queue, so that a late show or activation is counted
    // before the comparison.
    QCoreApplication::processEvents();

    QCOMPARE(about.pos(), QPoint(50, 50));
    QCOMPARE(about.size(), size);
    // Changing the flags of a visible window hides it in Qt, and it would have to be shown again;
    // the show count below would catch that too.
    QCOMPARE(about.windowFlags(), flags);
    QVERIFY(about.isVisible());
    QCOMPARE(counter.m_shows, 0);
    QCOMPARE(counter.m_activations, 0);
    QVERIFY(f.m_mainWindow->isActiveWindow());
}

void TestAboutDialog::aboutAfterCloseShowsItWhereItWasClosed_data()
{
    QTest::addColumn<bool>("movedByAbout");
    QTest::newRow("dragged by the operator") << false;
    QTest::newRow("moved by About while open") << true;
}

void TestAboutDialog::aboutAfterCloseShowsItWhereItWasClosed()
{
    QFETCH(bool, movedByAbout);
    AboutFixture f;
    // A QPointer turns null when its object is destroyed, so the check after closing can fail with
    // a message instead of reading a dead window.
    QPointer<AboutDialog> about = &*f.m_about;
    AboutDialog::showAboutBox();
    // The second call finds the window visible and moves it to (50, 50), so closing has to keep a
    // place set by the program as well as one set by dragging.
    if (movedByAbout)
        AboutDialog::showAboutBox();
    else
        about->move(310, 230);
    // Neither place is the centred one: the main window's centre is near (480, 350), so a centred
    // window of 469 by 407 would start near (246, 147). Centring again on the next show would
    // therefore be noticed.
    const QPoint closedAt = about->pos();

    QVERIFY(about->close());
    // Lets the events that closing has queued take effect before the window is looked at.
    QCoreApplication::processEvents();
    QVERIFY2(about, "closing must not destroy the window");
    QVERIFY(!about->isVisible());
    QCOMPARE(AboutDialog::instance(), about.data());

    AboutDialog::showAboutBox();
    QVERIFY(about->isVisible());
    QCOMPARE(about->pos(), closedAt);
    QTRY_VERIFY(about->isActiveWindow());
}

void TestAboutDialog::eachLinkOpensItsTargetOncePerClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    // The scheme is put in front of the bare address here, because the opener receives a complete
    // URL while the link shows only the address.
    QTest::newRow("mail") << QStringLiteral("mailLink")
                          << QStringLiteral("mailto:") + MakerLinks::EMailAddress.toString();
    QTest::newRow("web site") << QStringLiteral("webSiteLink") << MakerLinks::webSite.toString();
    QTest::newRow("phone app store page") << QStringLiteral("phoneAppLink") << MakerLinks::phoneAppStorePage.toString();
}

void TestAboutDialog::eachLinkOpensItsTargetOncePerClick()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    AboutFixture f;
    AboutDialog::showAboutBox();
    auto *link = f.m_about->findChild<LinkButton *>(button);
    QVERIFY(link);

    QTest::mouseClick(link, Qt::LeftButton);
    // The whole list is compared, so a click that opens its target twice, or opens something else
    // as well, fails.
    QCOMPARE(f.m_opener->m_opened, QStringList{target});
    QTest::mouseClick(link, Qt::LeftButton);
    // The second click shows that a link goes on working after its first use.
    QCOMPARE(f.m_opener->m_opened, QStringList({target, target}));
    QVERIFY2(!target.contains(QStringLiteral("//")) || target.startsWith(QStringLiteral("https://")),
             "a mail program would read \"//\" as part of the address");
}

void TestAboutDialog::failingOpenerShowsNothing()
{
    // The second argument makes the opener answer false to each request.
    AboutFixture f(true, false);
    AboutDialog::showAboutBox();
    // Counted once the about window is open and before the clicks, so that a new window of any
    // kind shows as a difference, not just a message box.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    for (const char *name : {"mailLink", "webSiteLink", "phoneAppLink"})
        QTest::mouseClick(f.child<LinkButton>(name), Qt::LeftButton);
    QCoreApplication::processEvents();

    // All three clicks reached the opener, so one failure does not stop the links that follow.
    QCOMPARE(f.m_opener->m_opened.size(), 3);
    QVERIFY(!messageBoxShown());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QVERIFY(f.m_about->isVisible());
}

void TestAboutDialog::closingTheMainWindowEndsTheRunWhileAboutIsOpen()
{
    AboutFixture f;
    AboutDialog::showAboutBox();
    QVERIFY(f.m_about->isVisible());
    // Queued so that the close happens inside exec(); closing before the event loop runs would
    // leave nothing to end it.
    QTimer::singleShot(0, &*f.m_mainWindow, &QWidget::close);
    // Only a hang guard: a run that does not end on its own is stopped with a failing code.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    // Qt ends the run when the last primary window closes, and a window with a transient parent is
    // not counted as one. The about window may therefore still be open when exec() returns 0.
    QCOMPARE(QApplication::exec(), 0);
}

// Creates the application object before the tests run, which the widgets need, and supplies
// main().
QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
