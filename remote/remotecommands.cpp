#include "remotecommands.h"

#include "archeryerror.h"
#include "commanderrorcapture.h"
#include "remoteserver.h"

#include <QAction>
#include <QColor>

RemoteCommands::RemoteCommands(QObject *parent) : QObject(parent) {}

RemoteCommands::~RemoteCommands()
{
    if (m_server)
        m_server->detachCommands(this);
}

QStringList RemoteCommands::commandIds()
{
    return {QStringLiteral("start"), QStringLiteral("arrows-1"), QStringLiteral("arrows-2"), QStringLiteral("arrows-3"),
            QStringLiteral("arrows-4"), QStringLiteral("arrows-5"), QStringLiteral("arrows-6"),
            QStringLiteral("reorder-left"), QStringLiteral("reorder-right"), QStringLiteral("music"),
            QStringLiteral("judge-stop"), QStringLiteral("stop-single-arrows"),
            // Added within version 2, after the others: a remote that knows the first twelve
            // by their place finds them where they were.
            QStringLiteral("emergency-stop"), QStringLiteral("resume"),
            // Added later within version 2: the end counter, stepped as from the window's menu.
            QStringLiteral("previous-end"), QStringLiteral("next-end"), QStringLiteral("reset-ends"),
            // And the judge's two resets, offered while the window shows them.
            QStringLiteral("reset-round"), QStringLiteral("reset-wave"),
            // And Undo, offered while there is a command of the last 30 s to take back.
            QStringLiteral("undo")};
}

void RemoteCommands::setServer(RemoteServer *server)
{
    if (m_server == server)
        return;
    if (m_server)
        m_server->detachCommands(this);
    m_server = server;
    if (m_server)
        m_server->attachCommands(this);
}

void RemoteCommands::setGroup(const QString &group)
{
    m_group = group;
    if (m_server)
        m_server->commandsChanged();
}

void RemoteCommands::setText(const QString &text)
{
    m_text = text;
    if (m_server)
        m_server->commandsChanged();
}

void RemoteCommands::addAction(const QString &name, QAction *action, bool isPublic, bool notifyUpdates)
{
    LocalAction local;
    local.name = name;
    local.action = action;
    local.isPublic = isPublic;
    local.notifyUpdates = notifyUpdates;
    m_actions.append(std::move(local));
    if (m_server)
        m_server->commandsChanged();
}

void RemoteCommands::addCommand(const QString &name, std::function<void()> run, std::function<bool()> offered)
{
    LocalAction local;
    local.name = name;
    local.run = std::move(run);
    local.offered = std::move(offered);
    m_actions.append(std::move(local));
    if (m_server)
        m_server->commandsChanged();
}

bool RemoteCommands::isOffered(const LocalAction &local)
{
    if (local.run)
        return !local.offered || local.offered();
    return local.action && local.action->isEnabled();
}

QStringList RemoteCommands::publicNames() const
{
    QStringList names;
    for (const LocalAction &local : m_actions)
        if (local.isPublic)
            names << local.name;
    return names;
}

void RemoteCommands::run(const QString &name, RunDone done, const QString &sender)
{
    m_queue.append({name, std::move(done), sender});
    scheduleNext();
}

void RemoteCommands::scheduleNext()
{
    if (m_scheduled || m_running || m_queue.isEmpty())
        return;
    m_scheduled = true;
    // Always from the event loop, never from inside the network code that received the
    // request, so a command meets the window in the same state as a click would.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            runNext();
        },
        Qt::QueuedConnection);
}

void RemoteCommands::runNext()
{
    // A command that opens a nested event loop must not have the next one run inside it.
    if (m_running || m_queue.isEmpty())
        return;
    Queued next = m_queue.takeFirst();
    bool failed = false;
    QString error;
    m_running = true;
    m_currentSender = next.sender;
    try {
        if (m_onRun)
            m_onRun(next.name, next.sender);
        // The window's guard hands the command's error to this capture, not to a box.
        CommandErrorCapture capture;
        for (const LocalAction &local : std::as_const(m_actions)) {
            if (!local.isPublic || local.name != next.name)
                continue;
            if (local.run) {
                // As a click on a button that is not offered: nothing.
                if (isOffered(local))
                    local.run();
            } else if (local.action) {
                trigger(local.action);
            }
            break;
        }
        failed = capture.failed();
        error = capture.message();
    } catch (const ArcheryError &e) {
        failed = true;
        error = e.message();
    } catch (const std::exception &e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        error = tr("The command failed");
    }
    m_running = false;
    m_currentSender.clear();
    if (next.done) {
        try {
            next.done(failed, error);
        } catch (...) {
            // The answer to a remote is best effort; the clock goes on.
        }
    }
    scheduleNext();
}

void RemoteCommands::trigger(QAction *action)
{
    // What QAction::trigger does, done here so that an error raised by the command unwinds
    // only through code built to clean up after exceptions (Qt's widget and GUI code is not).
    if (!action->isEnabled())
        return; // as with a click on a disabled button
    if (action->isCheckable())
        action->setChecked(!action->isChecked());
    emit action->triggered(action->isChecked());
}

QJsonObject RemoteCommands::stateSnapshot() const
{
    const RemoteClockState state = m_onReadState ? m_onReadState() : RemoteClockState{};
    QJsonObject enabled;
    for (const LocalAction &local : m_actions)
        if (local.isPublic)
            enabled.insert(local.name, isOffered(local) && !state.disabledCommands.contains(local.name));
    QJsonObject snapshot{{QStringLiteral("time"), state.time},
                         {QStringLiteral("colour"), QColor::fromRgb(state.colour).name()},
                         {QStringLiteral("display"), state.displayVisible},
                         {QStringLiteral("strip"), state.strip},
                         {QStringLiteral("stripVisible"), state.stripVisible},
                         {QStringLiteral("start"), state.startCaption},
                         {QStringLiteral("emergency"), state.emergency},
                         {QStringLiteral("enabled"), enabled}};
    // Only while ends are counted: the state without the counter stays as it was.
    if (!state.endCount.isEmpty())
        snapshot.insert(QStringLiteral("ends"), state.endCount);
    // Only in alternate shooting: the state of the normal clock stays as it was.
    if (!state.alternating.isEmpty())
        snapshot.insert(QStringLiteral("alternating"), state.alternating);
    return snapshot;
}
