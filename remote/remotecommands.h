#pragma once
// The commands published to remotes: the group and profile name remotes see, and each
// command's id bound to what it runs: the clock's command itself (with the test of whether it
// is offered now), or a QAction, run exactly like a click. Either way it runs on the
// user-interface thread, one command at a time, and a command not offered does nothing.

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class RemoteServer;

// What a remote shows of the clock; read from the window whenever it may have changed.
struct RemoteClockState {
    int time = 0;
    QRgb colour = 0xFFFF0000;
    bool displayVisible = true;
    QString strip;
    bool stripVisible = true;
    QString startCaption;
    // Alternate shooting: both clocks, {"left":{…},"right":{…}}; empty in the normal mode.
    QJsonObject alternating;
    bool emergency = false;       // stopped by the emergency stop, waiting for resume or a reset
    QString endCount;             // the end counter's text; empty while ends are not counted
    QStringList disabledCommands; // command ids the clock does not offer now, whatever their action says
    bool operator==(const RemoteClockState &) const = default;
};

class RemoteCommands : public QObject {
    Q_OBJECT
public:
    struct LocalAction {
        QString name;
        QPointer<QAction> action;
        bool isPublic = true;
        bool notifyUpdates = false;
        // Without an action: what the command runs, and whether it is offered now.
        std::function<void()> run;
        std::function<bool()> offered;
    };
    // Called once the command has run: failed with the error's text, or done.
    using RunDone = std::function<void(bool failed, const QString &error)>;

    explicit RemoteCommands(QObject *parent = nullptr);
    ~RemoteCommands() override;

    // The command ids of the protocol (version 2), in their published order.
    static QStringList commandIds();

    // The service that publishes these commands to the phones.
    RemoteServer *server() const { return m_server; }
    void setServer(RemoteServer *server);
    QString group() const { return m_group; }
    void setGroup(const QString &group);
    QString text() const { return m_text; }
    void setText(const QString &text);

    // Publishes action under the command id name.
    void addAction(const QString &name, QAction *action, bool isPublic = true, bool notifyUpdates = false);
    // Publishes a command under the id name: run runs it while offered says it is offered.
    void addCommand(const QString &name, std::function<void()> run, std::function<bool()> offered);
    const QList<LocalAction> &actions() const { return m_actions; }
    // Names that remotes may run, in order.
    QStringList publicNames() const;

    // Queues the public action name (as published) to run from the event loop; done
    // follows. Never throws: the command's error goes to done, not to the event loop.
    // sender names the remote that sent it, for the time it runs.
    void run(const QString &name, RunDone done, const QString &sender = QString());
    // The remote whose command runs now; empty outside a remote's command.
    QString currentSender() const { return m_currentSender; }
    // Called as each remote command starts, before its action runs.
    void setOnRun(std::function<void(const QString &name, const QString &sender)> onRun) { m_onRun = std::move(onRun); }
    int waiting() const { return static_cast<int>(m_queue.size()); }

    // The window's state for the remotes; empty gives a default state.
    void setOnReadState(std::function<RemoteClockState()> reader) { m_onReadState = std::move(reader); }
    // The state as pushed to remotes, with every public action's enabled state.
    QJsonObject stateSnapshot() const;

private:
    friend class RemoteServer; // forgets it when the service goes first
    struct Queued {
        QString name;
        RunDone done;
        QString sender;
    };
    void scheduleNext();
    void runNext();
    static void trigger(QAction *action);
    static bool isOffered(const LocalAction &local);

    RemoteServer *m_server = nullptr;
    QString m_group;
    QString m_text;
    QList<LocalAction> m_actions;
    QList<Queued> m_queue;
    bool m_running = false;
    bool m_scheduled = false;
    std::function<RemoteClockState()> m_onReadState;
    std::function<void(const QString &, const QString &)> m_onRun;
    QString m_currentSender;
};
