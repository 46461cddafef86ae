#include "uSetupPlatformQt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

QString runFileDialog(QWidget *aParent, const TFileDialogProperties &aDialog, QFileDialog::AcceptMode aMode)
{
    QFileDialog dialog(aParent, aDialog.Title, aDialog.Folder, aDialog.Filter);
    dialog.setObjectName(aDialog.ObjectName);
    dialog.setAcceptMode(aMode);
    // AnyFile: the open dialog also hands over a name that does not exist (loading it then
    // does nothing), as the operator has always been able to type one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString knownFolder(QStandardPaths::StandardLocation aLocation)
{
    const QString folder = QStandardPaths::writableLocation(aLocation);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

} // namespace

QString TQtFileDialogs::OpenFileName(QWidget *aParent, const TFileDialogProperties &aDialog)
{
    return runFileDialog(aParent, aDialog, QFileDialog::AcceptOpen);
}

QString TQtFileDialogs::SaveFileName(QWidget *aParent, const TFileDialogProperties &aDialog)
{
    return runFileDialog(aParent, aDialog, QFileDialog::AcceptSave);
}

QString TQtKnownFolders::PicturesFolder() const
{
    return knownFolder(QStandardPaths::PicturesLocation);
}

QString TQtKnownFolders::MusicFolder() const
{
    return knownFolder(QStandardPaths::MusicLocation);
}

void TQtDialogMessageBox::ShowError(QWidget *aParent, const QString &aText)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box.setObjectName(QStringLiteral("msgSetupError"));
    box.exec();
}

TSetupPlatform WithQtDefaults(TSetupPlatform aPlatform)
{
    if (!aPlatform.FileDialogs)
        aPlatform.FileDialogs = std::make_shared<TQtFileDialogs>();
    if (!aPlatform.KnownFolders)
        aPlatform.KnownFolders = std::make_shared<TQtKnownFolders>();
    if (!aPlatform.MessageBox)
        aPlatform.MessageBox = std::make_shared<TQtDialogMessageBox>();
    return aPlatform;
}
