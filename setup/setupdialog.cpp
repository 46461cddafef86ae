#include "setupdialog.h"

#include "alternatingdialog.h"

#include "archeryerror.h"
#include "clocksettings.h"
#include "qtsetupplatform.h"
#include "roundpreset.h"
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
#include <QSpinBox>
#include <QToolButton>

#include <memory>

namespace {

// The wave box holds one name a line. Empty lines between names are names (a wave without
// letters); empty lines after the last name are only where the typing stopped, and a wave
// made of them would highlight nothing and push a real wave out of the round.
QStringList waveLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString firstOr(const QStringList &list, const QString &fallback)
{
    return list.isEmpty() ? fallback : list.first();
}

// The file dialogs open where the current settings file lies, if there is one.
QString folderOf(const QString &fileName)
{
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

} // namespace

bool SetupDialog::setup(QWidget *popupParent, ClockSettings &setupObject, const SetupPlatform &platform)
{
    // On the heap and watched: a parent that goes away while the dialog is open takes the
    // dialog (and whatever owned the record) with it.
    QPointer<SetupDialog> dialog = new SetupDialog(setupObject, platform, popupParent);
    const int result = dialog->exec();
    if (!dialog)
        return false;
    const std::unique_ptr<SetupDialog> release(dialog.data());
    if (result != QDialog::Accepted)
        return false;
    release->controlsToSetup();
    return true;
}

SetupDialog::SetupDialog(ClockSettings &setupObject, const SetupPlatform &platform, QWidget *parent)
    : QDialog(parent), m_setup(setupObject), m_platform(withQtDefaults(platform))
{
    createControls();
    createFileDialogs();
    connectHandlers();
    setupToControls();
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::setupToControls()
{
    m_alternating = m_setup.alternating();
    m_tournamentNameEdit->setText(m_setup.tournamentName());
    m_wavesCheckBox->setChecked(m_setup.enableWaves());
    m_waveCountEdit->setText(QString::number(m_setup.numberOfWaves()));
    m_waveNamesEdit->setPlainText(m_setup.waves().join(u'\n'));
    m_totalTimeEdit->setText(QString::number(m_setup.totalShootingTime()));
    m_yellowTimeEdit->setText(QString::number(m_setup.yellowShootingTime()));
    m_redTimeEdit->setText(QString::number(m_setup.redPrepareTime()));
    m_oneArrowTimeEdit->setText(QString::number(m_setup.oneArrowShootingTime()));
    m_reorderWavesCheckBox->setChecked(m_setup.reorderWavesAfterEnd());
    m_remoteCheckBox->setChecked(m_setup.enableRemoteControl());
    m_passwordEdit->setText(m_setup.password());
    m_displaysCheckBox->setChecked(m_setup.enableDisplays());
    m_advertsCheckBox->setChecked(m_setup.enableAdds());
    m_advertFolderEdit->setText(firstOr(m_setup.commercialPath(), m_platform.knownFolders->picturesFolder()));
    m_musicCheckBox->setChecked(m_setup.enableMusic());
    m_musicFolderEdit->setText(firstOr(m_setup.musicDirectories(), m_platform.knownFolders->musicFolder()));
    fillSoundOutputs(m_setup.soundOutput());
    m_countEndsCheckBox->setChecked(m_setup.countEnds());
    m_practiceEndsSpinBox->setValue(m_setup.practiceEnds());
    m_scoringEndsSpinBox->setValue(m_setup.scoringEnds());
    int language = m_languageComboBox->findData(m_setup.language());
    if (language < 0) {
        // A code this version does not know (a newer file): kept as it is, shown as the code.
        m_languageComboBox->addItem(m_setup.language(), m_setup.language());
        language = m_languageComboBox->count() - 1;
    }
    m_languageComboBox->setCurrentIndex(language);
    m_keyboardCheckBox->setChecked(m_setup.keyboardControl());
}

void SetupDialog::fillSoundOutputs(const QString &selected)
{
    m_soundOutputComboBox->clear();
    m_soundOutputComboBox->addItem(tr("System default"), QString());
    if (m_platform.soundOutputs) {
        for (const SoundOutputChoice &output : m_platform.soundOutputs())
            m_soundOutputComboBox->addItem(output.name, output.id);
    }
    int index = m_soundOutputComboBox->findData(selected);
    if (index < 0) {
        // A chosen output that is not connected now stays chosen: it is used once it is back.
        m_soundOutputComboBox->addItem(tr("%1 (not connected)").arg(selected), selected);
        index = m_soundOutputComboBox->count() - 1;
    }
    m_soundOutputComboBox->setCurrentIndex(index);
}

SetupDialog::Numbers SetupDialog::readNumberBoxes()
{
    Numbers numbers;
    const std::pair<QLineEdit *, int *> boxes[] = {
        {m_waveCountEdit, &numbers.numberOfWaves},           {m_totalTimeEdit, &numbers.totalShootingTime},
        {m_yellowTimeEdit, &numbers.yellowShootingTime},     {m_redTimeEdit, &numbers.redPrepareTime},
        {m_oneArrowTimeEdit, &numbers.oneArrowShootingTime},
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

    m_setup.setTournamentName(m_tournamentNameEdit->text());
    m_setup.setEnableWaves(m_wavesCheckBox->isChecked());
    m_setup.setNumberOfWaves(numbers.numberOfWaves);
    m_setup.waves() = waveLines(m_waveNamesEdit->toPlainText());
    m_setup.setTotalShootingTime(numbers.totalShootingTime);
    m_setup.setYellowShootingTime(numbers.yellowShootingTime);
    m_setup.setRedPrepareTime(numbers.redPrepareTime);
    m_setup.setOneArrowShootingTime(numbers.oneArrowShootingTime);
    m_setup.setReorderWavesAfterEnd(m_reorderWavesCheckBox->isChecked());
    m_setup.setEnableRemoteControl(m_remoteCheckBox->isChecked());
    m_setup.setPassword(m_passwordEdit->text());
    m_setup.setEnableDisplays(m_displaysCheckBox->isChecked());
    m_setup.setEnableAdds(m_advertsCheckBox->isChecked());

    // A folder of a switched-off feature is forgotten, so the next opening proposes the
    // user's own folder again.
    m_setup.commercialPath().clear();
    if (!m_advertFolderEdit->text().isEmpty() && m_setup.enableAdds())
        m_setup.commercialPath().append(m_advertFolderEdit->text());
    m_setup.setEnableMusic(m_musicCheckBox->isChecked());
    m_setup.musicDirectories().clear();
    if (!m_musicFolderEdit->text().isEmpty() && m_setup.enableMusic())
        m_setup.musicDirectories().append(m_musicFolderEdit->text());
    m_setup.setSoundOutput(m_soundOutputComboBox->currentData().toString());
    m_setup.alternating() = m_alternating;
    m_setup.setCountEnds(m_countEndsCheckBox->isChecked());
    m_setup.setPracticeEnds(m_practiceEndsSpinBox->value());
    m_setup.setScoringEnds(m_scoringEndsSpinBox->value());
    m_setup.setLanguage(m_languageComboBox->currentData().toString());
    m_setup.setKeyboardControl(m_keyboardCheckBox->isChecked());
}

void SetupDialog::editAlternating()
{
    QPointer<AlternatingDialog> dialog = new AlternatingDialog(m_alternating, this);
    const int result = dialog->exec();
    if (!dialog)
        return;
    const std::unique_ptr<AlternatingDialog> release(dialog.data());
    if (result == QDialog::Accepted)
        m_alternating = release->settings();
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

void SetupDialog::loadSettings()
{
    m_openDialog.folder = folderOf(m_setup.currentFileName());
    QString fileName = m_platform.fileDialogs->openFileName(this, m_openDialog);
    if (fileName.isEmpty())
        return;
    // A file picked from the list is taken as it is, even without an extension; a typed name
    // without one means a settings file.
    if (!QFileInfo::exists(fileName))
        fileName = withDefaultExtension(fileName, m_openDialog.defaultExt);
    const QStringList unreadable = m_setup.loadFromFile(fileName);
    setupToControls();
    if (!unreadable.isEmpty())
        m_platform.messageBox->showNotice(this, ClockSettings::unreadableNotice(fileName, unreadable));
}

void SetupDialog::saveSettings()
{
    const QString current = m_setup.currentFileName();
    if (current.isEmpty() || !QFileInfo(current).isFile()) {
        saveSettingsAs();
        return;
    }
    controlsToSetup();
    m_setup.saveToFile(current);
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

void SetupDialog::showRemoteDescription()
{
    if (m_platform.showRemoteDescription)
        m_platform.showRemoteDescription(this);
}

void SetupDialog::playTestSignal()
{
    if (m_platform.testSignal)
        m_platform.testSignal(m_soundOutputComboBox->currentData().toString());
}

void SetupDialog::runReported(void (SetupDialog::*command)())
{
    try {
        (this->*command)();
    } catch (const ArcheryError &error) {
        m_platform.messageBox->showError(this, error.message());
    }
}

bool SetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_remoteDescriptionIcon && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_remoteDescriptionIcon->rect().contains(mouse->position().toPoint())) {
            // The press went on to the button beneath and pushed it down; this release never
            // reaches it, so it is let up here, or it would stay drawn pressed.
            m_remoteDescriptionButton->setDown(false);
            runReported(&SetupDialog::showRemoteDescription);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SetupDialog::applyRoundPreset(int index)
{
    const int row = m_roundTypeComboBox->itemData(index).toInt();
    const QList<RoundPreset> presets = roundPresets();
    if (row < 0 || row >= presets.size())
        return;
    const RoundPreset &preset = presets[row];
    m_totalTimeEdit->setText(QString::number(preset.totalShootingTime));
    m_yellowTimeEdit->setText(QString::number(preset.yellowShootingTime));
    m_redTimeEdit->setText(QString::number(preset.redPrepareTime));
    m_oneArrowTimeEdit->setText(QString::number(preset.oneArrowShootingTime));
    m_waveCountEdit->setText(QString::number(preset.numberOfWaves));
    // The usual letters for the number of waves; the operator's own names stay where they
    // already cover it.
    static const QStringList standardNames = {QStringLiteral("AB"), QStringLiteral("CD")};
    const QStringList typed = waveLines(m_waveNamesEdit->toPlainText());
    if (typed.size() != preset.numberOfWaves)
        m_waveNamesEdit->setPlainText(standardNames.mid(0, preset.numberOfWaves).join(u'\n'));
    m_roundTypeComboBox->setCurrentIndex(index);
}

void SetupDialog::showMatchingRoundType()
{
    const auto number = [](const QLineEdit *box) {
        try {
            return strToIntStrict(box->text());
        } catch (const ArcheryError &) {
            return -1;
        }
    };
    const RoundPreset shown{QString(),
                            number(m_totalTimeEdit),
                            number(m_yellowTimeEdit),
                            number(m_redTimeEdit),
                            number(m_waveCountEdit),
                            number(m_oneArrowTimeEdit)};
    const QList<RoundPreset> presets = roundPresets();
    int index = 0;
    for (int i = 0; i < presets.size(); ++i) {
        RoundPreset values = presets[i];
        values.name.clear();
        if (values == shown) {
            index = m_roundTypeComboBox->findData(i);
            break;
        }
    }
    m_roundTypeComboBox->setCurrentIndex(index);
}

void SetupDialog::showPassword(bool show)
{
    m_passwordEdit->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}
