#pragma once
// The remote benchmarks' commands: every id of the protocol published as a plain action, as
// the program publishes them, with a clock state that never changes.

#include "remotecommands.h"

#include <QAction>

inline void publishEveryCommand(RemoteCommands &commands, QObject &owner)
{
    commands.setGroup(QStringLiteral("NocklineFMX"));
    commands.setText(QStringLiteral("commands"));
    for (const QString &id : RemoteCommands::commandIds())
        commands.addAction(id, new QAction(id, &owner));
    commands.setOnReadState([] { return RemoteClockState{}; });
}
