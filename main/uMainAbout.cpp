// The about command (issue 10).
#include "uMain.h"

void TfrmMainArcheryTimer::acAboutExecute() {}
