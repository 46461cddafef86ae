// The window's side of the judges' event log: what each line says of the clock, who caused
// the event, the log's problems shown as notices, and the menu entry that opens its folder.
#include "mainwindow.h"

#include "clocksettings.h"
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
    m_eventLog = m_deps.eventLog;
    m_eventLogAction->setEnabled(bool(m_eventLog));
    if (!m_eventLog)
        return;
    // Queued from the log's writer: the notice waits for nobody and never meets a tick.
    connect(m_eventLog.get(), &EventLog::problem, this,
            [this](const QString &text) { m_messageBox->showNotice(this, text); });
    // The run's first line: two runs on one day are told apart, and a judge sees which
    // program and which settings the clock started with.
    const QString settings = m_deps.settingsFileAtStart.isEmpty()
                                 ? QStringLiteral("default settings")
                                 : QStringLiteral("settings ") + QDir::toNativeSeparators(m_deps.settingsFileAtStart);
    EventLogEntry started;
    started.event = QStringLiteral("started");
    started.source = QStringLiteral("operator");
    started.detail = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
                     QStringLiteral(", ") + settings;
    m_eventLog->append(started);
}

void MainWindow::logEvent(const QString &event, const QString &detail)
{
    if (!m_eventLog)
        return;
    EventLogEntry entry;
    entry.event = event;
    entry.source = eventSource();
    entry.detail = detail;
    if (isAlternating()) {
        describeAlternating(entry);
    } else {
        const ShootingClock &clock = *m_clock;
        const ClockState state = clock.currentState();
        // Before the first start the clock has no wave yet; a start is always the first one's.
        entry.wave = clock.waveNames().value(std::max(clock.currentWave(), 1) - 1);
        entry.period = clockStateName(state);
        entry.remaining = state == ClockState::Stopped ? -1 : m_shownRemaining;
    }
    m_eventLog->append(entry);
}

void MainWindow::describeAlternating(EventLogEntry &entry) const
{
    const AlternatingClock &clock = *m_alternatingClock;
    const AlternatingSettings &names = m_settings->alternating();
    const auto label = [&names](AlternatingSide side) {
        const QString name = side == AlternatingSide::Left ? names.leftName : names.rightName;
        if (!name.trimmed().isEmpty())
            return name.trimmed();
        return side == AlternatingSide::Left ? QStringLiteral("left") : QStringLiteral("right");
    };
    switch (clock.phase()) {
    case AlternatingPhase::WalkUp:
        entry.period = QStringLiteral("walk-up");
        entry.remaining = clock.walkUpRemaining();
        break;
    case AlternatingPhase::Shooting:
        entry.wave = label(clock.activeSide());
        entry.period = clockStateName(ClockState::Shooting);
        entry.remaining = clock.remaining(clock.activeSide());
        break;
    case AlternatingPhase::Stopped:
    case AlternatingPhase::Finished:
        entry.period = clockStateName(ClockState::Stopped);
        break;
    }
    const QString sides = QStringLiteral("%1 %2, %3 %4")
                              .arg(label(AlternatingSide::Left))
                              .arg(clock.remaining(AlternatingSide::Left))
                              .arg(label(AlternatingSide::Right))
                              .arg(clock.remaining(AlternatingSide::Right));
    entry.detail = entry.detail.isEmpty() ? sides : entry.detail + QStringLiteral("; ") + sides;
}

QString MainWindow::eventSource() const
{
    if (!m_commandSource.isEmpty() && QThread::currentThread()->loopLevel() == m_commandLoopLevel)
        return m_commandSource;
    return QStringLiteral("clock");
}

void MainWindow::runCommand(const std::function<void()> &command)
{
    QString source = QStringLiteral("operator");
    if (m_remoteCommands && !m_remoteCommands->currentSender().isEmpty())
        source = m_remoteCommands->currentSender();
    const QString saved = std::exchange(m_commandSource, source);
    const int savedLevel = std::exchange(m_commandLoopLevel, QThread::currentThread()->loopLevel());
    runGuarded(command, *m_messageBox, this);
    m_commandSource = saved;
    m_commandLoopLevel = savedLevel;
}

int MainWindow::remainingAtStart(ClockState state) const
{
    const ShootingClock &clock = *m_clock;
    const int shooting = clock.isRunningSingleArrows() ? clock.singleArrowTime() * m_singleArrows : clock.totalTime();
    switch (state) {
    case ClockState::Stopped:
        return 0;
    case ClockState::Preparation:
        return clock.prepareTime();
    case ClockState::Shooting:
        return shooting;
    case ClockState::Closing:
        return std::min(clock.yellowTime(), shooting);
    }
    return 0;
}

void MainWindow::openEventLogFolder()
{
    if (!m_eventLog)
        return;
    const QString folder = m_eventLog->folder();
    // Before the first event of the day the folder may not exist yet; the file manager
    // should still open where the files will be.
    QDir().mkpath(folder);
    const QString address = QUrl::fromLocalFile(folder).toString();
    if (!m_deps.folderOpener)
        m_deps.folderOpener = std::make_shared<DesktopLinkOpener>();
    if (!m_deps.folderOpener->openUrl(address))
        m_messageBox->showNotice(this, tr("The event log's folder could not be opened: %1").arg(folder));
}
