// The main window's side of the remote control: the service and the commands it
// publishes, the run's random password at start-up, and unpairing every remote when the
// window closes.
#include "mainwindow.h"

#include "clockcontrol.h"
#include "clocksettings.h"
#include "remotecommands.h"
#include "remotedisplayfeed.h"
#include "remoteserver.h"

#include <QThread>

#include <utility>

void MainWindow::publishRemoteCommands(RemoteCommands &commands) const
{
    // The ids are the protocol's (see remote/PROTOCOL.md), in its published order.
    const std::pair<QString, QAction *> published[] = {
        {QStringLiteral("start"), m_startAction},
        {QStringLiteral("arrows-1"), m_arrows1Action},
        {QStringLiteral("arrows-2"), m_arrows2Action},
        {QStringLiteral("arrows-3"), m_arrows3Action},
        {QStringLiteral("arrows-4"), m_arrows4Action},
        {QStringLiteral("arrows-5"), m_arrows5Action},
        {QStringLiteral("arrows-6"), m_arrows6Action},
        {QStringLiteral("reorder-left"), m_reorderLeftAction},
        {QStringLiteral("reorder-right"), m_reorderRightAction},
        {QStringLiteral("music"), m_musicAction},
        {QStringLiteral("judge-stop"), m_judgeStopAction},
        {QStringLiteral("stop-single-arrows"), m_stopSingleArrowsAction},
        {QStringLiteral("emergency-stop"), m_emergencyStopAction},
        {QStringLiteral("resume"), m_resumeAction},
        {QStringLiteral("previous-end"), m_previousEndAction},
        {QStringLiteral("next-end"), m_nextEndAction},
        {QStringLiteral("reset-ends"), m_resetEndsAction},
        {QStringLiteral("reset-round"), m_resetRoundAction},
        {QStringLiteral("reset-wave"), m_resetWaveAction},
    };
    for (const auto &[id, action] : published)
        commands.addAction(id, action);
}

// Start-up, last step. The service and the commands are the window's components: the service
// is on from its creation; the commands are the window's own actions, so a remote's command
// runs exactly like a click. The password is the record's, which a new record draws at random
// for this run: no built-in password opens the clock to everyone on the network.
void MainWindow::setDefaultRemotePassword()
{
    if (!m_remoteServer) {
        m_remoteServer = new RemoteServer(this);
        m_remoteServer->setObjectName(QStringLiteral("remoteServer"));
        m_remoteServer->setText(QStringLiteral("NocklineHub"));
        m_remoteCommands = new RemoteCommands(this);
        m_remoteCommands->setObjectName(QStringLiteral("remoteCommands"));
        m_remoteCommands->setManager(m_remoteServer);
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
            // What the remotes may run now is the face's word, as for the window's own buttons.
            state.disabledCommands = face.disabledCommands;
            if (!face.emergencyOffered)
                state.disabledCommands << QStringLiteral("emergency-stop");
            if (!face.resumeOffered)
                state.disabledCommands << QStringLiteral("resume");
            if (!face.resetOffered)
                state.disabledCommands << QStringLiteral("reset-round") << QStringLiteral("reset-wave");
            state.endCount = face.endCount;
            if (face.endCount.isEmpty())
                state.disabledCommands << QStringLiteral("previous-end") << QStringLiteral("next-end")
                                       << QStringLiteral("reset-ends");
            return state;
        });
    }
    m_remoteServer->setPassword(m_settings->password());
}

// Every close of the window: unpair every paired remote, from the last paired to the first,
// because each unpairing removes its entry. The close always goes ahead.
void MainWindow::shutdownRemote()
{
    if (!m_remoteServer)
        return;
    for (int i = m_remoteServer->pairedManagerCount() - 1; i >= 0; --i)
        m_remoteServer->unPairManager(m_remoteServer->pairedManager(i));
}
