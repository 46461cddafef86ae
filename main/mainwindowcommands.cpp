// Operator commands besides Start: single arrows, judge stop, emergency stop and resume,
// resets and wave rotation.
// Each calls one operation of the clock; the clock's events then run the reactions, which
// do much of the visible work (colours, signals, the strip outside single-arrow mode).
#include "mainwindow.h"

#include "sevensegmentdisplay.h"

#include <QAction>
#include <QLabel>

#include <utility>

namespace {

const QColor cStripText(0xFF, 0xF8, 0xDC);
const QColor cStripAlarm(0xFF, 0x00, 0x00);

// The strip during an emergency stop, in red.
QString emergencyText()
{
    return QStringLiteral("STOP");
}

// The strip while single arrows run and after a judge stop.
QString judgeText()
{
    return QStringLiteral("JUDGE");
}

} // namespace

void MainWindow::startSingleArrows(int arrows)
{
    hideAdvert();
    m_timeDisplay->setVisible(true);
    m_singleArrows = arrows;
    logEvent(QStringLiteral("single-arrows:%1").arg(arrows));
    m_clock->startSingleArrows(arrows, true);
    m_timeDisplay->setValue(m_clock->currentTime());
    refreshTimeArea();
    m_waveStrip->setText(judgeText());
    updateEmergencyCommands();
}

void MainWindow::stopSingleArrows()
{
    logEvent(QStringLiteral("stop-single-arrows"));
    m_clock->stopSingleArrows();
    updateEmergencyCommands();
}

void MainWindow::judgeStop()
{
    logEvent(QStringLiteral("judge-stop"));
    m_clock->judgeStop();
    m_waveStrip->setText(judgeText());
    m_resetRoundAction->setVisible(true);
    m_resetWaveAction->setVisible(true);
    m_timeDisplay->setVisible(false);
    updateEmergencyCommands();
}

void MainWindow::emergencyStop()
{
    if (!m_clock->pause())
        return;
    logEvent(QStringLiteral("emergency-stop"));
    // The signal first: the archers must hear it at once.
    playSignal(4);
    m_timeDisplay->setValue(m_clock->currentTime());
    refreshTimeArea();
    m_waveStrip->setText(emergencyText());
    m_resetRoundAction->setVisible(true);
    m_resetWaveAction->setVisible(true);
    updateEmergencyCommands();
}

void MainWindow::resumeAfterEmergency()
{
    if (!m_clock->resume())
        return;
    logEvent(QStringLiteral("resume"));
    playSignal(1);
    m_resetRoundAction->setVisible(false);
    m_resetWaveAction->setVisible(false);
    m_waveStrip->setText(m_clock->isRunningSingleArrows() ? judgeText() : m_clock->waveDisplayText());
    updateEmergencyCommands();
}

void MainWindow::updateEmergencyCommands()
{
    const ShootingClock &clock = *m_clock;
    const bool paused = clock.isPaused();
    const bool running = !paused && clock.currentState() != ClockState::Stopped && clock.isTimerActive();
    for (const auto &[action, offered] : {std::pair{m_emergencyStopAction, running}, std::pair{m_resumeAction, paused}}) {
        action->setVisible(offered);
        action->setEnabled(offered);
    }
    setStripAlarm(paused);
}

void MainWindow::setStripAlarm(bool alarm)
{
    if (alarm == m_stripAlarm)
        return;
    m_stripAlarm = alarm;
    QPalette text = m_waveStrip->palette();
    text.setColor(QPalette::WindowText, alarm ? cStripAlarm : cStripText);
    m_waveStrip->setPalette(text);
}

void MainWindow::resetRound()
{
    const bool emergency = m_clock->isPaused();
    logEvent(QStringLiteral("reset-round"));
    m_clock->resetRound();
    leaveEmergencyStrip(emergency);
}

void MainWindow::resetWave()
{
    const bool emergency = m_clock->isPaused();
    logEvent(QStringLiteral("reset-wave"));
    m_clock->resetWave();
    updateStartButton();
    leaveEmergencyStrip(emergency);
}

void MainWindow::leaveEmergencyStrip(bool emergency)
{
    // A reset that changes no state leaves the strip as it was; STOP goes with the emergency.
    if (emergency && m_waveStrip->text() == emergencyText())
        m_waveStrip->setText(m_clock->waveDisplayText());
    updateEmergencyCommands();
}

void MainWindow::reorderWavesLeft()
{
    m_clock->reorderWaves(WaveDirection::Left, true);
    m_waveStrip->setText(m_clock->waveDisplayText());
}

void MainWindow::reorderWavesRight()
{
    m_clock->reorderWaves(WaveDirection::Right, true);
    m_waveStrip->setText(m_clock->waveDisplayText());
}
