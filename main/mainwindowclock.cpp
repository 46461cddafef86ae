// The start command, the reactions to the clock's events and the three signal sounds.
#include "mainwindow.h"

#include "messagebox.h"
#include "signalplayer.h"
#include "actionbutton.h"
#include "sevensegmentdisplay.h"
#include "signaloutput.h"
#include "clocksettings.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace {

const QColor cRed(0xFF, 0x00, 0x00);
const QColor cGreen(0x00, 0xFF, 0x7F);
const QColor cYellow(0xFF, 0xFF, 0x00);
const QColor cBlack(0x00, 0x00, 0x00);

} // namespace

void MainWindow::startOrChangeWave()
{
    // A start or change of wave during an emergency stop runs as it does after a judge stop.
    m_resetRoundAction->setVisible(false);
    m_resetWaveAction->setVisible(false);
    ShootingClock &clock = *m_clock;
    clock.setRunningSingleArrows(false);

    if (clock.currentState() == ClockState::Stopped) {
        hideAdvert();
        logEvent(QStringLiteral("start"));
        clock.start(1);
    } else {
        // With the seconds left at the press: a judge can tell how early the wave ended.
        logEvent(QStringLiteral("change-wave"));
        clock.changeWave();
    }

    m_waveStrip->setText(clock.waveDisplayText());
    // A round ended here has already moved the adverts on in the stopped reaction: one
    // picture per round end, so every sponsor gets a turn.
    m_timeDisplay->segmentTemplate().fillActive = cRed;
    m_timeDisplay->segmentTemplate().fill = cBlack;
    updateEmergencyCommands();
}

void MainWindow::setPeriodColour(const QColor &lit)
{
    SevenSegmentTemplate &look = m_timeDisplay->segmentTemplate();
    look.fillActive = lit;
    look.fill = cBlack;
    look.strokeColor = cBlack;
    look.strokeKind = StrokeKind::None;
}

void MainWindow::handleClockStateChanged(ClockState state)
{
    const ShootingClock &clock = *m_clock;
    m_shownRemaining = remainingAtStart(state);
    logEvent(QStringLiteral("period"));
    if (!clock.isRunningSingleArrows()) {
        m_waveStrip->setText(clock.waveDisplayText());
        updateStartButton();
    }

    switch (state) {
    case ClockState::Stopped:
        m_timeDisplay->setValue(0);
        setPeriodColour(cRed);
        refreshTimeArea();
        m_waveStrip->setText(clock.waveDisplayText());
        // Also in single-arrow mode: the next press starts a round.
        updateStartCaption();
        if (!clock.isRunningSingleArrows() && !clock.isJudgeStopped()) {
            playSignal(3);
            // A round that ran to its end (not one a judge stopped and reset) is an end shot.
            m_endCounter.stepForward();
            showEndCount();
        }
        showNextAdvert();
        break;
    case ClockState::Preparation:
        // The clock's own time: the record may hold a loaded or saved value not yet applied.
        m_timeDisplay->setValue(clock.prepareTime());
        setPeriodColour(cRed);
        refreshTimeArea();
        if (!clock.isJudgeStopped())
            playSignal(2);
        break;
    case ClockState::Shooting:
        setPeriodColour(cGreen);
        refreshTimeArea();
        if (!clock.isJudgeStopped())
            playSignal(1);
        break;
    case ClockState::Closing:
        setPeriodColour(cYellow);
        refreshTimeArea();
        break;
    }
    updateEmergencyCommands();
}

void MainWindow::handleClockTimeChanged(int time)
{
    m_shownRemaining = time;
    m_timeDisplay->setValue(time);
    m_timeDisplay->segmentTemplate().strokeKind = StrokeKind::None;
    refreshTimeArea();
    // A wave started by the end of the one before runs from here on (its state event came
    // before its timer ran).
    updateEmergencyCommands();
}

void MainWindow::handleSingleArrowsFinished()
{
    m_timeDisplay->setVisible(false);
    logEvent(QStringLiteral("single-arrows-end"));
    // The clock has stopped: the next press starts a round, whatever the caption said before.
    updateStartCaption();
    playSignal(1);
    refreshTimeArea();
    updateEmergencyCommands();
}

void MainWindow::playSignal(int signal)
{
    logEvent(QStringLiteral("signal:%1").arg(signal));
    soundSignal(signal);
}

void MainWindow::soundSignal(int signal)
{
    if (signal < 1 || signal > static_cast<int>(m_signalPlayers.size()))
        return;
    if (SignalPlayer *player = m_signalPlayers[static_cast<std::size_t>(signal - 1)].get())
        player->Play();
}

void MainWindow::updateStartButton()
{
    updateStartCaption();
    m_timeDisplay->setVisible(m_clock->currentState() != ClockState::Stopped);
}

void MainWindow::updateStartCaption()
{
    // Names what a press does: Start from stopped, otherwise changeWave, which ends the round
    // from the last wave on (also when the number of waves was lowered below the current one).
    const ShootingClock &clock = *m_clock;
    if (clock.currentState() == ClockState::Stopped)
        m_startButton->setText(tr("Start"));
    else
        m_startButton->setText(clock.currentWave() >= clock.numberWaves() ? tr("Get Arrows") : tr("Change Wave"));
}

void MainWindow::refreshTimeArea()
{
    // The template is read when the cells paint; a repaint of the time area brings it on.
    m_timeArea->update();
    m_timeDisplay->update();
}

void MainWindow::createSignalPlayers()
{
    for (std::size_t i = 0; i < m_signalPlayers.size(); ++i) {
        if (m_deps.signalPlayers[i]) {
            m_signalPlayers[i] = std::move(m_deps.signalPlayers[i]);
            continue;
        }
        if (!m_signalOutput) {
            // Opened now and kept open: a signal never waits for an output to open.
            m_signalOutput = std::make_unique<SignalOutput>();
            connect(m_signalOutput.get(), &SignalOutput::notice, this,
                    [this](const QString &text) { m_messageBox->showNotice(this, text); });
            applySoundOutput();
        }
        m_signalPlayers[i] = std::make_unique<SignalVoice>(*m_signalOutput, int(i));
    }
}

void MainWindow::applySoundOutput()
{
    const QByteArray device = m_settings->soundOutput().toUtf8();
    if (m_signalOutput && m_signalOutput->device() != device)
        m_signalOutput->setDevice(device);
}

void MainWindow::loadSignalSounds()
{
    static const char *const cFiles[] = {"beep.wav", "beepbeep.wav", "beepbeepbeep.wav", "emergency.wav"};
    for (std::size_t i = 0; i < m_signalPlayers.size(); ++i) {
        const QString name = QString::fromLatin1(cFiles[i]);
        const QString path = m_programFolder + name;
        QString found = path;
        // An installed program keeps its sounds in the shared data folder, not beside itself.
        if (!QFileInfo(found).isFile() && !m_deps.dataFolder.isEmpty() && QFileInfo(m_deps.dataFolder + name).isFile())
            found = m_deps.dataFolder + name;
        if (!QFileInfo(found).isFile()) {
            m_messageBox->showInformation(this, path + QStringLiteral(" does not exist"));
            continue;
        }
        if (!m_signalPlayers[i]->load(found))
            m_messageBox->showInformation(this, found + QStringLiteral(" is not a playable WAV file"));
    }
}
