// Operator commands besides Start: single arrows, judge stop, resets and wave rotation.
// Each calls one operation of the clock; the clock's events then run the reactions, which
// do much of the visible work (colours, signals, the strip outside single-arrow mode).
#include "uMain.h"

#include "TSevenSegLED.h"

#include <QAction>
#include <QLabel>

namespace {

// The strip while single arrows run and after a judge stop.
QString JudgeText()
{
    return QStringLiteral("JUDGE");
}

} // namespace

void TfrmMainArcheryTimer::RunSingleArrows(int NoArrows)
{
    HideAdvert();
    ledTime->setVisible(true);
    int curTime = 0;
    TArcheryStopWatchState curState = TArcheryStopWatchState::Stopped;
    fArcheryStopWatch->StartSingleArrows(NoArrows, true, curTime, curState);
    ledTime->SetValue(curTime);
    RefreshTimeArea();
    lblOrder->setText(JudgeText());
}

void TfrmMainArcheryTimer::Act1ArrowExecute()
{
    RunSingleArrows(1);
}

void TfrmMainArcheryTimer::Act2ArrowExecute()
{
    RunSingleArrows(2);
}

void TfrmMainArcheryTimer::Act3ArrowExecute()
{
    RunSingleArrows(3);
}

void TfrmMainArcheryTimer::Act4ArrowExecute()
{
    RunSingleArrows(4);
}

void TfrmMainArcheryTimer::Act5ArrowExecute()
{
    RunSingleArrows(5);
}

void TfrmMainArcheryTimer::Act6ArrowExecute()
{
    RunSingleArrows(6);
}

void TfrmMainArcheryTimer::acStopSingleArrowsExecute()
{
    fArcheryStopWatch->StopSingleArrows();
}

void TfrmMainArcheryTimer::JudgeStopCommand()
{
    fArcheryStopWatch->JudgeStop();
    lblOrder->setText(JudgeText());
    AcResetRound->setVisible(true);
    AcResetWave->setVisible(true);
    ledTime->setVisible(false);
}

void TfrmMainArcheryTimer::AcJudgeStopExecute()
{
    JudgeStopCommand();
}

void TfrmMainArcheryTimer::AcResetRoundExecute()
{
    fArcheryStopWatch->ResetRound();
}

void TfrmMainArcheryTimer::AcResetWaveExecute()
{
    fArcheryStopWatch->ResetWave();
    UpdateStartButton();
}

void TfrmMainArcheryTimer::AcReorderWaveLeftExecute()
{
    fArcheryStopWatch->DoReorderWaves(TWaveDirection::left, true);
    lblOrder->setText(fArcheryStopWatch->WaveDisplayText());
}

void TfrmMainArcheryTimer::AcReorderWaveRightExecute()
{
    fArcheryStopWatch->DoReorderWaves(TWaveDirection::right, true);
    lblOrder->setText(fArcheryStopWatch->WaveDisplayText());
}

void TfrmMainArcheryTimer::imgLeftClick()
{
    AcReorderWaveLeft->trigger();
}

void TfrmMainArcheryTimer::imgRightClick()
{
    AcReorderWaveRight->trigger();
}
