// The main window's side of the remote control: the tethering manager and app profile that
// publish twelve of the window's actions, the run's random password at start-up, and unpairing
// every remote when the window closes.
#include "mainwindow.h"

#include "actionbutton.h"
#include "sevensegmentdisplay.h"
#include "clocksettings.h"
#include "remotecommands.h"
#include "remoteserver.h"

#include <QLabel>

#include <cstdio>

namespace {

RemoteServer *remoteServerOf(const QObject *aWindow)
{
    return aWindow->findChild<RemoteServer *>(QStringLiteral("TetheringManager1"), Qt::FindDirectChildrenOnly);
}

} // namespace

// Start-up, last step. The manager and the profile are the window's components: the manager
// is on from its creation; the profile publishes the window's own actions, so a remote's
// command runs exactly like a click. The password is the record's, which a new record draws
// at random for this run: no built-in password opens the clock to everyone on the network.
void MainWindow::setDefaultRemotePassword()
{
    RemoteServer *remoteServer = remoteServerOf(this);
    if (!remoteServer) {
        remoteServer = new RemoteServer(this);
        remoteServer->setObjectName(QStringLiteral("TetheringManager1"));
        remoteServer->setText(QStringLiteral("NocklineHub"));
        auto *remoteCommands = new RemoteCommands(this);
        remoteCommands->setObjectName(QStringLiteral("TetheringAppProfile1"));
        remoteCommands->setManager(remoteServer);
        remoteCommands->setGroup(QStringLiteral("NocklineFMX"));
        remoteCommands->setText(QStringLiteral("TetheringAppProfile1"));
        remoteCommands->bindActions(this);
        remoteCommands->setOnReadState([this] {
            RemoteClockState state;
            state.time = m_timeDisplay->value();
            state.colour = m_timeDisplay->segmentTemplate().fillActive.rgba();
            state.displayVisible = !m_timeDisplay->isHidden();
            state.strip = m_waveStrip->text();
            state.stripVisible = !m_stripArea->isHidden();
            state.startCaption = m_startButton->text();
            return state;
        });
    }
    remoteServer->setPassword(m_settings->password());
}

// Every close of the window: unpair every paired remote, from the last paired to the first,
// because each unpairing removes its entry. The close always goes ahead.
void MainWindow::shutdownRemote()
{
    RemoteServer *remoteServer = remoteServerOf(this);
    if (!remoteServer)
        return;
    for (int i = remoteServer->pairedManagerCount() - 1; i >= 0; --i)
        remoteServer->unPairManager(remoteServer->pairedManager(i));
}
