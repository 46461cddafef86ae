// The main window's music command on a fake media player and timer: what the operator gets
// from "Start/stop music" before and after a folder is loaded and the command enabled.
#include "clockprogram.h"
#include "fakemediaplayer.h"
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "maintestdoubles.h"
#include "mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A window whose music goes to a fake media player, with a music folder of two files.
struct MusicWindowFixture {
    QTemporaryDir programDir;
    QTemporaryDir musicDir;
    FakeMediaPlayer *media = nullptr;
    FakePeriodicTimer *musicTimer = nullptr;
    std::shared_ptr<RecordingMessageBox> box = std::make_shared<RecordingMessageBox>();
    std::unique_ptr<ClockProgram> program;
    MainWindow *window = nullptr;

    MusicWindowFixture()
    {
        for (const char *name : {"b.mp3", "A.MP3", "notes.txt"}) {
            QFile file(musicDir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write("ID3");
        }
        QDir(musicDir.path()).mkdir(QStringLiteral("x.mp3"));

        ProgramDeps deps;
        deps.stopWatch = std::make_unique<FakeStopWatch>();
        deps.timer = std::make_unique<FakePeriodicTimer>();
        auto signalLog = std::make_shared<SignalLog>();
        for (int i = 0; i < 4; ++i)
            deps.signalPlayers[static_cast<std::size_t>(i)] = std::make_unique<RecordingSignalPlayer>(i + 1, signalLog);
        deps.messageBox = box;
        deps.programFolder = programDir.path() + QLatin1Char('/');
        auto fakeMedia = std::make_unique<FakeMediaPlayer>();
        auto fakeTimer = std::make_unique<FakePeriodicTimer>();
        media = fakeMedia.get();
        musicTimer = fakeTimer.get();
        deps.musicMediaPlayer = std::move(fakeMedia);
        deps.musicTimer = std::move(fakeTimer);
        program = std::make_unique<ClockProgram>(std::move(deps));
        window = &program->window();
    }

    QAction *music() { return window->findAction(QStringLiteral("musicAction")); }
    QString musicFile(const char *name) { return musicDir.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    // What the setup command does with music switched on and this folder given.
    void enableMusic()
    {
        program->loadMusicFolder(musicDir.path());
        music()->setEnabled(true);
    }
};

class TestMainWindowMusic : public QObject {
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

void TestMainWindowMusic::commandDoesNothingBeforeSetup()
{
    MusicWindowFixture f;
    QVERIFY(f.music());
    QCOMPARE(f.music()->text(), QStringLiteral("Start/stop music"));
    QVERIFY(!f.music()->isEnabled());
    f.music()->trigger();
    // The remote control finds the command by name and triggers it: nothing either.
    f.window->findAction(QStringLiteral("musicAction"))->trigger();
    QVERIFY(f.media->loads.isEmpty());

    // Enabled but no folder loaded: still nothing, and the music timer stays off.
    f.music()->setEnabled(true);
    f.music()->trigger();
    QVERIFY(f.media->loads.isEmpty());
    QVERIFY(!f.musicTimer->isEnabled());
    QVERIFY(f.box->m_errors.isEmpty());
}

void TestMainWindowMusic::commandStartsAndStopsTheMusic()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    QCOMPARE(f.media->fileName(), f.musicFile("A.MP3"));
    QCOMPARE(f.media->state(), MediaState::Playing);
    QVERIFY(f.musicTimer->isEnabled());
    QCOMPARE(f.musicTimer->interval(), 1000);

    // The remote control runs the same command.
    f.window->findAction(QStringLiteral("musicAction"))->trigger();
    QCOMPARE(f.media->state(), MediaState::Stopped);
    f.music()->trigger();
    QCOMPARE(f.media->state(), MediaState::Playing);
    QCOMPARE(f.media->loads, QStringList{f.musicFile("A.MP3")});

    f.media->finish();
    f.musicTimer->fire();
    QCOMPARE(f.media->fileName(), f.musicFile("b.mp3"));
    QVERIFY(f.box->m_errors.isEmpty());
}

void TestMainWindowMusic::disablingTheCommandLeavesMusicPlaying()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    f.music()->setEnabled(false);
    QCOMPARE(f.media->state(), MediaState::Playing);
    f.music()->trigger();
    QVERIFY(!f.music()->isEnabled());
    f.window->findAction(QStringLiteral("musicAction"))->trigger();
    QCOMPARE(f.media->state(), MediaState::Playing);
}

void TestMainWindowMusic::missingFolderKeepsTheList()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.program->loadMusicFolder(f.musicDir.filePath(QStringLiteral("gone")));
    f.music()->trigger();
    QCOMPARE(f.media->fileName(), f.musicFile("A.MP3"));
}

void TestMainWindowMusic::brokenFileIsShownAndSkipped()
{
    MusicWindowFixture f;
    f.enableMusic();
    f.media->missing << f.musicFile("A.MP3");
    f.music()->trigger();
    QCOMPARE(f.box->m_errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(f.media->fileName(), f.musicFile("b.mp3"));
    QCOMPARE(f.media->state(), MediaState::Playing);
}

void TestMainWindowMusic::failureFoundByTheMusicItselfIsShown_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing file, found by the timer") << true;
    QTest::newRow("undecodable file, reported by the media player") << false;
}

void TestMainWindowMusic::failureFoundByTheMusicItselfIsShown()
{
    // Both come from the event loop, not from a command: shown, never thrown through Qt.
    QFETCH(bool, missing);
    MusicWindowFixture f;
    f.enableMusic();
    f.music()->trigger();
    QCOMPARE(f.media->fileName(), f.musicFile("A.MP3"));
    (missing ? f.media->missing : f.media->undecodable) << f.musicFile("b.mp3");

    f.media->finish();
    f.musicTimer->fire();
    if (!missing)
        f.media->reportLoadFailure();

    QCOMPARE(f.box->m_errors.size(), 1);
    QCOMPARE(f.media->fileName(), f.musicFile("A.MP3"));
    QCOMPARE(f.media->state(), MediaState::Playing);
}

QTEST_MAIN(TestMainWindowMusic)
#include "tst_mainwindowmusic.moc"
