// Operator commands besides Start: single arrows, judge stop, emergency stop and resume,
// resets and wave rotation. Each runs through the published clock face, which runs the
// clock's operation; what the screens show comes from the face, the signals from the
// clock's events.
#include "mainwindow.h"

#include "clockfacepublisher.h"

#include <QAction>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

const QColor cStripText(0xFF, 0xF8, 0xDC);
const QColor cStripAlarm(0xFF, 0x00, 0x00);

} // namespace

void MainWindow::startSingleArrows(int arrows)
{
    hideAdvert();
    m_singleArrows = arrows;
    logEvent(QStringLiteral("single-arrows:%1").arg(arrows));
    m_clockFace->startSingleArrows(arrows);
}

void MainWindow::stopSingleArrows()
{
    logEvent(QStringLiteral("stop-single-arrows"));
    m_clockFace->stopSingleArrows();
}

void MainWindow::judgeStop()
{
    logEvent(QStringLiteral("judge-stop"));
    m_clockFace->judgeStop();
}

void MainWindow::emergencyStop()
{
    // The log and the emergency signal follow from the face's emergencyStopped event, before
    // the face changes.
    m_clockFace->emergencyStop();
}

void MainWindow::resumeAfterEmergency()
{
    m_clockFace->resumeAfterEmergency();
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
    logEvent(QStringLiteral("reset-round"));
    const QScopedValueRollback resetting(m_resetting, true);
    m_clockFace->resetRound();
}

void MainWindow::resetWave()
{
    logEvent(QStringLiteral("reset-wave"));
    const QScopedValueRollback resetting(m_resetting, true);
    m_clockFace->resetWave();
}

void MainWindow::reorderWavesLeft()
{
    m_clockFace->reorderWaves(WaveDirection::Left);
}

void MainWindow::reorderWavesRight()
{
    m_clockFace->reorderWaves(WaveDirection::Right);
}
