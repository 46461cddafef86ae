#include "uSetupDesktop.h"

#include "EArcheryError.h"
#include "uSetupClass.h"
#include "uSetupPlatformQt.h"
#include "uStrictInt.h"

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

QString firstOr(const QStringList &aList, const QString &aFallback)
{
    return aList.isEmpty() ? aFallback : aList.first();
}

// The file dialogs open where the current settings file lies, if there is one.
QString folderOf(const QString &aFileName)
{
    return aFileName.isEmpty() ? QString() : QFileInfo(aFileName).absolutePath();
}

} // namespace

bool TfrmSetup::Setup(QWidget *popupParent, TArcheryTimerSetup &aSetupObject, const TSetupPlatform &aPlatform)
{
    // On the heap and watched: a parent that goes away while the dialog is open takes the
    // dialog (and whatever owned the record) with it.
    QPointer<TfrmSetup> frmSetup = new TfrmSetup(aSetupObject, aPlatform, popupParent);
    const int result = frmSetup->exec();
    if (!frmSetup)
        return false;
    const std::unique_ptr<TfrmSetup> release(frmSetup.data());
    if (result != QDialog::Accepted)
        return false;
    release->ControlsToSetup();
    return true;
}

TfrmSetup::TfrmSetup(TArcheryTimerSetup &aSetupObject, const TSetupPlatform &aPlatform, QWidget *aParent)
    : QDialog(aParent), fSetup(aSetupObject), fPlatform(WithQtDefaults(aPlatform))
{
    createControls();
    createFileDialogs();
    connectHandlers();
    SetupToControls();
}

TfrmSetup::~TfrmSetup() = default;

void TfrmSetup::SetupToControls()
{
    edTournamentName->setText(fSetup.TournamentName());
    chkbxShowWaves->setChecked(fSetup.EnableWaves());
    edNoWaves->setText(QString::number(fSetup.NumberOfWaves()));
    mmoWaveNames->setPlainText(fSetup.Waves().join(u'\n'));
    edTotalTime->setText(QString::number(fSetup.TotalShootingTime()));
    edYellowTime->setText(QString::number(fSetup.YellowShootingTime()));
    edRedTime->setText(QString::number(fSetup.RedPrepareTime()));
    edOneArrow->setText(QString::number(fSetup.OneArrowShootingTime()));
    chkBxReorderWaves->setChecked(fSetup.ReorderWavesAfterEnd());
    chkbxRemote->setChecked(fSetup.EnableRemoteControl());
    edPassword->setText(fSetup.Password());
    chkbxAdds->setChecked(fSetup.EnableAdds());
    edCommercialPath->setText(firstOr(fSetup.CommercialPath(), fPlatform.KnownFolders->PicturesFolder()));
    chkbxMusic->setChecked(fSetup.EnableMusic());
    edMusicDir->setText(firstOr(fSetup.MusicDirectories(), fPlatform.KnownFolders->MusicFolder()));
    fillSoundOutputs(fSetup.SoundOutput());
}

void TfrmSetup::fillSoundOutputs(const QString &aSelected)
{
    cbSoundOutput->clear();
    cbSoundOutput->addItem(tr("System default"), QString());
    if (fPlatform.SoundOutputs) {
        for (const TSoundOutputChoice &output : fPlatform.SoundOutputs())
            cbSoundOutput->addItem(output.Name, output.Id);
    }
    int index = cbSoundOutput->findData(aSelected);
    if (index < 0) {
        // A chosen output that is not connected now stays chosen: it is used once it is back.
        cbSoundOutput->addItem(tr("%1 (not connected)").arg(aSelected), aSelected);
        index = cbSoundOutput->count() - 1;
    }
    cbSoundOutput->setCurrentIndex(index);
}

TfrmSetup::TNumbers TfrmSetup::ReadNumberBoxes()
{
    TNumbers numbers;
    const std::pair<QLineEdit *, int *> boxes[] = {
        {edNoWaves, &numbers.NumberOfWaves},         {edTotalTime, &numbers.TotalShootingTime},
        {edYellowTime, &numbers.YellowShootingTime}, {edRedTime, &numbers.RedPrepareTime},
        {edOneArrow, &numbers.OneArrowShootingTime},
    };
    for (const auto &[box, value] : boxes) {
        try {
            *value = StrToIntStrict(box->text());
        } catch (const EArcheryError &) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            throw;
        }
    }
    return numbers;
}

void TfrmSetup::ControlsToSetup()
{
    // Every conversion first: a box that fails leaves the record as it was, never half-updated.
    const TNumbers numbers = ReadNumberBoxes();

    fSetup.SetTournamentName(edTournamentName->text());
    fSetup.SetEnableWaves(chkbxShowWaves->isChecked());
    fSetup.SetNumberOfWaves(numbers.NumberOfWaves);
    fSetup.Waves() = waveLines(mmoWaveNames->toPlainText());
    fSetup.SetTotalShootingTime(numbers.TotalShootingTime);
    fSetup.SetYellowShootingTime(numbers.YellowShootingTime);
    fSetup.SetRedPrepareTime(numbers.RedPrepareTime);
    fSetup.SetOneArrowShootingTime(numbers.OneArrowShootingTime);
    fSetup.SetReorderWavesAfterEnd(chkBxReorderWaves->isChecked());
    fSetup.SetEnableRemoteControl(chkbxRemote->isChecked());
    fSetup.SetPassword(edPassword->text());
    fSetup.SetEnableAdds(chkbxAdds->isChecked());

    // A folder of a switched-off feature is forgotten, so the next opening proposes the
    // user's own folder again.
    fSetup.CommercialPath().clear();
    if (!edCommercialPath->text().isEmpty() && fSetup.EnableAdds())
        fSetup.CommercialPath().append(edCommercialPath->text());
    fSetup.SetEnableMusic(chkbxMusic->isChecked());
    fSetup.MusicDirectories().clear();
    if (!edMusicDir->text().isEmpty() && fSetup.EnableMusic())
        fSetup.MusicDirectories().append(edMusicDir->text());
    fSetup.SetSoundOutput(cbSoundOutput->currentData().toString());
}

void TfrmSetup::accept()
{
    try {
        ReadNumberBoxes();
    } catch (const EArcheryError &error) {
        fPlatform.MessageBox->ShowError(this, error.Message());
        return;
    }
    QDialog::accept();
}

void TfrmSetup::btnLoadConfigClick()
{
    fOpenDialog.Folder = folderOf(fSetup.CurrentFileName());
    QString fileName = fPlatform.FileDialogs->OpenFileName(this, fOpenDialog);
    if (fileName.isEmpty())
        return;
    // A file picked from the list is taken as it is, even without an extension; a typed name
    // without one means a settings file.
    if (!QFileInfo::exists(fileName))
        fileName = WithDefaultExtension(fileName, fOpenDialog.DefaultExt);
    fSetup.LoadFromFile(fileName);
    SetupToControls();
}

void TfrmSetup::btnSaveConfigClick()
{
    const QString current = fSetup.CurrentFileName();
    if (current.isEmpty() || !QFileInfo(current).isFile()) {
        SaveSettingsAs();
        return;
    }
    ControlsToSetup();
    fSetup.SaveToFile(current);
}

void TfrmSetup::btnSaveAsConfigClick()
{
    SaveSettingsAs();
}

void TfrmSetup::SaveSettingsAs()
{
    // Boxes that cannot be stored would make the chosen file pointless: say so before asking.
    ReadNumberBoxes();
    fSaveDialog.Folder = folderOf(fSetup.CurrentFileName());
    const QString fileName = fPlatform.FileDialogs->SaveFileName(this, fSaveDialog);
    if (fileName.isEmpty())
        return;
    ControlsToSetup();
    fSetup.SaveToFile(WithDefaultExtension(fileName, fSaveDialog.DefaultExt));
}

void TfrmSetup::TMSFMXBarButton1Click()
{
    if (fPlatform.ShowRemoteDescription)
        fPlatform.ShowRemoteDescription(this);
}

void TfrmSetup::Image1Click()
{
    if (fPlatform.ShowRemoteDescription)
        fPlatform.ShowRemoteDescription(this);
}

void TfrmSetup::btnTestSignalClick()
{
    if (fPlatform.TestSignal)
        fPlatform.TestSignal(cbSoundOutput->currentData().toString());
}

void TfrmSetup::runReported(void (TfrmSetup::*aHandler)())
{
    try {
        (this->*aHandler)();
    } catch (const EArcheryError &error) {
        fPlatform.MessageBox->ShowError(this, error.Message());
    }
}

bool TfrmSetup::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == Image1 && aEvent->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(aEvent);
        if (mouse->button() == Qt::LeftButton && Image1->rect().contains(mouse->position().toPoint())) {
            // The press went on to the button beneath and pushed it down; this release never
            // reaches it, so it is let up here, or it would stay drawn pressed.
            TMSFMXBarButton1->setDown(false);
            runReported(&TfrmSetup::Image1Click);
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfrmSetup::showPassword(bool aShow)
{
    edPassword->setEchoMode(aShow ? QLineEdit::Normal : QLineEdit::Password);
}
