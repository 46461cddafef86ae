// The main window's music command on a fake media player and timer: what the operator gets
// from "Start/stop music" before and after a folder is loaded and the command enabled.
#include "TFakeMediaPlayer.h"
#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "TMainTestDoubles.h"
#include "uMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A window whose music goes to a fake media player, with a music folder of two files.
struct MusicWindowFixture {
    QTemporaryDir programDir;
    QTemporaryDir musicDir;
    // Plain pointers into objects that the window owns after the constructor. They are valid only
    // as long as window is.
    TFakeMediaPlayer *media = nullptr;
    TFakePeriodicTimer *musicTimer = nullptr;
    // Shared with the window, so a test can read the recorded errors while the window writes them.
    std::shared_ptr<TRecordingMessageBox> box = std::make_shared<TRecordingMessageBox>();
    std::unique_ptr<TfrmMainArcheryTimer> window;

    MusicWindowFixture()
    {
        // b.mp3 is created before A.MP3, so playing A first shows that the list is sorted. The
        // upper-case extension must be accepted and notes.txt left out. The content hardly
        // matters, because the fake player decodes nothing.
        for (const char *name : {"b.mp3", "A.MP3", "notes.txt"}) {
            QFile file(musicDir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write("ID3");
        }
        // A folder with a music name must not get into the list. If it did, the step after b.mp3
        // would not wrap to A.MP3.
        QDir(musicDir.path()).mkdir(QStringLiteral("x.mp3"));

        TMainWindowDeps deps;
        deps.StopWatch = std::make_unique<TFakeStopWatch>();
        deps.Timer = std::make_unique<TFakePeriodicTimer>();
        auto signalLog = std::make_shared<TSignalLog>();
        for (int i = 0; i < 3; ++i)
            deps.SignalPlayers[static_cast<std::size_t>(i)] =
                std::make_unique<TRecordingSignalPlayer>(i + 1, signalLog);
        deps.MessageBox = box;
        deps.ProgramFolder = programDir.path() + QLatin1Char('/');
        auto fakeMedia = std::make_unique<TFakeMediaPlayer>();
        auto fakeTimer = std::make_unique<TFakePeriodicTimer>();
        // The pointers have to be taken before the moves below, which leave fakeMedia and
        // fakeTimer empty.
        media = fakeMedia.get();
        musicTimer = fakeTimer.get();
        deps.MusicMediaPlayer = std::move(fakeMedia);
        deps.MusicTimer = std::move(fakeTimer);
        window = std::make_unique<TfrmMainArcheryTimer>(std::move(deps));
    }

    QAction *music() { return window->FindAction(QStringLiteral("acStart_stop_music")); }
    QString musicFile(const char *aName) { return musicDir.path() + QLatin1Char('/') + QString::fromLatin1(aName); }
    // What the setup command does with music switched on and this folder given.
    void enableMusic()
    {
        window->LoadMusicFolder(musicDir.path());
        music()->setEnabled(true);
    }
};

class TestMainMusic : public QObject {
    Q_OBJECT
private slots:
    void commandDoesNothingBeforeSetup();
    void commandStartsAndStopsTheMusic();
    void disablingTheCommandLeavesMusicPlaying();
    void missingFolderKeepsTheList();
    void brokenFileIsShownAndSkipped();
    void failureFoundByTheMusicItselfIsShown_data();
    void failureFoundByTheMusicItselfIsShown();
};

void TestMainMusic::commandDoesNothingBeforeSetup()
{
    MusicWindowFixture f;
    QVERIFY(f.music());
    QCOMPARE(f.music()->text(), QStringLiteral("Start/stop music"));
    QVERIFY(!f.music()->isEnabled());
    f.music()->trigger();
    // A disabled action ignores trigger(), and ExecuteAction() reports the refusal by returning
    // false. Both ways to the command are checked.
    QVERIFY(!f.window->ExecuteAction(QStringLiteral("acStart_stop_music")));

    // Enabled but no folder loaded: still nothing, and the music timer stays off.
    f.music()->setEnabled(true);
    f.music()->trigger();
    QVERIFY(f.media->loads.isEmpty());
    QVERIFY(!f.musicTimer->Enabled());
    QVERIFY(f.box->fErrors.isEmpty());
}

void TestMainMusic::commandStartsAndStopsTheMusic()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    QCOMPARE(f.media->FileName(), f.musicFile("A.MP3"));
    QCOMPARE(f.media->State(), TMediaState::Playing);
    QVERIFY(f.musicTimer->Enabled());
    QCOMPARE(f.musicTimer->Interval(), 1000);

    // The remote control runs the same command.
    QVERIFY(f.window->ExecuteAction(QStringLiteral("acStart_stop_music")));
    QCOMPARE(f.media->State(), TMediaState::Stopped);
    f.music()->trigger();
    QCOMPARE(f.media->State(), TMediaState::Playing);
    // Still a single load after start, stop and start: the second start continues with the file
    // already loaded.
    QCOMPARE(f.media->loads, QStringList{f.musicFile("A.MP3")});

    // The end of a file is not acted on at once. The next timer tick notices it and loads the
    // following file, so both calls are needed in this order.
    f.media->finish();
    f.musicTimer->fire();
    QCOMPARE(f.media->FileName(), f.musicFile("b.mp3"));
    QVERIFY(f.box->fErrors.isEmpty());
}

void TestMainMusic::disablingTheCommandLeavesMusicPlaying()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    f.music()->setEnabled(false);
    QCOMPARE(f.media->State(), TMediaState::Playing);
    // Music is playing, so a command that got through would stop it. The state staying at Playing
    // shows that neither the action nor the remote path had any effect.
    f.music()->trigger();
    QVERIFY(!f.window->ExecuteAction(QStringLiteral("acStart_stop_music")));
    QCOMPARE(f.media->State(), TMediaState::Playing);
}

void TestMainMusic::missingFolderKeepsTheList()
{
    MusicWindowFixture f;
    f.enableMusic();
    // Loading a folder that does not exist must not empty the list from the earlier load, so the
    // command still starts with A.MP3.
    f.window->LoadMusicFolder(f.musicDir.filePath(QStringLiteral("gone")));
    f.music()->trigger();
    QCOMPARE(f.media->FileName(), f.musicFile("A.MP3"));
}

void TestMainMusic::brokenFileIsShownAndSkipped()
{
    MusicWindowFixture f;
    f.enableMusic();
    // Marked missing only after the folder was read, like a file deleted later: it is in the list,
    // and the failure comes when it is loaded.
    f.media->missing << f.musicFile("A.MP3");
    // One trigger covers it all: A.MP3 fails, its error is shown once, and b.mp3 starts without
    // another command.
    f.music()->trigger();
    QCOMPARE(f.box->fErrors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(f.media->FileName(), f.musicFile("b.mp3"));
    QCOMPARE(f.media->State(), TMediaState::Playing);
}

void TestMainMusic::failureFoundByTheMusicItselfIsShown_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing file, found by the timer") << true;
    QTest::newRow("undecodable file, reported by the media player") << false;
}

void TestMainMusic::failureFoundByTheMusicItselfIsShown()
{
    // Both come from the event loop, not from a command: shown, never thrown through Qt.
    QFETCH(bool, missing);
    // Only b.mp3 is bad and A.MP3 already plays, so the failure comes up when the music moves on
    // by itself.
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    QCOMPARE(f.media->FileName(), f.musicFile("A.MP3"));
    (missing ? f.media->missing : f.media->undecodable) << f.musicFile("b.mp3");

    f.media->finish();
    f.musicTimer->fire();
    // A missing file already fails on the timer tick. An undecodable one seems to load at first,
    // and the player reports the failure afterwards, so the test has to send that report itself.
    if (!missing)
        f.media->reportLoadFailure();

    QCOMPARE(f.box->fErrors.size(), 1);
    // After b.mp3 is skipped, the two-file list wraps to A.MP3. Exactly one error shows that the
    // failure was not reported again on the way.
    QCOMPARE(f.media->FileName(), f.musicFile("A.MP3"));
    QCOMPARE(f.media->State(), TMediaState::Playing);
}

QTEST_MAIN(TestMainMusic)
#include "tst_uMainMusic.moc"
