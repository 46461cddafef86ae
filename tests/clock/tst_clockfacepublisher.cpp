// The published clock face: what every screen shows after each of the clock's events and the
// operator's operations, on fake time.
#include "clockfacepublisher.h"
#include "clockfixture.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A clock on fake time with the default settings, and its publisher.
struct FaceFixture {
    ClockFixture clock;
    ClockFacePublisher publisher{*clock.clock};
};

using FaceStep = std::function<void(FaceFixture &)>;

// What a row expects of the face; the strip as one text, the highlight as the wave shown in
// capitals.
struct Expected {
    ClockState period;
    int time;
    std::uint32_t colour;
    bool digitsVisible;
    QString strip;
    int highlightedWave;
    QString caption;
    qint64 remainingMs;
};

QString colourName(std::uint32_t colour)
{
    switch (colour) {
    case cFaceRed:
        return QStringLiteral("red");
    case cFaceGreen:
        return QStringLiteral("green");
    case cFaceYellow:
        return QStringLiteral("yellow");
    default:
        return QString::number(colour, 16);
    }
}

} // namespace

Q_DECLARE_METATYPE(FaceStep)
Q_DECLARE_METATYPE(Expected)

class TestClockFacePublisher : public QObject {
    Q_OBJECT
private slots:
    void init();
    void faceAfterEachStep_data();
    void faceAfterEachStep();
    void judgeAndSingleArrowFlags_data();
    void judgeAndSingleArrowFlags();
    void emergencyStopAndResume_data();
    void emergencyStopAndResume();
    void settingsShowAndHideTheStripAndMusic();
    void endCountIsPublishedOnlyWhenItChanges();
    void faceIsPublishedBeforeTheEventPassesOn();
    void tickWithoutChangePublishesNothing();
    void detachedPublisherHearsNoMore();
    void alternatingSignalsComeBeforeTheFace_data();
    void alternatingSignalsComeBeforeTheFace();
    void alternatingModeOffLeavesTheFinalSilent();
};

void TestClockFacePublisher::init()
{
    // Wave names are cased by the locale; keep the machine's own locale out of the results.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestClockFacePublisher::faceAfterEachStep_data()
{
    QTest::addColumn<FaceStep>("steps");
    QTest::addColumn<Expected>("expected");
    const auto start = [](FaceFixture &f) { f.publisher.startOrChangeWave(); };
    const QString change = QStringLiteral("Change Wave");
    const QString last = QStringLiteral("Get Arrows");
    const QString startCaption = QStringLiteral("Start");

    QTest::newRow("new clock: red, lower-case waves, Start")
        << FaceStep([](FaceFixture &) {})
        << Expected{stopped, 0, cFaceRed, true, QStringLiteral(" ab cd"), 0, startCaption, -1};
    QTest::newRow("start: preparation of wave AB counts from 10 s")
        << FaceStep(start) << Expected{prep, 10, cFaceRed, true, QStringLiteral(" AB cd"), 1, change, 10000};
    QTest::newRow("3.4 s into preparation: 7 shown, made at 3 s with 7 s to go") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(3400);
    }) << Expected{prep, 7, cFaceRed, true, QStringLiteral(" AB cd"), 1, change, 7000};
    QTest::newRow("a tick 30 ms late: the deadline stays on the second") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.lateTick(1030);
    }) << Expected{prep, 9, cFaceRed, true, QStringLiteral(" AB cd"), 1, change, 8970};
    QTest::newRow("end of preparation: shooting, green, 120 s") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.clock.run(10000);
    }) << Expected{green, 120, cFaceGreen, true, QStringLiteral(" AB cd"), 1, change, 120000};
    QTest::newRow("30 s left: closing, yellow") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.clock.run(100000);
    }) << Expected{yellow, 30, cFaceYellow, true, QStringLiteral(" AB cd"), 1, change, 30000};
    QTest::newRow("change wave: preparation of CD, the last wave") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(20000);
        start(f);
    }) << Expected{prep, 10, cFaceRed, true, QStringLiteral(" ab CD"), 2, last, 10000};
    QTest::newRow("AB runs out: CD's preparation follows by itself") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(130000);
    }) << Expected{prep, 10, cFaceRed, true, QStringLiteral(" ab CD"), 2, last, 10000};
    QTest::newRow("Get Arrows: the round ends, digits hidden, waves rotated") << FaceStep([start](FaceFixture &f) {
        start(f);
        start(f);
        start(f);
    }) << Expected{stopped, 0, cFaceRed, false, QStringLiteral(" CD ab"), 1, startCaption, -1};
    QTest::newRow("the whole round runs out") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(260000);
    }) << Expected{stopped, 0, cFaceRed, false, QStringLiteral(" CD ab"), 1, startCaption, -1};
    QTest::newRow("judge stop in shooting: JUDGE, no digits, frozen") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(15000);
        f.publisher.judgeStop();
    }) << Expected{green, 115, cFaceGreen, false, QStringLiteral("JUDGE"), 0, change, -1};
    QTest::newRow("reset round after a judge stop: stopped, waves back") << FaceStep([start](FaceFixture &f) {
        start(f);
        f.clock.run(15000);
        f.publisher.judgeStop();
        f.publisher.resetRound();
    }) << Expected{stopped, 0, cFaceRed, false, QStringLiteral(" AB cd"), 1, startCaption, -1};
    // After either reset the strip names the wave that Start will run.
    QTest::newRow("reset wave in CD's preparation after a judge stop: AB waits, CD will run")
        << FaceStep([start](FaceFixture &f) {
               start(f);
               start(f);
               f.publisher.judgeStop();
               f.publisher.resetWave();
           })
        << Expected{prep, 10, cFaceRed, true, QStringLiteral(" ab CD"), 2, change, -1};
    QTest::newRow("reset round from CD's shooting: AB will run") << FaceStep([start](FaceFixture &f) {
        start(f);
        start(f);
        f.clock.run(15000);
        f.publisher.judgeStop();
        f.publisher.resetRound();
    }) << Expected{stopped, 0, cFaceRed, false, QStringLiteral(" AB cd"), 1, startCaption, -1};
    QTest::newRow("reset wave from CD's shooting, then the order turned: the wave Start runs")
        << FaceStep([start](FaceFixture &f) {
               start(f);
               start(f);
               f.clock.run(15000);
               f.publisher.judgeStop();
               f.publisher.resetWave();
               f.publisher.reorderWaves(WaveDirection::Left);
           })
        << Expected{prep, 10, cFaceRed, true, QStringLiteral(" cd AB"), 2, change, -1};
    QTest::newRow("judge stop before any start, reset round: AB will run") << FaceStep([](FaceFixture &f) {
        f.publisher.judgeStop();
        f.publisher.resetRound();
    }) << Expected{stopped, 10, cFaceRed, false, QStringLiteral(" AB cd"), 1, startCaption, -1};
    QTest::newRow("single arrows after a reset: JUDGE, the waves come back with the next start")
        << FaceStep([start](FaceFixture &f) {
               start(f);
               start(f);
               f.publisher.judgeStop();
               f.publisher.resetWave();
               f.publisher.startSingleArrows(1);
               f.clock.run(60000);
               start(f);
           })
        << Expected{prep, 10, cFaceRed, true, QStringLiteral(" AB cd"), 1, change, 10000};
    QTest::newRow("two single arrows: JUDGE over the preparation")
        << FaceStep([](FaceFixture &f) { f.publisher.startSingleArrows(2); })
        << Expected{prep, 10, cFaceRed, true, QStringLiteral("JUDGE"), 0, startCaption, 10000};
    QTest::newRow("single arrows shooting: 80 s green, JUDGE stays") << FaceStep([](FaceFixture &f) {
        f.publisher.startSingleArrows(2);
        f.clock.run(10500);
    }) << Expected{green, 80, cFaceGreen, true, QStringLiteral("JUDGE"), 0, startCaption, 80000};
    QTest::newRow("single arrows run out: digits hidden, Start") << FaceStep([](FaceFixture &f) {
        f.publisher.startSingleArrows(1);
        f.clock.run(50000);
    }) << Expected{stopped, 0, cFaceYellow, false, QStringLiteral("JUDGE"), 0, startCaption, -1};
    QTest::newRow("single arrows stopped by the operator") << FaceStep([](FaceFixture &f) {
        f.publisher.startSingleArrows(1);
        f.clock.run(12000);
        f.publisher.stopSingleArrows();
    }) << Expected{stopped, 38, cFaceGreen, false, QStringLiteral("JUDGE"), 0, startCaption, -1};
    QTest::newRow("reorder left before the round")
        << FaceStep([](FaceFixture &f) { f.publisher.reorderWaves(WaveDirection::Left); })
        << Expected{stopped, 0, cFaceRed, true, QStringLiteral(" cd ab"), 0, startCaption, -1};
}

void TestClockFacePublisher::faceAfterEachStep()
{
    QFETCH(FaceStep, steps);
    QFETCH(Expected, expected);
    FaceFixture f;
    steps(f);
    const ClockFace &face = f.publisher.face();
    QCOMPARE(face.period, expected.period);
    QCOMPARE(face.time, expected.time);
    QCOMPARE(colourName(face.colour), colourName(expected.colour));
    QCOMPARE(face.digitsVisible, expected.digitsVisible);
    QCOMPARE(face.strip, expected.strip);
    QCOMPARE(face.highlightedWave, expected.highlightedWave);
    if (face.strip != QLatin1String("JUDGE"))
        QCOMPARE(QLatin1Char(' ') + face.waves.join(QLatin1Char(' ')), face.strip);
    else
        QVERIFY(face.waves.isEmpty());
    QCOMPARE(face.startCaption, expected.caption);
    QCOMPARE(face.remainingMs, expected.remainingMs);
}

void TestClockFacePublisher::judgeAndSingleArrowFlags_data()
{
    QTest::addColumn<FaceStep>("steps");
    QTest::addColumn<bool>("judgeStopped");
    QTest::addColumn<bool>("singleArrows");
    QTest::addColumn<bool>("resetOffered");
    QTest::newRow("round running") << FaceStep([](FaceFixture &f) { f.publisher.startOrChangeWave(); }) << false
                                   << false << false;
    QTest::newRow("judge stop offers the resets") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.publisher.judgeStop();
    }) << true << false << true;
    QTest::newRow("a reset keeps the resets offered") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.publisher.judgeStop();
        f.publisher.resetRound();
    }) << true << false << true;
    QTest::newRow("the next start takes them away") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.publisher.judgeStop();
        f.publisher.resetRound();
        f.publisher.startOrChangeWave();
    }) << false << false << false;
    QTest::newRow("single arrows") << FaceStep([](FaceFixture &f) { f.publisher.startSingleArrows(3); }) << false
                                   << true << false;
    // Make-up arrows after a judge stop begin afresh: no judge flag, no resets while they count.
    QTest::newRow("single arrows after a judge stop and a reset") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.publisher.judgeStop();
        f.publisher.resetRound();
        f.publisher.startSingleArrows(2);
    }) << false << true << false;
    QTest::newRow("a judge stop of the single arrows offers the resets") << FaceStep([](FaceFixture &f) {
        f.publisher.startSingleArrows(2);
        f.publisher.judgeStop();
    }) << true << true << true;
}

void TestClockFacePublisher::judgeAndSingleArrowFlags()
{
    QFETCH(FaceStep, steps);
    FaceFixture f;
    steps(f);
    QTEST(f.publisher.face().judgeStopped, "judgeStopped");
    QTEST(f.publisher.face().singleArrows, "singleArrows");
    QTEST(f.publisher.face().resetOffered, "resetOffered");
}

void TestClockFacePublisher::emergencyStopAndResume_data()
{
    QTest::addColumn<FaceStep>("steps");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<bool>("emergencyOffered");
    QTest::addColumn<bool>("resumeOffered");
    QTest::addColumn<qint64>("remainingMs");
    QTest::addColumn<std::uint32_t>("colour");
    const auto shooting = [](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.clock.run(15500);
    };
    QTest::newRow("stopped: nothing offered") << FaceStep([](FaceFixture &) {}) << QStringLiteral(" ab cd") << 0
                                              << false << false << false << qint64(-1) << cFaceRed;
    QTest::newRow("running: emergency stop offered") << FaceStep(shooting) << QStringLiteral(" AB cd") << 115 << false
                                                     << true << false << qint64(115000) << cFaceGreen;
    QTest::newRow("emergency stop: red STOP, digits held in red") << FaceStep([shooting](FaceFixture &f) {
        shooting(f);
        QVERIFY(f.publisher.emergencyStop());
    }) << QStringLiteral("STOP") << 115 << true << false << true << qint64(-1)
                                                                  << cFaceRed;
    QTest::newRow("emergency stop in the closing seconds: red, not yellow") << FaceStep([](FaceFixture &f) {
        f.publisher.startOrChangeWave();
        f.clock.run(105000);
        QVERIFY(f.publisher.emergencyStop());
    }) << QStringLiteral("STOP") << 25 << true << false << true << qint64(-1)
                                                                            << cFaceRed;
    QTest::newRow("resume: the waves and green again, 0.5 s to the next second")
        << FaceStep([shooting](FaceFixture &f) {
               shooting(f);
               f.publisher.emergencyStop();
               QVERIFY(f.publisher.resumeAfterEmergency());
           })
        << QStringLiteral(" AB cd") << 115 << false << true << false << qint64(114500) << cFaceGreen;
    QTest::newRow("reset round from the emergency: waves, nothing offered") << FaceStep([shooting](FaceFixture &f) {
        shooting(f);
        f.publisher.emergencyStop();
        f.publisher.resetRound();
    }) << QStringLiteral(" AB cd") << 0 << false << false << false << qint64(-1)
                                                                            << cFaceRed;
    QTest::newRow("a second emergency stop changes nothing") << FaceStep([shooting](FaceFixture &f) {
        shooting(f);
        f.publisher.emergencyStop();
        QVERIFY(!f.publisher.emergencyStop());
    }) << QStringLiteral("STOP") << 115 << true << false << true
                                                             << qint64(-1) << cFaceRed;
}

void TestClockFacePublisher::emergencyStopAndResume()
{
    QFETCH(FaceStep, steps);
    FaceFixture f;
    steps(f);
    const ClockFace &face = f.publisher.face();
    QTEST(face.strip, "strip");
    QTEST(face.time, "time");
    QTEST(face.stripAlarm, "alarm");
    QCOMPARE(face.emergencyStopped, face.stripAlarm);
    QTEST(face.emergencyOffered, "emergencyOffered");
    QTEST(face.resumeOffered, "resumeOffered");
    QTEST(face.remainingMs, "remainingMs");
    QFETCH(std::uint32_t, colour);
    QCOMPARE(colourName(face.colour), colourName(colour));
}

void TestClockFacePublisher::settingsShowAndHideTheStripAndMusic()
{
    FaceFixture f;
    QCOMPARE(f.publisher.face().disabledCommands, QStringList{QStringLiteral("music")});
    QCOMPARE(f.publisher.face().closingAt, 30);
    f.clock.clock->setYellowTime(20);
    f.publisher.applySettings(false, true);
    QVERIFY(!f.publisher.face().stripVisible);
    QVERIFY(f.publisher.face().disabledCommands.isEmpty());
    QCOMPARE(f.publisher.face().closingAt, 20);
    f.clock.clock->waveNames() = QStringList{QStringLiteral("X")};
    f.publisher.applySettings(true, false);
    QVERIFY(f.publisher.face().stripVisible);
    QCOMPARE(f.publisher.face().strip, QStringLiteral(" x"));
    QCOMPARE(f.publisher.face().disabledCommands, QStringList{QStringLiteral("music")});
}

void TestClockFacePublisher::endCountIsPublishedOnlyWhenItChanges()
{
    FaceFixture f;
    QVERIFY(f.publisher.face().endCount.isEmpty()); // ends are not counted unless chosen
    QStringList published;
    QObject::connect(&f.publisher, &ClockFacePublisher::faceChanged,
                     [&published](const ClockFace &face) { published << face.endCount; });
    f.publisher.setEndCount(QStringLiteral("End 1 / 12"));
    f.publisher.setEndCount(QStringLiteral("End 1 / 12"));
    f.publisher.setEndCount(QStringLiteral("End 2 / 12"));
    QCOMPARE(published, (QStringList{QStringLiteral("End 1 / 12"), QStringLiteral("End 2 / 12")}));
    f.publisher.startOrChangeWave(); // the count stays on the faces of the round
    QCOMPARE(published.last(), QStringLiteral("End 2 / 12"));
    f.publisher.setEndCount(QString());
    QCOMPARE(published.last(), QString());
}

void TestClockFacePublisher::faceIsPublishedBeforeTheEventPassesOn()
{
    FaceFixture f;
    QStringList order;
    QObject::connect(&f.publisher, &ClockFacePublisher::faceChanged, [&order](const ClockFace &face) {
        order << QStringLiteral("face %1 %2").arg(face.time).arg(colourName(face.colour));
    });
    QObject::connect(&f.publisher, &ClockFacePublisher::clockStateChanged,
                     [&order](ClockState state) { order << QStringLiteral("event ") + stateName(state); });
    f.publisher.startOrChangeWave();
    f.clock.run(10000);
    // The screens see green before the shooting signal's listener hears of it.
    const QStringList expected{QStringLiteral("face 10 red"), QStringLiteral("event prep"),
                               QStringLiteral("face 10 red"), QStringLiteral("face 10 red")};
    QCOMPARE(order.mid(0, 4), expected);
    QVERIFY(order.contains(QStringLiteral("face 1 red")));
    const qsizetype green = order.indexOf(QStringLiteral("event green"));
    QVERIFY(green > 0);
    QCOMPARE(order.at(green - 1), QStringLiteral("face 1 green"));
    QCOMPARE(order.last(), QStringLiteral("face 120 green"));
}

void TestClockFacePublisher::tickWithoutChangePublishesNothing()
{
    FaceFixture f;
    f.publisher.startOrChangeWave();
    QSignalSpy faces(&f.publisher, &ClockFacePublisher::faceChanged);
    f.clock.run(990); // ticks within the first second change nothing
    QCOMPARE(faces.count(), 0);
    f.clock.run(10);
    QCOMPARE(faces.count(), 1);
    QCOMPARE(faces.at(0).at(0).value<ClockFace>().time, 9);
}

void TestClockFacePublisher::detachedPublisherHearsNoMore()
{
    FaceFixture f;
    f.publisher.startOrChangeWave();
    QSignalSpy faces(&f.publisher, &ClockFacePublisher::faceChanged);
    QSignalSpy events(&f.publisher, &ClockFacePublisher::clockStateChanged);
    f.publisher.detach();
    f.clock.run(12000);
    QCOMPARE(faces.count(), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(f.publisher.face().time, 10);
}

namespace {

// The normal clock and a clock of finals on fake time, with the publisher in the final's mode
// (4 s walk-up, 20 s per arrow, one arrow each). The trace lists the signals and faces in order.
struct FinalFixture {
    FinalFixture()
    {
        auto watch = std::make_unique<FakeStopWatch>();
        auto timer = std::make_unique<FakePeriodicTimer>();
        m_watch = watch.get();
        m_timer = timer.get();
        final = std::make_unique<AlternatingClock>(std::move(watch), std::move(timer));
        final->setWalkUpTime(4);
        final->setTurnsPerSide(1);
        face.publisher.setAlternatingClock(*final);
        face.publisher.setAlternating(true, QStringLiteral("KIM"), QStringLiteral("SMITH"));
        QObject::connect(&face.publisher, &ClockFacePublisher::faceChanged, [this](const ClockFace &shown) {
            trace << QStringLiteral("face %1:%2").arg(shown.left.time).arg(shown.right.time);
        });
        QObject::connect(&face.publisher, &ClockFacePublisher::alternatingSignal,
                         [this](AlternatingSignal signal) { trace << QStringLiteral("signal %1").arg(int(signal)); });
        QObject::connect(&face.publisher, &ClockFacePublisher::emergencyStopped,
                         [this] { trace << QStringLiteral("emergency"); });
        QObject::connect(&face.publisher, &ClockFacePublisher::resumed, [this] { trace << QStringLiteral("resumed"); });
    }
    void run(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_watch->advance(1000);
            m_timer->fire();
        }
    }

    // The clock of finals outlives the publisher, which lets go of it when destroyed.
    std::unique_ptr<AlternatingClock> final;
    FaceFixture face;
    QStringList trace;
    FakeStopWatch *m_watch = nullptr;
    FakePeriodicTimer *m_timer = nullptr;
};

using FinalStep = std::function<void(FinalFixture &)>;

} // namespace

Q_DECLARE_METATYPE(FinalStep)

void TestClockFacePublisher::alternatingSignalsComeBeforeTheFace_data()
{
    // Each operation publishes one face, after the signal it sounds: nothing holds a signal up.
    QTest::addColumn<FinalStep>("before");
    QTest::addColumn<FinalStep>("step");
    QTest::addColumn<QStringList>("trace");
    const FinalStep nothing = [](FinalFixture &) {};
    const FinalStep start = [](FinalFixture &f) { f.face.publisher.startOrChangeWave(); };
    const int walkUp = int(AlternatingSignal::WalkUp);
    const int turn = int(AlternatingSignal::TurnStart);
    const int end = int(AlternatingSignal::EndFinished);
    QTest::newRow("start: the walk-up") << nothing << start << QStringList{u"signal %1"_s.arg(walkUp), u"face 4:4"_s};
    QTest::newRow("start in the walk-up: the first turn")
        << start << start << QStringList{u"signal %1"_s.arg(turn), u"face 20:20"_s};
    QTest::newRow("the walk-up runs out")
        << start << FinalStep([](FinalFixture &f) { f.run(4); })
        << QStringList{u"face 3:3"_s, u"face 2:2"_s, u"face 1:1"_s, u"signal %1"_s.arg(turn), u"face 20:20"_s};
    QTest::newRow("the last turn passed: the end") << FinalStep([](FinalFixture &f) {
        f.face.publisher.startOrChangeWave();
        f.face.publisher.startOrChangeWave();
        f.run(2);
        f.face.publisher.startOrChangeWave();
    }) << start << QStringList{u"signal %1"_s.arg(end), u"face 20:20"_s};
    QTest::newRow("emergency stop") << FinalStep([](FinalFixture &f) {
        f.face.publisher.startOrChangeWave();
        f.face.publisher.startOrChangeWave();
        f.run(3);
    }) << FinalStep([](FinalFixture &f) { QVERIFY(f.face.publisher.emergencyStop()); })
                                    << QStringList{u"emergency"_s, u"face 17:20"_s};
    QTest::newRow("resume") << FinalStep([](FinalFixture &f) {
        f.face.publisher.startOrChangeWave();
        f.face.publisher.startOrChangeWave();
        f.face.publisher.emergencyStop();
    }) << FinalStep([](FinalFixture &f) { QVERIFY(f.face.publisher.resumeAfterEmergency()); })
                            << QStringList{u"resumed"_s, u"face 20:20"_s};
}

void TestClockFacePublisher::alternatingSignalsComeBeforeTheFace()
{
    QFETCH(FinalStep, before);
    QFETCH(FinalStep, step);
    FinalFixture f;
    before(f);
    f.trace.clear();
    step(f);
    QTEST(f.trace, "trace");
}

void TestClockFacePublisher::alternatingModeOffLeavesTheFinalSilent()
{
    FinalFixture f;
    const ClockFace normal = [] {
        FaceFixture plain;
        return plain.publisher.face();
    }();
    f.face.publisher.startOrChangeWave();
    f.face.publisher.startOrChangeWave();
    f.face.publisher.setAlternating(false, QString(), QString());
    QCOMPARE(f.final->phase(), AlternatingPhase::Stopped);
    f.trace.clear();
    f.run(30);
    QVERIFY2(f.trace.isEmpty(), qPrintable(f.trace.join(u", "_s)));
    // The normal face is back as it was, and the operations reach the normal clock again.
    QCOMPARE(f.face.publisher.face(), normal);
    f.face.publisher.startOrChangeWave();
    QCOMPARE(f.face.clock.clock->currentState(), ClockState::Preparation);
}

QTEST_GUILESS_MAIN(TestClockFacePublisher)
#include "tst_clockfacepublisher.moc"
