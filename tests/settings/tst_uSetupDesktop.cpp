/*
 * Drives the setup window as an operator would, by filling controls and clicking buttons, and
 * checks what reaches the settings record, the settings file and the error messages. Controls are
 * found by object name, and fakes stand in for the file dialogs, the message box, the known
 * folders and the description window. Some tests work on a window directly through TSetupFixture.
 * Others call the blocking TfrmSetup::Setup() and act from a whenModal() callback, which must be
 * registered before that call. The last tests cover the filter and extension helpers and the
 * Qt-backed folders and dialogs.
 */
#include "TFakeSetupPlatform.h"
#include "TSetupSnapshot.h"
#include "TWhenModal.h"
#include "uDescribeRemote.h"
#include "uSetupClass.h"
#include "uSetupDesktop.h"
#include "uSetupPlatformQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Searches the children at all depths for a type and an object name. A missing control ends the
// whole program through qFatal() with its name, so callers need no null check. Renaming a control
// in the window therefore breaks these tests at run time, not when compiling.
template <typename T> T *control(const QWidget *aWindow, const char *aName)
{
    T *found = aWindow->findChild<T *>(QString::fromLatin1(aName));
    if (!found)
        qFatal("no control %s", aName);
    return found;
}

QLineEdit *edit(const QWidget *aWindow, const char *aName)
{
    return control<QLineEdit>(aWindow, aName);
}

QCheckBox *check(const QWidget *aWindow, const char *aName)
{
    return control<QCheckBox>(aWindow, aName);
}

QPlainTextEdit *waveBox(const QWidget *aWindow)
{
    return control<QPlainTextEdit>(aWindow, "mmoWaveNames");
}

// Sends a mouse press and release to the button, so its connected slots run as for a real click.
// Looking it up as QAbstractButton covers push buttons and tool buttons alike.
void click(const QWidget *aWindow, const char *aButton)
{
    QTest::mouseClick(control<QAbstractButton>(aWindow, aButton), Qt::LeftButton);
}

// Types a full set of settings different from every default into the window.
void typeEverything(const QWidget *aWindow)
{
    edit(aWindow, "edTournamentName")->setText(QStringLiteral("Club Open"));
    check(aWindow, "chkbxShowWaves")->setChecked(false);
    edit(aWindow, "edNoWaves")->setText(QStringLiteral("3"));
    waveBox(aWindow)->setPlainText(QStringLiteral("EF\nGH\nIJ"));
    edit(aWindow, "edTotalTime")->setText(QStringLiteral("240"));
    edit(aWindow, "edYellowTime")->setText(QStringLiteral("45"));
    // Hexadecimal on purpose: $14 is 20, the value verifyEverything() expects. The leading blank
    // and the minus sign in the One Arrow box below test the number reading in the same way.
    edit(aWindow, "edRedTime")->setText(QStringLiteral("$14"));
    edit(aWindow, "edOneArrow")->setText(QStringLiteral(" -40"));
    check(aWindow, "chkBxReorderWaves")->setChecked(false);
    check(aWindow, "chkbxRemote")->setChecked(false);
    edit(aWindow, "edPassword")->setText(QStringLiteral("Arrow 7!"));
    check(aWindow, "chkbxAdds")->setChecked(true);
    edit(aWindow, "edCommercialPath")->setText(QStringLiteral("/srv/adverts"));
    check(aWindow, "chkbxMusic")->setChecked(true);
    edit(aWindow, "edMusicDir")->setText(QStringLiteral("/srv/music"));
}

// What typeEverything leaves in a record.
void verifyEverything(const TArcheryTimerSetup &aSetup)
{
    QCOMPARE(aSetup.TournamentName(), QStringLiteral("Club Open"));
    QCOMPARE(aSetup.EnableWaves(), false);
    QCOMPARE(aSetup.NumberOfWaves(), 3);
    QCOMPARE(aSetup.Waves(), (QStringList{QStringLiteral("EF"), QStringLiteral("GH"), QStringLiteral("IJ")}));
    QCOMPARE(aSetup.TotalShootingTime(), 240);
    QCOMPARE(aSetup.YellowShootingTime(), 45);
    // The box held "$14", and 1 * 16 + 4 is 20.
    QCOMPARE(aSetup.RedPrepareTime(), 20);
    QCOMPARE(aSetup.OneArrowShootingTime(), -40);
    QCOMPARE(aSetup.ReorderWavesAfterEnd(), false);
    QCOMPARE(aSetup.EnableRemoteControl(), false);
    QCOMPARE(aSetup.Password(), QStringLiteral("Arrow 7!"));
    QCOMPARE(aSetup.EnableAdds(), true);
    QCOMPARE(aSetup.CommercialPath(), QStringList{QStringLiteral("/srv/adverts")});
    QCOMPARE(aSetup.EnableMusic(), true);
    QCOMPARE(aSetup.MusicDirectories(), QStringList{QStringLiteral("/srv/music")});
}

// A record, the fakes, and a setup window on them.
struct TSetupFixture {
    // The window works on the record and the fakes beside it, so they have to exist before it and
    // outlive it. Members are built in the order of their declaration and destroyed in reverse,
    // which is why fWindow must stay last.
    TSetupFixture() : fWindow(fSetup, fFakes.platform()) {}

    TArcheryTimerSetup fSetup;
    TFakeSetupPlatform fFakes;
    TfrmSetup fWindow;
};

} // namespace

// Each slot is one test, apart from initTestCase() and the slots ending in _data. A _data slot
// fills the table for the slot it is named after, which then runs once for each row.
class tst_uSetupDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // The window.
    void windowTexts_data();
    void windowTexts();
    void textsFitTheirControls();
    void fileDialogsOfTheWindow();
    void passwordIsMaskedUntilAskedFor();
    void centredOverTheMainWindow();

    // Record to controls and back.
    void defaultsShown();
    void recordUnlikeTheDefaultsShown_data();
    void recordUnlikeTheDefaultsShown();
    void knownFoldersProposedOnlyForEmptyLists();
    void okStoresEverything();
    void folderOfASwitchedOffFeatureIsForgotten_data();
    void folderOfASwitchedOffFeatureIsForgotten();
    void waveLinesAreNamesAsTyped_data();
    void waveLinesAreNamesAsTyped();
    void anyIntegerNumberOfWavesIsAccepted_data();
    void anyIntegerNumberOfWavesIsAccepted();
    void cancelOrCloseStoresNothing_data();
    void cancelOrCloseStoresNothing();

    // A box that is not an integer.
    void badNumberKeepsTheDialogOpen_data();
    void badNumberKeepsTheDialogOpen();
    void badNumberStopsSaveAndSaveAs_data();
    void badNumberStopsSaveAndSaveAs();

    // Loading and saving.
    void loadReplacesRecordAndControls();
    void loadOfAMissingNameResetsTheControlsOnly();
    void loadOfATooLargeFileSaysSoAndChangesNothing();
    void loadAppendsTheExtensionToATypedName();
    void loadCancelledChangesNothing();
    void saveAsksForANameOnlyWithoutAnExistingFile();
    void saveAsCancelledLeavesTheRecordAlone();
    void unwritableFileIsReportedAndTheDialogStays();

    // The help button.
    void helpButtonAndIconOpenTheDescription_data();
    void helpButtonAndIconOpenTheDescription();
    void descriptionReturnsToTheDialogUnchanged();

    // Setup's own life cycle.
    void setupReleasesTheWindow();
    void ownerClosingDuringTheDialogEndsSetupSafely();

    // Helpers.
    void qtFileFilter_data();
    void qtFileFilter();
    void withDefaultExtension_data();
    void withDefaultExtension();
    void qtKnownFoldersAreTheUsersOwn_data();
    void qtKnownFoldersAreTheUsersOwn();
    void qtFileDialogsAskWithTheirTitleFilterAndOptions_data();
    void qtFileDialogsAskWithTheirTitleFilterAndOptions();
};

void tst_uSetupDesktop::initTestCase()
{
    // Keeps QStandardPaths away from the real user's folders for the whole run. The known-folders
    // test switches this off for its own duration and must switch it on again.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_uSetupDesktop::windowTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The object name serves as the row's name too, so a failure says which control is wrong.
    const auto row = [](const char *aName, const char *aText) {
        QTest::newRow(aName) << QString::fromLatin1(aName) << QString::fromLatin1(aText);
    };
    row("Label1", "Tournament name");
    row("GroupBox1", " Waves ");
    row("chkbxShowWaves", "Show Waveletters");
    row("Label2", "Number Waves");
    row("Label4", "Wave texts");
    row("chkBxReorderWaves", "Reorder Wave text after end");
    row("grpBoxTimes", " Timing ");
    row("Label3", "Total Shooting time");
    row("Label6", "Yellow Shooting time");
    row("Label7", "Red Prepare time");
    row("Label8", "One Arrow time");
    row("GroupBox2", " Remote Control ");
    row("chkbxRemote", "Enable Remote Control");
    row("Label5", "Password");
    row("GroupBox3", " Adverts ");
    row("chkbxAdds", "Enable Advertisments");
    row("Label10", "Path to advert library");
    row("GroupBox4", " Music ");
    row("chkbxMusic", "Enable Music");
    row("Label9", "Path to music library");
    row("btnLoadConfig", "Load Settings");
    row("btnSaveConfig", "Save Settings");
    row("btnSaveAsConfig", "Save Settings as");
    row("btnOK", "OK");
    row("btnCancel", "Cancel");
    // This button shows an icon and no text.
    row("TMSFMXBarButton1", "");
}

void tst_uSetupDesktop::windowTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TSetupFixture fixture;
    QCOMPARE(fixture.fWindow.windowTitle(), QStringLiteral("Setup Veldmark NocklineFMX"));
    QCOMPARE(fixture.fWindow.size(), QSize(728, 406));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(fixture.fWindow.minimumSize(), fixture.fWindow.maximumSize());
    QCOMPARE(fixture.fWindow.windowType(), Qt::Tool);

    // Looked up as a plain QWidget, because the table mixes labels, buttons and group boxes. The
    // casts below find out where the text is kept; check boxes, push buttons and tool buttons all
    // count as QAbstractButton.
    QWidget *widget = fixture.fWindow.findChild<QWidget *>(name);
    QVERIFY(widget);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else if (auto *groupBox = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(groupBox->title(), text);
    else
        QFAIL("unexpected kind of control");
}

void tst_uSetupDesktop::textsFitTheirControls()
{
    TSetupFixture fixture;
    const auto widgets = fixture.fWindow.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QByteArray name = widget->objectName().toLatin1();
        // Leaves out unnamed widgets and the ones Qt makes for its own use inside controls, whose
        // names begin with "qt_".
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        // Inside its parent, so nothing is cut off by the parent's edge. (The help icon's frame
        // is a pixel taller than its button, as designed; the icon inside it is smaller still.)
        if (!label || label->pixmap().isNull())
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), name);
        // Labels with a picture, edit boxes and group boxes drop out here, as the size checks
        // below are about texts.
        const bool isText = (label && label->pixmap().isNull()) || qobject_cast<QCheckBox *>(widget) ||
                            qobject_cast<QPushButton *>(widget);
        if (!isText)
            continue;
        // The size hint is the room the text needs in the current font, so this depends on the
        // fonts of the machine that runs the test.
        QVERIFY2(widget->width() >= widget->sizeHint().width(), name);
        QVERIFY2(widget->height() >= widget->sizeHint().height(), name);
        if (qobject_cast<QPushButton *>(widget))
            continue;
        // No text is covered by a control beside it; a label's text is centred on its height.
        const QSize hint = widget->sizeHint();
        // The area the text takes up, not the whole control: it starts at the left edge and is
        // centred in height. With a control 21 pixels high and a hint of 17 it begins 2 pixels
        // further down.
        const QRect textRect(widget->geometry().topLeft() + QPoint(0, (widget->height() - hint.height()) / 2), hint);
        // Direct children of the same parent only, because their geometries share one coordinate
        // system and can be compared.
        for (QWidget *sibling : widget->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && !sibling->objectName().isEmpty() && !sibling->objectName().startsWith(u"qt_"))
                QVERIFY2(!textRect.intersects(sibling->geometry()),
                         name + " overlaps " + sibling->objectName().toLatin1());
        }
    }
    // The number boxes have room for their prompt.
    QLineEdit *total = edit(&fixture.fWindow, "edTotalTime");
    QCOMPARE(total->placeholderText(), QStringLiteral("Max 240"));
    // The prompt has to fit into the box's width less 8 pixels.
    QVERIFY(total->width() - 8 >= total->fontMetrics().horizontalAdvance(total->placeholderText()));
}

void tst_uSetupDesktop::fileDialogsOfTheWindow()
{
    TSetupFixture fixture;
    // Both dialogs have the same title, filter and extension. What tells them apart is the object
    // name, checked in the requests below.
    for (const TFileDialogProperties &properties : {fixture.fWindow.odlgSettings(), fixture.fWindow.SaveDialog1()}) {
        QCOMPARE(properties.Title, QStringLiteral("Load NocklineFMX configuration"));
        QCOMPARE(properties.Filter, QStringLiteral("Nockline FMX files (.nclk) (*.nclk)"));
        QCOMPARE(properties.DefaultExt, QStringLiteral("NCLK"));
    }
    // No answers are queued, so the fake dialogs act as if cancelled and just record what they
    // were asked.
    click(&fixture.fWindow, "btnLoadConfig");
    click(&fixture.fWindow, "btnSaveAsConfig");
    TFakeFileDialogs &dialogs = *fixture.fFakes.fileDialogs;
    QCOMPARE(dialogs.openRequests.size(), 1);
    QCOMPARE(dialogs.openRequests[0].ObjectName, QStringLiteral("odlgSettings"));
    QCOMPARE(dialogs.saveRequests.size(), 1);
    QCOMPARE(dialogs.saveRequests[0].ObjectName, QStringLiteral("SaveDialog1"));
    // Each dialog gets the setup window as its parent, so that it opens above this window.
    QCOMPARE(dialogs.parents, (QList<QWidget *>{&fixture.fWindow, &fixture.fWindow}));
}

void tst_uSetupDesktop::passwordIsMaskedUntilAskedFor()
{
    TSetupFixture fixture;
    QLineEdit *password = edit(&fixture.fWindow, "edPassword");
    // A new record takes the password of the run, so the text can be compared although it is drawn
    // at random.
    QCOMPARE(password->text(), TArcheryTimerSetup::RunPassword());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    click(&fixture.fWindow, "btnShowPassword");
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    click(&fixture.fWindow, "btnShowPassword");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void tst_uSetupDesktop::centredOverTheMainWindow()
{
    QWidget mainWindow;
    // Off the screen's centre, and small enough for the dialog to fit over it on the test screen.
    mainWindow.setGeometry(40, 20, 740, 560);
    mainWindow.show();
    // The main window must really be on screen first, or its geometry might not be final when the
    // dialog is placed over it.
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    QPoint centre;
    whenModal<TfrmSetup>([&](TfrmSetup *window) {
        // Measured while the dialog is open, since it is gone when Setup() returns. Rejecting it
        // then lets Setup() go on.
        centre = window->geometry().center();
        window->reject();
    });
    QVERIFY(!TfrmSetup::Setup(&mainWindow, setup, fakes.platform()));
    const QPoint offset = centre - mainWindow.geometry().center();
    // The horizontal and vertical distances are added: 2 and 2 still pass, 3 and 2 do not. That
    // leaves room for rounding.
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void tst_uSetupDesktop::defaultsShown()
{
    // The constructor has already filled the controls from the record, so no call to
    // SetupToControls() is needed.
    TSetupFixture fixture;
    const TfrmSetup *window = &fixture.fWindow;
    QCOMPARE(edit(window, "edTournamentName")->text(), QString());
    QCOMPARE(check(window, "chkbxShowWaves")->isChecked(), true);
    QCOMPARE(edit(window, "edNoWaves")->text(), QStringLiteral("2"));
    QCOMPARE(waveBox(window)->toPlainText(), QStringLiteral("AB\nCD"));
    QCOMPARE(edit(window, "edTotalTime")->text(), QStringLiteral("120"));
    QCOMPARE(edit(window, "edYellowTime")->text(), QStringLiteral("30"));
    QCOMPARE(edit(window, "edRedTime")->text(), QStringLiteral("10"));
    QCOMPARE(edit(window, "edOneArrow")->text(), QStringLiteral("40"));
    QCOMPARE(check(window, "chkBxReorderWaves")->isChecked(), true);
    QCOMPARE(check(window, "chkbxRemote")->isChecked(), true);
    QCOMPARE(edit(window, "edPassword")->text(), TArcheryTimerSetup::RunPassword());
    QCOMPARE(check(window, "chkbxAdds")->isChecked(), false);
    // The record holds no folder. The box shows the one proposed by the fake known folders.
    QCOMPARE(edit(window, "edCommercialPath")->text(), QStringLiteral("/home/operator/Pictures"));
    QCOMPARE(check(window, "chkbxMusic")->isChecked(), false);
    QCOMPARE(edit(window, "edMusicDir")->text(), QStringLiteral("/home/operator/Music"));

    // OK with the defaults: the proposed folders are not stored, as both features are off.
    fixture.fWindow.ControlsToSetup();
    // Comparing with another new record works because all records of one run start with the same
    // password.
    QCOMPARE(SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included),
             SetupSnapshot(TArcheryTimerSetup(), TSnapshotFileName::Included));
}

void tst_uSetupDesktop::recordUnlikeTheDefaultsShown_data()
{
    // The first row differs from the defaults everywhere; with the other two, no two switches
    // share their values in all rows, so a box showing another switch is seen too.
    QTest::addColumn<bool>("showWaves");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("adverts");
    QTest::addColumn<bool>("music");
    // Read down the rows, the columns are false-true-false for showWaves, false-false-true for
    // reorder, false-true-true for remote, true-false-false for adverts and true-true-false for
    // music. Keep them all different when changing a row.
    QTest::newRow("every value unlike its default") << false << false << false << true << true;
    QTest::newRow("switches mixed") << true << false << true << false << true;
    QTest::newRow("switches mixed the other way") << false << true << true << false << false;
}

void tst_uSetupDesktop::recordUnlikeTheDefaultsShown()
{
    QFETCH(bool, showWaves);
    QFETCH(bool, reorder);
    QFETCH(bool, remote);
    QFETCH(bool, adverts);
    QFETCH(bool, music);
    TArcheryTimerSetup setup;
    setup.SetTournamentName(QStringLiteral("Club Open"));
    setup.SetEnableWaves(showWaves);
    setup.SetNumberOfWaves(3);
    // Waves() hands out the record's own list, so assigning to the result changes the record. The
    // folder lists further down are filled in the same way.
    setup.Waves() = QStringList{QStringLiteral("EF"), QStringLiteral("GH"), QStringLiteral("IJ")};
    setup.SetTotalShootingTime(240);
    setup.SetYellowShootingTime(45);
    setup.SetRedPrepareTime(20);
    setup.SetOneArrowShootingTime(-40);
    setup.SetReorderWavesAfterEnd(reorder);
    setup.SetEnableRemoteControl(remote);
    setup.SetPassword(QStringLiteral("Arrow 7!"));
    setup.SetEnableAdds(adverts);
    setup.CommercialPath() << QStringLiteral("/srv/adverts");
    setup.SetEnableMusic(music);
    setup.MusicDirectories() << QStringLiteral("/srv/music");

    TFakeSetupPlatform fakes;
    // The record must be complete by now, as the window reads it while being built.
    TfrmSetup window(setup, fakes.platform());
    QCOMPARE(edit(&window, "edTournamentName")->text(), QStringLiteral("Club Open"));
    QCOMPARE(check(&window, "chkbxShowWaves")->isChecked(), showWaves);
    QCOMPARE(edit(&window, "edNoWaves")->text(), QStringLiteral("3"));
    QCOMPARE(waveBox(&window)->toPlainText(), QStringLiteral("EF\nGH\nIJ"));
    QCOMPARE(edit(&window, "edTotalTime")->text(), QStringLiteral("240"));
    QCOMPARE(edit(&window, "edYellowTime")->text(), QStringLiteral("45"));
    QCOMPARE(edit(&window, "edRedTime")->text(), QStringLiteral("20"));
    QCOMPARE(edit(&window, "edOneArrow")->text(), QStringLiteral("-40"));
    QCOMPARE(check(&window, "chkBxReorderWaves")->isChecked(), reorder);
    QCOMPARE(check(&window, "chkbxRemote")->isChecked(), remote);
    QCOMPARE(edit(&window, "edPassword")->text(), QStringLiteral("Arrow 7!"));
    QCOMPARE(check(&window, "chkbxAdds")->isChecked(), adverts);
    QCOMPARE(edit(&window, "edCommercialPath")->text(), QStringLiteral("/srv/adverts"));
    QCOMPARE(check(&window, "chkbxMusic")->isChecked(), music);
    QCOMPARE(edit(&window, "edMusicDir")->text(), QStringLiteral("/srv/music"));

    // Read back unchanged.
    const QVariantMap shown = SetupSnapshot(setup, TSnapshotFileName::Included);
    window.ControlsToSetup();
    // A switched-off feature loses its folder on the way back, so the whole record can only stay
    // equal when both are on. That is the first row; the switches are compared in all rows.
    if (adverts && music)
        QCOMPARE(SetupSnapshot(setup, TSnapshotFileName::Included), shown);
    QCOMPARE(setup.EnableWaves(), showWaves);
    QCOMPARE(setup.ReorderWavesAfterEnd(), reorder);
    QCOMPARE(setup.EnableRemoteControl(), remote);
    QCOMPARE(setup.EnableAdds(), adverts);
    QCOMPARE(setup.EnableMusic(), music);
}

void tst_uSetupDesktop::knownFoldersProposedOnlyForEmptyLists()
{
    TArcheryTimerSetup setup;
    // The box has room for one folder and shows the first entry of the list.
    setup.CommercialPath() << QStringLiteral("/srv/adverts") << QStringLiteral("/never/used");
    TFakeSetupPlatform fakes;
    // This must happen before the window is built, because the proposals are read then. With no
    // folder to propose the box stays empty.
    fakes.knownFolders->music.clear(); // a system that cannot name the folder
    TfrmSetup window(setup, fakes.platform());
    QCOMPARE(edit(&window, "edCommercialPath")->text(), QStringLiteral("/srv/adverts"));
    QCOMPARE(edit(&window, "edMusicDir")->text(), QString());
}

void tst_uSetupDesktop::okStoresEverything()
{
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    // Registered first, because Setup() does not return until the dialog is closed from inside
    // this callback.
    whenModal<TfrmSetup>([](TfrmSetup *window) {
        typeEverything(window);
        click(window, "btnOK");
    });
    QVERIFY(TfrmSetup::Setup(nullptr, setup, fakes.platform()));
    verifyEverything(setup);
    QVERIFY(fakes.messageBox->errors.isEmpty());
    // OK changes the record alone. No file is chosen, so the current file name stays empty.
    QCOMPARE(setup.CurrentFileName(), QString());
}

void tst_uSetupDesktop::folderOfASwitchedOffFeatureIsForgotten_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    const QString folder = QStringLiteral("/srv/media");
    QTest::newRow("on with a folder") << true << folder << QStringList{folder};
    // An empty box gives an empty list, not a list holding one empty name. An empty list is also
    // what makes the next opening propose a folder.
    QTest::newRow("on with an empty box") << true << QString() << QStringList();
    QTest::newRow("off with a folder") << false << folder << QStringList();
    QTest::newRow("off with an empty box") << false << QString() << QStringList();
}

void tst_uSetupDesktop::folderOfASwitchedOffFeatureIsForgotten()
{
    QFETCH(bool, enabled);
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    TSetupFixture fixture;
    fixture.fSetup.CommercialPath() << QStringLiteral("/old/adverts");
    fixture.fSetup.MusicDirectories() << QStringLiteral("/old/music");
    // The window was built before the two folders were added, so its controls have to be filled
    // again.
    fixture.fWindow.SetupToControls();

    check(&fixture.fWindow, "chkbxAdds")->setChecked(enabled);
    edit(&fixture.fWindow, "edCommercialPath")->setText(typed);
    check(&fixture.fWindow, "chkbxMusic")->setChecked(enabled);
    edit(&fixture.fWindow, "edMusicDir")->setText(typed);
    // Both old folders must be gone afterwards, also in the rows that store nothing.
    fixture.fWindow.ControlsToSetup();
    QCOMPARE(fixture.fSetup.CommercialPath(), stored);
    QCOMPARE(fixture.fSetup.MusicDirectories(), stored);

    // The next opening proposes the user's folders for whatever was forgotten.
    TfrmSetup next(fixture.fSetup, fixture.fFakes.platform());
    // What counts is whether something was stored, not the switch: a feature that is on with an
    // empty box gets a proposal too.
    QCOMPARE(edit(&next, "edCommercialPath")->text(), stored.isEmpty() ? fixture.fFakes.knownFolders->pictures : typed);
    QCOMPARE(edit(&next, "edMusicDir")->text(), stored.isEmpty() ? fixture.fFakes.knownFolders->music : typed);
}

void tst_uSetupDesktop::waveLinesAreNamesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("numberOfWaves");
    QTest::addColumn<QStringList>("names");
    // The number of waves does not cut the list: five names are kept for three waves. Nor does it
    // fill the list up, as the next row shows.
    QTest::newRow("five lines, three waves")
        << QStringLiteral("A\nB\nC\nD\nE") << QStringLiteral("3")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("E")};
    QTest::newRow("two lines, three waves")
        << QStringLiteral("AB\nCD") << QStringLiteral("3") << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    // An empty line in the middle is kept as an empty name. Dropping it would move CD from third
    // to second place.
    QTest::newRow("empty line between names") << QStringLiteral("AB\n\nCD") << QStringLiteral("3")
                                              << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    QTest::newRow("blanks kept") << QStringLiteral(" A B ") << QStringLiteral("1")
                                 << QStringList{QStringLiteral(" A B ")};
    QTest::newRow("line started after the last name: no name")
        << QStringLiteral("AB\nCD\n") << QStringLiteral("2") << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    // Empty lines are dropped from the end only, back to the last line with content. The one
    // between AB and CD stays.
    QTest::newRow("empty lines after the last name: no names")
        << QStringLiteral("AB\n\nCD\n\n\n") << QStringLiteral("3")
        << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    // A line holding a blank is not empty, so it counts as a name even at the end.
    QTest::newRow("blank line after the last name is a name")
        << QStringLiteral("AB\n ") << QStringLiteral("2") << QStringList{QStringLiteral("AB"), QStringLiteral(" ")};
    QTest::newRow("empty box") << QString() << QStringLiteral("2") << QStringList();
    QTest::newRow("only empty lines") << QStringLiteral("\n\n") << QStringLiteral("2") << QStringList();
}

void tst_uSetupDesktop::waveLinesAreNamesAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, numberOfWaves);
    QFETCH(QStringList, names);
    TSetupFixture fixture;
    waveBox(&fixture.fWindow)->setPlainText(typed);
    edit(&fixture.fWindow, "edNoWaves")->setText(numberOfWaves);
    fixture.fWindow.ControlsToSetup();
    QCOMPARE(fixture.fSetup.Waves(), names);
    // The number is stored as typed and is not adjusted to the number of names.
    QCOMPARE(fixture.fSetup.NumberOfWaves(), numberOfWaves.toInt());

    // Shown again exactly so: opening and confirming does not change the names.
    fixture.fWindow.SetupToControls();
    fixture.fWindow.ControlsToSetup();
    QCOMPARE(fixture.fSetup.Waves(), names);
}

// The window checks just that the text is an integer, not that it makes sense as a number of
// waves. Zero and negative values are stored unchanged.
void tst_uSetupDesktop::anyIntegerNumberOfWavesIsAccepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-3") << -3;
    QTest::newRow("hexadecimal") << QStringLiteral("0x0A") << 10;
    QTest::newRow("leading blanks") << QStringLiteral("  4") << 4;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
}

void tst_uSetupDesktop::anyIntegerNumberOfWavesIsAccepted()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    TSetupFixture fixture;
    edit(&fixture.fWindow, "edNoWaves")->setText(typed);
    fixture.fWindow.show();
    click(&fixture.fWindow, "btnOK");
    // The dialog was opened with show() and not through Setup(), so the outcome is read from
    // result().
    QCOMPARE(fixture.fWindow.result(), int(QDialog::Accepted));
    QVERIFY(fixture.fFakes.messageBox->errors.isEmpty());
    // Called here directly, so the check below does not depend on what the button itself stores.
    fixture.fWindow.ControlsToSetup();
    QCOMPARE(fixture.fSetup.NumberOfWaves(), stored);
}

void tst_uSetupDesktop::cancelOrCloseStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

void tst_uSetupDesktop::cancelOrCloseStoresNothing()
{
    QFETCH(QString, how);
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    // The three ways of leaving must all make Setup() return false, with a full set of changed
    // values still in the controls.
    whenModal<TfrmSetup>([how](TfrmSetup *window) {
        typeEverything(window);
        if (how == QStringLiteral("Cancel"))
            click(window, "btnCancel");
        else if (how == QStringLiteral("close"))
            window->close();
        else
            QTest::keyClick(window, Qt::Key_Escape);
    });
    QVERIFY(!TfrmSetup::Setup(nullptr, setup, fakes.platform()));
    QCOMPARE(SetupSnapshot(setup, TSnapshotFileName::Included),
             SetupSnapshot(TArcheryTimerSetup(), TSnapshotFileName::Included));
}

void tst_uSetupDesktop::badNumberKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters in Number Waves")
        << QStringLiteral("edNoWaves") << QStringLiteral("3a") << QStringLiteral("'3a' is not a valid integer value");
    QTest::newRow("empty Total Shooting time")
        << QStringLiteral("edTotalTime") << QString() << QStringLiteral("'' is not a valid integer value");
    // The boxes are integer boxes: a fraction is refused, not rounded.
    QTest::newRow("decimal point in Yellow Shooting time") << QStringLiteral("edYellowTime") << QStringLiteral("2.5")
                                                           << QStringLiteral("'2.5' is not a valid integer value");
    // The blank is part of the quoted text in the message, so the operator can see why "10 " was
    // refused.
    QTest::newRow("trailing blank in Red Prepare time")
        << QStringLiteral("edRedTime") << QStringLiteral("10 ") << QStringLiteral("'10 ' is not a valid integer value");
    QTest::newRow("beyond 32 bits in One Arrow time") << QStringLiteral("edOneArrow") << QStringLiteral("2147483648")
                                                      << QStringLiteral("'2147483648' is not a valid integer value");
}

void tst_uSetupDesktop::badNumberKeepsTheDialogOpen()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    const QVariantMap before = SetupSnapshot(setup, TSnapshotFileName::Included);
    bool stillOpen = false;
    QString focused;
    QString typedName;
    QStringList errorsAfterFirstOk;
    whenModal<TfrmSetup>([&](TfrmSetup *window) {
        typeEverything(window);
        // The other boxes hold valid texts at this point, so the spoiled one causes the first
        // message.
        window->findChild<QLineEdit *>(box)->setText(typed);
        // A later box is bad too: only the first one is reported.
        if (box != QStringLiteral("edOneArrow"))
            edit(window, "edOneArrow")->setText(QStringLiteral("x"));
        click(window, "btnOK");
        // The findings are copied out and checked after Setup() returns. A failed QVERIFY in here
        // would leave the callback before the Cancel click, and the dialog would stay open.
        stillOpen = window->isVisible();
        focused = window->focusWidget() ? window->focusWidget()->objectName() : QString();
        typedName = edit(window, "edTournamentName")->text();
        errorsAfterFirstOk = fakes.messageBox->errors;
        // OK has left the dialog open, so something else has to end it, or Setup() would not
        // return.
        click(window, "btnCancel");
    });
    QVERIFY(!TfrmSetup::Setup(nullptr, setup, fakes.platform()));
    QVERIFY(stillOpen);
    // Exactly one message, although the One Arrow box is wrong in each row.
    QCOMPARE(errorsAfterFirstOk, QStringList{message});
    // The keyboard focus goes to the box that has to be corrected.
    QCOMPARE(focused, box);
    QCOMPARE(typedName, QStringLiteral("Club Open"));
    // The name and the other boxes were valid, yet none of them may have reached the record. One
    // bad number holds back everything.
    QCOMPARE(SetupSnapshot(setup, TSnapshotFileName::Included), before);
}

void tst_uSetupDesktop::badNumberStopsSaveAndSaveAs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("withCurrentFile");
    QTest::newRow("Save to the current file") << QStringLiteral("btnSaveConfig") << true;
    QTest::newRow("Save without a current file") << QStringLiteral("btnSaveConfig") << false;
    QTest::newRow("Save as") << QStringLiteral("btnSaveAsConfig") << true;
}

void tst_uSetupDesktop::badNumberStopsSaveAndSaveAs()
{
    QFETCH(QString, button);
    QFETCH(bool, withCurrentFile);
    QTemporaryDir folder;
    const QString current = folder.filePath(QStringLiteral("current.nclk"));
    const QString chosen = folder.filePath(QStringLiteral("chosen.nclk"));
    TArcheryTimerSetup setup;
    QByteArray currentBytes;
    if (withCurrentFile) {
        setup.SaveToFile(current);
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes before the attempt, to show at the end that the file was not written again.
        currentBytes = file.readAll();
    }
    TFakeSetupPlatform fakes;
    // An answer is ready in case the dialog is asked after all. A mistake would then leave a file
    // under this name, which the test looks for.
    fakes.fileDialogs->saveAnswers << chosen;
    TfrmSetup window(setup, fakes.platform());
    const QVariantMap before = SetupSnapshot(setup, TSnapshotFileName::Included);
    typeEverything(&window);
    // The number boxes before this one are valid, so the message and the focus must name this box
    // and no other.
    edit(&window, "edRedTime")->setText(QStringLiteral("ten"));

    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(fakes.messageBox->errors, QStringList{QStringLiteral("'ten' is not a valid integer value")});
    QCOMPARE(window.focusWidget(), edit(&window, "edRedTime"));
    QCOMPARE(SetupSnapshot(setup, TSnapshotFileName::Included), before);
    // The numbers are checked before a file name is asked for, so the operator does not choose a
    // name in vain.
    QVERIFY(fakes.fileDialogs->saveRequests.isEmpty());
    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(edit(&window, "edTournamentName")->text(), QStringLiteral("Club Open"));
    if (withCurrentFile) {
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), currentBytes);
    }
}

void tst_uSetupDesktop::loadReplacesRecordAndControls()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    TArcheryTimerSetup saved;
    saved.SetTournamentName(QStringLiteral("Indoor Cup"));
    saved.SetTotalShootingTime(90);
    saved.SetEnableMusic(true);
    saved.MusicDirectories() << QStringLiteral("/srv/music");
    saved.SaveToFile(file);

    TSetupFixture fixture;
    // Fills the controls with other values first, so the checks below prove that loading replaced
    // them.
    typeEverything(&fixture.fWindow);
    fixture.fFakes.fileDialogs->openAnswers << file;
    click(&fixture.fWindow, "btnLoadConfig");
    // The loaded file becomes the current one, the file that Save can later write to without
    // asking.
    QCOMPARE(fixture.fSetup.CurrentFileName(), file);
    QCOMPARE(fixture.fSetup.TournamentName(), QStringLiteral("Indoor Cup"));
    QCOMPARE(edit(&fixture.fWindow, "edTournamentName")->text(), QStringLiteral("Indoor Cup"));
    QCOMPARE(edit(&fixture.fWindow, "edTotalTime")->text(), QStringLiteral("90"));
    QCOMPARE(check(&fixture.fWindow, "chkbxMusic")->isChecked(), true);
    QCOMPARE(edit(&fixture.fWindow, "edMusicDir")->text(), QStringLiteral("/srv/music"));
    // The saved record kept its default waves, so EF, GH and IJ from the window must be gone.
    QCOMPARE(waveBox(&fixture.fWindow)->toPlainText(), QStringLiteral("AB\nCD"));
    QVERIFY(fixture.fFakes.messageBox->errors.isEmpty());
}

void tst_uSetupDesktop::loadOfAMissingNameResetsTheControlsOnly()
{
    QTemporaryDir folder;
    TSetupFixture fixture;
    // Marks the record, so that a load which changes the current file name is noticed.
    fixture.fSetup.SetCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included);
    typeEverything(&fixture.fWindow);
    fixture.fFakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("gone.nclk"));
    click(&fixture.fWindow, "btnLoadConfig");
    // The record is the same as before, including the name of the earlier file.
    QCOMPARE(SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included), before);
    // The typed texts are gone and the controls show the record's values again, which are the
    // defaults here.
    QCOMPARE(edit(&fixture.fWindow, "edTournamentName")->text(), QString());
    QCOMPARE(edit(&fixture.fWindow, "edRedTime")->text(), QStringLiteral("10"));
    QCOMPARE(check(&fixture.fWindow, "chkbxAdds")->isChecked(), false);
    QCOMPARE(edit(&fixture.fWindow, "edCommercialPath")->text(), fixture.fFakes.knownFolders->pictures);
    // A name without a file is no error for the operator: no message appears.
    QVERIFY(fixture.fFakes.messageBox->errors.isEmpty());
}

void tst_uSetupDesktop::loadOfATooLargeFileSaysSoAndChangesNothing()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("video.nclk"));
    QFile big(file);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Sets the length without writing content. 2 MiB is clearly above the limit of 1 MiB named in
    // the message.
    QVERIFY(big.resize(2 * 1024 * 1024));
    big.close();

    TSetupFixture fixture;
    fixture.fSetup.SetCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included);
    typeEverything(&fixture.fWindow);
    fixture.fFakes.fileDialogs->openAnswers << file;
    click(&fixture.fWindow, "btnLoadConfig");
    QCOMPARE(fixture.fFakes.messageBox->errors,
             QStringList{file + QStringLiteral(" is too large to be a settings file: it holds more than 1 MiB. "
                                               "Nothing was loaded.")});
    // The current file name is part of the snapshot, so a refused file does not become the current
    // one either.
    QCOMPARE(SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included), before);
    // What the operator typed is still there to be saved elsewhere.
    QCOMPARE(edit(&fixture.fWindow, "edTournamentName")->text(), QStringLiteral("Club Open"));
}

void tst_uSetupDesktop::loadAppendsTheExtensionToATypedName()
{
    QTemporaryDir folder;
    TArcheryTimerSetup saved;
    saved.SetTournamentName(QStringLiteral("with extension"));
    // The extension is in capitals because the dialog's default extension is NCLK. Where file
    // names are case-sensitive, "club.nclk" would be a different file.
    saved.SaveToFile(folder.filePath(QStringLiteral("club.NCLK")));
    saved.SetTournamentName(QStringLiteral("without extension"));
    // A different tournament name in the second file shows which of the two was loaded.
    saved.SaveToFile(folder.filePath(QStringLiteral("plain")));

    TSetupFixture fixture;
    // A typed name without an extension means the settings file of that name.
    fixture.fFakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("club"));
    click(&fixture.fWindow, "btnLoadConfig");
    QCOMPARE(fixture.fSetup.TournamentName(), QStringLiteral("with extension"));
    // The record keeps the name with its extension, so a later Save finds the same file.
    QCOMPARE(fixture.fSetup.CurrentFileName(), folder.filePath(QStringLiteral("club.NCLK")));
    // An existing file without an extension is taken as it is.
    fixture.fFakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("plain"));
    click(&fixture.fWindow, "btnLoadConfig");
    QCOMPARE(fixture.fSetup.TournamentName(), QStringLiteral("without extension"));
    // The second dialog starts in the folder of the file loaded before it.
    QCOMPARE(fixture.fFakes.fileDialogs->openRequests.last().Folder, folder.path());
}

void tst_uSetupDesktop::loadCancelledChangesNothing()
{
    TSetupFixture fixture;
    typeEverything(&fixture.fWindow);
    // Without a queued answer the fake returns no name, which is how a cancelled dialog looks to
    // the window.
    click(&fixture.fWindow, "btnLoadConfig");
    QCOMPARE(fixture.fFakes.fileDialogs->openRequests.size(), 1);
    QCOMPARE(SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included),
             SetupSnapshot(TArcheryTimerSetup(), TSnapshotFileName::Included));
    // Unlike loading a name without a file, cancelling leaves the typed texts in the controls.
    QCOMPARE(edit(&fixture.fWindow, "edTournamentName")->text(), QStringLiteral("Club Open"));
}

void tst_uSetupDesktop::saveAsksForANameOnlyWithoutAnExistingFile()
{
    QTemporaryDir folder;
    TSetupFixture fixture;
    TFakeFileDialogs &dialogs = *fixture.fFakes.fileDialogs;
    const QString typed = folder.filePath(QStringLiteral("club"));
    // The name is built here as the window has to build it: the typed name, a dot and the default
    // extension.
    const QString file = typed + QStringLiteral(".NCLK");

    // No current file yet: Save asks for a name; the extension is added to it.
    typeEverything(&fixture.fWindow);
    // One answer for one question. Each further question finds the list empty and counts as
    // cancelled.
    dialogs.saveAnswers << typed;
    click(&fixture.fWindow, "btnSaveConfig");
    QCOMPARE(dialogs.saveRequests.size(), 1);
    QVERIFY(QFile::exists(file));
    QCOMPARE(fixture.fSetup.CurrentFileName(), file);
    // Saving also moves the controls into the record, so record and file agree.
    verifyEverything(fixture.fSetup);
    TArcheryTimerSetup reloaded;
    // Read into a separate record, to check the file itself and not what the window remembers.
    reloaded.LoadFromFile(file);
    QCOMPARE(reloaded.TournamentName(), QStringLiteral("Club Open"));

    // With the file there: Save writes to it without asking.
    edit(&fixture.fWindow, "edTournamentName")->setText(QStringLiteral("Second save"));
    click(&fixture.fWindow, "btnSaveConfig");
    // Still one request: the existing current file was written without a question.
    QCOMPARE(dialogs.saveRequests.size(), 1);
    reloaded.LoadFromFile(file);
    QCOMPARE(reloaded.TournamentName(), QStringLiteral("Second save"));

    // The file deleted since: Save asks again.
    QVERIFY(QFile::remove(file));
    // The record still names the deleted file. Having a name is not enough, the file must exist.
    click(&fixture.fWindow, "btnSaveConfig");
    QCOMPARE(dialogs.saveRequests.size(), 2);
    // The dialog starts where the missing file used to be.
    QCOMPARE(dialogs.saveRequests.last().Folder, folder.path());
    QVERIFY(!QFile::exists(file)); // cancelled this time
    QVERIFY(fixture.fFakes.messageBox->errors.isEmpty());
}

void tst_uSetupDesktop::saveAsCancelledLeavesTheRecordAlone()
{
    TSetupFixture fixture;
    typeEverything(&fixture.fWindow);
    click(&fixture.fWindow, "btnSaveAsConfig");
    QCOMPARE(fixture.fFakes.fileDialogs->saveRequests.size(), 1);
    // All boxes are valid here, yet nothing is stored: the record changes only once a name has
    // been chosen. Together with the bad-number tests this fixes the order as check the numbers,
    // ask for the name, store, then write.
    QCOMPARE(SetupSnapshot(fixture.fSetup, TSnapshotFileName::Included),
             SetupSnapshot(TArcheryTimerSetup(), TSnapshotFileName::Included));
}

void tst_uSetupDesktop::unwritableFileIsReportedAndTheDialogStays()
{
    QTemporaryDir folder;
    // The folder in this path is never made, so the file cannot be created.
    const QString file = folder.filePath(QStringLiteral("missing-folder/club.nclk"));
    TSetupFixture fixture;
    fixture.fWindow.show();
    typeEverything(&fixture.fWindow);
    fixture.fFakes.fileDialogs->saveAnswers << file;
    click(&fixture.fWindow, "btnSaveAsConfig");
    // The message of the failed write reaches the operator as it is, with the full path.
    QCOMPARE(fixture.fFakes.messageBox->errors, QStringList{QStringLiteral("Unable to write to %1").arg(file)});
    QVERIFY(fixture.fWindow.isVisible());
    // The record already has the typed values and the new name when the write fails, and they are
    // not taken back. Since no such file exists, a later Save asks for a name again.
    QCOMPARE(fixture.fSetup.CurrentFileName(), file);
    verifyEverything(fixture.fSetup);
}

void tst_uSetupDesktop::helpButtonAndIconOpenTheDescription_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("bar button") << QStringLiteral("TMSFMXBarButton1");
    QTest::newRow("its icon") << QStringLiteral("Image1");
}

void tst_uSetupDesktop::helpButtonAndIconOpenTheDescription()
{
    QFETCH(QString, clicked);
    TSetupFixture fixture;
    fixture.fWindow.show();
    // The window must be on screen before the click, so that mouse handling runs as it does for an
    // operator.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.fWindow));
    auto *image = control<QLabel>(&fixture.fWindow, "Image1");
    QVERIFY(!image->pixmap().isNull());
    // The icon lies inside the button and covers part of it, so a click on it has to work like a
    // click on the button.
    QCOMPARE(image->parentWidget(), control<QToolButton>(&fixture.fWindow, "TMSFMXBarButton1"));
    QTest::mouseClick(fixture.fWindow.findChild<QWidget *>(clicked), Qt::LeftButton);
    // Exactly one opening with the window as owner. A click on the icon that was handled by both
    // icon and button would give two entries.
    QCOMPARE(fixture.fFakes.descriptionOwners, QList<QWidget *>{&fixture.fWindow});
    QVERIFY2(!control<QToolButton>(&fixture.fWindow, "TMSFMXBarButton1")->isDown(), "drawn pressed after the click");
}

void tst_uSetupDesktop::descriptionReturnsToTheDialogUnchanged()
{
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    // A changed copy of the fake platform: the real description window is opened, while the rest
    // stays fake. It must be changed before the window is built with it.
    TSetupPlatform platform = fakes.platform();
    platform.ShowRemoteDescription = [](QWidget *aOwner) { TfrmDescribeRemote::ShowDescription(aOwner); };
    TfrmSetup window(setup, platform);
    window.show();
    typeEverything(&window);
    QWidget *descriptionParent = nullptr;
    // Registered before the click, as the description is modal and has to be closed from inside
    // this callback.
    whenModal<TfrmDescribeRemote>([&](TfrmDescribeRemote *description) {
        descriptionParent = description->parentWidget();
        description->close();
    });
    click(&window, "TMSFMXBarButton1");
    // The setup window is the description's parent, so the description belongs to it and not to
    // the main window.
    QCOMPARE(descriptionParent, &window);
    QVERIFY(window.isVisible());
    QCOMPARE(edit(&window, "edTournamentName")->text(), QStringLiteral("Club Open"));
    // Opening the description must not store the typed values as a side effect.
    QCOMPARE(SetupSnapshot(setup, TSnapshotFileName::Included),
             SetupSnapshot(TArcheryTimerSetup(), TSnapshotFileName::Included));
}

void tst_uSetupDesktop::setupReleasesTheWindow()
{
    QWidget mainWindow;
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    // A QPointer becomes null by itself when its object is destroyed, so it can tell afterwards
    // whether the window is gone.
    QPointer<TfrmSetup> opened;
    whenModal<TfrmSetup>([&](TfrmSetup *window) {
        opened = window;
        click(window, "btnOK");
    });
    QVERIFY(TfrmSetup::Setup(&mainWindow, setup, fakes.platform()));
    // The main window still exists, so it was not the one to remove the dialog. Without this, each
    // opening could leave one more hidden window behind until the owner is deleted.
    QVERIFY(opened.isNull());
}

void tst_uSetupDesktop::ownerClosingDuringTheDialogEndsSetupSafely()
{
    // On the heap, because the callback deletes it while Setup() is still running.
    auto *mainWindow = new QWidget;
    auto setup = std::make_unique<TArcheryTimerSetup>();
    TFakeSetupPlatform fakes;
    whenModal<TfrmSetup>([&](TfrmSetup *) {
        delete mainWindow;
        // The record goes too. Setup() was given a reference to it before, so after the dialog
        // ends it must use neither the record nor the owner and has to return false.
        setup.reset();
    });
    QVERIFY(!TfrmSetup::Setup(mainWindow, *setup, fakes.platform()));
}

void tst_uSetupDesktop::qtFileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // The source form alternates description and pattern, separated by bars. Qt wants the pattern
    // in brackets after the description.
    QTest::newRow("the settings files") << QStringLiteral("Nockline FMX files (.nclk)|*.nclk")
                                        << QStringLiteral("Nockline FMX files (.nclk) (*.nclk)");
    // Patterns are separated by semicolons in the source and by blanks for Qt. The blank after the
    // semicolon must not be doubled.
    QTest::newRow("several patterns") << QStringLiteral("Pictures|*.jpg; *.png")
                                      << QStringLiteral("Pictures (*.jpg *.png)");
    // Two pairs become two filters, joined by Qt's separator of two semicolons.
    QTest::newRow("several filters") << QStringLiteral("Settings|*.nclk|All files|*.*")
                                     << QStringLiteral("Settings (*.nclk);;All files (*.*)");
    // "Broken" is the third part and has no fourth to go with it, so it is left out.
    QTest::newRow("description without pattern")
        << QStringLiteral("Settings|*.nclk|Broken") << QStringLiteral("Settings (*.nclk)");
}

void tst_uSetupDesktop::qtFileFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(QtFileFilter(filter), expected);
}

void tst_uSetupDesktop::withDefaultExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << QStringLiteral("/a/club") << QStringLiteral("/a/club.NCLK");
    QTest::newRow("its own extension") << QStringLiteral("/a/club.nclk") << QStringLiteral("/a/club.nclk");
    // Any extension counts, not just the default one, and it is not replaced.
    QTest::newRow("another extension") << QStringLiteral("/a/club.ini") << QStringLiteral("/a/club.ini");
    // Only the last part of the path is searched for a dot. Looking at the whole path would find
    // the one in "a.b" and add nothing.
    QTest::newRow("dot only in the folder") << QStringLiteral("/a.b/club") << QStringLiteral("/a.b/club.NCLK");
    // A dot at the end is taken as the operator's choice of no extension, so nothing is added.
    QTest::newRow("trailing dot") << QStringLiteral("/a/club.") << QStringLiteral("/a/club.");
    // An empty name means a cancelled dialog and must stay empty, or it would turn into a file
    // called ".NCLK".
    QTest::newRow("cancelled") << QString() << QString();
}

void tst_uSetupDesktop::withDefaultExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(WithDefaultExtension(name, QStringLiteral("NCLK")), expected);
}

void tst_uSetupDesktop::qtKnownFoldersAreTheUsersOwn_data()
{
    // The user's folder list, as the desktop's user-dirs tool writes it; empty: no list.
    QTest::addColumn<QByteArray>("userDirs");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QString>("music");
    QTest::newRow("no list: the usual names in the home folder")
        << QByteArray() << QStringLiteral("Pictures") << QStringLiteral("Music");
    QTest::newRow("a list with the user's own names")
        << QByteArray("XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Media/Musik\"\n")
        << QStringLiteral("Bilder") << QStringLiteral("Media/Musik");
}

void tst_uSetupDesktop::qtKnownFoldersAreTheUsersOwn()
{
    QFETCH(QByteArray, userDirs);
    // A home of the test's own, with the list where the desktop keeps it; the test mode of
    // the other cases would not read it.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // qgetenv() returns a null array for an unset variable and an empty one for a variable set to
    // nothing. The guard below needs that difference.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // With this variable unset, the configuration folder is .config below HOME, which is where the
    // list is written.
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(false);
    // Runs on each way out, also when a QVERIFY below returns early, so later tests do not keep
    // this HOME or lose the test mode. Being declared after the temporary folder, it runs before
    // that folder is removed.
    const auto restore = qScopeGuard([&oldHome, &oldConfig] {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", oldHome);
        if (!oldConfig.isNull())
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // The row without a list leaves the file out altogether, and the usual folder names are
    // expected.
    if (!userDirs.isEmpty()) {
        const QString config = home.filePath(QStringLiteral(".config"));
        QVERIFY(QDir().mkpath(config));
        QFile list(config + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(userDirs);
    }

    TQtKnownFolders folders;
    QFETCH(QString, pictures);
    QFETCH(QString, music);
    // The folders need not exist: the test creates neither of them and still expects their paths.
    QCOMPARE(folders.PicturesFolder(), QDir::toNativeSeparators(home.path() + QLatin1Char('/') + pictures));
    QCOMPARE(folders.MusicFolder(), QDir::toNativeSeparators(home.path() + QLatin1Char('/') + music));
}

void tst_uSetupDesktop::qtFileDialogsAskWithTheirTitleFilterAndOptions_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("cancel");
    // Opening takes a name that has no file yet. The window itself deals with such names, for
    // example by adding the extension.
    QTest::newRow("open a name that does not exist") << false << false;
    QTest::newRow("save over an existing file") << true << false;
    QTest::newRow("open cancelled") << false << true;
    QTest::newRow("save cancelled") << true << true;
}

void tst_uSetupDesktop::qtFileDialogsAskWithTheirTitleFilterAndOptions()
{
    QFETCH(bool, save);
    QFETCH(bool, cancel);
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("club.nclk"));
    // A temporary record with default values is enough, since this test needs the file to exist
    // and does not read it.
    TArcheryTimerSetup().SaveToFile(existing);
    const QString chosen = save ? existing : folder.filePath(QStringLiteral("new.nclk"));
    TSetupFixture fixture;
    const TFileDialogProperties properties = save ? fixture.fWindow.SaveDialog1() : fixture.fWindow.odlgSettings();
    // The window's own properties with a starting folder added, which is how a request looks once
    // a current file is known.
    TFileDialogProperties asked = properties;
    asked.Folder = folder.path();

    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString title;
    QStringList filters;
    QString dialogFolder;
    // Starts with the value the test does not want, so the last check fails if the callback never
    // ran.
    bool confirmsOverwrite = true;
    QString name;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        mode = dialog->acceptMode();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        name = dialog->objectName();
        dialogFolder = dialog->directory().absolutePath();
        // Read from the dialog's options. The option is a negative one, so the result is turned
        // round.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (cancel) {
            dialog->reject();
            return;
        }
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
        // possible, and as the function is virtual, QFileDialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept(); // as the dialog's own accept button does
    });
    TQtFileDialogs dialogs;
    const QString answer =
        save ? dialogs.SaveFileName(&fixture.fWindow, asked) : dialogs.OpenFileName(&fixture.fWindow, asked);
    // An empty name stands for cancelled. Otherwise the chosen path comes back unchanged.
    QCOMPARE(answer, cancel ? QString() : chosen);
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(title, QStringLiteral("Load NocklineFMX configuration"));
    QCOMPARE(filters, QStringList{QStringLiteral("Nockline FMX files (.nclk) (*.nclk)")});
    QCOMPARE(name, properties.ObjectName);
    QCOMPARE(dialogFolder, QDir(folder.path()).absolutePath());
    // Overwriting is not questioned, so the row that saves over an existing file gets through
    // without a second box.
    QVERIFY(!confirmsOverwrite);
}

// Widgets need a QApplication, which this macro creates, so the test needs a display platform,
// unlike the tests that use QTEST_GUILESS_MAIN.
QTEST_MAIN(tst_uSetupDesktop)
#include "tst_uSetupDesktop.moc"
