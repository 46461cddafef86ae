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
class TTetheringManager;

// What a remote shows of the clock; read from the window whenever it may have changed.
struct TRemoteClockState {
    int Time = 0;
    QRgb Colour = 0xFFFF0000;
    bool DisplayVisible = true;
    QString Strip;
    bool StripVisible = true;
    QString StartCaption;
    bool operator==(const TRemoteClockState &) const = default;
};

class TTetheringAppProfile : public QObject {
    Q_OBJECT
public:
    struct TLocalAction {
        QString Name;
        QPointer<QAction> Action;
        bool IsPublic = true;
        bool NotifyUpdates = false;
    };
    // Called once the command has run: aFailed with the error's text, or done.
    using TRunDone = std::function<void(bool aFailed, const QString &aError)>;

    explicit TTetheringAppProfile(QObject *aParent = nullptr);
    ~TTetheringAppProfile() override;

    // The twelve commands published to remotes, in their order.
    static QStringList PublishedActionNames();

    TTetheringManager *Manager() const { return fManager; }
    void SetManager(TTetheringManager *aManager);
    QString Group() const { return fGroup; }
    void SetGroup(const QString &aGroup);
    QString Text() const { return fText; }
    void SetText(const QString &aText);

    void AddAction(const QString &aName, QAction *aAction, bool aIsPublic = true, bool aNotifyUpdates = false);
    // Publishes each name of aNames with the QAction of that objectName under aOwner;
    // returns the names for which no such action exists (nothing is published for them).
    QStringList BindActions(const QObject *aOwner, const QStringList &aNames = PublishedActionNames());
    const QList<TLocalAction> &Actions() const { return fActions; }
    // Names that remotes may run, in order.
    QStringList PublicNames() const;

    // Queues the public action aName (as published) to run from the event loop; aDone
    // follows. Never throws: the command's error goes to aDone, not to the event loop.
    void Run(const QString &aName, TRunDone aDone);
    int Waiting() const { return static_cast<int>(fQueue.size()); }

    // The window's state for the remotes; empty gives a default state.
    void SetOnReadState(std::function<TRemoteClockState()> aReader) { fOnReadState = std::move(aReader); }
    // The state as pushed to remotes, with every public action's enabled state.
    QJsonObject StateSnapshot() const;

private:
    friend class TTetheringManager; // forgets it when the manager goes first
    struct TQueued {
        QString Name;
        TRunDone Done;
    };
    void ScheduleNext();
    void RunNext();
    static void Trigger(QAction *aAction);

    TTetheringManager *fManager = nullptr;
    QString fGroup;
    QString fText;
    QList<TLocalAction> fActions;
    QList<TQueued> fQueue;
    bool fRunning = false;
    bool fScheduled = false;
    std::function<TRemoteClockState()> fOnReadState;
};
