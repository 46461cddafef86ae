#include "setupdialog.h"

#include "archeryerror.h"
#include "clocksettings.h"
#include "qtsetupplatform.h"
#include "strictint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace {

// The wave box holds one name a line. Empty lines between names are names (a wave without
// letters); empty lines after the last name are only where the typing stopped, and a wave
// made of them would highlight nothing and push a real wave out of the round.
QStringList waveLines(const QString &aText)
{
    QStringList lines = aText.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString firstOr(const QStringList &aList, const QString &fallback)
{
    return aList.isEmpty() ? fallback : aList.first();
}

// The file dialogs open where the current settings file lies, if there is one.
QString folderOf(const QString &aFileName)
{
    return aFileName.isEmpty() ? QString() : QFileInfo(aFileName).absolutePath();
}

} // namespace

bool SetupDialog::setup(QWidget *popupParent, ClockSettings &setupObject, const SetupPlatform &platform)
{
    // On the heap and watched: a parent that goes away while the dialog is open takes the
    // dialog (and whatever owned the record) with it.
    QPointer<SetupDialog> frmSetup = new SetupDialog(setupObject, platform, popupParent);
    const int result = frmSetup->exec();
    if (!frmSetup)
        return false;
    const std::unique_ptr<SetupDialog> release(frmSetup.data());
    if (result != QDialog::Accepted)
        return false;
    release->controlsToSetup();
    return true;
}

SetupDialog::SetupDialog(ClockSettings &setupObject, const SetupPlatform &platform, QWidget *aParent)
    : QDialog(aParent), m_setup(setupObject), m_platform(withQtDefaults(platform))
{
    createControls();
    createFileDialogs();
    connectHandlers();
    setupToControls();
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::setupToControls()
{
    edTournamentName->setText(m_setup.tournamentName());
    chkbxShowWaves->setChecked(m_setup.enableWaves());
    edNoWaves->setText(QString::number(m_setup.numberOfWaves()));
    mmoWaveNames->setPlainText(m_setup.waves().join(u'\n'));
    edTotalTime->setText(QString::number(m_setup.totalShootingTime()));
    edYellowTime->setText(QString::number(m_setup.yellowShootingTime()));
    edRedTime->setText(QString::number(m_setup.redPrepareTime()));
    edOneArrow->setText(QString::number(m_setup.oneArrowShootingTime()));
    chkBxReorderWaves->setChecked(m_setup.reorderWavesAfterEnd());
    chkbxRemote->setChecked(m_setup.enableRemoteControl());
    edPassword->setText(m_setup.password());
    chkbxAdds->setChecked(m_setup.enableAdds());
    edCommercialPath->setText(firstOr(m_setup.commercialPath(), m_platform.knownFolders->picturesFolder()));
    chkbxMusic->setChecked(m_setup.enableMusic());
    edMusicDir->setText(firstOr(m_setup.musicDirectories(), m_platform.knownFolders->musicFolder()));
    fillSoundOutputs(m_setup.soundOutput());
}

void SetupDialog::fillSoundOutputs(const QString &selected)
{
    cbSoundOutput->clear();
    cbSoundOutput->addItem(tr("System default"), QString());
    if (m_platform.soundOutputs) {
        for (const SoundOutputChoice &output : m_platform.soundOutputs())
            cbSoundOutput->addItem(output.name, output.id);
    }
    int index = cbSoundOutput->findData(selected);
    if (index < 0) {
        // A chosen output that is not connected now stays chosen: it is used once it is back.
        cbSoundOutput->addItem(tr("%1 (not connected)").arg(selected), selected);
        index = cbSoundOutput->count() - 1;
    }
    cbSoundOutput->setCurrentIndex(index);
}

SetupDialog::Numbers SetupDialog::readNumberBoxes()
{
    Numbers numbers;
    const std::pair<QLineEdit *, int *> boxes[] = {
        {edNoWaves, &numbers.numberOfWaves},         {edTotalTime, &numbers.totalShootingTime},
        {edYellowTime, &numbers.yellowShootingTime}, {edRedTime, &numbers.redPrepareTime},
        {edOneArrow, &numbers.oneArrowShootingTime},
    };
    for (const auto &[box, value] : boxes) {
        try {
            *value = strToIntStrict(box->text());
        } catch (const ArcheryError &) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            throw;
        }
    }
    return numbers;
}

void SetupDialog::controlsToSetup()
{
    // Every conversion first: a box that fails leaves the record as it was, never half-updated.
    const Numbers numbers = readNumberBoxes();

    m_setup.setTournamentName(edTournamentName->text());
    m_setup.setEnableWaves(chkbxShowWaves->isChecked());
    m_setup.setNumberOfWaves(numbers.numberOfWaves);
    m_setup.waves() = waveLines(mmoWaveNames->toPlainText());
    m_setup.setTotalShootingTime(numbers.totalShootingTime);
    m_setup.setYellowShootingTime(numbers.yellowShootingTime);
    m_setup.setRedPrepareTime(numbers.redPrepareTime);
    m_setup.setOneArrowShootingTime(numbers.oneArrowShootingTime);
    m_setup.setReorderWavesAfterEnd(chkBxReorderWaves->isChecked());
    m_setup.setEnableRemoteControl(chkbxRemote->isChecked());
    m_setup.setPassword(edPassword->text());
    m_setup.setEnableAdds(chkbxAdds->isChecked());

    // A folder of a switched-off feature is forgotten, so the next opening proposes the
    // user's own folder again.
    m_setup.commercialPath().clear();
    if (!edCommercialPath->text().isEmpty() && m_setup.enableAdds())
        m_setup.commercialPath().append(edCommercialPath->text());
    m_setup.setEnableMusic(chkbxMusic->isChecked());
    m_setup.musicDirectories().clear();
    if (!edMusicDir->text().isEmpty() && m_setup.enableMusic())
        m_setup.musicDirectories().append(edMusicDir->text());
    m_setup.setSoundOutput(cbSoundOutput->currentData().toString());
}

void SetupDialog::accept()
{
    try {
        readNumberBoxes();
    } catch (const ArcheryError &error) {
        m_platform.messageBox->showError(this, error.message());
        return;
    }
    QDialog::accept();
}

void SetupDialog::btnLoadConfigClick()
{
    m_openDialog.folder = folderOf(m_setup.currentFileName());
    QString fileName = m_platform.fileDialogs->openFileName(this, m_openDialog);
    if (fileName.isEmpty())
        return;
    // A file picked from the list is taken as it is, even without an extension; a typed name
    // without one means a settings file.
    if (!QFileInfo::exists(fileName))
        fileName = withDefaultExtension(fileName, m_openDialog.defaultExt);
    m_setup.loadFromFile(fileName);
    setupToControls();
}

void SetupDialog::btnSaveConfigClick()
{
    const QString current = m_setup.currentFileName();
    if (current.isEmpty() || !QFileInfo(current).isFile()) {
        saveSettingsAs();
        return;
    }
    controlsToSetup();
    m_setup.saveToFile(current);
}

void SetupDialog::btnSaveAsConfigClick()
{
    saveSettingsAs();
}

void SetupDialog::saveSettingsAs()
{
    // Boxes that cannot be stored would make the chosen file pointless: say so before asking.
    readNumberBoxes();
    m_saveDialog.folder = folderOf(m_setup.currentFileName());
    const QString fileName = m_platform.fileDialogs->saveFileName(this, m_saveDialog);
    if (fileName.isEmpty())
        return;
    controlsToSetup();
    m_setup.saveToFile(withDefaultExtension(fileName, m_saveDialog.defaultExt));
}

void SetupDialog::TMSFMXBarButton1Click()
{
    if (m_platform.showRemoteDescription)
        m_platform.showRemoteDescription(this);
}

void SetupDialog::image1Click()
{
    if (m_platform.showRemoteDescription)
        m_platform.showRemoteDescription(this);
}

void SetupDialog::btnTestSignalClick()
{
    if (m_platform.testSignal)
        m_platform.testSignal(cbSoundOutput->currentData().toString());
}

void SetupDialog::runReported(void (SetupDialog::*handler)())
{
    try {
        (this->*handler)();
    } catch (const ArcheryError &error) {
        m_platform.messageBox->showError(this, error.message());
    }
}

bool SetupDialog::eventFilter(QObject *aWatched, QEvent *event)
{
    if (aWatched == image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && image1->rect().contains(mouse->position().toPoint())) {
            // The press went on to the button beneath and pushed it down; this release never
            // reaches it, so it is let up here, or it would stay drawn pressed.
            TMSFMXBarButton1->setDown(false);
            runReported(&SetupDialog::image1Click);
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, event);
}

void SetupDialog::showPassword(bool show)
{
    edPassword->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}
