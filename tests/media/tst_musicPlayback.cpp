// Real playback: Qt's media player on small generated MP3 files, headless.
#include "EArcheryError.h"
#include "TQtMediaPlayer.h"
#include "TQtTimeSources.h"
#include "uMP3PlayerClass.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Real files take real time; generous for a loaded machine, still far below the test timeout.
constexpr int PlaybackTimeoutMs = 10000;

// Stands in for the program's application object, whose error handler shows these errors.
class TErrorCollectingApp : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    QStringList errors;

    // Qt's event loop is not built to have exceptions pass through it, so one thrown while an
    // event is delivered is caught here. Its text goes to errors, and true is returned as if the
    // event had been handled, so the running test goes on. Exceptions of other types are not
    // caught.
    bool notify(QObject *aReceiver, QEvent *aEvent) override
    {
        try {
            return QCoreApplication::notify(aReceiver, aEvent);
        } catch (const EArcheryError &e) {
            errors << e.Message();
            return true;
        }
    }
};

// The cast holds only because main creates a TErrorCollectingApp as the application object before
// a test runs.
TErrorCollectingApp *theApp()
{
    return static_cast<TErrorCollectingApp *>(QCoreApplication::instance());
}

// The macro is glued to "/" at compile time, so it must be defined as a quoted string. Without it
// the result is empty, but then initTestCase has already skipped the tests.
QString fixture(const char *aName)
{
#ifdef NOCKLINE_MUSIC_FIXTURES
    return QStringLiteral(NOCKLINE_MUSIC_FIXTURES "/") + QLatin1String(aName);
#else
    Q_UNUSED(aName);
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
    // The folder and its contents are removed when the test object is destroyed, so files made
    // here last for the whole run.
    QTemporaryDir fDir;
    QString fCorrupt;
};

// Qt Test runs this once before the tests; a skip or failure here keeps all of them from running.
void TestMusicPlayback::initTestCase()
{
#ifndef NOCKLINE_MUSIC_FIXTURES
    QSKIP("ffmpeg was not found at configure time, so there are no MP3 files to play");
#endif
    QVERIFY(QFile::exists(fixture("a.mp3")));
    QVERIFY(fDir.isValid());
    fCorrupt = fDir.filePath(QStringLiteral("corrupt.mp3"));
    QFile corrupt(fCorrupt);
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    // The file exists and is not empty, so the failure it causes comes from decoding rather than
    // from a missing file. The data is flushed when corrupt goes out of scope, before a test opens
    // the path.
    corrupt.write(QByteArray(4096, '\x5a'));
}

// The list lives in the application object and outlasts each test, so it is emptied before every
// one; otherwise the counts of one test would spill into the next.
void TestMusicPlayback::init()
{
    theApp()->errors.clear();
}

// The failure must come as an exception from SetFileName itself, with no event loop involved.
// Afterwards the object still gives the requested name, but with state Unavailable and duration 0.
void TestMusicPlayback::missingFileFailsAtOnce()
{
    TQtMediaPlayer media;
    const QString gone = fDir.filePath(QStringLiteral("gone.mp3"));
    try {
        media.SetFileName(gone);
        QFAIL("a missing file must fail");
    } catch (const EArcheryError &e) {
        QCOMPARE(e.Message(), QStringLiteral("File not found"));
    }
    QCOMPARE(media.FileName(), gone);
    QCOMPARE(media.State(), TMediaState::Unavailable);
    QCOMPARE(media.Duration(), 0);
}

void TestMusicPlayback::undecodableFileIsReportedByTheBackEnd()
{
    TQtMediaPlayer media;
    QStringList failures;
    // A failed check in the lambda leaves only the lambda, so the name is then not added and the
    // wait below runs out as well.
    media.SetOnLoadFailed([&](const QString &aFileName, const QString &aMessage) {
        QVERIFY(aMessage.contains(QStringLiteral("corrupt.mp3")));
        failures << aFileName;
    });
    media.SetFileName(fCorrupt);
    media.Play();
    // The macro keeps the event loop running while it waits, which lets the back end deliver its
    // late report.
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, PlaybackTimeoutMs);
    QCOMPARE(failures.first(), fCorrupt);
    QCOMPARE(media.State(), TMediaState::Unavailable);
    QCOMPARE(media.Duration(), 0);
    // The back end sends more than one error for one bad file; the operator gets one box.
    QTest::qWait(0);
    QCOMPARE(failures.size(), 1);
}

void TestMusicPlayback::playStopResumeAndEnd()
{
    TQtMediaPlayer media;
    int ends = 0;
    media.SetOnEndOfMedia([&] { ++ends; });
    media.SetFileName(fixture("a.mp3"));
    media.Play();
    // Playback starts asynchronously, so a position above zero is awaited as proof that sound is
    // really advancing.
    QTRY_VERIFY_WITH_TIMEOUT(media.CurrentTime() > 0, PlaybackTimeoutMs);
    QCOMPARE(media.State(), TMediaState::Playing);
    // Duration is counted in ticks. The fixture should last two seconds, and a fifth of a second
    // either way is accepted, so 1.9 s passes and 2.3 s fails.
    QVERIFY2(qAbs(media.Duration() - 2 * MediaTicksPerSecond) < MediaTicksPerSecond / 5,
             qPrintable(QString::number(media.Duration())));

    media.Stop();
    QCOMPARE(media.State(), TMediaState::Stopped);
    QVERIFY2(media.CurrentTime() > 0, "Stop keeps the position");

    media.Play();
    QTRY_COMPARE_WITH_TIMEOUT(ends, 1, PlaybackTimeoutMs);
    QCOMPARE(media.State(), TMediaState::Stopped);
    // After the end the position stays near the duration instead of going back to zero; a tenth of
    // a second is allowed, so about 1.9 s is enough for a 2 s file.
    QVERIFY(media.CurrentTime() >= media.Duration() - MediaTicksPerSecond / 10);
}

void TestMusicPlayback::playerLoopsThroughTheFolder()
{
    TQtMediaPlayer media;
    TQtPeriodicTimer timer;
    const QStringList list{fixture("a.mp3"), fixture("b.mp3")};
    // Locals are destroyed in reverse order, so the player goes first, while the media player,
    // list and timer it was given still exist.
    TMP3Player player(media, list, timer);

    player.Play();
    QCOMPARE(media.FileName(), list[0]);
    QTRY_VERIFY_WITH_TIMEOUT(media.CurrentTime() > 0, PlaybackTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(media.FileName(), list[1], PlaybackTimeoutMs);
    // The file name can change before anything is heard, so each change of file is followed by a
    // wait for the position to move.
    QTRY_VERIFY_WITH_TIMEOUT(media.CurrentTime() > 0, PlaybackTimeoutMs);
    QCOMPARE(player.State(), TMediaState::Playing);
    QTRY_COMPARE_WITH_TIMEOUT(media.FileName(), list[0], PlaybackTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(media.CurrentTime() > 0, PlaybackTimeoutMs);
    QCOMPARE(player.State(), TMediaState::Playing);
    QVERIFY(theApp()->errors.isEmpty());
    player.Stop();
}

void TestMusicPlayback::corruptFileIsReportedAndSkipped()
{
    TQtMediaPlayer media;
    TQtPeriodicTimer timer;
    const QStringList list{fixture("a.mp3"), fCorrupt, fixture("b.mp3")};
    TMP3Player player(media, list, timer);

    player.Play();
    // The wait is doubled because a.mp3 has to play to its end before the corrupt file is even
    // tried.
    QTRY_COMPARE_WITH_TIMEOUT(theApp()->errors.size(), 1, 2 * PlaybackTimeoutMs);
    QVERIFY(theApp()->errors.first().contains(QStringLiteral("corrupt.mp3")));
    QTRY_COMPARE_WITH_TIMEOUT(media.FileName(), list[2], PlaybackTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(media.CurrentTime() > 0, PlaybackTimeoutMs);
    QCOMPARE(player.State(), TMediaState::Playing);
    // The bad file's later, vaguer errors must not be pinned on the file that replaced it.
    QCOMPARE(theApp()->errors.size(), 1);
    player.Stop();
}

// A hand-written main is needed because QTEST_GUILESS_MAIN would create a plain QCoreApplication,
// which has no errors list and does not catch the player's exceptions.
int main(int argc, char *argv[])
{
    TErrorCollectingApp app(argc, argv);
    TestMusicPlayback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_musicPlayback.moc"
