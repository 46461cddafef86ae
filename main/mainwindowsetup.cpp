// The setup command: the setup dialog, then the record applied to the clock, the wave strip,
// the music command, the media folders and the remote control.
#include "mainwindow.h"

#include "messagebox.h"
#include "signaloutput.h"
#include "remotedescriptiondialog.h"
#include "clocksettings.h"
#include "setupdialog.h"
#include "remoteserver.h"

#include <QAction>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPointer>

namespace {

// The dialog's errors go to the operator through the window's own message box.
class WindowMessageBox final : public DialogMessageBox {
public:
    explicit WindowMessageBox(std::shared_ptr<MessageBox> messageBox) : m_messageBox(std::move(messageBox)) {}
    void showError(QWidget *parent, const QString &text) override { m_messageBox->showError(parent, text); }

private:
    std::shared_ptr<MessageBox> m_messageBox;
};

} // namespace

void MainWindow::openSetup()
{
    SetupPlatform platform;
    if (m_messageBox)
        platform.messageBox = std::make_shared<WindowMessageBox>(m_messageBox);
    platform.showRemoteDescription = [this](QWidget *owner) {
        RemoteDescriptionDialog::showDescription(m_remoteServer, owner);
    };
    platform.soundOutputs = [] {
        QList<SoundOutputChoice> outputs;
        for (const QAudioDevice &device : QMediaDevices::audioOutputs())
            outputs.append({QString::fromUtf8(device.id()), device.description()});
        return outputs;
    };
    platform.testSignal = [this](const QString &outputId) {
        // The output tried is the one the signals keep only on OK; closing the dialog sets it back.
        if (m_signalOutput)
            m_signalOutput->setDevice(outputId.toUtf8());
        playSignal(1);
    };
    const QPointer<MainWindow> alive(this);
    const bool confirmed = SetupDialog::setup(this, *m_settings, platform);
    if (!alive)
        return;
    applySoundOutput();
    if (!confirmed)
        return;

    const ClockSettings &setup = *m_settings;
    applySettingsToClock();
    // A new number of waves may make the running wave the last one, or no longer the last.
    updateStartCaption();
    if (setup.enableWaves()) {
        m_waveStrip->setText(m_clock->waveDisplayText());
        m_stripArea->setVisible(true);
    } else {
        m_stripArea->setVisible(false);
    }
    m_musicAction->setEnabled(setup.enableMusic());
    if (!setup.musicDirectories().isEmpty())
        loadMusicFolder(setup.musicDirectories().first());
    if (!setup.commercialPath().isEmpty())
        loadAdvertFolder(setup.commercialPath().first());

    if (!m_remoteServer)
        return;
    if (setup.enableRemoteControl()) {
        m_remoteServer->setPassword(setup.password());
        m_remoteServer->setEnabled(true);
    } else {
        m_remoteServer->setEnabled(false);
    }
}
