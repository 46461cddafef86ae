// The setup command on the real main window: the dialog driven as the operator drives it,
// then what the window, the clock and the remote control took from the record.
#include "advertwindow.h"
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "remotedescriptiondialog.h"
#include "remoteserver.h"
#include "setupdialog.h"
#include "testremote.h"
#include "whenmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Gives null for an unknown name; the callers use the result unchecked, so the name must match the
// dialog's object name.
QLineEdit *edit(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name));
}

QCheckBox *check(QWidget *window, const char *name)
{
    return window->findChild<QCheckBox *>(QString::fromLatin1(name));
}

// Searches for the abstract button class, so the kind of button does not matter.
void click(QWidget *window, const char *button)
{
    QTest::mouseClick(window->findChild<QAbstractButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

// The setup command with edit applied to the dialog, which is then left with button.
void runSetup(MainWindowFixture &window, std::function<void(SetupDialog *)> edit, const char *button = "okButton")
{
    // Registered before the command is triggered, because the dialog is handled while trigger() is
    // still running. Once runSetup() returns the dialog has been left, and callers can check the
    // outcome at once. Inside this function the parameter edit hides the helper of the same name.
    whenModal<SetupDialog>([edit, button](SetupDialog *dialog) {
        edit(dialog);
        click(dialog, button);
    });
    window.action("setupAction")->trigger();
}

RemoteServer *manager(MainWindowFixture &window)
{
    return window.program().remoteServer();
}

// Whether a phone can pair with password right now.
bool pairs(MainWindowFixture &window, const QString &password)
{
    TestRemote remote;
    // False may mean a server that is not listening, a failed connection or a refused password. A
    // test for a refusal should therefore first see another password accepted.
    return manager(window)->isListening() && remote.open(manager(window)->serverPort()) && remote.pair(password);
}

} // namespace

// Each test builds its own MainWindowFixture, edits the dialog inside a callback and checks
// afterwards. The settings record and the clock are looked at separately, because they can differ:
// Cancel may leave a loaded record behind, and the clock corrects wave counts that the record
// keeps.
class TestMainWindowSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void okAppliesTheRecord();
    void waveCountAndNamesAsTyped_data();
    void waveCountAndNamesAsTyped();
    void waveStripShownOrHidden();
    void startCaptionFollowsTheNewWaveCount();
    void musicCommandFollowsTheMusicSwitch();
    void musicAndAdvertFoldersLoadedIntoTheWindow();
    void cancelAfterLoadKeepsTheRecordButAppliesNothing();
    void badNumberAppliesNothing();
    void remoteGetsThePasswordOfTheMomentItIsSwitchedOn();
    void setupRestoresTheConfiguredWaveOrder();
    void availableInEveryClockStateWhileTheClockRuns_data();
    void availableInEveryClockStateWhileTheClockRuns();
    void helpButtonOpensTheDescription();
    void testSignalSoundsOneBeep_data();
    void testSignalSoundsOneBeep();
};

// Must come before the first window is built, since these are the defaults a server starts from.
// Port 0 lets the system choose a free port, so a test run does not collide with a program already
// listening; pairs() asks the server for the port it got. Test mode keeps the standard paths away
// from the user's own files.
void TestMainWindowSetup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer::setDefaultOptions(options);
}

// The typed values differ from the defaults, such as 120 s of shooting and 10 s of preparation, so
// a field that was not applied shows up.
void TestMainWindowSetup::okAppliesTheRecord()
{
    MainWindowFixture f;
    runSetup(f, [](SetupDialog *dialog) {
        edit(dialog, "totalTimeEdit")->setText(QStringLiteral("180"));
        edit(dialog, "yellowTimeEdit")->setText(QStringLiteral("45"));
        edit(dialog, "redTimeEdit")->setText(QStringLiteral("20"));
        edit(dialog, "oneArrowTimeEdit")->setText(QStringLiteral("60"));
        check(dialog, "reorderWavesCheckBox")->setChecked(false);
    });
    const ShootingClock &clock = f.clock();
    QCOMPARE(clock.totalTime(), 180);
    QCOMPARE(clock.yellowTime(), 45);
    // The red time of the dialog is the clock's preparation time.
    QCOMPARE(clock.prepareTime(), 20);
    QCOMPARE(clock.singleArrowTime(), 60);
    QCOMPARE(clock.reordersWaves(), false);
    QCOMPARE(f.settings().totalShootingTime(), 180);
    QVERIFY(f.m_box->m_errors.isEmpty());
}

void TestMainWindowSetup::waveCountAndNamesAsTyped_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("lines");
    // What is typed into the names box, one name to a line.
    QTest::addColumn<int>("recordWaves");
    // Kept apart from the record's count, because the clock runs at least one wave.
    QTest::addColumn<int>("clockWaves");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("strip");
    // Names beyond the wave count are kept and shown: five names, though three waves are shot.
    QTest::newRow("five lines, three waves")
        << QStringLiteral("3") << QStringLiteral("AB\nCD\nEF\nGH\nIJ") << 3 << 3
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF"), QStringLiteral("GH"),
                       QStringLiteral("IJ")}
        << QStringLiteral(" ab cd ef gh ij");
    // The strip puts one space before each lower-case name, so the empty name leaves two spaces
    // between ab and cd.
    QTest::newRow("empty line is an empty name")
        << QStringLiteral("3") << QStringLiteral("AB\n\nCD") << 3 << 3
        << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")} << QStringLiteral(" ab  cd");
    QTest::newRow("zero waves: the clock runs one") << QStringLiteral("0") << QStringLiteral("AB") << 0 << 1
                                                    << QStringList{QStringLiteral("AB")} << QStringLiteral(" ab");
    // The record keeps -3 as typed, while the clock makes it 1.
    QTest::newRow("negative waves: the clock runs one")
        << QStringLiteral("-3") << QStringLiteral("AB\nCD") << -3 << 1
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD")} << QStringLiteral(" ab cd");
}

void TestMainWindowSetup::waveCountAndNamesAsTyped()
{
    QFETCH(QString, count);
    QFETCH(QString, lines);
    QFETCH(int, recordWaves);
    QFETCH(int, clockWaves);
    QFETCH(QStringList, names);
    QFETCH(QString, strip);
    MainWindowFixture f;
    runSetup(f, [&](SetupDialog *dialog) {
        edit(dialog, "waveCountEdit")->setText(count);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("waveNamesEdit"))->setPlainText(lines);
    });
    // The record holds the number as typed, even zero or less; the correction is seen in the
    // clock.
    QCOMPARE(f.settings().numberOfWaves(), recordWaves);
    QCOMPARE(f.settings().waves(), names);
    QCOMPARE(f.clock().numberWaves(), clockWaves);
    QCOMPARE(f.clock().waveNames(), names);
    QCOMPARE(f.strip()->text(), strip);

    // A round runs the clock's number of waves.
    f.pressStart();
    // Waves count from 1. Each takes the default 10 s of preparation and 120 s of shooting, so
    // after three waves, 390 s in all, the clock must stand still.
    for (int wave = 1; wave <= clockWaves; ++wave) {
        QCOMPARE(f.clock().currentWave(), wave);
        f.runSeconds(10 + 120);
    }
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

void TestMainWindowSetup::waveStripShownOrHidden()
{
    MainWindowFixture f;
    QWidget *m_stripArea = f.window().findChild<QWidget *>(QStringLiteral("stripArea"));
    QVERIFY(m_stripArea);
    runSetup(f, [](SetupDialog *dialog) { check(dialog, "wavesCheckBox")->setChecked(false); });
    // The window is not shown in this test, so isVisible() would be false either way; isHidden()
    // tells what was set on the area itself.
    QVERIFY(m_stripArea->isHidden());
    runSetup(f, [](SetupDialog *dialog) {
        check(dialog, "wavesCheckBox")->setChecked(true);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("waveNamesEdit"))->setPlainText(QStringLiteral("X\nY"));
    });
    QVERIFY(!m_stripArea->isHidden());
    QCOMPARE(f.strip()->text(), QStringLiteral(" x y"));
}

void TestMainWindowSetup::startCaptionFollowsTheNewWaveCount()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    // The default is two waves, so the first of them is followed by a change of wave.
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    // The running wave is now the last one, and the caption must change without another press.
    runSetup(f, [](SetupDialog *dialog) { edit(dialog, "waveCountEdit")->setText(QStringLiteral("1")); });
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows")); // the next press ends the round
    runSetup(f, [](SetupDialog *dialog) { edit(dialog, "waveCountEdit")->setText(QStringLiteral("3")); });
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    f.pressStart();
    // The caption told the truth: the press went on to wave 2 instead of ending the round.
    QCOMPARE(f.clock().currentWave(), 2);
}

void TestMainWindowSetup::musicCommandFollowsTheMusicSwitch()
{
    MainWindowFixture f;
    QAction *music = f.action("musicAction");
    // Music is off in the default settings, so the command starts disabled.
    QVERIFY(!music->isEnabled());
    runSetup(f, [](SetupDialog *dialog) { check(dialog, "musicCheckBox")->setChecked(true); });
    QVERIFY(music->isEnabled());
    runSetup(f, [](SetupDialog *dialog) { check(dialog, "musicCheckBox")->setChecked(false); });
    QVERIFY(!music->isEnabled());
    // Left with Cancel, the switch typed in the dialog changes nothing.
    runSetup(
        f, [](SetupDialog *dialog) { check(dialog, "musicCheckBox")->setChecked(true); }, "cancelButton");
    QVERIFY(!music->isEnabled());
}

void TestMainWindowSetup::musicAndAdvertFoldersLoadedIntoTheWindow()
{
    QTemporaryDir music;
    QTemporaryDir pictures;
    QFile song(music.filePath(QStringLiteral("song.mp3")));
    QVERIFY(song.open(QIODevice::WriteOnly));
    // The content does not matter, since the test looks at the name of the file chosen, not at
    // sound. With fakeMusic set, that name is read from m_music.
    song.write("ID3");
    song.close();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Unlike the song, the pictures are written as real PNG images, because one of them has to be
    // displayed.
    QVERIFY(picture.save(pictures.filePath(QStringLiteral("a.png"))));
    QVERIFY(picture.save(pictures.filePath(QStringLiteral("b.png"))));

    MainWindowFixture::Options options;
    options.fakeMusic = true;
    MainWindowFixture f(options);
    f.window().show();
    runSetup(f, [&](SetupDialog *dialog) {
        check(dialog, "musicCheckBox")->setChecked(true);
        edit(dialog, "musicFolderEdit")->setText(music.path());
        check(dialog, "advertsCheckBox")->setChecked(true);
        edit(dialog, "advertFolderEdit")->setText(pictures.path());
    });

    // The music command now plays from the folder ...
    f.action("musicAction")->trigger();
    QCOMPARE(f.m_music->fileName(), QFileInfo(song).filePath());
    // ... and a round's end shows a picture from the other one.
    f.pressStart();
    // The first press started wave 1; of the default two waves this one begins the second, and the
    // next press ends the round.
    f.pressStart();
    f.pressStart();
    QWidget *timeArea = f.window().findChild<QWidget *>(QStringLiteral("timeArea"));
    // Polled, because the picture need not be up as soon as the press returns. The null check
    // comes first, as the window may not exist yet.
    QTRY_VERIFY(timeArea->findChild<AdvertWindow *>() && timeArea->findChild<AdvertWindow *>()->isVisible());
    QVERIFY(f.m_box->m_errors.isEmpty());
}

void TestMainWindowSetup::cancelAfterLoadKeepsTheRecordButAppliesNothing()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    // Every value set here differs from what the fresh window uses, so each check below can tell
    // the loaded record from the applied one.
    ClockSettings saved;
    saved.setTotalShootingTime(90);
    saved.setNumberOfWaves(3);
    saved.waves() = QStringList{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R")};
    saved.setEnableWaves(false);
    saved.setEnableMusic(true);
    saved.saveToFile(file);

    MainWindowFixture f;
    whenModal<SetupDialog>([&](SetupDialog *dialog) {
        // The inner callback has to be waiting before the load button is clicked, because that
        // click opens the file dialog and returns after it has been closed.
        whenModal<QFileDialog>([&](QFileDialog *fileDialog) {
            fileDialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog *>(fileDialog)->accept();
        });
        click(dialog, "loadSettingsButton");
        // Loading fills the fields at once, before the dialog is left.
        QCOMPARE(edit(dialog, "totalTimeEdit")->text(), QStringLiteral("90"));
        click(dialog, "cancelButton");
    });
    f.action("setupAction")->trigger();

    const ClockSettings &setup = f.settings();
    // Loading has already changed the record, and Cancel does not take that back. The clock still
    // has its 120 s and two waves, and neither the strip nor the music command follows the file.
    QCOMPARE(setup.currentFileName(), file);
    QCOMPARE(setup.totalShootingTime(), 90);
    QCOMPARE(setup.waves(), saved.waves());
    QCOMPARE(f.clock().totalTime(), 120);
    QCOMPARE(f.clock().numberWaves(), 2);
    QCOMPARE(f.clock().waveNames(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));
    QVERIFY(!f.window().findChild<QWidget *>(QStringLiteral("stripArea"))->isHidden());
    QVERIFY(!f.action("musicAction")->isEnabled());
}

void TestMainWindowSetup::badNumberAppliesNothing()
{
    MainWindowFixture f;
    bool stayedOpen = false;
    whenModal<SetupDialog>([&](SetupDialog *dialog) {
        // A good value beside the bad one: it must not be applied either, so the preparation time
        // stays at 10 instead of 15.
        edit(dialog, "redTimeEdit")->setText(QStringLiteral("15"));
        edit(dialog, "totalTimeEdit")->clear();
        click(dialog, "okButton");
        // Noted inside the callback, while the dialog is still there to be asked. The Cancel after
        // it is needed to end the dialog, or the command would not return.
        stayedOpen = dialog->isVisible();
        click(dialog, "cancelButton");
    });
    f.action("setupAction")->trigger();
    QVERIFY(stayedOpen);
    // The message quotes the text as typed, here nothing between the quotes.
    QCOMPARE(f.m_box->m_errors, QStringList{QStringLiteral("'' is not a valid integer value")});
    QCOMPARE(f.settings().redPrepareTime(), 10);
    QCOMPARE(f.clock().prepareTime(), 10);
}

void TestMainWindowSetup::remoteGetsThePasswordOfTheMomentItIsSwitchedOn()
{
    MainWindowFixture f;
    // The server object must exist before the tests below can ask it for its state.
    QVERIFY(manager(f));
    runSetup(f, [](SetupDialog *dialog) {
        check(dialog, "remoteCheckBox")->setChecked(false);
        edit(dialog, "passwordEdit")->setText(QStringLiteral("WhileOff1"));
    });
    QVERIFY(!manager(f)->isEnabled());
    QVERIFY(!manager(f)->isListening());
    // A password typed while the remote control is off is still stored in the record, and the next
    // dialog shows it.
    QCOMPARE(f.settings().password(), QStringLiteral("WhileOff1"));

    runSetup(f, [](SetupDialog *dialog) {
        QCOMPARE(edit(dialog, "passwordEdit")->text(), QStringLiteral("WhileOff1"));
        check(dialog, "remoteCheckBox")->setChecked(true);
        edit(dialog, "passwordEdit")->setText(QStringLiteral("Tournament2"));
    });
    QVERIFY(manager(f)->isEnabled());
    // Comes before the refusals, because it proves that the server can be reached; without it they
    // could pass on a dead connection.
    QVERIFY(pairs(f, QStringLiteral("Tournament2")));
    // The password stored while the server was off must not work beside the one it was switched on
    // with.
    QVERIFY(!pairs(f, QStringLiteral("WhileOff1")));
    QVERIFY(!pairs(f, QStringLiteral("QuiverZNB472")));
}

void TestMainWindowSetup::setupRestoresTheConfiguredWaveOrder()
{
    MainWindowFixture f;
    // The clock's own copy of the names rotated, as the reorder commands rotate it.
    f.clock().reorderWaves(WaveDirection::Left, true);
    f.clock().reorderWaves(WaveDirection::Left, true);
    f.clock().reorderWaves(WaveDirection::Right, true);
    // With two names a turn in either direction swaps them, so three turns leave them swapped.
    QCOMPARE(f.clock().waveNames(), (QStringList{QStringLiteral("CD"), QStringLiteral("AB")}));
    // Nothing is edited; OK alone hands the record's order to the clock again.
    runSetup(f, [](SetupDialog *) {});
    QCOMPARE(f.clock().waveNames(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));
    // The record itself keeps the configured order.
    QCOMPARE(f.settings().waves(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
}

void TestMainWindowSetup::availableInEveryClockStateWhileTheClockRuns_data()
{
    // Commands by action name; a number lets that many seconds pass; "arrows" starts three
    // single arrows.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    const QString start = QStringLiteral("startAction");
    QTest::newRow("stopped") << QStringList() << int(ClockState::Stopped);
    // 2 of the 10 s of preparation have passed.
    QTest::newRow("preparation") << QStringList{start, QStringLiteral("2")} << int(ClockState::Preparation);
    // 10 s of preparation and 5 s of shooting, so 115 are left.
    QTest::newRow("shooting") << QStringList{start, QStringLiteral("15")} << int(ClockState::Shooting);
    // 100 s into the shooting leave 20, within the closing 30.
    QTest::newRow("closing part") << QStringList{start, QStringLiteral("110")} << int(ClockState::Closing);
    QTest::newRow("single arrows") << QStringList{QStringLiteral("arrows"), QStringLiteral("12")}
                                   << int(ClockState::Shooting);
    // A judge stop freezes the clock in its state.
    QTest::newRow("judge stop while shooting")
        << QStringList{start, QStringLiteral("15"), QStringLiteral("judgeStopAction")} << int(ClockState::Shooting);
}

void TestMainWindowSetup::availableInEveryClockStateWhileTheClockRuns()
{
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    MainWindowFixture f;
    for (const QString &step : steps) {
        bool isNumber = false;
        // Anything that is not a number leaves isNumber false and is then taken as "arrows" or as
        // the name of an action.
        const int seconds = step.toInt(&isNumber);
        if (isNumber) {
            f.runSeconds(seconds);
        } else if (step == QStringLiteral("arrows")) {
            // Three single arrows, started on the clock as the arrow commands start them.
            f.clock().setRunningSingleArrows(true);
            f.clock().startSingleArrows(3, true);
        } else {
            f.window().findAction(step)->trigger();
        }
    }
    QCOMPARE(int(f.clock().currentState()), state);
    QVERIFY(f.action("setupAction")->isEnabled());

    const int before = f.clock().currentTime();
    // False for the stopped clock and for the judge stop, where the time must not move while the
    // dialog is open.
    const bool running = f.clock().isTimerActive();
    int whileOpen = before;
    // The seconds pass inside the callback, that is with the dialog open.
    runSetup(f, [&](SetupDialog *) {
        // The clock goes on while the operator edits.
        f.runSeconds(1);
        whileOpen = f.clock().currentTime();
    });
    // In the shooting row 115 becomes 114; after the judge stop it stays at 115.
    QCOMPARE(whileOpen, running ? before - 1 : before);
    // Applying the record neither stops nor resets the clock.
    QCOMPARE(int(f.clock().currentState()), state);
    // Compared with the time read in the dialog, not the one before it, so that the second that
    // passed there is not mistaken for a reset.
    QCOMPARE(f.clock().currentTime(), whileOpen);
    QCOMPARE(f.clock().isTimerActive(), running);
}

void TestMainWindowSetup::helpButtonOpensTheDescription()
{
    MainWindowFixture f;
    bool overTheDialog = false;
    whenModal<SetupDialog>([&](SetupDialog *dialog) {
        // Waits for the description before the button is clicked. Its OK ends the inner dialog,
        // and after that the click returns and the setup can be cancelled.
        whenModal<RemoteDescriptionDialog>([&, dialog](RemoteDescriptionDialog *description) {
            // The description must belong to the setup dialog, not to the main window behind it.
            overTheDialog = description->parentWidget() == dialog;
            click(description, "okButton");
        });
        click(dialog, "remoteDescriptionButton");
        click(dialog, "cancelButton");
    });
    f.action("setupAction")->trigger();
    QVERIFY(overTheDialog);
}

void TestMainWindowSetup::testSignalSoundsOneBeep_data()
{
    QTest::addColumn<QByteArray>("button");
    // The sound output expected in the record afterwards: the one tried if the dialog was
    // confirmed, the former empty one if it was cancelled.
    QTest::addColumn<QString>("kept");
    QTest::newRow("tried and confirmed") << QByteArray("okButton") << QStringLiteral("not-here");
    QTest::newRow("tried and cancelled") << QByteArray("cancelButton") << QString();
}

void TestMainWindowSetup::testSignalSoundsOneBeep()
{
    QFETCH(QByteArray, button);
    MainWindowFixture f;
    // Anything logged while the window was built must not count.
    f.m_signals->clear();
    runSetup(
        f,
        [&](SetupDialog *dialog) {
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("soundOutputComboBox"));
            // The second argument is the item's data, and that is what the record keeps, not the
            // caption.
            box->addItem(QStringLiteral("Gone speaker"), QStringLiteral("not-here"));
            box->setCurrentIndex(box->count() - 1);
            click(dialog, "testSignalButton");
            click(dialog, "testSignalButton");
        },
        button.constData());
    // One entry of one beep for each of the two clicks; leaving the dialog adds none.
    QCOMPARE(*f.m_signals, SignalLog({1, 1}));
    // QTEST takes the expected value from the column itself, so kept needs no QFETCH.
    QTEST(f.settings().soundOutput(), "kept");
    // Trying the signal must not start a round.
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

QTEST_MAIN(TestMainWindowSetup)
#include "tst_mainwindowsetup.moc"
