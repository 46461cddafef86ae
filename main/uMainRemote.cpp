// The main window's side of the remote control: the tethering manager and app profile that
// publish twelve of the window's actions, the run's random password at start-up, and unpairing
// every remote when the window closes.
#include "uMain.h"

#include "TActionButton.h"
#include "TSevenSegLED.h"
#include "uSetupClass.h"
#include "uTetheringAppProfile.h"
#include "uTetheringManager.h"

#include <QLabel>

#include <cstdio>

namespace {

TTetheringManager *RemoteManager(const QObject *aWindow)
{
    return aWindow->findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"), Qt::FindDirectChildrenOnly);
}

} // namespace

// Start-up, last step. The manager and the profile are the window's components: the manager
// is on from its creation; the profile publishes the window's own actions, so a remote's
// command runs exactly like a click. The password is the record's, which a new record draws
// at random for this run: no built-in password opens the clock to everyone on the network.
void TfrmMainArcheryTimer::SetDefaultRemotePassword()
{
    TTetheringManager *TetheringManager1 = RemoteManager(this);
    if (!TetheringManager1) {
        TetheringManager1 = new TTetheringManager(this);
        TetheringManager1->setObjectName(QStringLiteral("TetheringManager1"));
        TetheringManager1->SetText(QStringLiteral("NocklineHub"));
        auto *TetheringAppProfile1 = new TTetheringAppProfile(this);
        TetheringAppProfile1->setObjectName(QStringLiteral("TetheringAppProfile1"));
        TetheringAppProfile1->SetManager(TetheringManager1);
        TetheringAppProfile1->SetGroup(QStringLiteral("NocklineFMX"));
        TetheringAppProfile1->SetText(QStringLiteral("TetheringAppProfile1"));
        TetheringAppProfile1->BindActions(this);
        TetheringAppProfile1->SetOnReadState([this] {
            TRemoteClockState state;
            state.Time = ledTime->Value();
            state.Colour = ledTime->Template().FillActive.rgba();
            state.DisplayVisible = !ledTime->isHidden();
            state.Strip = lblOrder->text();
            state.StripVisible = !rectOrder->isHidden();
            state.StartCaption = btnStart->text();
            return state;
        });
    }
    TetheringManager1->SetPassword(fSetupObject->Password());
}

// Every close of the window: unpair every paired remote, from the last paired to the first,
// because each unpairing removes its entry. The close always goes ahead.
void TfrmMainArcheryTimer::ShutdownRemote()
{
    TTetheringManager *TetheringManager1 = RemoteManager(this);
    if (!TetheringManager1)
        return;
    for (int i = TetheringManager1->PairedManagerCount() - 1; i >= 0; --i)
        TetheringManager1->UnPairManager(TetheringManager1->PairedManager(i));
}
