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

void MainWindow::startSingleArrows(int noArrows)
{
    hideAdvert();
    m_timeDisplay->setVisible(true);
    int curTime = 0;
    ClockState curState = ClockState::Stopped;
    m_clock->startSingleArrows(noArrows, true, curTime, curState);
    m_timeDisplay->setValue(curTime);
    refreshTimeArea();
    m_waveStrip->setText(judgeText());
}

void MainWindow::startSingleArrows1()
{
    startSingleArrows(1);
}

void MainWindow::startSingleArrows2()
{
    startSingleArrows(2);
}

void MainWindow::startSingleArrows3()
{
    startSingleArrows(3);
}

void MainWindow::startSingleArrows4()
{
    startSingleArrows(4);
}

void MainWindow::startSingleArrows5()
{
    startSingleArrows(5);
}

void MainWindow::startSingleArrows6()
{
    startSingleArrows(6);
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

void MainWindow::judgeStopFromMenu()
{
    judgeStop();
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

void MainWindow::reorderLeftImageClicked()
{
    m_reorderLeftAction->trigger();
}

void MainWindow::reorderRightImageClicked()
{
    m_reorderRightAction->trigger();
}
