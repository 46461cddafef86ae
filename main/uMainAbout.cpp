// The about command.
#include "uFrmAbout.h"
#include "uMain.h"

void TfrmMainArcheryTimer::acAboutExecute()
{
    TfrmAbout::ShowAboutBox();
}
