// The window's side of the judges' event log: the run's first line, who caused a command, the
// log's problems shown as notices, and the menu entry that opens its folder.
#include "mainwindow.h"

#include "clockcontrol.h"
#include "commandguard.h"
#include "eventlog.h"
#include "linkopener.h"
#include "messagebox.h"
#include "remotecommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QUrl>

#include <algorithm>

#include <utility>

void MainWindow::connectEventLog()
{
    const std::shared_ptr<EventLog> &log = m_control->eventLog();
    m_eventLogAction->setEnabled(bool(log));
    if (!log)
        return;
    // Queued from the log's writer: the notice waits for nobody and never meets a tick.
    connect(log.get(), &EventLog::problem, this, [this](const QString &text) { m_messageBox->showNotice(this, text); });
    // The run's first line: two runs on one day are told apart, and a judge sees which
    // program and which settings the clock started with.
    const QString settings = m_deps.settingsFileAtStart.isEmpty()
                                 ? QStringLiteral("default settings")
                                 : QStringLiteral("settings ") + QDir::toNativeSeparators(m_deps.settingsFileAtStart);
    m_control->logStarted(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
                          QStringLiteral(", ") + settings);
}

void MainWindow::runCommand(const std::function<void()> &command)
{
    QString source = QStringLiteral("operator");
    if (m_remoteCommands && !m_remoteCommands->currentSender().isEmpty())
        source = m_remoteCommands->currentSender();
    m_control->runAs(source, [&] { runGuarded(command, *m_messageBox, this); });
}

void MainWindow::openEventLogFolder()
{
    if (!m_control->eventLog())
        return;
    const QString folder = m_control->eventLog()->folder();
    // Before the first event of the day the folder may not exist yet; the file manager
    // should still open where the files will be.
    QDir().mkpath(folder);
    const QString address = QUrl::fromLocalFile(folder).toString();
    if (!m_deps.folderOpener)
        m_deps.folderOpener = std::make_shared<DesktopLinkOpener>();
    if (!m_deps.folderOpener->openUrl(address))
        m_messageBox->showNotice(this, tr("The event log's folder could not be opened: %1").arg(folder));
}
