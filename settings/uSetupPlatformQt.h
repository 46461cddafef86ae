#pragma once
// The Qt pieces behind the setup window's platform interfaces: QFileDialog, QStandardPaths
// and QMessageBox.

#include "uSetupPlatform.h"

class TQtFileDialogs : public IFileDialogs {
public:
    QString OpenFileName(QWidget *aParent, const TFileDialogProperties &aDialog) override;
    QString SaveFileName(QWidget *aParent, const TFileDialogProperties &aDialog) override;
};

class TQtKnownFolders : public IKnownFolders {
public:
    QString PicturesFolder() const override;
    QString MusicFolder() const override;
};

class TQtDialogMessageBox : public IDialogMessageBox {
public:
    void ShowError(QWidget *aParent, const QString &aText) override;
};

// The platform with every empty member of aPlatform filled by its Qt piece.
TSetupPlatform WithQtDefaults(TSetupPlatform aPlatform);
