#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "qtsetupplatform.h"
#include "remotedescriptiondialog.h"
#include "setupdialog.h"
#include "setupsnapshot.h"
#include "whenmodal.h"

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

template <typename T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QLineEdit *edit(const QWidget *window, const char *name)
{
    return control<QLineEdit>(window, name);
}

QCheckBox *check(const QWidget *window, const char *name)
{
    return control<QCheckBox>(window, name);
}

QPlainTextEdit *waveBox(const QWidget *window)
{
    return control<QPlainTextEdit>(window, "waveNamesEdit");
}

void click(const QWidget *window, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
}

// Types a full set of settings different from every default into the window.
void typeEverything(const QWidget *window)
{
    edit(window, "tournamentNameEdit")->setText(QStringLiteral("Club Open"));
    check(window, "wavesCheckBox")->setChecked(false);
    edit(window, "waveCountEdit")->setText(QStringLiteral("3"));
    waveBox(window)->setPlainText(QStringLiteral("EF\nGH\nIJ"));
    edit(window, "totalTimeEdit")->setText(QStringLiteral("240"));
    edit(window, "yellowTimeEdit")->setText(QStringLiteral("45"));
    edit(window, "redTimeEdit")->setText(QStringLiteral("$14"));
    edit(window, "oneArrowTimeEdit")->setText(QStringLiteral(" -40"));
    check(window, "reorderWavesCheckBox")->setChecked(false);
    check(window, "remoteCheckBox")->setChecked(false);
    edit(window, "passwordEdit")->setText(QStringLiteral("Arrow 7!"));
    check(window, "advertsCheckBox")->setChecked(true);
    edit(window, "advertFolderEdit")->setText(QStringLiteral("/srv/adverts"));
    check(window, "musicCheckBox")->setChecked(true);
    edit(window, "musicFolderEdit")->setText(QStringLiteral("/srv/music"));
    check(window, "keyboardCheckBox")->setChecked(true);
}

// What typeEverything leaves in a record.
void verifyEverything(const ClockSettings &setup)
{
    QCOMPARE(setup.tournamentName(), QStringLiteral("Club Open"));
    QCOMPARE(setup.enableWaves(), false);
    QCOMPARE(setup.numberOfWaves(), 3);
    QCOMPARE(setup.waves(), (QStringList{QStringLiteral("EF"), QStringLiteral("GH"), QStringLiteral("IJ")}));
    QCOMPARE(setup.totalShootingTime(), 240);
    QCOMPARE(setup.yellowShootingTime(), 45);
    QCOMPARE(setup.redPrepareTime(), 20);
    QCOMPARE(setup.oneArrowShootingTime(), -40);
    QCOMPARE(setup.reorderWavesAfterEnd(), false);
    QCOMPARE(setup.enableRemoteControl(), false);
    QCOMPARE(setup.password(), QStringLiteral("Arrow 7!"));
    QCOMPARE(setup.enableAdds(), true);
    QCOMPARE(setup.commercialPath(), QStringList{QStringLiteral("/srv/adverts")});
    QCOMPARE(setup.enableMusic(), true);
    QCOMPARE(setup.musicDirectories(), QStringList{QStringLiteral("/srv/music")});
    QCOMPARE(setup.keyboardControl(), true);
}

// A record, the fakes, and a setup window on them.
struct SetupFixture {
    SetupFixture() : m_window(m_setup, m_fakes.platform()) {}

    ClockSettings m_setup;
    FakeSetupPlatform m_fakes;
    SetupDialog m_window;
};

} // namespace

class TestSetupDialog : public QObject {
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
    void loadNamesTheValuesItCouldNotRead();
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

void TestSetupDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSetupDialog::windowTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *name, const char *text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text);
    };
    row("tournamentNameLabel", "Tournament name");
    row("wavesGroupBox", " Waves ");
    row("wavesCheckBox", "Show Waveletters");
    row("waveCountLabel", "Number Waves");
    row("waveNamesLabel", "Wave texts");
    row("reorderWavesCheckBox", "Reorder Wave text after end");
    row("timingGroupBox", " Timing ");
    row("totalTimeLabel", "Total Shooting time");
    row("yellowTimeLabel", "Yellow Shooting time");
    row("redTimeLabel", "Red Prepare time");
    row("oneArrowTimeLabel", "One Arrow time");
    row("remoteGroupBox", " Remote Control ");
    row("remoteCheckBox", "Enable Remote Control");
    row("passwordLabel", "Password");
    row("advertsGroupBox", " Adverts ");
    row("advertsCheckBox", "Enable Advertisments");
    row("advertFolderLabel", "Path to advert library");
    row("musicGroupBox", " Music ");
    row("musicCheckBox", "Enable Music");
    row("musicFolderLabel", "Path to music library");
    row("keyboardCheckBox", "Keyboard and presenter control");
    row("loadSettingsButton", "Load Settings");
    row("saveSettingsButton", "Save Settings");
    row("saveSettingsAsButton", "Save Settings as");
    row("okButton", "OK");
    row("cancelButton", "Cancel");
    row("remoteDescriptionButton", "");
}

void TestSetupDialog::windowTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    SetupFixture fixture;
    QCOMPARE(fixture.m_window.windowTitle(), QStringLiteral("Setup Veldmark NocklineFMX"));
    QCOMPARE(fixture.m_window.size(), QSize(728, 474));
    QCOMPARE(fixture.m_window.minimumSize(), fixture.m_window.maximumSize());
    QCOMPARE(fixture.m_window.windowType(), Qt::Tool);

    QWidget *widget = fixture.m_window.findChild<QWidget *>(name);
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

void TestSetupDialog::textsFitTheirControls()
{
    SetupFixture fixture;
    const auto widgets = fixture.m_window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QByteArray name = widget->objectName().toLatin1();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        // Inside its parent, so nothing is cut off by the parent's edge. (The help icon's frame
        // is a pixel taller than its button, as designed; the icon inside it is smaller still.)
        if (!label || label->pixmap().isNull())
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), name);
        const bool isText = (label && label->pixmap().isNull()) || qobject_cast<QCheckBox *>(widget) ||
                            qobject_cast<QPushButton *>(widget);
        if (!isText)
            continue;
        QVERIFY2(widget->width() >= widget->sizeHint().width(), name);
        QVERIFY2(widget->height() >= widget->sizeHint().height(), name);
        if (qobject_cast<QPushButton *>(widget))
            continue;
        // No text is covered by a control beside it; a label's text is centred on its height.
        const QSize hint = widget->sizeHint();
        const QRect textRect(widget->geometry().topLeft() + QPoint(0, (widget->height() - hint.height()) / 2), hint);
        for (QWidget *sibling : widget->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && !sibling->objectName().isEmpty() && !sibling->objectName().startsWith(u"qt_"))
                QVERIFY2(!textRect.intersects(sibling->geometry()),
                         name + " overlaps " + sibling->objectName().toLatin1());
        }
    }
    // The number boxes have room for their prompt.
    QLineEdit *total = edit(&fixture.m_window, "totalTimeEdit");
    QCOMPARE(total->placeholderText(), QStringLiteral("Max 240"));
    QVERIFY(total->width() - 8 >= total->fontMetrics().horizontalAdvance(total->placeholderText()));
}

void TestSetupDialog::fileDialogsOfTheWindow()
{
    SetupFixture fixture;
    for (const FileDialogProperties &properties :
         {fixture.m_window.openSettingsDialog(), fixture.m_window.saveSettingsDialog()}) {
        QCOMPARE(properties.title, QStringLiteral("Load NocklineFMX configuration"));
        QCOMPARE(properties.filter, QStringLiteral("Nockline FMX files (.nclk) (*.nclk)"));
        QCOMPARE(properties.defaultExt, QStringLiteral("NCLK"));
    }
    click(&fixture.m_window, "loadSettingsButton");
    click(&fixture.m_window, "saveSettingsAsButton");
    FakeFileDialogs &dialogs = *fixture.m_fakes.fileDialogs;
    QCOMPARE(dialogs.openRequests.size(), 1);
    QCOMPARE(dialogs.openRequests[0].objectName, QStringLiteral("openSettingsDialog"));
    QCOMPARE(dialogs.saveRequests.size(), 1);
    QCOMPARE(dialogs.saveRequests[0].objectName, QStringLiteral("saveSettingsDialog"));
    QCOMPARE(dialogs.parents, (QList<QWidget *>{&fixture.m_window, &fixture.m_window}));
}

void TestSetupDialog::passwordIsMaskedUntilAskedFor()
{
    SetupFixture fixture;
    QLineEdit *password = edit(&fixture.m_window, "passwordEdit");
    QCOMPARE(password->text(), ClockSettings::runPassword());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    click(&fixture.m_window, "showPasswordButton");
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    click(&fixture.m_window, "showPasswordButton");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestSetupDialog::centredOverTheMainWindow()
{
    QWidget mainWindow;
    // Off the screen's centre, and small enough for the dialog to fit over it on the test screen.
    mainWindow.setGeometry(40, 20, 740, 560);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    ClockSettings setup;
    FakeSetupPlatform fakes;
    QPoint centre;
    whenModal<SetupDialog>([&](SetupDialog *window) {
        centre = window->geometry().center();
        window->reject();
    });
    QVERIFY(!SetupDialog::setup(&mainWindow, setup, fakes.platform()));
    const QPoint offset = centre - mainWindow.geometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void TestSetupDialog::defaultsShown()
{
    SetupFixture fixture;
    const SetupDialog *window = &fixture.m_window;
    QCOMPARE(edit(window, "tournamentNameEdit")->text(), QString());
    QCOMPARE(check(window, "wavesCheckBox")->isChecked(), true);
    QCOMPARE(edit(window, "waveCountEdit")->text(), QStringLiteral("2"));
    QCOMPARE(waveBox(window)->toPlainText(), QStringLiteral("AB\nCD"));
    QCOMPARE(edit(window, "totalTimeEdit")->text(), QStringLiteral("120"));
    QCOMPARE(edit(window, "yellowTimeEdit")->text(), QStringLiteral("30"));
    QCOMPARE(edit(window, "redTimeEdit")->text(), QStringLiteral("10"));
    QCOMPARE(edit(window, "oneArrowTimeEdit")->text(), QStringLiteral("40"));
    QCOMPARE(check(window, "reorderWavesCheckBox")->isChecked(), true);
    QCOMPARE(check(window, "remoteCheckBox")->isChecked(), true);
    QCOMPARE(edit(window, "passwordEdit")->text(), ClockSettings::runPassword());
    QCOMPARE(check(window, "advertsCheckBox")->isChecked(), false);
    QCOMPARE(edit(window, "advertFolderEdit")->text(), QStringLiteral("/home/operator/Pictures"));
    QCOMPARE(check(window, "musicCheckBox")->isChecked(), false);
    QCOMPARE(edit(window, "musicFolderEdit")->text(), QStringLiteral("/home/operator/Music"));
    QCOMPARE(check(window, "keyboardCheckBox")->isChecked(), false);

    // OK with the defaults: the proposed folders are not stored, as both features are off.
    fixture.m_window.controlsToSetup();
    QCOMPARE(setupSnapshot(fixture.m_setup, SnapshotFileName::Included),
             setupSnapshot(ClockSettings(), SnapshotFileName::Included));
}

void TestSetupDialog::recordUnlikeTheDefaultsShown_data()
{
    // The first row differs from the defaults everywhere; with the other two, no two switches
    // share their values in all rows, so a box showing another switch is seen too.
    QTest::addColumn<bool>("showWaves");
    QTest::addColumn<bool>("reorder");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("adverts");
    QTest::addColumn<bool>("music");
    QTest::newRow("every value unlike its default") << false << false << false << true << true;
    QTest::newRow("switches mixed") << true << false << true << false << true;
    QTest::newRow("switches mixed the other way") << false << true << true << false << false;
}

void TestSetupDialog::recordUnlikeTheDefaultsShown()
{
    QFETCH(bool, showWaves);
    QFETCH(bool, reorder);
    QFETCH(bool, remote);
    QFETCH(bool, adverts);
    QFETCH(bool, music);
    ClockSettings setup;
    setup.setTournamentName(QStringLiteral("Club Open"));
    setup.setEnableWaves(showWaves);
    setup.setNumberOfWaves(3);
    setup.waves() = QStringList{QStringLiteral("EF"), QStringLiteral("GH"), QStringLiteral("IJ")};
    setup.setTotalShootingTime(240);
    setup.setYellowShootingTime(45);
    setup.setRedPrepareTime(20);
    setup.setOneArrowShootingTime(-40);
    setup.setReorderWavesAfterEnd(reorder);
    setup.setEnableRemoteControl(remote);
    setup.setPassword(QStringLiteral("Arrow 7!"));
    setup.setEnableAdds(adverts);
    setup.commercialPath() << QStringLiteral("/srv/adverts");
    setup.setEnableMusic(music);
    setup.musicDirectories() << QStringLiteral("/srv/music");

    FakeSetupPlatform fakes;
    SetupDialog window(setup, fakes.platform());
    QCOMPARE(edit(&window, "tournamentNameEdit")->text(), QStringLiteral("Club Open"));
    QCOMPARE(check(&window, "wavesCheckBox")->isChecked(), showWaves);
    QCOMPARE(edit(&window, "waveCountEdit")->text(), QStringLiteral("3"));
    QCOMPARE(waveBox(&window)->toPlainText(), QStringLiteral("EF\nGH\nIJ"));
    QCOMPARE(edit(&window, "totalTimeEdit")->text(), QStringLiteral("240"));
    QCOMPARE(edit(&window, "yellowTimeEdit")->text(), QStringLiteral("45"));
    QCOMPARE(edit(&window, "redTimeEdit")->text(), QStringLiteral("20"));
    QCOMPARE(edit(&window, "oneArrowTimeEdit")->text(), QStringLiteral("-40"));
    QCOMPARE(check(&window, "reorderWavesCheckBox")->isChecked(), reorder);
    QCOMPARE(check(&window, "remoteCheckBox")->isChecked(), remote);
    QCOMPARE(edit(&window, "passwordEdit")->text(), QStringLiteral("Arrow 7!"));
    QCOMPARE(check(&window, "advertsCheckBox")->isChecked(), adverts);
    QCOMPARE(edit(&window, "advertFolderEdit")->text(), QStringLiteral("/srv/adverts"));
    QCOMPARE(check(&window, "musicCheckBox")->isChecked(), music);
    QCOMPARE(edit(&window, "musicFolderEdit")->text(), QStringLiteral("/srv/music"));

    // Read back unchanged.
    const QVariantMap shown = setupSnapshot(setup, SnapshotFileName::Included);
    window.controlsToSetup();
    if (adverts && music)
        QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included), shown);
    QCOMPARE(setup.enableWaves(), showWaves);
    QCOMPARE(setup.reorderWavesAfterEnd(), reorder);
    QCOMPARE(setup.enableRemoteControl(), remote);
    QCOMPARE(setup.enableAdds(), adverts);
    QCOMPARE(setup.enableMusic(), music);
}

void TestSetupDialog::knownFoldersProposedOnlyForEmptyLists()
{
    ClockSettings setup;
    setup.commercialPath() << QStringLiteral("/srv/adverts") << QStringLiteral("/never/used");
    FakeSetupPlatform fakes;
    fakes.knownFolders->music.clear(); // a system that cannot name the folder
    SetupDialog window(setup, fakes.platform());
    QCOMPARE(edit(&window, "advertFolderEdit")->text(), QStringLiteral("/srv/adverts"));
    QCOMPARE(edit(&window, "musicFolderEdit")->text(), QString());
}

void TestSetupDialog::okStoresEverything()
{
    ClockSettings setup;
    FakeSetupPlatform fakes;
    whenModal<SetupDialog>([](SetupDialog *window) {
        typeEverything(window);
        click(window, "okButton");
    });
    QVERIFY(SetupDialog::setup(nullptr, setup, fakes.platform()));
    verifyEverything(setup);
    QVERIFY(fakes.messageBox->errors.isEmpty());
    QCOMPARE(setup.currentFileName(), QString());
}

void TestSetupDialog::folderOfASwitchedOffFeatureIsForgotten_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    const QString folder = QStringLiteral("/srv/media");
    QTest::newRow("on with a folder") << true << folder << QStringList{folder};
    QTest::newRow("on with an empty box") << true << QString() << QStringList();
    QTest::newRow("off with a folder") << false << folder << QStringList();
    QTest::newRow("off with an empty box") << false << QString() << QStringList();
}

void TestSetupDialog::folderOfASwitchedOffFeatureIsForgotten()
{
    QFETCH(bool, enabled);
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    SetupFixture fixture;
    fixture.m_setup.commercialPath() << QStringLiteral("/old/adverts");
    fixture.m_setup.musicDirectories() << QStringLiteral("/old/music");
    fixture.m_window.setupToControls();

    check(&fixture.m_window, "advertsCheckBox")->setChecked(enabled);
    edit(&fixture.m_window, "advertFolderEdit")->setText(typed);
    check(&fixture.m_window, "musicCheckBox")->setChecked(enabled);
    edit(&fixture.m_window, "musicFolderEdit")->setText(typed);
    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.commercialPath(), stored);
    QCOMPARE(fixture.m_setup.musicDirectories(), stored);

    // The next opening proposes the user's folders for whatever was forgotten.
    SetupDialog next(fixture.m_setup, fixture.m_fakes.platform());
    QCOMPARE(edit(&next, "advertFolderEdit")->text(),
             stored.isEmpty() ? fixture.m_fakes.knownFolders->pictures : typed);
    QCOMPARE(edit(&next, "musicFolderEdit")->text(), stored.isEmpty() ? fixture.m_fakes.knownFolders->music : typed);
}

void TestSetupDialog::waveLinesAreNamesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("numberOfWaves");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("five lines, three waves")
        << QStringLiteral("A\nB\nC\nD\nE") << QStringLiteral("3")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("E")};
    QTest::newRow("two lines, three waves")
        << QStringLiteral("AB\nCD") << QStringLiteral("3") << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    QTest::newRow("empty line between names") << QStringLiteral("AB\n\nCD") << QStringLiteral("3")
                                              << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    QTest::newRow("blanks kept") << QStringLiteral(" A B ") << QStringLiteral("1")
                                 << QStringList{QStringLiteral(" A B ")};
    QTest::newRow("line started after the last name: no name")
        << QStringLiteral("AB\nCD\n") << QStringLiteral("2") << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    QTest::newRow("empty lines after the last name: no names")
        << QStringLiteral("AB\n\nCD\n\n\n") << QStringLiteral("3")
        << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    QTest::newRow("blank line after the last name is a name")
        << QStringLiteral("AB\n ") << QStringLiteral("2") << QStringList{QStringLiteral("AB"), QStringLiteral(" ")};
    QTest::newRow("empty box") << QString() << QStringLiteral("2") << QStringList();
    QTest::newRow("only empty lines") << QStringLiteral("\n\n") << QStringLiteral("2") << QStringList();
}

void TestSetupDialog::waveLinesAreNamesAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, numberOfWaves);
    QFETCH(QStringList, names);
    SetupFixture fixture;
    waveBox(&fixture.m_window)->setPlainText(typed);
    edit(&fixture.m_window, "waveCountEdit")->setText(numberOfWaves);
    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.waves(), names);
    QCOMPARE(fixture.m_setup.numberOfWaves(), numberOfWaves.toInt());

    // Shown again exactly so: opening and confirming does not change the names.
    fixture.m_window.setupToControls();
    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.waves(), names);
}

void TestSetupDialog::anyIntegerNumberOfWavesIsAccepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-3") << -3;
    QTest::newRow("hexadecimal") << QStringLiteral("0x0A") << 10;
    QTest::newRow("leading blanks") << QStringLiteral("  4") << 4;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
}

void TestSetupDialog::anyIntegerNumberOfWavesIsAccepted()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    SetupFixture fixture;
    edit(&fixture.m_window, "waveCountEdit")->setText(typed);
    fixture.m_window.show();
    click(&fixture.m_window, "okButton");
    QCOMPARE(fixture.m_window.result(), int(QDialog::Accepted));
    QVERIFY(fixture.m_fakes.messageBox->errors.isEmpty());
    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.numberOfWaves(), stored);
}

void TestSetupDialog::cancelOrCloseStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

void TestSetupDialog::cancelOrCloseStoresNothing()
{
    QFETCH(QString, how);
    ClockSettings setup;
    FakeSetupPlatform fakes;
    whenModal<SetupDialog>([how](SetupDialog *window) {
        typeEverything(window);
        if (how == QStringLiteral("Cancel"))
            click(window, "cancelButton");
        else if (how == QStringLiteral("close"))
            window->close();
        else
            QTest::keyClick(window, Qt::Key_Escape);
    });
    QVERIFY(!SetupDialog::setup(nullptr, setup, fakes.platform()));
    QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included),
             setupSnapshot(ClockSettings(), SnapshotFileName::Included));
}

void TestSetupDialog::badNumberKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters in Number Waves") << QStringLiteral("waveCountEdit") << QStringLiteral("3a")
                                             << QStringLiteral("'3a' is not a valid integer value");
    QTest::newRow("empty Total Shooting time")
        << QStringLiteral("totalTimeEdit") << QString() << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("decimal point in Yellow Shooting time") << QStringLiteral("yellowTimeEdit") << QStringLiteral("2.5")
                                                           << QStringLiteral("'2.5' is not a valid integer value");
    QTest::newRow("trailing blank in Red Prepare time") << QStringLiteral("redTimeEdit") << QStringLiteral("10 ")
                                                        << QStringLiteral("'10 ' is not a valid integer value");
    QTest::newRow("beyond 32 bits in One Arrow time")
        << QStringLiteral("oneArrowTimeEdit") << QStringLiteral("2147483648")
        << QStringLiteral("'2147483648' is not a valid integer value");
}

void TestSetupDialog::badNumberKeepsTheDialogOpen()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ClockSettings setup;
    FakeSetupPlatform fakes;
    const QVariantMap before = setupSnapshot(setup, SnapshotFileName::Included);
    bool stillOpen = false;
    QString focused;
    QString typedName;
    QStringList errorsAfterFirstOk;
    whenModal<SetupDialog>([&](SetupDialog *window) {
        typeEverything(window);
        window->findChild<QLineEdit *>(box)->setText(typed);
        // A later box is bad too: only the first one is reported.
        if (box != QStringLiteral("oneArrowTimeEdit"))
            edit(window, "oneArrowTimeEdit")->setText(QStringLiteral("x"));
        click(window, "okButton");
        stillOpen = window->isVisible();
        focused = window->focusWidget() ? window->focusWidget()->objectName() : QString();
        typedName = edit(window, "tournamentNameEdit")->text();
        errorsAfterFirstOk = fakes.messageBox->errors;
        click(window, "cancelButton");
    });
    QVERIFY(!SetupDialog::setup(nullptr, setup, fakes.platform()));
    QVERIFY(stillOpen);
    QCOMPARE(errorsAfterFirstOk, QStringList{message});
    QCOMPARE(focused, box);
    QCOMPARE(typedName, QStringLiteral("Club Open"));
    QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included), before);
}

void TestSetupDialog::badNumberStopsSaveAndSaveAs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("withCurrentFile");
    QTest::newRow("Save to the current file") << QStringLiteral("saveSettingsButton") << true;
    QTest::newRow("Save without a current file") << QStringLiteral("saveSettingsButton") << false;
    QTest::newRow("Save as") << QStringLiteral("saveSettingsAsButton") << true;
}

void TestSetupDialog::badNumberStopsSaveAndSaveAs()
{
    QFETCH(QString, button);
    QFETCH(bool, withCurrentFile);
    QTemporaryDir folder;
    const QString current = folder.filePath(QStringLiteral("current.nclk"));
    const QString chosen = folder.filePath(QStringLiteral("chosen.nclk"));
    ClockSettings setup;
    QByteArray currentBytes;
    if (withCurrentFile) {
        setup.saveToFile(current);
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        currentBytes = file.readAll();
    }
    FakeSetupPlatform fakes;
    fakes.fileDialogs->saveAnswers << chosen;
    SetupDialog window(setup, fakes.platform());
    const QVariantMap before = setupSnapshot(setup, SnapshotFileName::Included);
    typeEverything(&window);
    edit(&window, "redTimeEdit")->setText(QStringLiteral("ten"));

    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(fakes.messageBox->errors, QStringList{QStringLiteral("'ten' is not a valid integer value")});
    QCOMPARE(window.focusWidget(), edit(&window, "redTimeEdit"));
    QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included), before);
    QVERIFY(fakes.fileDialogs->saveRequests.isEmpty());
    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(edit(&window, "tournamentNameEdit")->text(), QStringLiteral("Club Open"));
    if (withCurrentFile) {
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), currentBytes);
    }
}

void TestSetupDialog::loadReplacesRecordAndControls()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    ClockSettings saved;
    saved.setTournamentName(QStringLiteral("Indoor Cup"));
    saved.setTotalShootingTime(90);
    saved.setEnableMusic(true);
    saved.musicDirectories() << QStringLiteral("/srv/music");
    saved.saveToFile(file);

    SetupFixture fixture;
    typeEverything(&fixture.m_window);
    fixture.m_fakes.fileDialogs->openAnswers << file;
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(fixture.m_setup.currentFileName(), file);
    QCOMPARE(fixture.m_setup.tournamentName(), QStringLiteral("Indoor Cup"));
    QCOMPARE(edit(&fixture.m_window, "tournamentNameEdit")->text(), QStringLiteral("Indoor Cup"));
    QCOMPARE(edit(&fixture.m_window, "totalTimeEdit")->text(), QStringLiteral("90"));
    QCOMPARE(check(&fixture.m_window, "musicCheckBox")->isChecked(), true);
    QCOMPARE(edit(&fixture.m_window, "musicFolderEdit")->text(), QStringLiteral("/srv/music"));
    QCOMPARE(waveBox(&fixture.m_window)->toPlainText(), QStringLiteral("AB\nCD"));
    QVERIFY(fixture.m_fakes.messageBox->errors.isEmpty());
}

void TestSetupDialog::loadNamesTheValuesItCouldNotRead()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("odd.nclk"));
    QFile odd(file);
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write("[Timing]\r\nTotalTime=12a\r\nYellowTime=20\r\n");
    odd.close();
    SetupFixture fixture;
    fixture.m_fakes.fileDialogs->openAnswers << file;
    click(&fixture.m_window, "loadSettingsButton");
    // Loaded as always: the default where the value cannot be read, the rest as written.
    QCOMPARE(edit(&fixture.m_window, "totalTimeEdit")->text(), QStringLiteral("120"));
    QCOMPARE(edit(&fixture.m_window, "yellowTimeEdit")->text(), QStringLiteral("20"));
    QVERIFY(fixture.m_fakes.messageBox->errors.isEmpty());
    QCOMPARE(fixture.m_fakes.messageBox->notices.size(), 1);
    QVERIFY(fixture.m_fakes.messageBox->notices[0].contains(QDir::toNativeSeparators(file)));
    QVERIFY(fixture.m_fakes.messageBox->notices[0].contains(QStringLiteral("[Timing] TotalTime=12a")));
}

void TestSetupDialog::loadOfAMissingNameResetsTheControlsOnly()
{
    QTemporaryDir folder;
    SetupFixture fixture;
    fixture.m_setup.setCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = setupSnapshot(fixture.m_setup, SnapshotFileName::Included);
    typeEverything(&fixture.m_window);
    fixture.m_fakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("gone.nclk"));
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(setupSnapshot(fixture.m_setup, SnapshotFileName::Included), before);
    QCOMPARE(edit(&fixture.m_window, "tournamentNameEdit")->text(), QString());
    QCOMPARE(edit(&fixture.m_window, "redTimeEdit")->text(), QStringLiteral("10"));
    QCOMPARE(check(&fixture.m_window, "advertsCheckBox")->isChecked(), false);
    QCOMPARE(edit(&fixture.m_window, "advertFolderEdit")->text(), fixture.m_fakes.knownFolders->pictures);
    QVERIFY(fixture.m_fakes.messageBox->errors.isEmpty());
}

void TestSetupDialog::loadOfATooLargeFileSaysSoAndChangesNothing()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("video.nclk"));
    QFile big(file);
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(2 * 1024 * 1024));
    big.close();

    SetupFixture fixture;
    fixture.m_setup.setCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = setupSnapshot(fixture.m_setup, SnapshotFileName::Included);
    typeEverything(&fixture.m_window);
    fixture.m_fakes.fileDialogs->openAnswers << file;
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(fixture.m_fakes.messageBox->errors,
             QStringList{file + QStringLiteral(" is too large to be a settings file: it holds more than 1 MiB. "
                                               "Nothing was loaded.")});
    QCOMPARE(setupSnapshot(fixture.m_setup, SnapshotFileName::Included), before);
    // What the operator typed is still there to be saved elsewhere.
    QCOMPARE(edit(&fixture.m_window, "tournamentNameEdit")->text(), QStringLiteral("Club Open"));
}

void TestSetupDialog::loadAppendsTheExtensionToATypedName()
{
    QTemporaryDir folder;
    ClockSettings saved;
    saved.setTournamentName(QStringLiteral("with extension"));
    saved.saveToFile(folder.filePath(QStringLiteral("club.NCLK")));
    saved.setTournamentName(QStringLiteral("without extension"));
    saved.saveToFile(folder.filePath(QStringLiteral("plain")));

    SetupFixture fixture;
    // A typed name without an extension means the settings file of that name.
    fixture.m_fakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("club"));
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(fixture.m_setup.tournamentName(), QStringLiteral("with extension"));
    QCOMPARE(fixture.m_setup.currentFileName(), folder.filePath(QStringLiteral("club.NCLK")));
    // An existing file without an extension is taken as it is.
    fixture.m_fakes.fileDialogs->openAnswers << folder.filePath(QStringLiteral("plain"));
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(fixture.m_setup.tournamentName(), QStringLiteral("without extension"));
    QCOMPARE(fixture.m_fakes.fileDialogs->openRequests.last().folder, folder.path());
}

void TestSetupDialog::loadCancelledChangesNothing()
{
    SetupFixture fixture;
    typeEverything(&fixture.m_window);
    click(&fixture.m_window, "loadSettingsButton");
    QCOMPARE(fixture.m_fakes.fileDialogs->openRequests.size(), 1);
    QCOMPARE(setupSnapshot(fixture.m_setup, SnapshotFileName::Included),
             setupSnapshot(ClockSettings(), SnapshotFileName::Included));
    QCOMPARE(edit(&fixture.m_window, "tournamentNameEdit")->text(), QStringLiteral("Club Open"));
}

void TestSetupDialog::saveAsksForANameOnlyWithoutAnExistingFile()
{
    QTemporaryDir folder;
    SetupFixture fixture;
    FakeFileDialogs &dialogs = *fixture.m_fakes.fileDialogs;
    const QString typed = folder.filePath(QStringLiteral("club"));
    const QString file = typed + QStringLiteral(".NCLK");

    // No current file yet: Save asks for a name; the extension is added to it.
    typeEverything(&fixture.m_window);
    dialogs.saveAnswers << typed;
    click(&fixture.m_window, "saveSettingsButton");
    QCOMPARE(dialogs.saveRequests.size(), 1);
    QVERIFY(QFile::exists(file));
    QCOMPARE(fixture.m_setup.currentFileName(), file);
    verifyEverything(fixture.m_setup);
    ClockSettings reloaded;
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.tournamentName(), QStringLiteral("Club Open"));

    // With the file there: Save writes to it without asking.
    edit(&fixture.m_window, "tournamentNameEdit")->setText(QStringLiteral("Second save"));
    click(&fixture.m_window, "saveSettingsButton");
    QCOMPARE(dialogs.saveRequests.size(), 1);
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.tournamentName(), QStringLiteral("Second save"));

    // The file deleted since: Save asks again.
    QVERIFY(QFile::remove(file));
    click(&fixture.m_window, "saveSettingsButton");
    QCOMPARE(dialogs.saveRequests.size(), 2);
    QCOMPARE(dialogs.saveRequests.last().folder, folder.path());
    QVERIFY(!QFile::exists(file)); // cancelled this time
    QVERIFY(fixture.m_fakes.messageBox->errors.isEmpty());
}

void TestSetupDialog::saveAsCancelledLeavesTheRecordAlone()
{
    SetupFixture fixture;
    typeEverything(&fixture.m_window);
    click(&fixture.m_window, "saveSettingsAsButton");
    QCOMPARE(fixture.m_fakes.fileDialogs->saveRequests.size(), 1);
    QCOMPARE(setupSnapshot(fixture.m_setup, SnapshotFileName::Included),
             setupSnapshot(ClockSettings(), SnapshotFileName::Included));
}

void TestSetupDialog::unwritableFileIsReportedAndTheDialogStays()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("missing-folder/club.nclk"));
    SetupFixture fixture;
    fixture.m_window.show();
    typeEverything(&fixture.m_window);
    fixture.m_fakes.fileDialogs->saveAnswers << file;
    click(&fixture.m_window, "saveSettingsAsButton");
    QCOMPARE(fixture.m_fakes.messageBox->errors, QStringList{QStringLiteral("Unable to write to %1").arg(file)});
    QVERIFY(fixture.m_window.isVisible());
    QCOMPARE(fixture.m_setup.currentFileName(), file);
    verifyEverything(fixture.m_setup);
}

void TestSetupDialog::helpButtonAndIconOpenTheDescription_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("bar button") << QStringLiteral("remoteDescriptionButton");
    QTest::newRow("its icon") << QStringLiteral("remoteDescriptionIcon");
}

void TestSetupDialog::helpButtonAndIconOpenTheDescription()
{
    QFETCH(QString, clicked);
    SetupFixture fixture;
    fixture.m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.m_window));
    auto *image = control<QLabel>(&fixture.m_window, "remoteDescriptionIcon");
    QVERIFY(!image->pixmap().isNull());
    QCOMPARE(image->parentWidget(), control<QToolButton>(&fixture.m_window, "remoteDescriptionButton"));
    QTest::mouseClick(fixture.m_window.findChild<QWidget *>(clicked), Qt::LeftButton);
    QCOMPARE(fixture.m_fakes.descriptionOwners, QList<QWidget *>{&fixture.m_window});
    QVERIFY2(!control<QToolButton>(&fixture.m_window, "remoteDescriptionButton")->isDown(),
             "drawn pressed after the click");
}

void TestSetupDialog::descriptionReturnsToTheDialogUnchanged()
{
    ClockSettings setup;
    FakeSetupPlatform fakes;
    SetupPlatform platform = fakes.platform();
    platform.showRemoteDescription = [](QWidget *owner) { RemoteDescriptionDialog::showDescription(nullptr, owner); };
    SetupDialog window(setup, platform);
    window.show();
    typeEverything(&window);
    QWidget *descriptionParent = nullptr;
    whenModal<RemoteDescriptionDialog>([&](RemoteDescriptionDialog *description) {
        descriptionParent = description->parentWidget();
        description->close();
    });
    click(&window, "remoteDescriptionButton");
    QCOMPARE(descriptionParent, &window);
    QVERIFY(window.isVisible());
    QCOMPARE(edit(&window, "tournamentNameEdit")->text(), QStringLiteral("Club Open"));
    QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included),
             setupSnapshot(ClockSettings(), SnapshotFileName::Included));
}

void TestSetupDialog::setupReleasesTheWindow()
{
    QWidget mainWindow;
    ClockSettings setup;
    FakeSetupPlatform fakes;
    QPointer<SetupDialog> opened;
    whenModal<SetupDialog>([&](SetupDialog *window) {
        opened = window;
        click(window, "okButton");
    });
    QVERIFY(SetupDialog::setup(&mainWindow, setup, fakes.platform()));
    QVERIFY(opened.isNull());
}

void TestSetupDialog::ownerClosingDuringTheDialogEndsSetupSafely()
{
    auto *mainWindow = new QWidget;
    auto setup = std::make_unique<ClockSettings>();
    FakeSetupPlatform fakes;
    whenModal<SetupDialog>([&](SetupDialog *) {
        delete mainWindow;
        setup.reset();
    });
    QVERIFY(!SetupDialog::setup(mainWindow, *setup, fakes.platform()));
}

void TestSetupDialog::qtFileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the settings files") << QStringLiteral("Nockline FMX files (.nclk)|*.nclk")
                                        << QStringLiteral("Nockline FMX files (.nclk) (*.nclk)");
    QTest::newRow("several patterns") << QStringLiteral("Pictures|*.jpg; *.png")
                                      << QStringLiteral("Pictures (*.jpg *.png)");
    QTest::newRow("several filters") << QStringLiteral("Settings|*.nclk|All files|*.*")
                                     << QStringLiteral("Settings (*.nclk);;All files (*.*)");
    QTest::newRow("description without pattern")
        << QStringLiteral("Settings|*.nclk|Broken") << QStringLiteral("Settings (*.nclk)");
}

void TestSetupDialog::qtFileFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(::qtFileFilter(filter), expected);
}

void TestSetupDialog::withDefaultExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << QStringLiteral("/a/club") << QStringLiteral("/a/club.NCLK");
    QTest::newRow("its own extension") << QStringLiteral("/a/club.nclk") << QStringLiteral("/a/club.nclk");
    QTest::newRow("another extension") << QStringLiteral("/a/club.ini") << QStringLiteral("/a/club.ini");
    QTest::newRow("dot only in the folder") << QStringLiteral("/a.b/club") << QStringLiteral("/a.b/club.NCLK");
    QTest::newRow("trailing dot") << QStringLiteral("/a/club.") << QStringLiteral("/a/club.");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestSetupDialog::withDefaultExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(::withDefaultExtension(name, QStringLiteral("NCLK")), expected);
}

void TestSetupDialog::qtKnownFoldersAreTheUsersOwn_data()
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

void TestSetupDialog::qtKnownFoldersAreTheUsersOwn()
{
    QFETCH(QByteArray, userDirs);
    // A home of the test's own, with the list where the desktop keeps it; the test mode of
    // the other cases would not read it.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(false);
    const auto restore = qScopeGuard([&oldHome, &oldConfig] {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", oldHome);
        if (!oldConfig.isNull())
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    if (!userDirs.isEmpty()) {
        const QString config = home.filePath(QStringLiteral(".config"));
        QVERIFY(QDir().mkpath(config));
        QFile list(config + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(userDirs);
    }

    QtKnownFolders folders;
    QFETCH(QString, pictures);
    QFETCH(QString, music);
    QCOMPARE(folders.picturesFolder(), QDir::toNativeSeparators(home.path() + QLatin1Char('/') + pictures));
    QCOMPARE(folders.musicFolder(), QDir::toNativeSeparators(home.path() + QLatin1Char('/') + music));
}

void TestSetupDialog::qtFileDialogsAskWithTheirTitleFilterAndOptions_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("open a name that does not exist") << false << false;
    QTest::newRow("save over an existing file") << true << false;
    QTest::newRow("open cancelled") << false << true;
    QTest::newRow("save cancelled") << true << true;
}

void TestSetupDialog::qtFileDialogsAskWithTheirTitleFilterAndOptions()
{
    QFETCH(bool, save);
    QFETCH(bool, cancel);
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("club.nclk"));
    ClockSettings().saveToFile(existing);
    const QString chosen = save ? existing : folder.filePath(QStringLiteral("new.nclk"));
    SetupFixture fixture;
    const FileDialogProperties properties =
        save ? fixture.m_window.saveSettingsDialog() : fixture.m_window.openSettingsDialog();
    FileDialogProperties asked = properties;
    asked.folder = folder.path();

    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString title;
    QStringList filters;
    QString dialogFolder;
    bool confirmsOverwrite = true;
    QString name;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        mode = dialog->acceptMode();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        name = dialog->objectName();
        dialogFolder = dialog->directory().absolutePath();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (cancel) {
            dialog->reject();
            return;
        }
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept(); // as the dialog's own accept button does
    });
    QtFileDialogs dialogs;
    const QString answer =
        save ? dialogs.saveFileName(&fixture.m_window, asked) : dialogs.openFileName(&fixture.m_window, asked);
    QCOMPARE(answer, cancel ? QString() : chosen);
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(title, QStringLiteral("Load NocklineFMX configuration"));
    QCOMPARE(filters, QStringList{QStringLiteral("Nockline FMX files (.nclk) (*.nclk)")});
    QCOMPARE(name, properties.objectName);
    QCOMPARE(dialogFolder, QDir(folder.path()).absolutePath());
    QVERIFY(!confirmsOverwrite);
}

QTEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
