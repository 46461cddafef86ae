// The setup command: the setup dialog and applying its result (issue 6).
#include "uMain.h"

void TfrmMainArcheryTimer::ActSetupExecute() {}
