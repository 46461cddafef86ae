// Start-up and shut-down of the program: the parts made in their order and wired together,
// the signals' output and sounds, the music, and the event log's first line and notices.
#include "clockprogram.h"

#include "clockcontrol.h"
#include "clocksettings.h"
#include "commandguard.h"
#include "eventlog.h"
#include "linkopener.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "musicfolder.h"
#include "qtmediaplayer.h"
#include "qtmessagebox.h"
#include "qttimesources.h"
#include "recentfiles.h"
#include "remotecommands.h"
#include "remotepairingstore.h"
#include "remoteserver.h"
#include "roundjournal.h"
#include "roundkeeper.h"
#include "signaloutput.h"
#include "signalplayer.h"
#include "signalsoundloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>

#include <utility>

ProgramDeps::ProgramDeps() = default;
ProgramDeps::~ProgramDeps() = default;
ProgramDeps::ProgramDeps(ProgramDeps &&) noexcept = default;
ProgramDeps &ProgramDeps::operator=(ProgramDeps &&) noexcept = default;

ProgramDeps ClockProgram::productionDeps()
{
    ProgramDeps deps;
    const QString programFolder = QCoreApplication::applicationDirPath();
    deps.programFolder = QDir::toNativeSeparators(programFolder + QLatin1Char('/'));
    deps.dataFolder =
        QDir::cleanPath(programFolder + QStringLiteral("/" NOCKLINE_DATA_RELDIR "/sounds")) + QLatin1Char('/');
    EventLog::Options log;
    log.folder = EventLog::userFolder();
    deps.eventLog = std::make_shared<EventLog>(std::move(log));
    deps.recentFilesStore = RecentFiles::defaultStore();
    deps.roundJournalFolder = RoundJournal::userFolder();
    deps.remoteStore = RemotePairingStore::defaultFile();
    return deps;
}

ClockProgram::ClockProgram() : ClockProgram(productionDeps()) {}

ClockProgram::ClockProgram(ProgramDeps deps)
    : m_deps(std::move(deps)), m_messageBox(m_deps.messageBox ? m_deps.messageBox : std::make_shared<QtMessageBox>())
{
    m_programFolder = m_deps.programFolder;
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(QLatin1Char('/')) &&
        !m_programFolder.endsWith(QDir::separator()))
        m_programFolder += QDir::separator();
    // Read before the settings record is made: its password is the run's, which goes on from
    // the run before. Once, at start-up, before any clock runs.
    if (!m_deps.remoteStore.isEmpty())
        m_remoteStore = std::make_shared<RemotePairingStore>(m_deps.remoteStore);
    const RemotePairingStore::Read kept = m_remoteStore ? m_remoteStore->read() : RemotePairingStore::Read{};
    ClockSettings::setRunPassword(kept.kept.password);
    // The settings record with its defaults; no settings file is read at start-up.
    m_settings = std::make_unique<ClockSettings>();

    ClockControlDeps control;
    control.stopWatch = std::move(m_deps.stopWatch);
    control.timer = std::move(m_deps.timer);
    control.alternatingStopWatch = std::move(m_deps.alternatingStopWatch);
    control.alternatingTimer = std::move(m_deps.alternatingTimer);
    control.signalPlayers = createSignalPlayers();
    control.eventLog = m_deps.eventLog;
    m_control = std::make_unique<ClockControl>(std::move(control), *m_settings);

    WindowDeps window;
    window.messageBox = m_messageBox;
    window.folderOpener = m_deps.folderOpener;
    window.keyStopWatch = std::move(m_deps.keyStopWatch);
    m_window = std::make_unique<MainWindow>(*m_control, *m_settings, std::move(window));
    connect(m_window.get(), &MainWindow::setupRequested, this, &ClockProgram::openSetup);
    connect(m_window.get(), &MainWindow::musicRequested, this, [this] { runCommand([this] { startOrStopMusic(); }); });
    // Every close of the window first closes the remotes' connections; the close always goes ahead.
    connect(m_window.get(), &MainWindow::closed, this, &ClockProgram::shutdownRemote);
    connect(m_window.get(), &MainWindow::closed, this, &ClockProgram::endCleanly);
    m_recentFiles = std::make_unique<RecentFiles>(m_deps.recentFilesStore);
    m_window->setRecentFiles(m_recentFiles->files());
    connect(m_window.get(), &MainWindow::recentFileChosen, this, &ClockProgram::openSettingsFile);
    // The sounds are taken over once the first frame is on the screen.
    m_window->installEventFilter(this);

    createMusicPlayer();
    createRemote(kept.kept);
    if (!kept.notice.isEmpty())
        m_messageBox->showNotice(m_window.get(), kept.notice);
    connectEventLog();
}

ClockProgram::~ClockProgram()
{
    // Its thread may still be reading into the players the control owns.
    m_soundLoader.reset();
    // Stops recording before the control goes; a program ended without a close keeps its journal.
    m_roundKeeper.reset();
    // The phone service reads the face: it goes before the control does.
    delete m_remoteCommands;
    delete m_remoteServer;
    m_control->detach();
    m_window.reset();
    m_control.reset();
    // The media player is not stopped: it goes with the program.
    m_musicPlayer.reset();
}

std::array<std::unique_ptr<SignalPlayer>, 4> ClockProgram::createSignalPlayers()
{
    std::array<std::unique_ptr<SignalPlayer>, 4> players;
    std::array<SignalPlayer *, 4> loading{};
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (m_deps.signalPlayers[i]) {
            players[i] = std::move(m_deps.signalPlayers[i]);
        } else {
            if (!m_signalOutput) {
                // Opened now and kept open: a signal never waits for an output to open.
                m_signalOutput = std::make_unique<SignalOutput>();
                connect(m_signalOutput.get(), &SignalOutput::notice, this, &ClockProgram::showQueuedNotice);
                applySoundOutput();
            }
            players[i] = std::make_unique<SignalVoice>(*m_signalOutput, int(i));
        }
        loading[i] = players[i].get();
    }
    // Read while the window is being built, which takes longer on any machine.
    m_soundLoader = std::make_unique<SignalSoundLoader>(
        loading,
        std::array<QString, 4>{QStringLiteral("beep.wav"), QStringLiteral("beepbeep.wav"),
                               QStringLiteral("beepbeepbeep.wav"), QStringLiteral("emergency.wav")},
        m_programFolder, m_deps.dataFolder);
    for (std::unique_ptr<SignalPlayer> &player : players)
        player = SignalSoundLoader::takingFirst(std::move(player), [this] { takeSignalSounds(); });
    return players;
}

void ClockProgram::applySoundOutput()
{
    const QByteArray device = m_settings->soundOutput().toUtf8();
    if (m_signalOutput && m_signalOutput->device() != device)
        m_signalOutput->setDevice(device);
}

bool ClockProgram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window.get())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        // A window that is never drawn (shown where nothing exposes it) holds nothing back for long.
        QTimer::singleShot(cFirstFrameWaitMs, this, &ClockProgram::firstFrameDrawn);
    } else if (event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        // After this paint has been flushed: the operator sees the clock before any box.
        QTimer::singleShot(0, this, &ClockProgram::firstFrameDrawn);
    }
    return QObject::eventFilter(watched, event);
}

void ClockProgram::firstFrameDrawn()
{
    if (m_firstFrameDrawn)
        return;
    m_firstFrameDrawn = true;
    takeSignalSounds();
    for (const QString &text : std::exchange(m_heldNotices, {}))
        m_messageBox->showNotice(m_window.get(), text);
}

void ClockProgram::showQueuedNotice(const QString &text)
{
    // A box made between the window's show and its first frame would hold the frame back.
    if (m_window && m_window->isVisible() && !m_firstFrameDrawn) {
        m_heldNotices << text;
        return;
    }
    m_messageBox->showNotice(m_window.get(), text);
}

bool ClockProgram::signalSoundsTaken() const
{
    return !m_soundLoader || m_soundLoader->isTaken();
}

void ClockProgram::takeSignalSounds()
{
    // Gone only on the way out, when nothing is reported any more.
    if (!m_soundLoader)
        return;
    const std::optional<SignalSoundLoader::Results> results = m_soundLoader->take();
    if (!results)
        return;
    for (const SignalSoundLoader::Result &sound : *results) {
        switch (sound.outcome) {
        case SignalSoundLoader::Result::Outcome::Loaded:
            break;
        case SignalSoundLoader::Result::Outcome::Missing:
            m_messageBox->showInformation(m_window.get(), tr("%1 does not exist").arg(sound.path));
            break;
        case SignalSoundLoader::Result::Outcome::Unplayable:
            m_messageBox->showInformation(m_window.get(), tr("%1 is not a playable WAV file").arg(sound.found));
            break;
        }
    }
}

void ClockProgram::createMusicPlayer()
{
    m_musicMediaPlayer =
        m_deps.musicMediaPlayer ? std::move(m_deps.musicMediaPlayer) : std::make_unique<QtMediaPlayer>();
    m_musicTimer = m_deps.musicTimer ? std::move(m_deps.musicTimer) : std::make_unique<QtPeriodicTimer>();
    m_musicPlayer = std::make_unique<MusicPlayer>(*m_musicMediaPlayer, m_musicList, *m_musicTimer);
    // Failures found by the music's timer or reported by the media player come from the event
    // loop: shown like a command's error, never thrown through Qt.
    m_musicPlayer->setOnError(
        [this](const QString &text) { showApplicationError(text, *m_messageBox, m_window.get()); });
}

void ClockProgram::loadMusicFolder(const QString &folder)
{
    // A folder that does not exist leaves the previous list in force.
    readMusicFolder(folder, m_musicList);
}

void ClockProgram::startOrStopMusic()
{
    if (m_musicPlayer->state() == MediaState::Playing)
        m_musicPlayer->stop();
    else
        m_musicPlayer->play();
}

void ClockProgram::connectEventLog()
{
    const std::shared_ptr<EventLog> &log = m_control->eventLog();
    if (!log)
        return;
    // Queued from the log's writer: the notice waits for nobody and never meets a tick.
    connect(log.get(), &EventLog::problem, this, &ClockProgram::showQueuedNotice);
    // The run's first line: two runs on one day are told apart, and a judge sees which
    // program and which settings the clock started with.
    const QString settings = m_deps.settingsFileAtStart.isEmpty()
                                 ? QStringLiteral("default settings")
                                 : QStringLiteral("settings ") + QDir::toNativeSeparators(m_deps.settingsFileAtStart);
    m_control->logStarted(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
                          QStringLiteral(", ") + settings);
}

void ClockProgram::runCommand(const std::function<void()> &command)
{
    m_control->runAs(QStringLiteral("operator"), [&] { runGuarded(command, *m_messageBox, m_window.get()); });
}

void ClockProgram::applySettingsToClock()
{
    m_control->applyClockSettings(*m_settings);
}
