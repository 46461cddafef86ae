// The setup command and settings files: the record applied to the clock control, the window,
// the music, the adverts, the remote control and the language.
#include "clockprogram.h"

#include "archeryerror.h"
#include "clockcontrol.h"
#include "clocksettings.h"
#include "commandguard.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "recentfiles.h"
#include "remotedescriptiondialog.h"
#include "remoteserver.h"
#include "setupdialog.h"
#include "signaloutput.h"
#include "translations.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>

namespace {

// The dialog's errors go to the operator through the program's own message box.
class ProgramMessageBox final : public DialogMessageBox {
public:
    explicit ProgramMessageBox(std::shared_ptr<MessageBox> messageBox) : m_messageBox(std::move(messageBox)) {}
    void showError(QWidget *parent, const QString &text) override { m_messageBox->showError(parent, text); }
    void showNotice(QWidget *parent, const QString &text) override { m_messageBox->showNotice(parent, text); }

private:
    std::shared_ptr<MessageBox> m_messageBox;
};

} // namespace

void ClockProgram::openSetup()
{
    SetupPlatform platform;
    platform.messageBox = std::make_shared<ProgramMessageBox>(m_messageBox);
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
        m_control->soundSignal(1);
    };
    const QPointer<ClockProgram> alive(this);
    const bool confirmed = SetupDialog::setup(m_window.get(), *m_settings, platform);
    if (!alive)
        return;
    applySoundOutput();
    if (confirmed)
        applySetup();
}

void ClockProgram::openSettingsFile(const QString &fileName)
{
    // The operator's act, from the command line or the desktop: logged as the operator's.
    runCommand([this, &fileName] { loadSettingsFile(fileName); });
}

void ClockProgram::rememberSettingsFile()
{
    const QString file = m_settings->currentFileName();
    if (file.isEmpty() || !m_recentFiles)
        return;
    m_recentFiles->add(file);
    m_window->setRecentFiles(m_recentFiles->files());
}

void ClockProgram::loadSettingsFile(const QString &fileName)
{
    // As the dialog's Load: a name typed without an extension means a settings file.
    QString name = fileName;
    if (!QFileInfo::exists(name))
        name = withDefaultExtension(name, QStringLiteral("nclk"));
    const QFileInfo info(name);
    // The dialog's Load ignores a name that does not exist; a file asked for by name must
    // not start the clock on the defaults without a word.
    if (!info.exists()) {
        // A file gone since it was last opened leaves the recent files as well.
        if (m_recentFiles && m_recentFiles->files().contains(QFileInfo(fileName).absoluteFilePath())) {
            m_recentFiles->remove(fileName);
            m_window->setRecentFiles(m_recentFiles->files());
        }
        throw ArcheryError(tr("%1 does not exist").arg(QDir::toNativeSeparators(fileName)));
    }
    QFile file(info.absoluteFilePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw ArcheryError(tr("Unable to read %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    file.close();
    const QStringList unreadable = m_settings->loadFromFile(info.absoluteFilePath());
    // Loaded as Windows readers load it, but not without a word about what was passed over.
    if (!unreadable.isEmpty())
        m_messageBox->showNotice(m_window.get(), ClockSettings::unreadableNotice(info.absoluteFilePath(), unreadable));
    // The dialog's OK stores its controls, which fill in what a file leaves open (the
    // user's own folders, trailing empty wave names); going through them keeps both the same.
    SetupDialog(*m_settings).controlsToSetup();
    applySoundOutput();
    applySetup(info.absoluteFilePath());
}

void ClockProgram::applySetup(const QString &fromFile)
{
    rememberSettingsFile();
    const ClockSettings &setup = *m_settings;
    applyLanguage(setup.language());
    m_control->applySettings(setup, fromFile);
    m_window->applySettings();
    if (!setup.musicDirectories().isEmpty())
        loadMusicFolder(setup.musicDirectories().first());
    if (!setup.commercialPath().isEmpty())
        m_window->loadAdvertFolder(setup.commercialPath().first());

    if (!m_remoteServer)
        return;
    m_remoteServer->setDisplaysEnabled(setup.enableDisplays());
    if (setup.enableRemoteControl()) {
        m_remoteServer->setPassword(setup.password());
        m_remoteServer->setEnabled(true);
    } else {
        m_remoteServer->setEnabled(false);
    }
}

void ClockProgram::applyLanguage(const QString &language)
{
    // Only a change reaches the catalogues, so applying the same record again repaints nothing.
    // An empty language (a file without one) is the system's. Every window follows the
    // catalogue installed (QEvent::LanguageChange).
    if (language == m_language)
        return;
    m_language = language;
    Translations::apply(language);
}
