#pragma once
// The Qt pieces behind the setup window's platform interfaces: QFileDialog, QStandardPaths
// and QMessageBox.

#include "setupplatform.h"

class QtFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget *parent, const FileDialogProperties &properties) override;
    QString saveFileName(QWidget *parent, const FileDialogProperties &properties) override;
};

class QtKnownFolders : public KnownFolders {
public:
    QString picturesFolder() const override;
    QString musicFolder() const override;
};

class QtDialogMessageBox : public DialogMessageBox {
public:
    void showError(QWidget *parent, const QString &text) override;
    void showNotice(QWidget *parent, const QString &text) override;
};

// The platform with every empty member of platform filled by its Qt piece.
SetupPlatform withQtDefaults(SetupPlatform platform);
