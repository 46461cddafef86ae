#pragma once
// A main window on fake time: the test moves the clock on second by second, and reads the
// signals that sounded and the boxes the operator would have seen.

#include "TActionButton.h"
#include "TFakeMediaPlayer.h"
#include "TFakePeriodicTimer.h"
#include "TFakeStopWatch.h"
#include "TMainTestDoubles.h"
#include "TSevenSegLED.h"
#include "uMain.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// The colours of the periods, by name, so a failing comparison reads "green" not a number.
inline QString colourName(const QColor &aColour)
{
    if (aColour == QColor(0xFF, 0x00, 0x00))
        return QStringLiteral("red");
    if (aColour == QColor(0x00, 0xFF, 0x7F))
        return QStringLiteral("green");
    if (aColour == QColor(0xFF, 0xFF, 0x00))
        return QStringLiteral("yellow");
    return aColour.name(QColor::HexArgb);
}

class TMainWindowFixture {
public:
    struct TOptions {
        QStringList MissingSounds; // not written into the program folder
        QStringList BrokenSounds;  // present, but the player cannot load them
        bool SoundsInDataFolder = false;
        bool FakeMusic = false; // the music plays on a fake media player and timer
    };

    TMainWindowFixture() : TMainWindowFixture(TOptions{}) {}
    explicit TMainWindowFixture(const TOptions &aOptions)
    {
        const QString programFolder = fProgramDir.path() + QLatin1Char('/');
        const QString dataFolder = fDataDir.path() + QLatin1Char('/');
        const QString soundFolder = aOptions.SoundsInDataFolder ? dataFolder : programFolder;
        const QStringList names{QStringLiteral("beep.wav"), QStringLiteral("beepbeep.wav"),
                                QStringLiteral("beepbeepbeep.wav")};
        for (const QString &name : names) {
            if (aOptions.MissingSounds.contains(name))
                continue;
            QFile file(soundFolder + name);
            if (file.open(QIODevice::WriteOnly))
                file.write("RIFF");
        }

        // Window tests listen for remotes on loopback only, on a port of the system's choice,
        // so parallel test runs neither expose a port nor fight over the default one.
        TRemoteOptions remote;
        remote.Address = QHostAddress::LocalHost;
        remote.Port = 0;
        TTetheringManager::SetDefaultOptions(remote);

        TMainWindowDeps deps;
        auto watch = std::make_unique<TFakeStopWatch>();
        auto timer = std::make_unique<TFakePeriodicTimer>();
        fWatch = watch.get();
        fTimer = timer.get();
        deps.StopWatch = std::move(watch);
        deps.Timer = std::move(timer);
        for (int i = 0; i < 3; ++i) {
            auto player =
                std::make_unique<TRecordingSignalPlayer>(i + 1, fSignals, !aOptions.BrokenSounds.contains(names[i]));
            fPlayers[i] = player.get();
            deps.SignalPlayers[static_cast<std::size_t>(i)] = std::move(player);
        }
        if (aOptions.FakeMusic) {
            auto music = std::make_unique<TFakeMediaPlayer>();
            fMusic = music.get();
            deps.MusicMediaPlayer = std::move(music);
            deps.MusicTimer = std::make_unique<TFakePeriodicTimer>();
        }
        deps.MessageBox = fBox;
        deps.ProgramFolder = programFolder;
        deps.DataFolder = dataFolder;
        fWindow = std::make_unique<TfrmMainArcheryTimer>(std::move(deps));
    }

    TfrmMainArcheryTimer &window() { return *fWindow; }
    TArcheryStopWatch &clock() { return fWindow->ArcheryStopWatch(); }
    QAction *action(const char *aName) { return fWindow->FindAction(QString::fromLatin1(aName)); }
    TSevenSegLED *led() { return fWindow->findChild<TSevenSegLED *>(QStringLiteral("ledTime")); }
    QLabel *strip() { return fWindow->findChild<QLabel *>(QStringLiteral("lblOrder")); }
    TActionButton *button(const char *aName) { return fWindow->findChild<TActionButton *>(QString::fromLatin1(aName)); }
    QString caption() { return button("btnStart")->text(); }
    bool ledShown() { return !led()->isHidden(); }
    QColor lit() { return led()->Template().FillActive; }

    // The start button, pressed as the operator presses it.
    void pressStart() { QTest::mouseClick(button("btnStart"), Qt::LeftButton); }

    // Time passes in whole seconds, with one timer tick at the end of each.
    void runSeconds(int aSeconds)
    {
        for (int i = 0; i < aSeconds; ++i) {
            fWatch->advance(1000);
            fTimer->fire();
        }
    }

    TFakeMediaPlayer *fMusic = nullptr; // with FakeMusic only
    TFakeStopWatch *fWatch = nullptr;
    TFakePeriodicTimer *fTimer = nullptr;
    std::shared_ptr<TSignalLog> fSignals = std::make_shared<TSignalLog>();
    std::shared_ptr<TRecordingMessageBox> fBox = std::make_shared<TRecordingMessageBox>();
    TRecordingSignalPlayer *fPlayers[3] = {};
    QTemporaryDir fProgramDir;
    QTemporaryDir fDataDir;
    std::unique_ptr<TfrmMainArcheryTimer> fWindow;
};
