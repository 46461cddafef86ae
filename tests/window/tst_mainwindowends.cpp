// The end counter on the main window's strip: off it leaves the screen as it was; on it
// counts practice then scoring ends as rounds end, and the menu steps and resets it.
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "striplabel.h"

#include <QMenu>

namespace {

StripLabel *stripOf(MainWindowFixture &f)
{
    return f.window().findChild<StripLabel *>(QStringLiteral("waveStrip"));
}

using WindowStep = std::function<void(MainWindowFixture &)>;

// Counting ends (or not) as a settings file says, loaded as the command line or Setup's Load does.
void countEnds(MainWindowFixture &f, int practice, int scoring, bool on = true)
{
    const QString name = f.m_dataDir.filePath(QStringLiteral("ends.nclk"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[EndCounter]\nEnable=%3\nPracticeEnds=%1\nScoringEnds=%2\n")
                   .arg(practice)
                   .arg(scoring)
                   .arg(on ? 1 : 0)
                   .toUtf8());
    file.close();
    f.program().openSettingsFile(name);
    QVERIFY(f.m_box->m_errors.isEmpty());
}

// One whole round of the default settings: two waves of 10 s preparation and 120 s shooting.
void shootRound(MainWindowFixture &f)
{
    f.pressStart();
    f.runSeconds(2 * (10 + 120));
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
}

} // namespace

Q_DECLARE_METATYPE(WindowStep)

class TestMainWindowEnds : public QObject {
    Q_OBJECT

private slots:
    void offIsTodaysScreen();
    void practiceThenScoringEndsAsRoundsEnd();
    void aRoundEndedEarlyCountsAJudgesResetDoesNot();
    void singleArrowsAreNotAnEnd_data();
    void singleArrowsAreNotAnEnd();
    void countsOnlyWhileOn();
    void menuStepsAndResets();
    void counterSitsBesideTheLettersInTheirColour();
};

void TestMainWindowEnds::offIsTodaysScreen()
{
    MainWindowFixture f;
    QVERIFY(!f.settings().countEnds());
    QCOMPARE(stripOf(f)->cornerText(), QString());
    QVERIFY(stripOf(f)->cornerRect().isEmpty());
    auto *ends = f.window().findChild<QMenu *>(QStringLiteral("endsMenu"));
    QVERIFY(ends);
    QVERIFY(!ends->menuAction()->isVisible());
    for (const char *name : {"nextEndAction", "previousEndAction", "resetEndsAction"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
    shootRound(f);
    f.action("nextEndAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QString());
}

void TestMainWindowEnds::practiceThenScoringEndsAsRoundsEnd()
{
    MainWindowFixture f;
    countEnds(f, 2, 12);
    QVERIFY(f.window().findChild<QMenu *>(QStringLiteral("endsMenu"))->menuAction()->isVisible());
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("Practice 1"));
    shootRound(f);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("Practice 2"));
    shootRound(f);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 1 / 12"));
    shootRound(f);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 12"));
    // During the round the count stays on the end being shot.
    f.pressStart();
    f.runSeconds(30);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 12"));
}

void TestMainWindowEnds::aRoundEndedEarlyCountsAJudgesResetDoesNot()
{
    MainWindowFixture f;
    countEnds(f, 0, 10);
    f.pressStart();
    f.runSeconds(20);
    f.pressStart(); // AB done early
    f.runSeconds(30);
    f.pressStart(); // CD done early: the round ends
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 10"));
    f.pressStart();
    f.runSeconds(20);
    f.action("judgeStopAction")->trigger();
    f.action("resetRoundAction")->trigger();
    QCOMPARE(f.clock().currentState(), ClockState::Stopped);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 10"));
}

// However a single-arrow run begins and ends, it is not an end of the round.
void TestMainWindowEnds::singleArrowsAreNotAnEnd_data()
{
    QTest::addColumn<WindowStep>("before");
    QTest::addColumn<WindowStep>("after");
    const WindowStep nothing = [](MainWindowFixture &) {};
    const WindowStep judgeStopAndReset = [](MainWindowFixture &f) {
        f.pressStart();
        f.runSeconds(20);
        f.action("judgeStopAction")->trigger();
        f.action("resetRoundAction")->trigger();
    };
    const WindowStep runOut = [](MainWindowFixture &f) { f.runSeconds(10 + 40); };
    const WindowStep stopEarly = [](MainWindowFixture &f) {
        f.runSeconds(15);
        f.action("stopSingleArrowsAction")->trigger();
    };
    const WindowStep judgeStopAndResetTheRun = [](MainWindowFixture &f) {
        f.runSeconds(15);
        f.action("judgeStopAction")->trigger();
        f.action("resetRoundAction")->trigger();
    };
    QTest::newRow("from a stopped clock, run out") << nothing << runOut;
    QTest::newRow("from a stopped clock, stopped early") << nothing << stopEarly;
    QTest::newRow("after a judge stop and a reset, run out") << judgeStopAndReset << runOut;
    QTest::newRow("in the middle of a wave, run out") << WindowStep([](MainWindowFixture &f) {
        f.pressStart();
        f.runSeconds(30);
    }) << runOut;
    QTest::newRow("judge-stopped and reset") << nothing << judgeStopAndResetTheRun;
}

void TestMainWindowEnds::singleArrowsAreNotAnEnd()
{
    QFETCH(WindowStep, before);
    QFETCH(WindowStep, after);
    MainWindowFixture f;
    countEnds(f, 0, 10);
    shootRound(f);
    before(f);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 10"));
    f.action("arrows1Action")->trigger();
    QVERIFY(!f.clock().isJudgeStopped()); // what is tested is the run, not a judge's stop
    after(f);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 10"));
}

void TestMainWindowEnds::countsOnlyWhileOn()
{
    MainWindowFixture f;
    shootRound(f);
    shootRound(f);
    countEnds(f, 0, 3);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 1 / 3"));
    shootRound(f);
    // The same file again leaves a count that is on where it was.
    countEnds(f, 0, 3);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 3"));
    // Off, then on again in the afternoon: the first end.
    countEnds(f, 0, 3, false);
    QCOMPARE(stripOf(f)->cornerText(), QString());
    shootRound(f);
    countEnds(f, 0, 3);
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 1 / 3"));
}

void TestMainWindowEnds::menuStepsAndResets()
{
    MainWindowFixture f;
    countEnds(f, 1, 6);
    f.action("nextEndAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 1 / 6"));
    f.action("nextEndAction")->trigger();
    f.action("nextEndAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 3 / 6"));
    f.action("previousEndAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("End 2 / 6"));
    f.action("resetEndsAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("Practice 1"));
    f.action("previousEndAction")->trigger();
    QCOMPARE(stripOf(f)->cornerText(), QStringLiteral("Practice 1"));
    auto *ends = f.window().findChild<QMenu *>(QStringLiteral("endsMenu"));
    QCOMPARE(ends->actions(),
             (QList<QAction *>{f.action("nextEndAction"), f.action("previousEndAction"), f.action("resetEndsAction")}));
}

void TestMainWindowEnds::counterSitsBesideTheLettersInTheirColour()
{
    MainWindowFixture f;
    f.window().resize(1280, 800);
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    countEnds(f, 0, 12);
    StripLabel *strip = stripOf(f);
    const QRectF corner = strip->cornerRect();
    QVERIFY(!corner.isEmpty());
    QVERIFY(strip->contentsRect().contains(corner.toAlignedRect()) || QRectF(strip->contentsRect()).contains(corner));
    // Right of the centred letters: they never get covered.
    const QFontMetricsF letters(strip->fittedFont());
    const double lettersRight = strip->contentsRect().center().x() + letters.horizontalAdvance(strip->text()) / 2.0;
    QVERIFY(corner.left() > lettersRight);
    // Large enough to read from the line: at least a fifth of the strip's height.
    QVERIFY2(
        strip->cornerFont().pixelSize() * 5 >= strip->height(),
        qPrintable(QStringLiteral("%1 px in a strip of %2").arg(strip->cornerFont().pixelSize()).arg(strip->height())));
    // Drawn in the strip's colour: the corner's pixels hold it.
    const QImage image = strip->grab().toImage();
    const QColor colour = strip->palette().color(QPalette::WindowText);
    bool found = false;
    const QRect area = corner.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom() && !found; ++y)
        for (int x = area.left(); x <= area.right() && !found; ++x)
            found = image.pixelColor(x, y) == colour;
    QVERIFY(found);
}

QTEST_MAIN(TestMainWindowEnds)
#include "tst_mainwindowends.moc"
