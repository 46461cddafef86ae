#pragma once
// The whole program with its main window, on fake time: the test moves the clock on second by
// second, and reads the signals that sounded and the boxes the operator would have seen.

#include "actionbutton.h"
#include "clockcontrol.h"
#include "clockprogram.h"
#include "clocksettings.h"
#include "eventlog.h"
#include "fakemediaplayer.h"
#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "linkopener.h"
#include "maintestdoubles.h"
#include "mainwindow.h"
#include "remoteserver.h"
#include "sevensegmentdisplay.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// The colours of the periods, by name, so a failing comparison reads "green" not a number.
inline QString colourName(const QColor &colour)
{
    if (colour == QColor(0xFF, 0x00, 0x00))
        return QStringLiteral("red");
    if (colour == QColor(0x00, 0xFF, 0x7F))
        return QStringLiteral("green");
    if (colour == QColor(0xFF, 0xFF, 0x00))
        return QStringLiteral("yellow");
    return colour.name(QColor::HexArgb);
}

class MainWindowFixture {
public:
    struct Options {
        QStringList missingSounds; // not written into the program folder
        QStringList brokenSounds;  // present, but the player cannot load them
        bool soundsInDataFolder = false;
        bool fakeMusic = false;                   // the music plays on a fake media player and timer
        std::shared_ptr<EventLog> eventLog;       // none: the window logs nothing
        std::shared_ptr<LinkOpener> folderOpener; // none: the desktop's
        QString settingsFileAtStart;              // as named on the command line
        QString recentFilesStore;                 // none: the recent files live for the run only
        QString roundJournalFolder;               // none: the round is not journaled
        std::function<qint64()> wallClockMs;      // the journal's clock; none: the system's
        QString remoteStore;                      // none: the remote control keeps nothing for the next run
        std::shared_ptr<QSemaphore> soundGate;    // each sound is read once the test releases it
        // The program's own signal players and output in place of the recording ones, and
        // sound files that are whole WAV files (false: the first bytes of one, which no real
        // player can play).
        bool productionSignals = false;
        bool playableSounds = false;
    };

    MainWindowFixture() : MainWindowFixture(Options{}) {}
    explicit MainWindowFixture(const Options &options)
    {
        const QString programFolder = m_programDir.path() + QLatin1Char('/');
        const QString dataFolder = m_dataDir.path() + QLatin1Char('/');
        const QString soundFolder = options.soundsInDataFolder ? dataFolder : programFolder;
        const QStringList names{QStringLiteral("beep.wav"), QStringLiteral("beepbeep.wav"),
                                QStringLiteral("beepbeepbeep.wav"), QStringLiteral("emergency.wav")};
        for (const QString &name : names) {
            if (options.missingSounds.contains(name))
                continue;
            QFile file(soundFolder + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(options.playableSounds ? shortBeep() : QByteArray("RIFF"));
        }

        // Window tests listen for remotes on loopback only, on a port of the system's choice,
        // so parallel test runs neither expose a port nor fight over the default one.
        RemoteOptions remote;
        remote.address = QHostAddress::LocalHost;
        remote.port = 0;
        RemoteServer::setDefaultOptions(remote);

        ProgramDeps deps;
        auto watch = std::make_unique<FakeStopWatch>();
        auto timer = std::make_unique<FakePeriodicTimer>();
        m_watch = watch.get();
        m_timer = timer.get();
        deps.stopWatch = std::move(watch);
        deps.timer = std::move(timer);
        auto alternatingWatch = std::make_unique<FakeStopWatch>();
        auto alternatingTimer = std::make_unique<FakePeriodicTimer>();
        m_alternatingWatch = alternatingWatch.get();
        m_alternatingTimer = alternatingTimer.get();
        deps.alternatingStopWatch = std::move(alternatingWatch);
        deps.alternatingTimer = std::move(alternatingTimer);
        auto keyWatch = std::make_unique<FakeStopWatch>();
        m_keyWatch = keyWatch.get();
        deps.keyStopWatch = std::move(keyWatch);
        for (int i = 0; i < 4 && !options.productionSignals; ++i) {
            auto player = std::make_unique<RecordingSignalPlayer>(
                i + 1, m_signals, !options.brokenSounds.contains(names[i]), options.soundGate);
            m_players[i] = player.get();
            deps.signalPlayers[static_cast<std::size_t>(i)] = std::move(player);
        }
        if (options.fakeMusic) {
            auto music = std::make_unique<FakeMediaPlayer>();
            m_music = music.get();
            deps.musicMediaPlayer = std::move(music);
            deps.musicTimer = std::make_unique<FakePeriodicTimer>();
        }
        deps.messageBox = m_box;
        deps.programFolder = programFolder;
        deps.dataFolder = dataFolder;
        deps.eventLog = options.eventLog;
        deps.folderOpener = options.folderOpener;
        deps.settingsFileAtStart = options.settingsFileAtStart;
        deps.recentFilesStore = options.recentFilesStore;
        deps.roundJournalFolder = options.roundJournalFolder;
        deps.wallClockMs = options.wallClockMs;
        deps.remoteStore = options.remoteStore;
        m_program = std::make_unique<ClockProgram>(std::move(deps));
    }

    // 50 ms of a 1 kHz tone, as a 16-bit mono PCM WAV file.
    static QByteArray shortBeep()
    {
        const int rate = 48000;
        QByteArray samples;
        for (int i = 0; i < rate / 20; ++i) {
            const qint16 value = (i / 24) % 2 ? 8000 : -8000;
            samples.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
        }
        auto le32 = [](quint32 v) {
            QByteArray bytes(4, '\0');
            qToLittleEndian(v, bytes.data());
            return bytes;
        };
        auto le16 = [](quint16 v) {
            QByteArray bytes(2, '\0');
            qToLittleEndian(v, bytes.data());
            return bytes;
        };
        return "RIFF" + le32(36 + quint32(samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
               le32(rate * 2) + le16(2) + le16(16) + "data" + le32(quint32(samples.size())) + samples;
    }

    ClockProgram &program() { return *m_program; }
    MainWindow &window() { return m_program->window(); }
    ClockControl &control() { return m_program->control(); }
    ClockSettings &settings() { return m_program->settings(); }
    ShootingClock &clock() { return control().clock(); }
    QAction *action(const char *name) { return window().findAction(QString::fromLatin1(name)); }
    SevenSegmentDisplay *led() { return window().findChild<SevenSegmentDisplay *>(QStringLiteral("timeDisplay")); }
    QLabel *strip() { return window().findChild<QLabel *>(QStringLiteral("waveStrip")); }
    ActionButton *button(const char *name) { return window().findChild<ActionButton *>(QString::fromLatin1(name)); }
    QString caption() { return button("startButton")->text(); }
    bool ledShown() { return !led()->isHidden(); }
    QColor lit() { return led()->segmentTemplate().fillActive; }

    // The start button, pressed as the operator presses it.
    void pressStart() { QTest::mouseClick(button("startButton"), Qt::LeftButton); }

    // Time passes in whole seconds, with one timer tick at the end of each.
    void runSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_watch->advance(1000);
            m_timer->fire();
        }
    }

    // Time passes for the alternating clock of finals, with a tick at the end of each second.
    void runAlternatingSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_alternatingWatch->advance(1000);
            m_alternatingTimer->fire();
        }
    }

    FakeMediaPlayer *m_music = nullptr; // with fakeMusic only
    FakeStopWatch *m_alternatingWatch = nullptr;
    FakePeriodicTimer *m_alternatingTimer = nullptr;
    FakeStopWatch *m_watch = nullptr;
    FakePeriodicTimer *m_timer = nullptr;
    FakeStopWatch *m_keyWatch = nullptr; // times key presses
    std::shared_ptr<SignalLog> m_signals = std::make_shared<SignalLog>();
    std::shared_ptr<RecordingMessageBox> m_box = std::make_shared<RecordingMessageBox>();
    RecordingSignalPlayer *m_players[4] = {};
    QTemporaryDir m_programDir;
    QTemporaryDir m_dataDir;
    std::unique_ptr<ClockProgram> m_program;
};
