#include "qtsetupplatform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

QString runFileDialog(QWidget *parent, const FileDialogProperties &properties, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, properties.title, properties.folder, properties.filter);
    dialog.setObjectName(properties.objectName);
    dialog.setAcceptMode(mode);
    // AnyFile: the open dialog also hands over a name that does not exist (loading it then
    // does nothing), as the operator has always been able to type one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString knownFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

} // namespace

QString QtFileDialogs::openFileName(QWidget *parent, const FileDialogProperties &properties)
{
    return runFileDialog(parent, properties, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::saveFileName(QWidget *parent, const FileDialogProperties &properties)
{
    return runFileDialog(parent, properties, QFileDialog::AcceptSave);
}

QString QtKnownFolders::picturesFolder() const
{
    return knownFolder(QStandardPaths::PicturesLocation);
}

QString QtKnownFolders::musicFolder() const
{
    return knownFolder(QStandardPaths::MusicLocation);
}

void QtDialogMessageBox::showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("setupErrorBox"));
    box.exec();
}

void QtDialogMessageBox::showNotice(QWidget *parent, const QString &text)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("setupNoticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

SetupPlatform withQtDefaults(SetupPlatform platform)
{
    if (!platform.fileDialogs)
        platform.fileDialogs = std::make_shared<QtFileDialogs>();
    if (!platform.knownFolders)
        platform.knownFolders = std::make_shared<QtKnownFolders>();
    if (!platform.messageBox)
        platform.messageBox = std::make_shared<QtDialogMessageBox>();
    return platform;
}
