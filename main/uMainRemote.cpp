// The main window's side of the remote control (issue 9).
#include "uMain.h"

// Start-up: the remote control starts with the settings record's default password.
void TfrmMainArcheryTimer::SetDefaultRemotePassword() {}

// Every close of the window: unpair all paired remotes.
void TfrmMainArcheryTimer::ShutdownRemote() {}
