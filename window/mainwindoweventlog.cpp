// The window's commands as the operator's, and the menu entry that opens the event log's folder.
#include "mainwindow.h"

#include "clockcontrol.h"
#include "commandguard.h"
#include "eventlog.h"
#include "linkopener.h"
#include "messagebox.h"

#include <QAction>
#include <QDir>
#include <QUrl>

void MainWindow::runCommand(const std::function<void()> &command)
{
    m_control.runAs(QStringLiteral("operator"), [&] { runGuarded(command, *m_messageBox, this); });
}

void MainWindow::openEventLogFolder()
{
    if (!m_control.eventLog())
        return;
    const QString folder = m_control.eventLog()->folder();
    // Before the first event of the day the folder may not exist yet; the file manager
    // should still open where the files will be.
    QDir().mkpath(folder);
    const QString address = QUrl::fromLocalFile(folder).toString();
    if (!m_folderOpener)
        m_folderOpener = std::make_shared<DesktopLinkOpener>();
    if (!m_folderOpener->openUrl(address))
        m_messageBox->showNotice(this, tr("The event log's folder could not be opened: %1").arg(folder));
}
