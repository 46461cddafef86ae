// Operator commands besides Start: single arrows, judge stop, resets, wave rotation (issue 4).
#include "uMain.h"

void TfrmMainArcheryTimer::RunSingleArrows(int NoArrows)
{
    Q_UNUSED(NoArrows);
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
void TfrmMainArcheryTimer::acStopSingleArrowsExecute() {}
void TfrmMainArcheryTimer::JudgeStopCommand() {}
void TfrmMainArcheryTimer::AcJudgeStopExecute()
{
    JudgeStopCommand();
}
void TfrmMainArcheryTimer::AcResetRoundExecute() {}
void TfrmMainArcheryTimer::AcResetWaveExecute() {}
void TfrmMainArcheryTimer::AcReorderWaveLeftExecute() {}
void TfrmMainArcheryTimer::AcReorderWaveRightExecute() {}
void TfrmMainArcheryTimer::imgLeftClick()
{
    AcReorderWaveLeft->trigger();
}
void TfrmMainArcheryTimer::imgRightClick()
{
    AcReorderWaveRight->trigger();
}
