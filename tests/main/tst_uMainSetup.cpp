// The setup command on the real main window: the dialog driven as the operator drives it,
// then what the window, the clock and the remote control took from the record.
#include "TMainWindowFixture.h"
#include "TTestRemote.h"
#include "TWhenModal.h"
#include "uDescribeRemote.h"
#include "uSetupClass.h"
#include "uSetupDesktop.h"
#include "uTetheringManager.h"
#include "ufrmCommercial.h"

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

// Searches the children at any depth. An unknown name gives a null pointer, which the callers use
// unchecked, so the names must match those in the dialog.
QLineEdit *edit(QWidget *aWindow, const char *aName)
{
    return aWindow->findChild<QLineEdit *>(QString::fromLatin1(aName));
}

QCheckBox *check(QWidget *aWindow, const char *aName)
{
    return aWindow->findChild<QCheckBox *>(QString::fromLatin1(aName));
}

// Takes any QAbstractButton, so the same helper serves whatever kind of button carries the name,
// and sends a mouse click rather than calling the slot.
void click(QWidget *aWindow, const char *aButton)
{
    QTest::mouseClick(aWindow->findChild<QAbstractButton *>(QString::fromLatin1(aButton)), Qt::LeftButton);
}

// The setup command with aEdit applied to the dialog, which is then left with aButton.
void runSetup(TMainWindowFixture &aWindow, std::function<void(TfrmSetup *)> aEdit, const char *aButton = "btnOK")
{
    // The handler is set up before the command is triggered, because trigger() returns only after
    // the dialog has been left. For the same reason an edit may hold references to the caller's
    // local variables. The button is clicked after the edit, so aEdit must leave the dialog open.
    whenModal<TfrmSetup>([aEdit, aButton](TfrmSetup *dialog) {
        aEdit(dialog);
        click(dialog, aButton);
    });
    aWindow.action("ActSetup")->trigger();
}

// Looked up afresh by object name in the window; null if there is no such child.
TTetheringManager *manager(TMainWindowFixture &aWindow)
{
    return aWindow.window().findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"));
}

// Whether a phone can pair with aPassword right now.
bool pairs(TMainWindowFixture &aWindow, const QString &aPassword)
{
    // Each call uses a new remote, so an earlier pairing cannot influence the answer. The
    // conditions run from left to right: the port is asked for only while the manager listens, and
    // a password is tried only on an open connection. False can mean a failure at any of these
    // steps, so a refusal says something about the password only next to a success with another
    // one.
    TTestRemote remote;
    return manager(aWindow)->IsListening() && remote.Open(manager(aWindow)->ServerPort()) && remote.Pair(aPassword);
}

} // namespace

// Most tests follow one path: runSetup() opens the dialog, edits it and leaves it with a button,
// and then the record, the clock and the window are compared. The record and the clock are checked
// separately because the clock works on its own copy, which can differ from the record after a
// cancelled dialog, a rotation or an unusable wave count.
class tst_uMainSetup : public QObject {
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

// QTest runs this once before the first test, and so before any window exists.
void tst_uMainSetup::initTestCase()
{
    // Sends the standard paths to test locations, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    TRemoteOptions options;
    // The manager listens on this computer only. Port 0 lets the system choose a free one, so test
    // runs cannot collide; pairs() asks the manager which it became.
    options.Address = QHostAddress::LocalHost;
    options.Port = 0;
    TTetheringManager::SetDefaultOptions(options);
}

// The four times typed here differ from the 120, 30, 10 and 40 s the clock starts with, so a value
// that was not passed on cannot go unnoticed.
void tst_uMainSetup::okAppliesTheRecord()
{
    TMainWindowFixture f;
    runSetup(f, [](TfrmSetup *dialog) {
        edit(dialog, "edTotalTime")->setText(QStringLiteral("180"));
        edit(dialog, "edYellowTime")->setText(QStringLiteral("45"));
        edit(dialog, "edRedTime")->setText(QStringLiteral("20"));
        edit(dialog, "edOneArrow")->setText(QStringLiteral("60"));
        check(dialog, "chkBxReorderWaves")->setChecked(false);
    });
    const TArcheryStopWatch &clock = f.clock();
    QCOMPARE(clock.TotalTime(), 180);
    QCOMPARE(clock.YellowTime(), 45);
    QCOMPARE(clock.PrepareTime(), 20);
    QCOMPARE(clock.SingleArrowTime(), 60);
    QCOMPARE(clock.ReorderWaves(), false);
    QCOMPARE(f.window().SetupObject().TotalShootingTime(), 180);
    QVERIFY(f.fBox->fErrors.isEmpty());
}

// Count and names are independent: three waves with five lines keep all five names, and the strip
// shows them all. The record keeps the number as typed, even 0 or -3, while the clock raises it to
// at least one wave. Small letters throughout mean that no wave is current.
void tst_uMainSetup::waveCountAndNamesAsTyped_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("recordWaves");
    QTest::addColumn<int>("clockWaves");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("strip");
    QTest::newRow("five lines, three waves")
        << QStringLiteral("3") << QStringLiteral("AB\nCD\nEF\nGH\nIJ") << 3 << 3
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF"), QStringLiteral("GH"),
                       QStringLiteral("IJ")}
        << QStringLiteral(" ab cd ef gh ij");
    // The empty name still takes its place in the strip, hence the two spaces in a row.
    QTest::newRow("empty line is an empty name")
        << QStringLiteral("3") << QStringLiteral("AB\n\nCD") << 3 << 3
        << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")} << QStringLiteral(" ab  cd");
    QTest::newRow("zero waves: the clock runs one") << QStringLiteral("0") << QStringLiteral("AB") << 0 << 1
                                                    << QStringList{QStringLiteral("AB")} << QStringLiteral(" ab");
    QTest::newRow("negative waves: the clock runs one")
        << QStringLiteral("-3") << QStringLiteral("AB\nCD") << -3 << 1
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD")} << QStringLiteral(" ab cd");
}

void tst_uMainSetup::waveCountAndNamesAsTyped()
{
    QFETCH(QString, count);
    QFETCH(QString, lines);
    QFETCH(int, recordWaves);
    QFETCH(int, clockWaves);
    QFETCH(QStringList, names);
    QFETCH(QString, strip);
    TMainWindowFixture f;
    runSetup(f, [&](TfrmSetup *dialog) {
        edit(dialog, "edNoWaves")->setText(count);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("mmoWaveNames"))->setPlainText(lines);
    });
    QCOMPARE(f.window().SetupObject().NumberOfWaves(), recordWaves);
    QCOMPARE(f.window().SetupObject().Waves(), names);
    QCOMPARE(f.clock().NumberWaves(), clockWaves);
    QCOMPARE(f.clock().WaveNames(), names);
    QCOMPARE(f.strip()->text(), strip);

    // A round runs the clock's number of waves.
    f.pressStart();
    // One wave is 10 + 120 s and the next begins by itself, so one press carries the whole round:
    // three waves take 390 s, and a count of 0 or -3 ends after the first 130 s.
    for (int wave = 1; wave <= clockWaves; ++wave) {
        QCOMPARE(f.clock().CurrentWave(), wave);
        f.runSeconds(10 + 120);
    }
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
}

void tst_uMainSetup::waveStripShownOrHidden()
{
    TMainWindowFixture f;
    QWidget *rectOrder = f.window().findChild<QWidget *>(QStringLiteral("rectOrder"));
    QVERIFY(rectOrder);
    runSetup(f, [](TfrmSetup *dialog) { check(dialog, "chkbxShowWaves")->setChecked(false); });
    // The window is never shown here, so isVisible() would be false in either case; isHidden()
    // tells whether the strip itself was switched off.
    QVERIFY(rectOrder->isHidden());
    runSetup(f, [](TfrmSetup *dialog) {
        check(dialog, "chkbxShowWaves")->setChecked(true);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("mmoWaveNames"))->setPlainText(QStringLiteral("X\nY"));
    });
    QVERIFY(!rectOrder->isHidden());
    QCOMPARE(f.strip()->text(), QStringLiteral(" x y"));
}

// The caption depends on whether the current wave is the last. Wave 1 is running throughout: with
// one wave it becomes the last, with three it is not, and the caption must follow at once without
// a press.
void tst_uMainSetup::startCaptionFollowsTheNewWaveCount()
{
    TMainWindowFixture f;
    f.window().show();
    f.pressStart();
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    runSetup(f, [](TfrmSetup *dialog) { edit(dialog, "edNoWaves")->setText(QStringLiteral("1")); });
    QCOMPARE(f.caption(), QStringLiteral("Get Arrows")); // the next press ends the round
    runSetup(f, [](TfrmSetup *dialog) { edit(dialog, "edNoWaves")->setText(QStringLiteral("3")); });
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    f.pressStart();
    QCOMPARE(f.clock().CurrentWave(), 2);
}

// The command starts out disabled and follows the record, not the check box in the open dialog.
void tst_uMainSetup::musicCommandFollowsTheMusicSwitch()
{
    TMainWindowFixture f;
    QAction *music = f.action("acStart_stop_music");
    QVERIFY(!music->isEnabled());
    runSetup(f, [](TfrmSetup *dialog) { check(dialog, "chkbxMusic")->setChecked(true); });
    QVERIFY(music->isEnabled());
    runSetup(f, [](TfrmSetup *dialog) { check(dialog, "chkbxMusic")->setChecked(false); });
    QVERIFY(!music->isEnabled());
    // Left with Cancel, the switch typed in the dialog changes nothing.
    runSetup(
        f, [](TfrmSetup *dialog) { check(dialog, "chkbxMusic")->setChecked(true); }, "btnCancel");
    QVERIFY(!music->isEnabled());
}

void tst_uMainSetup::musicAndAdvertFoldersLoadedIntoTheWindow()
{
    // Both folders are declared ahead of the fixture, so they are deleted after the window that
    // uses them.
    QTemporaryDir music;
    QTemporaryDir pictures;
    QFile song(music.filePath(QStringLiteral("song.mp3")));
    QVERIFY(song.open(QIODevice::WriteOnly));
    song.write("ID3");
    // Closed so that the file is complete on disk before the window looks into the folder.
    song.close();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(pictures.filePath(QStringLiteral("a.png"))));
    QVERIFY(picture.save(pictures.filePath(QStringLiteral("b.png"))));

    TMainWindowFixture::TOptions options;
    // The player is replaced by the fixture's own, which can be asked for the file it was given.
    options.FakeMusic = true;
    TMainWindowFixture f(options);
    f.window().show();
    runSetup(f, [&](TfrmSetup *dialog) {
        check(dialog, "chkbxMusic")->setChecked(true);
        edit(dialog, "edMusicDir")->setText(music.path());
        check(dialog, "chkbxAdds")->setChecked(true);
        edit(dialog, "edCommercialPath")->setText(pictures.path());
    });

    // The music command now plays from the folder ...
    f.action("acStart_stop_music")->trigger();
    QCOMPARE(f.fMusic->FileName(), QFileInfo(song).filePath());
    // ... and a round's end shows a picture from the other one.
    f.pressStart();
    // With two waves the first press starts wave 1, the second changes to wave 2 and this last
    // pair of calls ends the round.
    f.pressStart();
    f.pressStart();
    QWidget *timeArea = f.window().findChild<QWidget *>(QStringLiteral("rectTime"));
    // Polled because the picture need not be there as soon as the last press returns. The first
    // half guards against a window that does not exist yet.
    QTRY_VERIFY(timeArea->findChild<TfrmCommercial *>() && timeArea->findChild<TfrmCommercial *>()->isVisible());
    QVERIFY(f.fBox->fErrors.isEmpty());
}

// Loading writes into the window's record at once and Cancel does not take it back, but nothing is
// passed on: the record says 90 s and three waves while the clock stays at 120 s and two.
void tst_uMainSetup::cancelAfterLoadKeepsTheRecordButAppliesNothing()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    TArcheryTimerSetup saved;
    saved.SetTotalShootingTime(90);
    saved.SetNumberOfWaves(3);
    saved.Waves() = QStringList{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R")};
    // This and the music switch would both be seen in the window if they were applied: the strip
    // would vanish and the music command become available.
    saved.SetEnableWaves(false);
    saved.SetEnableMusic(true);
    saved.SaveToFile(file);

    TMainWindowFixture f;
    whenModal<TfrmSetup>([&](TfrmSetup *dialog) {
        // Set up inside the first handler and before the click, because the click opens the file
        // dialog and returns only once that is closed.
        whenModal<QFileDialog>([&](QFileDialog *fileDialog) {
            fileDialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's version.
            static_cast<QDialog *>(fileDialog)->accept();
        });
        click(dialog, "btnLoadConfig");
        QCOMPARE(edit(dialog, "edTotalTime")->text(), QStringLiteral("90"));
        click(dialog, "btnCancel");
    });
    f.action("ActSetup")->trigger();

    const TArcheryTimerSetup &setup = f.window().SetupObject();
    QCOMPARE(setup.CurrentFileName(), file);
    QCOMPARE(setup.TotalShootingTime(), 90);
    QCOMPARE(setup.Waves(), saved.Waves());
    QCOMPARE(f.clock().TotalTime(), 120);
    QCOMPARE(f.clock().NumberWaves(), 2);
    QCOMPARE(f.clock().WaveNames(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));
    QVERIFY(!f.window().findChild<QWidget *>(QStringLiteral("rectOrder"))->isHidden());
    QVERIFY(!f.action("acStart_stop_music")->isEnabled());
}

// One valid and one empty field are typed together: the 15 must not reach the record when the
// total time is refused.
void tst_uMainSetup::badNumberAppliesNothing()
{
    TMainWindowFixture f;
    bool stayedOpen = false;
    whenModal<TfrmSetup>([&](TfrmSetup *dialog) {
        edit(dialog, "edRedTime")->setText(QStringLiteral("15"));
        edit(dialog, "edTotalTime")->clear();
        click(dialog, "btnOK");
        // Only noted here and checked after the dialog is gone, since a failing QVERIFY would
        // leave just this lambda.
        stayedOpen = dialog->isVisible();
        // The refused OK leaves the dialog open, so it has to be cancelled for trigger() to
        // return.
        click(dialog, "btnCancel");
    });
    f.action("ActSetup")->trigger();
    QVERIFY(stayedOpen);
    QCOMPARE(f.fBox->fErrors, QStringList{QStringLiteral("'' is not a valid integer value")});
    QCOMPARE(f.window().SetupObject().RedPrepareTime(), 10);
    QCOMPARE(f.clock().PrepareTime(), 10);
}

// A password typed while the remote control is off is kept in the record but opens nothing. Once
// the remote is switched on, the password confirmed together with the switch is the one that
// counts.
void tst_uMainSetup::remoteGetsThePasswordOfTheMomentItIsSwitchedOn()
{
    TMainWindowFixture f;
    QVERIFY(manager(f));
    runSetup(f, [](TfrmSetup *dialog) {
        check(dialog, "chkbxRemote")->setChecked(false);
        edit(dialog, "edPassword")->setText(QStringLiteral("WhileOff1"));
    });
    QVERIFY(!manager(f)->Enabled());
    QVERIFY(!manager(f)->IsListening());
    QCOMPARE(f.window().SetupObject().Password(), QStringLiteral("WhileOff1"));

    runSetup(f, [](TfrmSetup *dialog) {
        // Shows that the dialog was filled from the record, including the password saved while the
        // remote was off.
        QCOMPARE(edit(dialog, "edPassword")->text(), QStringLiteral("WhileOff1"));
        check(dialog, "chkbxRemote")->setChecked(true);
        edit(dialog, "edPassword")->setText(QStringLiteral("Tournament2"));
    });
    QVERIFY(manager(f)->Enabled());
    // The success comes first, as it proves that the manager is listening and reachable; the two
    // refusals after it are then due to the password.
    QVERIFY(pairs(f, QStringLiteral("Tournament2")));
    QVERIFY(!pairs(f, QStringLiteral("WhileOff1")));
    QVERIFY(!pairs(f, QStringLiteral("QuiverZNB472")));
}

// Rotation touches the clock's copy alone, so confirming the dialog without any edit is enough to
// bring back the order of the record.
void tst_uMainSetup::setupRestoresTheConfiguredWaveOrder()
{
    TMainWindowFixture f;
    // The clock's own copy of the names rotated, as the reorder commands rotate it.
    f.clock().DoReorderWaves(TWaveDirection::left, true);
    f.clock().DoReorderWaves(TWaveDirection::left, true);
    // With two names each call swaps them whatever the direction, so three calls leave them
    // swapped: CD AB, AB CD, CD AB.
    f.clock().DoReorderWaves(TWaveDirection::right, true);
    QCOMPARE(f.clock().WaveNames(), (QStringList{QStringLiteral("CD"), QStringLiteral("AB")}));
    runSetup(f, [](TfrmSetup *) {});
    QCOMPARE(f.clock().WaveNames(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));
    QCOMPARE(f.window().SetupObject().Waves(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
}

// The seconds are chosen from 10 s of preparation and 120 s of shooting, of which the last 30 are
// yellow: 15 s is 5 s into green, and 110 s leaves 20 s, well inside yellow. For the single
// arrows, 12 s is 2 s into green.
void tst_uMainSetup::availableInEveryClockStateWhileTheClockRuns_data()
{
    // Commands by action name; a number lets that many seconds pass; "arrows" starts three
    // single arrows.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    const QString start = QStringLiteral("Start_stop");
    QTest::newRow("stopped") << QStringList() << int(TArcheryStopWatchState::Stopped);
    QTest::newRow("preparation") << QStringList{start, QStringLiteral("2")}
                                 << int(TArcheryStopWatchState::RunningPreparetime);
    QTest::newRow("shooting") << QStringList{start, QStringLiteral("15")}
                              << int(TArcheryStopWatchState::RunningGreentime);
    QTest::newRow("closing part") << QStringList{start, QStringLiteral("110")}
                                  << int(TArcheryStopWatchState::RunningYellowTime);
    QTest::newRow("single arrows") << QStringList{QStringLiteral("arrows"), QStringLiteral("12")}
                                   << int(TArcheryStopWatchState::RunningGreentime);
    // A judge stop freezes the clock in its state.
    QTest::newRow("judge stop while shooting")
        << QStringList{start, QStringLiteral("15"), QStringLiteral("AcJudgeStop")}
        << int(TArcheryStopWatchState::RunningGreentime);
}

// Brings the clock into the state of the row, opens the dialog, lets a second pass and confirms
// without an edit.
void tst_uMainSetup::availableInEveryClockStateWhileTheClockRuns()
{
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    TMainWindowFixture f;
    for (const QString &step : steps) {
        bool isNumber = false;
        const int seconds = step.toInt(&isNumber);
        // A step that reads as a number is time; "arrows" is handled on its own, and the rest must
        // be action names known to FindAction().
        if (isNumber) {
            f.runSeconds(seconds);
        } else if (step == QStringLiteral("arrows")) {
            // Three single arrows, started on the clock as the arrow commands start them.
            int time = 0;
            TArcheryStopWatchState started = TArcheryStopWatchState::Stopped;
            // The mode is set before the start, so that the clock knows from its first second that
            // this is no wave.
            f.clock().SetRunningSingleArrows(true);
            f.clock().StartSingleArrows(3, true, time, started);
        } else {
            f.window().FindAction(step)->trigger();
        }
    }
    QCOMPARE(int(f.clock().CurrentState()), state);
    QVERIFY(f.action("ActSetup")->isEnabled());

    // Read before the dialog opens, as both are the yardstick for what happens while it is open.
    const int before = f.clock().Currenttime();
    const bool running = f.clock().TimerEnabled();
    int whileOpen = before;
    runSetup(f, [&](TfrmSetup *) {
        // The clock goes on while the operator edits.
        f.runSeconds(1);
        whileOpen = f.clock().Currenttime();
    });
    // At 15 s the clock has 115 s left and shows 114 after the second in the dialog. A clock that
    // is stopped or frozen by the judge has to keep its value.
    QCOMPARE(whileOpen, running ? before - 1 : before);
    // Applying the record neither stops nor resets the clock.
    QCOMPARE(int(f.clock().CurrentState()), state);
    QCOMPARE(f.clock().Currenttime(), whileOpen);
    QCOMPARE(f.clock().TimerEnabled(), running);
}

// Two modal dialogs are open one above the other: the inner handler closes the description, and
// only then does the outer one go on to Cancel.
void tst_uMainSetup::helpButtonOpensTheDescription()
{
    TMainWindowFixture f;
    bool overTheDialog = false;
    whenModal<TfrmSetup>([&](TfrmSetup *dialog) {
        whenModal<TfrmDescribeRemote>([&, dialog](TfrmDescribeRemote *description) {
            // The description must belong to the setup dialog and not to the main window, so that
            // it opens above the dialog it explains.
            overTheDialog = description->parentWidget() == dialog;
            click(description, "btnOK");
        });
        click(dialog, "TMSFMXBarButton1");
        click(dialog, "btnCancel");
    });
    f.action("ActSetup")->trigger();
    QVERIFY(overTheDialog);
}

// The chosen output reaches the record with OK only; the beeps sound in either case.
void tst_uMainSetup::testSignalSoundsOneBeep_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("kept");
    QTest::newRow("tried and confirmed") << QByteArray("btnOK") << QStringLiteral("not-here");
    QTest::newRow("tried and cancelled") << QByteArray("btnCancel") << QString();
}

void tst_uMainSetup::testSignalSoundsOneBeep()
{
    QFETCH(QByteArray, button);
    TMainWindowFixture f;
    f.fSignals->clear();
    runSetup(
        f,
        [&](TfrmSetup *dialog) {
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("cbSoundOutput"));
            // The item's data, not its visible text, is what the record stores. It is added at the
            // end, so count() - 1 selects it.
            box->addItem(QStringLiteral("Gone speaker"), QStringLiteral("not-here"));
            box->setCurrentIndex(box->count() - 1);
            click(dialog, "btnTestSignal");
            click(dialog, "btnTestSignal");
        },
        button.constData());
    // Two clicks give two signals of one beep each, not one signal of two.
    QCOMPARE(*f.fSignals, TSignalLog({1, 1}));
    QTEST(f.window().SetupObject().SoundOutput(), "kept");
    // Trying the signal must not start the clock.
    QCOMPARE(f.clock().CurrentState(), TArcheryStopWatchState::Stopped);
}

QTEST_MAIN(tst_uMainSetup)
#include "tst_uMainSetup.moc"
