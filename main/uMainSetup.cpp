// The setup command: the setup dialog, then the record applied to the clock, the wave strip,
// the music command, the media folders and the remote control.
#include "uMain.h"

#include "IMessageBox.h"
#include "signaloutput.h"
#include "uDescribeRemote.h"
#include "uSetupClass.h"
#include "uSetupDesktop.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPointer>

namespace {

// The dialog's errors go to the operator through the window's own message box.
class TWindowMessageBox final : public IDialogMessageBox {
public:
    explicit TWindowMessageBox(std::shared_ptr<IMessageBox> aMessageBox) : fMessageBox(std::move(aMessageBox)) {}
    void ShowError(QWidget *aParent, const QString &aText) override { fMessageBox->ShowError(aParent, aText); }

private:
    std::shared_ptr<IMessageBox> fMessageBox;
};

} // namespace

void TfrmMainArcheryTimer::ActSetupExecute()
{
    TSetupPlatform platform;
    if (fMessageBox)
        platform.MessageBox = std::make_shared<TWindowMessageBox>(fMessageBox);
    platform.ShowRemoteDescription = [](QWidget *aOwner) { TfrmDescribeRemote::ShowDescription(aOwner); };
    platform.SoundOutputs = [] {
        QList<TSoundOutputChoice> outputs;
        for (const QAudioDevice &device : QMediaDevices::audioOutputs())
            outputs.append({QString::fromUtf8(device.id()), device.description()});
        return outputs;
    };
    platform.TestSignal = [this](const QString &aOutputId) {
        // The output tried is the one the signals keep only on OK; closing the dialog sets it back.
        if (fSignalOutput)
            fSignalOutput->setDevice(aOutputId.toUtf8());
        PlaySignal(1);
    };
    const QPointer<TfrmMainArcheryTimer> alive(this);
    const bool confirmed = TfrmSetup::Setup(this, *fSetupObject, platform);
    if (!alive)
        return;
    ApplySoundOutput();
    if (!confirmed)
        return;

    const TArcheryTimerSetup &setup = *fSetupObject;
    ApplySetupToClock();
    // A new number of waves may make the running wave the last one, or no longer the last.
    UpdateStartCaption();
    if (setup.EnableWaves()) {
        lblOrder->setText(fArcheryStopWatch->WaveDisplayText());
        rectOrder->setVisible(true);
    } else {
        rectOrder->setVisible(false);
    }
    acStart_stop_music->setEnabled(setup.EnableMusic());
    if (!setup.MusicDirectories().isEmpty())
        LoadMusicFolder(setup.MusicDirectories().first());
    if (!setup.CommercialPath().isEmpty())
        LoadAdvertFolder(setup.CommercialPath().first());

    auto *TetheringManager1 = findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"));
    if (!TetheringManager1)
        return;
    if (setup.EnableRemoteControl()) {
        TetheringManager1->SetPassword(setup.Password());
        TetheringManager1->SetEnabled(true);
    } else {
        TetheringManager1->SetEnabled(false);
    }
}
