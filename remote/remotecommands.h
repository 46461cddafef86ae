#pragma once
// Stands where the tethering platform's app profile stands: the group and text remotes see,
// and the published actions, each bound to one of the window's own QActions. A remote's
// command runs through that QAction exactly like a click: on the user-interface thread, one
// command at a time, and a disabled action does nothing.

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
    };
    // Called once the command has run: failed with the error's text, or done.
    using RunDone = std::function<void(bool failed, const QString &aError)>;

    explicit RemoteCommands(QObject *parent = nullptr);
    ~RemoteCommands() override;

    // The twelve commands published to remotes, in their order.
    static QStringList publishedActionNames();

    RemoteServer *manager() const { return m_manager; }
    void setManager(RemoteServer *aManager);
    QString group() const { return m_group; }
    void setGroup(const QString &aGroup);
    QString Text() const { return m_text; }
    void setText(const QString &aText);

    void addAction(const QString &aName, QAction *aAction, bool aIsPublic = true, bool aNotifyUpdates = false);
    // Publishes each name of aNames with the QAction of that objectName under owner;
    // returns the names for which no such action exists (nothing is published for them).
    QStringList bindActions(const QObject *owner, const QStringList &aNames = publishedActionNames());
    const QList<LocalAction> &actions() const { return m_actions; }
    // Names that remotes may run, in order.
    QStringList publicNames() const;

    // Queues the public action aName (as published) to run from the event loop; aDone
    // follows. Never throws: the command's error goes to aDone, not to the event loop.
    void Run(const QString &aName, RunDone aDone);
    int waiting() const { return static_cast<int>(m_queue.size()); }

    // The window's state for the remotes; empty gives a default state.
    void setOnReadState(std::function<RemoteClockState()> reader) { m_onReadState = std::move(reader); }
    // The state as pushed to remotes, with every public action's enabled state.
    QJsonObject stateSnapshot() const;

private:
    friend class RemoteServer; // forgets it when the manager goes first
    struct Queued {
        QString name;
        RunDone Done;
    };
    void scheduleNext();
    void runNext();
    static void trigger(QAction *aAction);

    RemoteServer *m_manager = nullptr;
    QString m_group;
    QString m_text;
    QList<LocalAction> m_actions;
    QList<Queued> m_queue;
    bool m_running = false;
    bool m_scheduled = false;
    std::function<RemoteClockState()> m_onReadState;
};
