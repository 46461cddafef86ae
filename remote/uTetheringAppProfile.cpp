#include "uTetheringAppProfile.h"

#include "EArcheryError.h"
#include "commanderrorcapture.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QColor>

TTetheringAppProfile::TTetheringAppProfile(QObject *aParent) : QObject(aParent) {}

TTetheringAppProfile::~TTetheringAppProfile()
{
    if (fManager)
        fManager->DetachProfile(this);
}

QStringList TTetheringAppProfile::PublishedActionNames()
{
    return {QStringLiteral("Start_stop"),         QStringLiteral("Act1Arrow"),
            QStringLiteral("Act2Arrow"),          QStringLiteral("Act3Arrow"),
            QStringLiteral("Act4Arrow"),          QStringLiteral("Act5Arrow"),
            QStringLiteral("Act6Arrow"),          QStringLiteral("AcReorderWaveLeft"),
            QStringLiteral("AcReorderWaveRight"), QStringLiteral("acStart_stop_music"),
            QStringLiteral("AcJudgeStop"),        QStringLiteral("acStopSingleArrows")};
}

void TTetheringAppProfile::SetManager(TTetheringManager *aManager)
{
    if (fManager == aManager)
        return;
    if (fManager)
        fManager->DetachProfile(this);
    fManager = aManager;
    if (fManager)
        fManager->AttachProfile(this);
}

void TTetheringAppProfile::SetGroup(const QString &aGroup)
{
    fGroup = aGroup;
    if (fManager)
        fManager->ProfileChanged();
}

void TTetheringAppProfile::SetText(const QString &aText)
{
    fText = aText;
    if (fManager)
        fManager->ProfileChanged();
}

void TTetheringAppProfile::AddAction(const QString &aName, QAction *aAction, bool aIsPublic, bool aNotifyUpdates)
{
    fActions.append({aName, aAction, aIsPublic, aNotifyUpdates});
    if (fManager)
        fManager->ProfileChanged();
}

QStringList TTetheringAppProfile::BindActions(const QObject *aOwner, const QStringList &aNames)
{
    QStringList missing;
    for (const QString &name : aNames) {
        auto *action = aOwner->findChild<QAction *>(name);
        if (action)
            AddAction(name, action);
        else
            missing << name;
    }
    return missing;
}

QStringList TTetheringAppProfile::PublicNames() const
{
    QStringList names;
    for (const TLocalAction &local : fActions)
        if (local.IsPublic)
            names << local.Name;
    return names;
}

void TTetheringAppProfile::Run(const QString &aName, TRunDone aDone)
{
    fQueue.append({aName, std::move(aDone)});
    ScheduleNext();
}

void TTetheringAppProfile::ScheduleNext()
{
    if (fScheduled || fRunning || fQueue.isEmpty())
        return;
    fScheduled = true;
    // Always from the event loop, never from inside the network code that received the
    // request, so a command meets the window in the same state as a click would.
    QMetaObject::invokeMethod(
        this,
        [this] {
            fScheduled = false;
            RunNext();
        },
        Qt::QueuedConnection);
}

void TTetheringAppProfile::RunNext()
{
    // A command that opens a nested event loop must not have the next one run inside it.
    if (fRunning || fQueue.isEmpty())
        return;
    TQueued next = fQueue.takeFirst();
    bool failed = false;
    QString error;
    fRunning = true;
    try {
        // The window's guard hands the command's error to this capture, not to a box.
        CommandErrorCapture capture;
        for (const TLocalAction &local : std::as_const(fActions))
            if (local.IsPublic && local.Name == next.Name && local.Action) {
                Trigger(local.Action);
                break;
            }
        failed = capture.failed();
        error = capture.message();
    } catch (const EArcheryError &e) {
        failed = true;
        error = e.Message();
    } catch (const std::exception &e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        error = tr("The command failed");
    }
    fRunning = false;
    if (next.Done) {
        try {
            next.Done(failed, error);
        } catch (...) {
            // The answer to a remote is best effort; the clock goes on.
        }
    }
    ScheduleNext();
}

void TTetheringAppProfile::Trigger(QAction *aAction)
{
    // What QAction::trigger does, done here so that an error raised by the command unwinds
    // only through code built to clean up after exceptions (Qt's widget and GUI code is not).
    if (!aAction->isEnabled())
        return; // as with a click on a disabled button
    if (aAction->isCheckable())
        aAction->setChecked(!aAction->isChecked());
    emit aAction->triggered(aAction->isChecked());
}

QJsonObject TTetheringAppProfile::StateSnapshot() const
{
    const TRemoteClockState state = fOnReadState ? fOnReadState() : TRemoteClockState{};
    QJsonObject enabled;
    for (const TLocalAction &local : fActions)
        if (local.IsPublic)
            enabled.insert(local.Name, local.Action && local.Action->isEnabled());
    return QJsonObject{{QStringLiteral("time"), state.Time},
                       {QStringLiteral("colour"), QColor::fromRgb(state.Colour).name()},
                       {QStringLiteral("display"), state.DisplayVisible},
                       {QStringLiteral("strip"), state.Strip},
                       {QStringLiteral("stripVisible"), state.StripVisible},
                       {QStringLiteral("start"), state.StartCaption},
                       {QStringLiteral("enabled"), enabled}};
}
