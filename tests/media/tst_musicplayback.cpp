// Real playback: Qt's media player on small generated MP3 files, headless.
#include "archeryerror.h"
#include "qtmediaplayer.h"
#include "qttimesources.h"
#include "musicplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Real files take real time; generous for a loaded machine, still far below the test timeout.
constexpr int playbackTimeoutMs = 10000;

// Stands in for the program's application object, whose error handler shows these errors.
class ErrorCollectingApp : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    QStringList errors;

    // Errors that the player throws from a timer tick or a media notification surface here, since
    // these tests give the player no error handler. The text is recorded and the event counts as
    // handled, so the event loop of the waiting test keeps running.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QCoreApplication::notify(receiver, event);
        } catch (const ArcheryError &e) {
            errors << e.message();
            return true;
        }
    }
};

// Valid only while the application object is the one built in main, as the static cast checks
// nothing at run time.
ErrorCollectingApp *theApp()
{
    return static_cast<ErrorCollectingApp *>(QCoreApplication::instance());
}

// NOCKLINE_MUSIC_FIXTURES must be a string literal, because it is joined with "/" by the compiler.
// The empty result of the other branch is not used by a test, as initTestCase skips them all in
// that case.
QString fixture(const char *name)
{
#ifdef NOCKLINE_MUSIC_FIXTURES
    return QStringLiteral(NOCKLINE_MUSIC_FIXTURES "/") + QLatin1String(name);
#else
    Q_UNUSED(name);
    return {};
#endif
}
} // namespace

class TestMusicPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void missingFileFailsAtOnce();
    void undecodableFileIsReportedByTheBackEnd();
    void playStopResumeAndEnd();
    void playerLoopsThroughTheFolder();
    void corruptFileIsReportedAndSkipped();

private:
    // Shared by the tests and deleted with its contents when the test object goes away.
    QTemporaryDir m_dir;
    QString m_corrupt;
};

// Runs once, ahead of the tests, and stops them all if the fixtures or the temporary folder are
// not usable.
void TestMusicPlayback::initTestCase()
{
#ifndef NOCKLINE_MUSIC_FIXTURES
    QSKIP("ffmpeg was not found at configure time, so there are no MP3 files to play");
#endif
    QVERIFY(QFile::exists(fixture("a.mp3")));
    QVERIFY(m_dir.isValid());
    m_corrupt = m_dir.filePath(QStringLiteral("corrupt.mp3"));
    QFile corrupt(m_corrupt);
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    // Opening this file works and only decoding it can fail, which sets it apart from the missing
    // file. Leaving the function closes it and writes out the buffered bytes.
    corrupt.write(QByteArray(4096, '\x5a'));
}

// Runs before each test, so the error counts checked below start from zero.
void TestMusicPlayback::init()
{
    theApp()->errors.clear();
}

// A missing file is noticed synchronously, unlike an undecodable one. The failed call still leaves
// the new name in place, with state Unavailable and duration 0.
void TestMusicPlayback::missingFileFailsAtOnce()
{
    QtMediaPlayer media;
    const QString gone = m_dir.filePath(QStringLiteral("gone.mp3"));
    try {
        media.setFileName(gone);
        QFAIL("a missing file must fail");
    } catch (const ArcheryError &e) {
        QCOMPARE(e.message(), QStringLiteral("File not found"));
    }
    QCOMPARE(media.fileName(), gone);
    QCOMPARE(media.state(), MediaState::Unavailable);
    QCOMPARE(media.duration(), 0);
}

void TestMusicPlayback::undecodableFileIsReportedByTheBackEnd()
{
    QtMediaPlayer media;
    QStringList failures;
    // The message must name the file, since it is the text the operator sees; if it does not, the
    // check returns from the lambda before the failure is counted.
    media.setOnLoadFailed([&](const QString &fileName, const QString &message) {
        QVERIFY(message.contains(QStringLiteral("corrupt.mp3")));
        failures << fileName;
    });
    media.setFileName(m_corrupt);
    media.play();
    // The load failure arrives through the event loop, which this macro runs until the count is 1
    // or the time is up.
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, playbackTimeoutMs);
    QCOMPARE(failures.first(), m_corrupt);
    QCOMPARE(media.state(), MediaState::Unavailable);
    QCOMPARE(media.duration(), 0);
    // The back end sends more than one error for one bad file; the operator gets one box.
    QTest::qWait(0);
    QCOMPARE(failures.size(), 1);
}

void TestMusicPlayback::playStopResumeAndEnd()
{
    QtMediaPlayer media;
    int ends = 0;
    media.setOnEndOfMedia([&] { ++ends; });
    media.setFileName(fixture("a.mp3"));
    media.play();
    QTRY_VERIFY_WITH_TIMEOUT(media.currentTime() > 0, playbackTimeoutMs);
    QCOMPARE(media.state(), MediaState::Playing);
    // Both sides are in ticks: two seconds are expected, with less than 0.2 s of error, because a
    // decoded MP3 seldom has an exact round length.
    QVERIFY2(qAbs(media.duration() - 2 * mediaTicksPerSecond) < mediaTicksPerSecond / 5,
             qPrintable(QString::number(media.duration())));

    media.stop();
    QCOMPARE(media.state(), MediaState::Stopped);
    QVERIFY2(media.currentTime() > 0, "Stop keeps the position");

    // Playing on from the kept position must lead to exactly one end notification; the earlier
    // stop must not have counted as an end.
    media.play();
    QTRY_COMPARE_WITH_TIMEOUT(ends, 1, playbackTimeoutMs);
    QCOMPARE(media.state(), MediaState::Stopped);
    // Reaching the end does not rewind: the position must lie within a tenth of a second of the
    // duration.
    QVERIFY(media.currentTime() >= media.duration() - mediaTicksPerSecond / 10);
}

void TestMusicPlayback::playerLoopsThroughTheFolder()
{
    QtMediaPlayer media;
    QtPeriodicTimer timer;
    const QStringList list{fixture("a.mp3"), fixture("b.mp3")};
    // Declared last so that it is destroyed first, before the media player, list and timer passed
    // to it.
    MusicPlayer player(media, list, timer);

    player.play();
    QCOMPARE(media.fileName(), list[0]);
    QTRY_VERIFY_WITH_TIMEOUT(media.currentTime() > 0, playbackTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(media.fileName(), list[1], playbackTimeoutMs);
    // A changed name shows only that the file was set; a moving position shows that it plays.
    QTRY_VERIFY_WITH_TIMEOUT(media.currentTime() > 0, playbackTimeoutMs);
    QCOMPARE(player.state(), MediaState::Playing);
    // Coming back to the first entry after the second proves that the list wraps round.
    QTRY_COMPARE_WITH_TIMEOUT(media.fileName(), list[0], playbackTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(media.currentTime() > 0, playbackTimeoutMs);
    QCOMPARE(player.state(), MediaState::Playing);
    QVERIFY(theApp()->errors.isEmpty());
    player.stop();
}

void TestMusicPlayback::corruptFileIsReportedAndSkipped()
{
    QtMediaPlayer media;
    QtPeriodicTimer timer;
    const QStringList list{fixture("a.mp3"), m_corrupt, fixture("b.mp3")};
    MusicPlayer player(media, list, timer);

    player.play();
    // Twice the usual time, because the error can come only after a.mp3 has played through.
    QTRY_COMPARE_WITH_TIMEOUT(theApp()->errors.size(), 1, 2 * playbackTimeoutMs);
    QVERIFY(theApp()->errors.first().contains(QStringLiteral("corrupt.mp3")));
    // The player must move past the bad file by itself; no call is made here to help it on.
    QTRY_COMPARE_WITH_TIMEOUT(media.fileName(), list[2], playbackTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(media.currentTime() > 0, playbackTimeoutMs);
    QCOMPARE(player.state(), MediaState::Playing);
    // The bad file's later, vaguer errors must not be pinned on the file that replaced it.
    QCOMPARE(theApp()->errors.size(), 1);
    player.stop();
}

// The application object must be an ErrorCollectingApp, which QTEST_GUILESS_MAIN cannot supply,
// and it must exist before qExec runs the tests because theApp and the event loop depend on it.
int main(int argc, char *argv[])
{
    ErrorCollectingApp app(argc, argv);
    TestMusicPlayback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_musicplayback.moc"
