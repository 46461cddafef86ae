/*
 * Drives a MusicPlayer through play, stop, end-of-file and load failure, and checks which files it
 * loads, what state it ends in and what it reports. Time and media are faked: a test puts the
 * media player at a position or at the end of its file, then fires the timer by hand or lets the
 * media player send its own notification. The fixture ties the fakes, the list and the player
 * together, and each test builds a fresh one, so no state passes between tests. A file can fail in
 * two ways: a missing one fails during the load itself, an undecodable one loads first and fails
 * only when the test calls reportLoadFailure.
 */
#include "fakemediaplayer.h"
#include "fakeperiodictimer.h"
#include "musicplayer.h"

#include <QTest>

#include <memory>

// A player on a fake media player and a fake timer, over a list the test can refill.
struct PlayerFixture {
    // Declaration order matters: the player's initializer uses media, list and timer, so they must
    // be built before it, and they are destroyed after it.
    FakeMediaPlayer media;
    FakePeriodicTimer timer;
    // Tests assign a new list here without telling the player and expect the next file to come
    // from it, so the player must work on this very object.
    QStringList list;
    std::unique_ptr<MusicPlayer> player = std::make_unique<MusicPlayer>(media, list, timer);
    // What reached the error handler from the ticks and the media player's notifications.
    QStringList errors;

    // Inside the initializer the name in brackets is the parameter, which is moved into the member
    // of the same name; the player is built after that and so starts with the filled list.
    explicit PlayerFixture(QStringList list = {}) : list(std::move(list))
    {
        // The handler captures this, so a fixture has to stay where it was built.
        player->setOnError([this](const QString &text) { errors << text; });
    }

    // The loaded file plays to its end and the next once-a-second check runs.
    void endOfFileThenTick()
    {
        media.finish();
        timer.fire();
    }
};

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestMusicPlayer : public QObject {
    Q_OBJECT
private slots:
    void nothingHappensBeforeAFolderIsLoaded();
    void firstPlayLoadsTheFirstEntryAndStartsTheTimer();
    void filesPlayInOrderAndWrap_data();
    void filesPlayInOrderAndWrap();
    void stopAndPlayAgain_data();
    void stopAndPlayAgain();
    void ticksDoNothingWhileStopped();
    void singleFileReplaysWithoutReload();
    void reloadedListWhilePlaying_data();
    void reloadedListWhilePlaying();
    void missingFileIsReportedOnceAndSkipped();
    void brokenFileIsReportedOncePerStart_data();
    void brokenFileIsReportedOncePerStart();
    void withoutAHandlerTheTickThrows();
    void undecodableFileIsReportedOnceAndSkipped();
    void failureReportedAfterStopMovesOnAtNextPlay();
    void allFilesBrokenStaysQuiet_data();
    void allFilesBrokenStaysQuiet();
    void destructionDetachesHandlersAndKeepsMusic();
};

void TestMusicPlayer::nothingHappensBeforeAFolderIsLoaded()
{
    PlayerFixture f;
    QCOMPARE(f.timer.interval(), 1000);
    QVERIFY(!f.timer.isEnabled());
    // With an empty list play() must return without loading, playing or starting the timer, and
    // without throwing.
    f.player->play();
    QVERIFY(f.media.loads.isEmpty());
    QCOMPARE(f.media.playCalls, 0);
    QVERIFY(!f.timer.isEnabled());
    QCOMPARE(f.player->state(), MediaState::Unavailable);
}

void TestMusicPlayer::firstPlayLoadsTheFirstEntryAndStartsTheTimer()
{
    PlayerFixture f({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
    f.player->play();
    QCOMPARE(f.media.loads, QStringList{QStringLiteral("/m/a.mp3")});
    QCOMPARE(f.player->state(), MediaState::Playing);
    QVERIFY(f.timer.isEnabled());
}

void TestMusicPlayer::filesPlayInOrderAndWrap_data()
{
    QTest::addColumn<bool>("endsStopped");
    QTest::addColumn<bool>("endNotified");
    // The two flags are independent inputs to finish(): the state the media player shows at the
    // end, and whether it also announces that end.
    QTest::newRow("end reported as Stopped, seen by the tick") << true << false;
    QTest::newRow("end seen as position at duration while Playing") << false << false;
    QTest::newRow("end notification starts the next file at once") << true << true;
}

void TestMusicPlayer::filesPlayInOrderAndWrap()
{
    QFETCH(bool, endsStopped);
    QFETCH(bool, endNotified);
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    f.player->play();
    // Five ends after the first play give B, C, A, B, C, so the list wraps once and six loads are
    // expected in all.
    for (int i = 0; i < 5; ++i) {
        f.media.finish(endsStopped, endNotified);
        // No tick is fired in the notified case, so there the notification alone has to start the
        // next file.
        if (!endNotified)
            f.timer.fire();
        QCOMPARE(f.player->state(), MediaState::Playing);
    }
    QCOMPARE(f.media.loads, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

void TestMusicPlayer::stopAndPlayAgain_data()
{
    QTest::addColumn<int>("playingIndex");
    QTest::addColumn<double>("secondsLeft");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("exactly 30 s left resumes the same file") << 0 << 30.0 << QStringLiteral("A") << false;
    QTest::newRow("29 s left starts the next file") << 0 << 29.0 << QStringLiteral("B") << true;
    // Guards against rounding: 29.999 rounded to whole seconds would be 30 and would wrongly
    // resume B.
    QTest::newRow("29.999 s left starts the next file") << 1 << 29.999 << QStringLiteral("C") << true;
    // Index 2 is the last of three, so moving on wraps to index 0, which is A.
    QTest::newRow("last file, 29 s left: first file") << 2 << 29.0 << QStringLiteral("A") << true;
    QTest::newRow("last file, 31 s left: same file") << 2 << 31.0 << QStringLiteral("C") << false;
}

void TestMusicPlayer::stopAndPlayAgain()
{
    QFETCH(int, playingIndex);
    QFETCH(double, secondsLeft);
    QFETCH(QString, expectedFile);
    QFETCH(bool, reloaded);
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    f.player->play();
    // Each pass ends one file, so playingIndex 2 goes from A through B to C.
    for (int i = 0; i < playingIndex; ++i)
        f.endOfFileThenTick();
    f.media.setSecondsLeft(secondsLeft);
    // Taken before the stop, to prove below that a resumed file goes on from its old position
    // instead of starting over.
    const qint64 stoppedAt = f.media.currentTime();
    const auto loadsBefore = f.media.loads.size();

    f.player->stop();
    QCOMPARE(f.player->state(), MediaState::Stopped);
    QVERIFY2(f.timer.isEnabled(), "the timer stays on after Stop");
    f.player->play();

    QCOMPARE(f.media.fileName(), expectedFile);
    QCOMPARE(f.player->state(), MediaState::Playing);
    QCOMPARE(f.media.loads.size(), loadsBefore + (reloaded ? 1 : 0));
    if (!reloaded)
        QCOMPARE(f.media.currentTime(), stoppedAt);
}

void TestMusicPlayer::ticksDoNothingWhileStopped()
{
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("B")});
    f.player->play();
    f.player->stop();
    // Both ways of noticing an end are tried while stopped, first the tick and then the
    // notification; neither may load B or start playing.
    f.endOfFileThenTick();
    f.media.finish(true, true);
    QCOMPARE(f.media.loads, QStringList{QStringLiteral("A")});
    QCOMPARE(f.player->state(), MediaState::Stopped);
}

void TestMusicPlayer::singleFileReplaysWithoutReload()
{
    PlayerFixture f({QStringLiteral("A")});
    f.player->play();
    const int playsBefore = f.media.playCalls;
    // The entry after the only one is that same entry, so the player is expected to call play
    // again on the loaded file rather than load it a second time.
    f.endOfFileThenTick();
    QCOMPARE(f.media.loads, QStringList{QStringLiteral("A")});
    QCOMPARE(f.media.playCalls, playsBefore + 1);
    QVERIFY2(f.media.currentTime() == f.media.duration(), "the player never moves the position itself");
}

void TestMusicPlayer::reloadedListWhilePlaying_data()
{
    QTest::addColumn<QStringList>("newList");
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<QString>("expectedFile");
    // The music is at B (index 1) when the list is replaced.
    QTest::newRow("end of file: one past the index in the new list")
        << QStringList({QStringLiteral("W"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) << false
        << QStringLiteral("Y");
    // The next index is 1 + 1 = 2, which equals the size of the new list, so playback wraps to
    // index 0.
    QTest::newRow("end of file: past the new list's end, first entry")
        << QStringList({QStringLiteral("W"), QStringLiteral("X")}) << false << QStringLiteral("W");
    // Index 1 still exists, but it now names X instead of the loaded B, so keeping the index still
    // means loading another file.
    QTest::newRow("stop and play far from the end: same index in the new list")
        << QStringList({QStringLiteral("W"), QStringLiteral("X"), QStringLiteral("Y")}) << true << QStringLiteral("X");
    // Index 1 is outside a list of one entry, so play() has to fall back to index 0 before it
    // reads the list.
    QTest::newRow("stop and play, index past a shorter list: first entry instead of an index error")
        << QStringList({QStringLiteral("W")}) << true << QStringLiteral("W");
}

void TestMusicPlayer::reloadedListWhilePlaying()
{
    QFETCH(QStringList, newList);
    QFETCH(bool, stopFirst);
    QFETCH(QString, expectedFile);
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    f.player->play();
    f.endOfFileThenTick();
    QCOMPARE(f.media.fileName(), QStringLiteral("B"));

    f.list = newList;
    // A tick in the middle of a file must not react to the changed list.
    f.timer.fire();
    QCOMPARE(f.media.fileName(), QStringLiteral("B")); // the current file plays on
    if (stopFirst) {
        // 60 s is above the 30 s limit, so play() keeps the index instead of moving on, and the
        // row tests only the lookup in the new list.
        f.media.setSecondsLeft(60);
        f.player->stop();
        f.player->play();
    } else {
        f.endOfFileThenTick();
    }
    QCOMPARE(f.media.fileName(), expectedFile);
    QCOMPARE(f.player->state(), MediaState::Playing);
}

void TestMusicPlayer::missingFileIsReportedOnceAndSkipped()
{
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("gone"), QStringLiteral("C")});
    f.media.missing << QStringLiteral("gone");
    f.player->play();

    f.media.finish();
    // One tick does it all: it tries the missing file, reports it and goes on to C, so there is no
    // silent second between them.
    f.timer.fire();
    QCOMPARE(f.errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(f.media.fileName(), QStringLiteral("C"));
    QCOMPARE(f.player->state(), MediaState::Playing);

    // Next round: the same file is skipped again without a second box.
    f.endOfFileThenTick();
    QCOMPARE(f.media.fileName(), QStringLiteral("A"));
    f.endOfFileThenTick();
    QCOMPARE(f.media.fileName(), QStringLiteral("C"));
    QCOMPARE(f.player->state(), MediaState::Playing);
    QCOMPARE(f.errors.size(), 1);
}

void TestMusicPlayer::brokenFileIsReportedOncePerStart_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing file") << true;
    QTest::newRow("undecodable file") << false;
}

void TestMusicPlayer::brokenFileIsReportedOncePerStart()
{
    QFETCH(bool, missing);
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("bad"), QStringLiteral("C")});
    (missing ? f.media.missing : f.media.undecodable) << QStringLiteral("bad");
    // Expects A to be loaded on entry and leaves A loaded again, so rounds can be chained. A
    // missing file is passed within the tick, while an undecodable one stays loaded until its
    // failure is reported.
    const auto roundPastTheBrokenFile = [&] {
        f.endOfFileThenTick(); // A ends: bad
        if (!missing)
            f.media.reportLoadFailure();
        QCOMPARE(f.media.fileName(), QStringLiteral("C"));
        QCOMPARE(f.player->state(), MediaState::Playing);
        f.endOfFileThenTick(); // C ends: A
        QCOMPARE(f.media.fileName(), QStringLiteral("A"));
    };

    // Each round skips the broken file afresh: the music never gives up on the good ones.
    f.player->play();
    // The broken file comes up four times but is reported once, so what has been reported must be
    // remembered across wraps of the list.
    for (int round = 0; round < 4; ++round)
        roundPastTheBrokenFile();
    QCOMPARE(f.errors.size(), 1);

    // A new start of the music tells the operator again, once.
    f.player->stop();
    f.player->play();
    for (int round = 0; round < 3; ++round)
        roundPastTheBrokenFile();
    // One report from before the stop plus one from after it: a new start forgets what was already
    // reported, and the later rounds add nothing.
    QCOMPARE(f.errors.size(), 2);
}

void TestMusicPlayer::withoutAHandlerTheTickThrows()
{
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("gone")});
    // An empty handler replaces the one the fixture installed, which leaves the tick no place to
    // deliver the error.
    f.player->setOnError({});
    f.media.missing << QStringLiteral("gone");
    f.player->play();
    f.media.finish();
    QVERIFY_THROWS_EXCEPTION(ArcheryError, f.timer.fire());
}

void TestMusicPlayer::undecodableFileIsReportedOnceAndSkipped()
{
    PlayerFixture f({QStringLiteral("A"), QStringLiteral("bad"), QStringLiteral("C")});
    f.media.undecodable << QStringLiteral("bad");
    f.player->play();
    f.endOfFileThenTick();
    // The load itself raised no error, so the broken file counts as current until the media player
    // reports the failure.
    QCOMPARE(f.media.fileName(), QStringLiteral("bad"));

    f.media.reportLoadFailure();
    QCOMPARE(f.errors.size(), 1); // the first failure of a file reaches the operator
    QVERIFY(f.errors.first().contains(QStringLiteral("bad")));
    QCOMPARE(f.media.fileName(), QStringLiteral("C"));
    QCOMPARE(f.player->state(), MediaState::Playing);

    // Two ends lead from C to A and from A back to the broken file.
    f.endOfFileThenTick();
    f.endOfFileThenTick();
    QCOMPARE(f.media.fileName(), QStringLiteral("bad"));
    f.media.reportLoadFailure(); // second round: no box
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.media.fileName(), QStringLiteral("C"));
    QCOMPARE(f.player->state(), MediaState::Playing);
}

void TestMusicPlayer::failureReportedAfterStopMovesOnAtNextPlay()
{
    PlayerFixture f({QStringLiteral("bad"), QStringLiteral("B")});
    f.media.undecodable << QStringLiteral("bad");
    f.player->play();
    // The stop comes before the failure is known, so the report reaches a player that must not
    // start anything.
    f.player->stop();
    f.media.reportLoadFailure();
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.media.fileName(), QStringLiteral("bad")); // stopped: nothing starts by itself
    f.player->play();
    // The failed file is not resumed, although play() after a stop would otherwise stay on the
    // same entry.
    QCOMPARE(f.media.fileName(), QStringLiteral("B"));
    QCOMPARE(f.player->state(), MediaState::Playing);
}

void TestMusicPlayer::allFilesBrokenStaysQuiet_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("all files missing") << true;
    QTest::newRow("all files undecodable") << false;
}

void TestMusicPlayer::allFilesBrokenStaysQuiet()
{
    QFETCH(bool, missing);
    const QStringList files{QStringLiteral("x"), QStringLiteral("y")};
    PlayerFixture f(files);
    for (const QString &file : files)
        (missing ? f.media.missing : f.media.undecodable) << file;

    // One box per broken file and start: thrown by the start for a missing file, handed to
    // the handler when the media player reports it later.
    const auto start = [&] {
        int thrown = 0;
        try {
            f.player->play();
        } catch (const ArcheryError &) {
            ++thrown;
        }
        if (!missing) {
            // The first report rejects x and makes the player load y, the second rejects y. After
            // that the whole list has failed and the player must give up instead of wrapping to x.
            f.media.reportLoadFailure();
            f.media.reportLoadFailure();
        }
        return thrown;
    };
    // With both files missing, play() tries x and y and throws once, and the handler gets nothing.
    // With both undecodable, play() returns normally and the handler gets two errors.
    QCOMPARE(start(), missing ? 1 : 0);
    QCOMPARE(f.errors.size(), missing ? 0 : 2);
    QCOMPARE(f.media.loads, files);

    // The ticks neither reload the list nor report it again.
    f.timer.fire();
    f.timer.fire();
    QCOMPARE(f.media.loads, files);
    QVERIFY(f.player->state() != MediaState::Playing);

    // Starting again tries the files again (the operator may have mended them) and tells once more.
    QCOMPARE(start(), missing ? 1 : 0);
    QCOMPARE(f.errors.size(), missing ? 0 : 4);
    // Two loads from each start; any more would mean that a tick or a wrap had tried a file again.
    QCOMPARE(f.media.loads.size(), 4);
    QVERIFY(f.player->state() != MediaState::Playing);
}

void TestMusicPlayer::destructionDetachesHandlersAndKeepsMusic()
{
    PlayerFixture f({QStringLiteral("A")});
    f.player->play();
    // Only the player is destroyed; the media player and the timer live on and could still call
    // into it if its handlers stayed attached.
    f.player.reset();
    QVERIFY(!f.media.hasHandlers());
    QVERIFY2(!f.timer.fire(), "a tick after destruction must not reach the freed player");
    // The destructor lets go of the media player without stopping it, so the current file plays
    // on.
    QCOMPARE(f.media.state(), MediaState::Playing);
}

// Runs on a QCoreApplication, as nothing here needs a window. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMusicPlayer)
#include "tst_musicplayer.moc"
