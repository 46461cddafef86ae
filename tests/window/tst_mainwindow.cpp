// The main window on fake time: first screen, the actions and menu, exit and destruction
// while running, the signal sounds at start-up, full screen and the window's layout.
#include "aboutdialog.h"
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "sevensegmentcell.h"
#include "striplabel.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstScreen();
    void actions_data();
    void actions();
    void popupMenuOrder();
    void aboutEntryShowsTheAboutWindow();
    void buttonsFollowTheirActions();
    void triggerActionByName();
    void exitWhileRunning();
    void closingAsksOnlyWhileAPeriodRuns_data();
    void closingAsksOnlyWhileAPeriodRuns();
    void destructionWhileRunningIsSilent();
    void missingSound_data();
    void missingSound();
    void unloadableSound();
    void installedSoundsFromDataFolder();
    void startUpDoesNotWaitForTheSounds();
    void startTheMomentTheWindowShows_data();
    void startTheMomentTheWindowShows();
    void programSoundsAreReadBesideStartUp_data();
    void programSoundsAreReadBesideStartUp();
    void fullScreenOffAndOn_data();
    void fullScreenOffAndOn();
    void stripFontFollowsItsHeight();
    void stripTextFitsItsLabel_data();
    void stripTextFitsItsLabel();
    void layoutKeepsItsAnchors_data();
    void layoutKeepsItsAnchors();
    void digitCellsShiftedWhenStyleApplied();
};

void TestMainWindow::firstScreen()
{
    MainWindowFixture f;
    f.window().show();
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Veldmark Nockline"));
    QVERIFY(f.window().isFullScreen());
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));
    QVERIFY(f.led()->isVisible());
    QCOMPARE(f.led()->displayedText(), QStringLiteral("000"));
    QCOMPARE(colourName(f.lit()), QStringLiteral("red"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));
    QVERIFY(f.button("stopButton")->isVisible());
    QCOMPARE(f.button("stopButton")->text(), QStringLiteral("Stop"));
    QVERIFY(!f.button("resetRoundButton")->isVisible());
    QVERIFY(!f.button("resetWaveButton")->isVisible());
    QVERIFY(!f.action("musicAction")->isEnabled());
    QVERIFY(f.action("fullScreenAction")->isChecked());
    QVERIFY(f.m_box->m_information.isEmpty());
    QVERIFY(f.m_signals->empty());
    QCOMPARE(f.clock().currentWave(), 0);
}

void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");

    const QString running = QStringLiteral("Running");
    const QString setup = QStringLiteral("Setup");
    auto row = [](const char *name, const char *caption, const QString &category, bool visible = true,
                  bool enabled = true, bool checked = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << category << visible
                            << enabled << checked;
    };
    row("startAction", "Start_stop", running);
    row("arrows1Action", "1 arrow", running);
    row("arrows2Action", "2 arrows", running);
    row("arrows3Action", "3 arrows", running);
    row("arrows4Action", "4 arrows", running);
    row("arrows5Action", "5 arrows", running);
    row("arrows6Action", "6 arrows", running);
    row("setupAction", "Setup", setup);
    row("exitAction", "Exit", setup);
    row("fullScreenAction", "Full Screen", setup, true, true, true);
    row("resetRoundAction", "Reset Round", running, false, false);
    row("resetWaveAction", "Reset Wave", running, false, false);
    row("judgeStopAction", "Stop", running);
    row("reorderRightAction", "Reorder Wave Right", setup);
    row("reorderLeftAction", "Reorder Wave Left", setup);
    row("musicAction", "Start/stop music", QStringLiteral("Music"), true, false);
    row("aboutAction", "About", setup);
    row("stopSingleArrowsAction", "Stop Single Arrows", running);
    row("emergencyStopAction", "Emergency Stop", running, false, false);
    row("resumeAction", "Resume", running, false, false);
    // Off without an event log (the fixture's window has none).
    row("eventLogAction", "Event log", setup, true, false);
}

void TestMainWindow::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, category);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);

    MainWindowFixture f;
    QAction *action = f.window().findAction(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->property("category").toString(), category);
    QCOMPARE(action->isVisible(), visible);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
    QVERIFY(action->shortcuts().isEmpty());
}

void TestMainWindow::popupMenuOrder()
{
    MainWindowFixture f;
    auto *menu = f.window().findChild<QMenu *>(QStringLiteral("popupMenu"));
    QVERIFY(menu);
    QStringList entries;
    for (QAction *entry : menu->actions())
        entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    QCOMPARE(entries, QStringList({u"Single Arrows"_s, u"Stop Single Arrows"_s, u"Emergency Stop"_s, u"Resume"_s,
                                   u"Undo"_s, u"Start/stop music"_s, u"Ends"_s, u"-"_s, u"Recent Files"_s, u"Setup"_s,
                                   u"Full Screen"_s, u"Event log"_s, u"About"_s, u"Exit"_s}));
    QMenu *single = menu->actions().first()->menu();
    QVERIFY(single);
    QStringList arrows;
    for (QAction *entry : single->actions())
        arrows << entry->objectName();
    QCOMPARE(arrows, QStringList({u"arrows1Action"_s, u"arrows2Action"_s, u"arrows3Action"_s, u"arrows4Action"_s,
                                  u"arrows5Action"_s, u"arrows6Action"_s}));
    QVERIFY(!menu->actions().at(2)->isEnabled());
}

void TestMainWindow::aboutEntryShowsTheAboutWindow()
{
    MainWindowFixture f;
    f.window().show();
    // Not made at start-up (the first face does not wait for it), but by the first About.
    QVERIFY(!AboutDialog::instance());
    const QList<QAction *> entries = f.window().findChild<QMenu *>(u"popupMenu"_s)->actions();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [](QAction *action) { return action->text() == u"About"_s; });
    QVERIFY(entry != entries.end());
    (*entry)->trigger();
    AboutDialog *about = AboutDialog::instance();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    // Closed and asked for again: the same window comes back.
    about->hide();
    (*entry)->trigger();
    QCOMPARE(AboutDialog::instance(), about);
    QTRY_VERIFY(about->isVisible());
}

void TestMainWindow::buttonsFollowTheirActions()
{
    MainWindowFixture f;
    f.window().show();
    QAction *judge = f.action("judgeStopAction");
    ActionButton *stop = f.button("stopButton");
    judge->setText(QStringLiteral("Halt"));
    QCOMPARE(stop->text(), QStringLiteral("Halt"));
    judge->setEnabled(false);
    QVERIFY(!stop->isEnabled());
    judge->setEnabled(true);
    judge->setVisible(false);
    QVERIFY(!stop->isVisible());
    judge->setVisible(true);
    QVERIFY(stop->isVisible());
    judge->setCheckable(true);
    judge->setChecked(true);
    QVERIFY(stop->isChecked());

    f.action("resetRoundAction")->setVisible(true);
    QVERIFY(f.button("resetRoundButton")->isVisible());
    QCOMPARE(f.button("resetRoundButton")->text(), QStringLiteral("Reset Round"));

    // The start button keeps a caption of its own.
    f.action("startAction")->setText(QStringLiteral("Something else"));
    QCOMPARE(f.caption(), QStringLiteral("Start"));

    // A press executes the bound action, a disabled one not at all.
    QSignalSpy triggered(f.action("reorderLeftAction"), &QAction::triggered);
    f.action("reorderLeftAction")->setEnabled(false);
    f.action("reorderLeftAction")->trigger();
    QCOMPARE(triggered.count(), 0);
}

void TestMainWindow::triggerActionByName()
{
    // What the remote control does: it finds a command by its name and triggers it.
    MainWindowFixture f;
    f.window().show();
    QVERIFY(!f.window().findAction(QStringLiteral("NoSuchAction")));
    QAction *music = f.window().findAction(QStringLiteral("musicAction"));
    QVERIFY(!music->isEnabled());
    music->trigger(); // disabled: nothing happens
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QVERIFY(f.m_signals->empty());
    f.window().findAction(QStringLiteral("startAction"))->trigger();
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindow::exitWhileRunning()
{
    MainWindowFixture f;
    f.window().show();
    QSignalSpy closed(&f.window(), &MainWindow::closed);
    f.pressStart();
    f.runSeconds(5);
    const SignalLog before = *f.m_signals;
    const QString digits = f.led()->displayedText();

    f.action("exitAction")->trigger();
    QCOMPARE(f.m_box->m_questions.size(), 1);
    QCOMPARE(closed.count(), 0);
    f.m_box->answer(true);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window().isVisible());

    // The clock's timer may still tick until the window is destroyed: nothing reacts.
    f.runSeconds(300);
    QCOMPARE(*f.m_signals, before);
    QCOMPARE(f.led()->displayedText(), digits);
    QCOMPARE(f.caption(), QStringLiteral("Change Wave"));
}

void TestMainWindow::closingAsksOnlyWhileAPeriodRuns_data()
{
    QTest::addColumn<QString>("how");   // the window's close box, or Exit in the menu
    QTest::addColumn<QString>("clock"); // what the clock does when the operator closes
    QTest::addColumn<bool>("asks");
    for (const char *how : {"close box", "Exit"}) {
        QTest::addRow("%s, stopped", how) << how << "stopped" << false;
        QTest::addRow("%s, judge stopped", how) << how << "judge stopped" << false;
        QTest::addRow("%s, preparation", how) << how << "preparation" << true;
        QTest::addRow("%s, emergency stop", how) << how << "emergency stop" << true;
    }
}

void TestMainWindow::closingAsksOnlyWhileAPeriodRuns()
{
    // Closing by mistake in the middle of a period would throw the round away: the operator
    // is asked first, and the clock goes on counting and sounding behind the question. "No"
    // leaves it running; a clock that stands closes without a question.
    QFETCH(QString, how);
    QFETCH(QString, clock);
    QFETCH(bool, asks);
    MainWindowFixture f;
    f.window().show();
    QSignalSpy closed(&f.window(), &MainWindow::closed);
    if (clock != u"stopped")
        f.pressStart();
    if (clock == u"judge stopped")
        f.action("judgeStopAction")->trigger();
    if (clock == u"emergency stop")
        f.action("emergencyStopAction")->trigger();
    auto closeIt = [&] {
        if (how == u"Exit")
            f.action("exitAction")->trigger();
        else
            f.window().close();
    };

    closeIt();
    if (!asks) {
        QVERIFY(f.m_box->m_questions.isEmpty());
        QCOMPARE(closed.count(), 1);
        return;
    }
    QCOMPARE(f.m_box->m_questions.size(), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(f.window().isVisible());
    // Behind the question the clock goes on: the preparation runs out and the shot starts.
    const SignalLog before = *f.m_signals;
    if (clock == u"preparation") {
        f.runSeconds(f.settings().redPrepareTime());
        QCOMPARE(f.clock().currentState(), ClockState::Shooting);
        QVERIFY(f.m_signals->size() > before.size());
    }
    // A second close while the question is open asks nothing more.
    closeIt();
    QCOMPARE(f.m_box->m_questions.size(), 1);

    f.m_box->answer(false);
    QCOMPARE(closed.count(), 0);
    QVERIFY(f.window().isVisible());
    closeIt();
    QCOMPARE(f.m_box->m_questions.size(), 2);
    f.m_box->answer(true);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window().isVisible());
}

void TestMainWindow::destructionWhileRunningIsSilent()
{
    MainWindowFixture f;
    f.window().show();
    f.pressStart();
    f.runSeconds(130); // wave 2 preparation: a complete stop now would sound three beeps
    const SignalLog before = *f.m_signals;
    f.m_program.reset();
    QCOMPARE(*f.m_signals, before);
}

void TestMainWindow::missingSound_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<SignalLog>("round");
    QTest::newRow("beep.wav") << "beep.wav" << SignalLog({2, 2, 3});
    QTest::newRow("beepbeep.wav") << "beepbeep.wav" << SignalLog({1, 1, 3});
    QTest::newRow("beepbeepbeep.wav") << "beepbeepbeep.wav" << SignalLog({2, 1, 2, 1});
}

void TestMainWindow::missingSound()
{
    QFETCH(QString, missing);
    QFETCH(SignalLog, round);
    MainWindowFixture::Options options;
    options.missingSounds << missing;
    MainWindowFixture f(options);

    // One box with the full path once the clock is on the screen, and start-up went on to the end.
    f.window().show();
    QTRY_COMPARE(f.m_box->m_information,
                 QStringList({f.m_programDir.path() + QLatin1Char('/') + missing + QStringLiteral(" does not exist")}));
    QCOMPARE(f.strip()->text(), QStringLiteral(" ab cd"));

    // The other signals sound; the missing one stays silent.
    f.pressStart();
    f.runSeconds(260);
    QCOMPARE(*f.m_signals, round);
}

void TestMainWindow::unloadableSound()
{
    MainWindowFixture::Options options;
    options.brokenSounds << QStringLiteral("beepbeepbeep.wav");
    MainWindowFixture f(options);
    const QString path = f.m_programDir.path() + QStringLiteral("/beepbeepbeep.wav");
    f.window().show();
    QTRY_COMPARE(f.m_box->m_information, QStringList({path + QStringLiteral(" is not a playable WAV file")}));
    f.pressStart();
    f.runSeconds(260);
    QCOMPARE(*f.m_signals, SignalLog({2, 1, 2, 1}));
}

void TestMainWindow::installedSoundsFromDataFolder()
{
    MainWindowFixture::Options options;
    options.soundsInDataFolder = true;
    MainWindowFixture f(options);
    f.window().show();
    QTRY_VERIFY(f.program().signalSoundsTaken());
    QVERIFY(f.m_box->m_information.isEmpty());
    QCOMPARE(f.m_players[1]->m_loadedFile, f.m_dataDir.path() + QStringLiteral("/beepbeep.wav"));
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindow::startUpDoesNotWaitForTheSounds()
{
    // Sounds that are read only when the test says so: the window is built and shown first.
    MainWindowFixture::Options options;
    options.soundGate = std::make_shared<QSemaphore>();
    options.missingSounds << QStringLiteral("emergency.wav");
    MainWindowFixture f(options);
    f.window().show();
    QVERIFY(!f.program().signalSoundsTaken());
    QCOMPARE(f.m_players[0]->m_loadedFile, QString());
    QVERIFY(f.m_box->m_information.isEmpty());

    // Read, they are taken over after the first frame; what is missing is said then.
    options.soundGate->release(3);
    QTRY_VERIFY(f.program().signalSoundsTaken());
    QCOMPARE(f.m_players[0]->m_loadedFile, f.m_programDir.path() + QStringLiteral("/beep.wav"));
    QCOMPARE(f.m_box->m_information.size(), 1);
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog({2}));
}

void TestMainWindow::startTheMomentTheWindowShows_data()
{
    QTest::addColumn<bool>("stillReading");
    QTest::addColumn<bool>("afterFirstFrame");
    QTest::newRow("read, before the first frame") << false << false;
    QTest::newRow("still being read, before the first frame") << true << false;
    QTest::newRow("read, after the first frame") << false << true;
}

void TestMainWindow::startTheMomentTheWindowShows()
{
    QFETCH(bool, stillReading);
    QFETCH(bool, afterFirstFrame);
    MainWindowFixture::Options options;
    options.soundGate = std::make_shared<QSemaphore>(stillReading ? 0 : 4);
    MainWindowFixture f(options);
    f.window().show();
    if (stillReading)
        options.soundGate->release(4);
    if (afterFirstFrame)
        QTRY_VERIFY(f.program().signalSoundsTaken());

    // The first Start possible sounds its two beeps at once, and the round its signals.
    f.pressStart();
    QCOMPARE(*f.m_signals, SignalLog({2}));
    f.runSeconds(10);
    QCOMPARE(*f.m_signals, SignalLog({2, 1}));
    QVERIFY(f.m_box->m_information.isEmpty());
}

void TestMainWindow::programSoundsAreReadBesideStartUp_data()
{
    QTest::addColumn<bool>("playable");
    QTest::newRow("whole WAV files") << true;
    QTest::newRow("cut after their first bytes") << false;
}

void TestMainWindow::programSoundsAreReadBesideStartUp()
{
    // The program's own players and output decode the files while the window is being built.
    QFETCH(bool, playable);
    MainWindowFixture::Options options;
    options.productionSignals = true;
    options.playableSounds = playable;
    MainWindowFixture f(options);
    f.window().show();
    QTRY_VERIFY(f.program().signalSoundsTaken());
    QStringList unplayable;
    if (!playable)
        for (const char *name : {"beep.wav", "beepbeep.wav", "beepbeepbeep.wav", "emergency.wav"})
            unplayable << f.m_programDir.path() + u'/' + QLatin1String(name) +
                              QStringLiteral(" is not a playable WAV file");
    QCOMPARE(f.m_box->m_information, unplayable);
}

void TestMainWindow::fullScreenOffAndOn_data()
{
    // Where the operator left the window before going full screen again; empty: never windowed.
    QTest::addColumn<QRect>("windowed");
    QTest::addColumn<bool>("keepsPlace");
    QTest::newRow("first time windowed") << QRect() << false;
    QTest::newRow("on the screen: the same place") << QRect(200, 150, 500, 400) << true;
    QTest::newRow("hanging off the right and bottom: pulled on") << QRect(600, 450, 500, 400) << false;
    QTest::newRow("larger than the screen: shrunk") << QRect(10, 10, 3000, 2000) << false;
}

void TestMainWindow::fullScreenOffAndOn()
{
    QFETCH(QRect, windowed);
    QFETCH(bool, keepsPlace);
    MainWindowFixture f;
    MainWindow &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isFullScreen());
    const QRect screen = w.screen()->geometry();
    const QRect available = w.screen()->availableGeometry();
    QCOMPARE(w.geometry(), screen);
    // Borderless through its full-screen state, not a frameless flag: changing that flag
    // would make a new native window, whose state a window manager takes afresh.
    QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));

    f.action("fullScreenAction")->trigger();
    QVERIFY(!w.isFullScreen());
    QVERIFY(!f.action("fullScreenAction")->isChecked());
    QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.isVisible());
    if (windowed.isNull()) {
        // The designed size, with the title bar at the screen's top-left corner.
        QCOMPARE(w.size(), QSize(640, 480));
        QCOMPARE(w.frameGeometry().topLeft(), available.topLeft());
        return;
    }
    w.setGeometry(windowed);

    f.action("fullScreenAction")->trigger();
    QVERIFY(w.isFullScreen());
    QVERIFY(f.action("fullScreenAction")->isChecked());
    QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_COMPARE(w.geometry(), screen);

    // Off again: back where the operator had it, as far as the screen allows; the whole
    // frame on the screen, so the title bar can be grabbed.
    f.action("fullScreenAction")->trigger();
    QVERIFY(!w.isFullScreen());
    const QRect frame = w.frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(u"frame %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    if (keepsPlace)
        QCOMPARE(w.geometry(), windowed);
    else if (windowed.width() < available.width())
        QCOMPARE(w.size(), windowed.size());
    else
        QVERIFY(w.width() < windowed.width() && w.height() < windowed.height());
}

void TestMainWindow::stripFontFollowsItsHeight()
{
    MainWindowFixture f;
    MainWindow &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel *label = f.strip();
    auto fontPixels = [label] { return label->font().pointSizeF() * label->logicalDpiY() / 72.0; };
    QCOMPARE(label->height(), 105);
    QCOMPARE(fontPixels(), 105.0);

    auto *splitter = w.findChild<QSplitter *>(QStringLiteral("splitter"));
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({5, total - 5});
    QCOMPARE(label->height(), 20); // the strip's minimum
    QCOMPARE(fontPixels(), 20.0);
    splitter->setSizes({233, total - 233});
    QCOMPARE(label->height(), 233);
    QCOMPARE(fontPixels(), 233.0);
}

void TestMainWindow::stripTextFitsItsLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stripHeight");
    QTest::newRow("default names") << u" ab cd"_s << 105;
    QTest::newRow("descenders at the default height") << u" gy JP"_s << 105;
    QTest::newRow("judge stop") << u"JUDGE"_s << 105;
    QTest::newRow("long names") << u" RECURVE compound barebow longbow"_s << 105;
    QTest::newRow("long names, strip dragged high") << u" RECURVE compound barebow longbow"_s << 300;
    QTest::newRow("strip at its minimum") << u" AB cd"_s << 20;
}

void TestMainWindow::stripTextFitsItsLabel()
{
    QFETCH(QString, text);
    QFETCH(int, stripHeight);
    MainWindowFixture f;
    MainWindow &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *splitter = w.findChild<QSplitter *>(QStringLiteral("splitter"));
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({stripHeight, total - stripHeight});
    auto *label = w.findChild<StripLabel *>(QStringLiteral("waveStrip"));
    QVERIFY(label);
    QCOMPARE(label->height(), stripHeight);
    label->setText(text);

    // The configured size is the largest; the text is as large as fits, width and height.
    const QFont fitted = label->fittedFont();
    const QFontMetricsF metrics(fitted);
    const QSizeF room = label->contentsRect().size();
    const double width = metrics.horizontalAdvance(text) / room.width();
    const double height = (metrics.ascent() + metrics.descent()) / room.height();
    QVERIFY(fitted.pointSizeF() <= label->font().pointSizeF());
    QVERIFY2(width <= 1.0 && height <= 1.0, qPrintable(u"%1 x %2 of the room"_s.arg(width).arg(height)));
    QVERIFY2(std::max(width, height) >= 0.9, qPrintable(u"%1 x %2 of the room"_s.arg(width).arg(height)));

    // Drawn so: no letter touches an edge of the label, where it would be cut.
    const QImage drawn = label->grab().toImage();
    const auto inked = [&drawn](int x, int y) { return qRed(drawn.pixel(x, y)) > 128; };
    for (int x = 0; x < drawn.width(); ++x)
        QVERIFY2(!inked(x, 0) && !inked(x, drawn.height() - 1), "a letter cut at the top or bottom");
    for (int y = 0; y < drawn.height(); ++y)
        QVERIFY2(!inked(0, y) && !inked(drawn.width() - 1, y), "a letter cut at the side");
}

void TestMainWindow::layoutKeepsItsAnchors_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed 640 x 480") << QSize(640, 480);
    QTest::newRow("wide 1200 x 500") << QSize(1200, 500);
    QTest::newRow("tall 700 x 900") << QSize(700, 900);
}

void TestMainWindow::layoutKeepsItsAnchors()
{
    QFETCH(QSize, size);
    MainWindowFixture f;
    MainWindow &w = f.window();
    w.show();
    f.action("fullScreenAction")->trigger(); // windowed
    w.resize(size);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w.size(), size);

    QWidget *strip = w.findChild<QWidget *>(QStringLiteral("stripArea"));
    QWidget *time = w.findChild<QWidget *>(QStringLiteral("timeArea"));
    QCOMPARE(strip->geometry(), QRect(0, 0, size.width(), 105));
    // Below the strip and its 4-unit splitter, above the 80-unit control band.
    QCOMPARE(time->mapTo(&w, QPoint(0, 0)), QPoint(0, 109));
    QCOMPARE(time->size(), QSize(size.width(), size.height() - 109 - 80));
    QCOMPARE(f.led()->geometry(), QRect(57, 32, time->width() - 57 - 29, time->height() - 32 - 11));

    auto distances = [&w](const char *name) {
        QWidget *c = w.findChild<QWidget *>(QString::fromLatin1(name));
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        return QList<int>{r.left(), w.width() - r.right() - 1, w.height() - r.bottom() - 1, r.width(), r.height()};
    };
    QCOMPARE(distances("controlPanel").at(0), 16);
    QCOMPARE(distances("controlPanel").mid(2), QList<int>({3, 345, 56}));
    QCOMPARE(distances("stopButton").mid(1), QList<int>({192, 34, 104, 22}));
    QCOMPARE(distances("startButton").mid(1), QList<int>({79, 34, 105, 22}));
    QCOMPARE(distances("resetRoundButton").mid(1), QList<int>({192, 8, 104, 22}));
    QCOMPARE(distances("resetWaveButton").mid(1), QList<int>({79, 8, 105, 22}));
}

void TestMainWindow::digitCellsShiftedWhenStyleApplied()
{
    MainWindowFixture f;
    // Windowed, so that the platform does not resize the window after it is shown (the cells
    // would be scaled with it).
    f.window().setWindowState(Qt::WindowNoState);
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    SevenSegmentDisplay *led = f.led();
    const double pitch = (led->width() - 10.0) / 3;
    // Shifted right and narrowed by 10 once the display's style was applied...
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(led->cells()[i]->left(), pitch * i + 5 + 10);
        QCOMPARE(led->cells()[i]->cellWidth(), pitch - 1 - 10);
    }
    // ...until the next change of value places them by the display's own rule.
    f.pressStart();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(led->cells()[i]->left(), pitch * i + 5);
        QCOMPARE(led->cells()[i]->cellWidth(), pitch - 1);
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
