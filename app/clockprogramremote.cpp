// The program's side of the remote control: the service, the operator's commands it publishes
// (the clock control's own commands, offered as the face offers them), and closing the remotes'
// connections when the window closes.
#include "clockprogram.h"

#include "clockcontrol.h"
#include "clockfacepublisher.h"
#include "clocksettings.h"
#include "commandguard.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "remotecommands.h"
#include "remotedisplayfeed.h"
#include "remotepairingstore.h"
#include "remoteserver.h"

void ClockProgram::publishRemoteCommands(RemoteCommands &commands)
{
    ClockControl *control = m_control.get();
    // A command of the phone runs as that phone's, and its error goes back to it.
    // The program is held by pointer, not as `this` captured again inside a lambda, which the
    // sanitizer's type check misreads.
    ClockProgram *const program = this;
    const auto run = [program](std::function<void()> command) {
        return [program, command = std::move(command)] {
            const RemoteCommands *sender = program->m_remoteCommands;
            program->m_control->runAs(sender ? sender->currentSender() : QString(), command);
        };
    };
    const auto clock = [&](const char *id, void (ClockControl::*command)()) {
        const QString name = QString::fromLatin1(id);
        commands.addCommand(name, run([control, command] { (control->*command)(); }),
                            [control, name] { return offers(control->face(), name); });
    };
    // The ids are the protocol's (see remote/PROTOCOL.md), in its published order.
    clock("start", &ClockControl::startOrChangeWave);
    for (int arrows = 1; arrows <= 6; ++arrows) {
        const QString name = QStringLiteral("arrows-%1").arg(arrows);
        commands.addCommand(name, run([control, arrows] { control->startSingleArrows(arrows); }),
                            [control, name] { return offers(control->face(), name); });
    }
    clock("reorder-left", &ClockControl::reorderWavesLeft);
    clock("reorder-right", &ClockControl::reorderWavesRight);
    commands.addCommand(QStringLiteral("music"), run([this] { startOrStopMusic(); }),
                        [control] { return offers(control->face(), QStringLiteral("music")); });
    clock("judge-stop", &ClockControl::judgeStop);
    clock("stop-single-arrows", &ClockControl::stopSingleArrows);
    clock("emergency-stop", &ClockControl::emergencyStop);
    clock("resume", &ClockControl::resumeAfterEmergency);
    clock("previous-end", &ClockControl::previousEnd);
    clock("next-end", &ClockControl::nextEnd);
    clock("reset-ends", &ClockControl::resetEnds);
    clock("reset-round", &ClockControl::resetRound);
    clock("reset-wave", &ClockControl::resetWave);
    // Offered while there is a command of the last 30 s to take back; the face does not know.
    commands.addCommand(QStringLiteral("undo"), run([control] { control->undo(); }),
                        [control] { return !control->undoableCommand().isEmpty(); });
}

// Start-up, last step. The service is on from its creation. The password is the record's,
// which a new record draws at random for this run unless the run before kept one: no built-in
// password opens the clock to everyone on the network. The pairings the run before kept are
// back before the port opens; set to the same password, the service keeps them.
void ClockProgram::createRemote(const RemoteKept &kept)
{
    m_remoteServer = new RemoteServer(RemoteKeeping{m_remoteStore, kept}, this);
    m_remoteServer->setObjectName(QStringLiteral("remoteServer"));
    // From the network thread, queued: a store that fails waits for nobody.
    connect(m_remoteServer, &RemoteServer::notice, this, &ClockProgram::showQueuedNotice);
    m_remoteServer->setText(QStringLiteral("NocklineHub"));
    m_remoteCommands = new RemoteCommands(this);
    m_remoteCommands->setObjectName(QStringLiteral("remoteCommands"));
    m_remoteCommands->setServer(m_remoteServer);
    m_remoteCommands->setGroup(QStringLiteral("NocklineFMX"));
    m_remoteCommands->setText(QStringLiteral("commands"));
    publishRemoteCommands(*m_remoteCommands);
    m_remoteCommands->setOnRun([this](const QString &command, const QString &sender) {
        m_control->runAs(sender, [&] { m_control->logEvent(QStringLiteral("remote-command:%1").arg(command)); });
    });
    // Phones and follower displays get the face as it changes.
    connect(m_control.get(), &ClockControl::faceChanged, m_remoteServer, &RemoteServer::setClockFace);
    m_remoteServer->setClockFace(m_control->face());
    m_remoteCommands->setOnReadState([this] {
        const ClockFace &face = m_control->face();
        RemoteClockState state;
        state.time = face.time;
        state.colour = face.colour;
        state.displayVisible = face.digitsVisible;
        state.strip = face.strip;
        state.stripVisible = face.stripVisible;
        state.startCaption = face.startCaption;
        state.alternating = RemoteDisplayFeed::alternating(face, false, -1);
        state.emergency = face.emergencyStopped;
        state.endCount = face.endCount;
        // What the remotes may run now is the face's word, as for the window's own buttons.
        state.disabledCommands = face.disabledCommands;
        return state;
    });
    m_remoteServer->setPassword(m_settings->password());
}

// Every close of the window: the remotes' connections end, their pairings do not. A close may
// be a mistake or a restart (an update, the operator's wrong window); ending every pairing
// would make each judge pair again. What ends pairings for good is the operator's word for it:
// Disconnect all phones, a new password, the remote control switched off.
void ClockProgram::shutdownRemote()
{
    if (m_remoteServer)
        m_remoteServer->shutDown();
}
