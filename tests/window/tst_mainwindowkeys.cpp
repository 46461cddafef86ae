// Keyboard and presenter control on the real window: every key does nothing with the setting
// off (the default) and runs its command with it on; held keys and nervous double presses
// run it once. Key presses are timed on a fake stopwatch.
#include "clocksettings.h"
#include "mainwindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

using WindowStep = std::function<void(MainWindowFixture &)>;
// Lets a WindowStep sit in a QVariant, which is how the test data table carries the "before"
// column from eachKey_data() to the QFETCH in eachKey().
Q_DECLARE_METATYPE(WindowStep)

class TestMainWindowKeys : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a test with its table by name: the slot with the _data suffix runs first, then
    // the test runs once for each row.
    void eachKey_data();
    void eachKey();
    void keysWithCtrlOrAltAreLeftAlone();
    void ctrlZAndTheMenuUndoTheLastCommand_data();
    void ctrlZAndTheMenuUndoTheLastCommand();
    void heldKeyRunsItsCommandOnce();
    void secondPressWithin400MsIsIgnored();
    void otherCommandRightAfterIsNotIgnored();
    void settingIsOffByDefaultAndSavedInItsOwnSection();
};

namespace {

// Only the settings record is changed, with no applySettings() after it, and the tests call this
// on a window already shown. They rely on the window heeding the new value at the next key press.
void useKeyboard(MainWindowFixture &f, bool on)
{
    f.settings().setKeyboardControl(on);
}

const WindowStep nothing = [](MainWindowFixture &) {};
// Preparation lasts 10 s by default, so 15 s in the clock is 5 s into the shooting time of wave 1,
// with signals 2 and 1 already logged.
const WindowStep started = [](MainWindowFixture &f) {
    f.pressStart();
    f.runSeconds(15);
};
// Stops by the button and not by E, so that the key under test is the first one the window
// receives.
const WindowStep emergencyStopped = [](MainWindowFixture &f) {
    started(f);
    f.button("emergencyStopButton")->click();
};
// Unlike the keyboard setting, this one is handed on through applySettings() before the key is
// tried.
const WindowStep musicOffered = [](MainWindowFixture &f) {
    f.settings().setEnableMusic(true);
    f.control().applySettings(f.settings());
};

} // namespace

void TestMainWindowKeys::eachKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<WindowStep>("before"); // makes the command available
    QTest::addColumn<QString>("action");

    QTest::newRow("Space") << int(Qt::Key_Space) << nothing << u"startAction"_s;
    QTest::newRow("Enter") << int(Qt::Key_Return) << nothing << u"startAction"_s;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << nothing << u"startAction"_s;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << nothing << u"startAction"_s;
    QTest::newRow("Right") << int(Qt::Key_Right) << nothing << u"startAction"_s;
    QTest::newRow("B") << int(Qt::Key_B) << started << u"judgeStopAction"_s;
    QTest::newRow(".") << int(Qt::Key_Period) << started << u"judgeStopAction"_s;
    QTest::newRow("E") << int(Qt::Key_E) << started << u"emergencyStopAction"_s;
    QTest::newRow("R") << int(Qt::Key_R) << emergencyStopped << u"resumeAction"_s;
    // Qt's digit key codes follow one another, so Key_0 + 3 is Key_3 and its row names
    // arrows3Action.
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("%d", n) << int(Qt::Key_0) + n << nothing << u"arrows%1Action"_s.arg(n);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << nothing << u"fullScreenAction"_s;
    QTest::newRow("F11") << int(Qt::Key_F11) << nothing << u"fullScreenAction"_s;
    QTest::newRow("M") << int(Qt::Key_M) << musicOffered << u"musicAction"_s;
}

// Each row runs on a fresh window with the setting off, then on. Off, the state after the key must
// equal the snapshot taken before it. On, the check depends on the action. The signal logs read in
// order: 2 at the start, 1 when shooting begins, 4 for the emergency stop and 1 again on resuming.
void TestMainWindowKeys::eachKey()
{
    QFETCH(int, key);
    QFETCH(WindowStep, before);
    QFETCH(QString, action);
    for (const bool on : {false, true}) {
        MainWindowFixture f;
        f.window().show();
        useKeyboard(f, on);
        before(f);
        // The snapshot is taken after before(), so that its own starts, stops and signals do not
        // count as effects of the key. The signal log is copied because the fixture's log may
        // grow.
        const bool wasFullScreen = f.window().isFullScreen();
        const ClockState state = f.clock().currentState();
        const bool paused = f.clock().isPaused();
        const SignalLog heard = *f.m_signals;
        QSignalSpy music(&f.window(), &MainWindow::musicRequested);

        QTest::keyClick(&f.window(), Qt::Key(key));

        // Checked with the setting on and off: a key other than M must not ask for music either.
        QCOMPARE(music.size(), on && action == u"musicAction" ? 1 : 0);
        if (!on) {
            // Nothing at all changed.
            QCOMPARE(f.clock().currentState(), state);
            QCOMPARE(f.clock().isPaused(), paused);
            QCOMPARE(f.window().isFullScreen(), wasFullScreen);
            QCOMPARE(*f.m_signals, heard);
            continue;
        }
        // And the command did what its button does.
        if (action == u"startAction")
            QCOMPARE(f.clock().currentState(), ClockState::Preparation);
        else if (action == u"judgeStopAction")
            QVERIFY(f.clock().isJudgeStopped() && !f.clock().isPaused());
        else if (action == u"emergencyStopAction")
            QCOMPARE(*f.m_signals, SignalLog({2, 1, 4}));
        else if (action == u"resumeAction")
            QCOMPARE(*f.m_signals, SignalLog({2, 1, 4, 1}));
        else if (action.startsWith(u"arrows")) {
            QVERIFY(f.clock().isRunningSingleArrows());
            // Ten seconds use up the preparation, so the clock shows the full time at 40 s an
            // arrow: key 3 gives 3 * 40 = 120.
            f.runSeconds(10);
            QCOMPARE(f.clock().currentTime(), (key - int(Qt::Key_0)) * 40);
        } else if (action == u"fullScreenAction")
            QVERIFY(!f.window().isFullScreen());
    }
}

void TestMainWindowKeys::ctrlZAndTheMenuUndoTheLastCommand_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("undone");
    // Only the text "menu" is compared in the test; any other value sends Ctrl+Z. The setting
    // governs the shortcut but not the menu entry, hence the last row with the keyboard off and
    // the command still undone.
    QTest::newRow("Ctrl+Z, keyboard control on") << u"Ctrl+Z"_s << true << true;
    QTest::newRow("Ctrl+Z, keyboard control off") << u"Ctrl+Z"_s << false << false;
    QTest::newRow("the menu's Undo") << u"menu"_s << false << true;
}

void TestMainWindowKeys::ctrlZAndTheMenuUndoTheLastCommand()
{
    // Change Wave pressed too early: taken back, the clock stands frozen in wave 1.
    QFETCH(QString, how);
    QFETCH(bool, keyboard);
    QFETCH(bool, undone);
    MainWindowFixture f;
    f.window().show();
    useKeyboard(f, keyboard);
    started(f);
    // The second press comes while wave 1 is shooting and moves the clock on to wave 2.
    f.pressStart();
    QCOMPARE(f.clock().currentWave(), 2);
    // Taken after the wave change, so the comparison below shows that undoing sounds no signal and
    // removes none from the log.
    const SignalLog heard = *f.m_signals;
    if (how == u"menu")
        f.action("undoAction")->trigger();
    else
        QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier);
    // The two checks go together: an undone change gives wave 1 and a paused clock, a change left
    // alone gives wave 2 still running.
    QCOMPARE(f.clock().currentWave(), undone ? 1 : 2);
    QCOMPARE(f.clock().isPaused(), undone);
    QCOMPARE(*f.m_signals, heard);
    QVERIFY(f.m_box->m_errors.isEmpty());
}

void TestMainWindowKeys::keysWithCtrlOrAltAreLeftAlone()
{
    MainWindowFixture f;
    f.window().show();
    useKeyboard(f, true);
    // Both keys run a command when pressed alone, so a clock still stopped shows that the modifier
    // made the difference.
    QTest::keyClick(&f.window(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(&f.window(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QVERIFY(!f.clock().isRunningSingleArrows());
    // A keypad digit is a digit.
    QTest::keyClick(&f.window(), Qt::Key_2, Qt::KeypadModifier);
    QVERIFY(f.clock().isRunningSingleArrows());
}

void TestMainWindowKeys::heldKeyRunsItsCommandOnce()
{
    MainWindowFixture f;
    f.window().show();
    useKeyboard(f, true);
    // Pressed without a release, as a key held down; the release comes after the repeats.
    QTest::keyPress(&f.window(), Qt::Key_PageDown);
    // The system repeats a held key; the repeats come long after the 400 ms too.
    for (int i = 0; i < 20; ++i) {
        // From the fourth repeat on, 400 ms or more have passed and the double press limit no
        // longer holds them back. Only the auto-repeat mark, the last argument of the event below,
        // can stop them.
        f.m_keyWatch->advance(100);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&f.window(), &repeat);
    }
    QTest::keyRelease(&f.window(), Qt::Key_PageDown);
    // One extra run would show here, since the start command given during preparation moves on to
    // wave 2.
    QCOMPARE(f.clock().currentWave(), 1);
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);
    QCOMPARE(f.caption(), u"Change Wave"_s);
}

// The limit belongs to the command, not the key, and counts from the last press that ran. The
// presses at 150 ms and 399 ms are ignored and do not start the count anew; otherwise the one at
// 400 ms would be ignored as well.
void TestMainWindowKeys::secondPressWithin400MsIsIgnored()
{
    MainWindowFixture f;
    f.window().show();
    useKeyboard(f, true);
    QTest::keyClick(&f.window(), Qt::Key_Space);
    QCOMPARE(f.clock().currentWave(), 1);
    f.m_keyWatch->advance(150);
    QTest::keyClick(&f.window(), Qt::Key_PageDown); // the same command by another key
    f.m_keyWatch->advance(249);
    QTest::keyClick(&f.window(), Qt::Key_Space);
    QCOMPARE(f.clock().currentWave(), 1); // no wave skipped
    QCOMPARE(f.clock().currentState(), ClockState::Preparation);

    f.m_keyWatch->advance(1); // 400 ms after the press that ran
    QTest::keyClick(&f.window(), Qt::Key_Space);
    QCOMPARE(f.clock().currentWave(), 2);
}

void TestMainWindowKeys::otherCommandRightAfterIsNotIgnored()
{
    MainWindowFixture f;
    f.window().show();
    useKeyboard(f, true);
    QTest::keyClick(&f.window(), Qt::Key_Space);
    f.m_keyWatch->advance(10);
    // An emergency is never swallowed by the press before it.
    QTest::keyClick(&f.window(), Qt::Key_E);
    QVERIFY(f.clock().isPaused());
    // The log goes straight from 2 to 4: the stop came 10 ms into the preparation, before the
    // signal that begins shooting.
    QCOMPARE(*f.m_signals, SignalLog({2, 4}));
}

// Follows the setting through three saves to the same path: default, on, and off again.
void TestMainWindowKeys::settingIsOffByDefaultAndSavedInItsOwnSection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"round.nclk"_s);
    ClockSettings settings;
    QVERIFY(!settings.keyboardControl());
    settings.saveToFile(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("[Keyboard]"), "a file of the default settings is left as it always was");
    file.close();

    settings.setKeyboardControl(true);
    settings.saveToFile(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line ending is part of the check: the file is opened without text mode, so the bytes are
    // compared as written.
    QVERIFY(file.readAll().contains("[Keyboard]\r\nEnable=1"));
    file.close();
    ClockSettings loaded;
    loaded.loadFromFile(path);
    QVERIFY(loaded.keyboardControl());

    loaded.setKeyboardControl(false);
    loaded.saveToFile(path);
    ClockSettings again;
    // Starts from on, so that the off found after loading can only have come from loadFromFile()
    // and not from the default.
    again.setKeyboardControl(true);
    again.loadFromFile(path);
    QVERIFY(!again.keyboardControl());
}

// Supplies main() with the application object the windows need. The .moc include has to follow
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
