// Operator commands besides Start: single arrows, judge stop, resets and wave rotation.
// Each calls one operation of the clock; the clock's events then run the reactions, which
// do much of the visible work (colours, signals, the strip outside single-arrow mode).
#include "mainwindow.h"

#include "sevensegmentdisplay.h"

#include <QAction>
#include <QLabel>

namespace {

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
    m_clock->startSingleArrows(arrows, true);
    m_timeDisplay->setValue(m_clock->currentTime());
    refreshTimeArea();
    m_waveStrip->setText(judgeText());
}

void MainWindow::stopSingleArrows()
{
    m_clock->stopSingleArrows();
}

void MainWindow::judgeStop()
{
    m_clock->judgeStop();
    m_waveStrip->setText(judgeText());
    m_resetRoundAction->setVisible(true);
    m_resetWaveAction->setVisible(true);
    m_timeDisplay->setVisible(false);
}

void MainWindow::resetRound()
{
    m_clock->resetRound();
}

void MainWindow::resetWave()
{
    m_clock->resetWave();
    updateStartButton();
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
