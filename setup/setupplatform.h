#pragma once
// The platform pieces the setup dialog asks for: file dialogs, the user's known folders and
// the message box. Behind interfaces so that tests drive the dialog without a person.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One file dialog of the setup window: how it is titled and what it offers.
struct FileDialogProperties {
    QString objectName;
    QString title;
    QString filter;     // Qt's syntax: "Description (*.ext)"
    QString defaultExt; // without the dot; the setup window appends it itself
    QString folder;     // where the dialog opens; empty: the platform's choice
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The name the operator chose, exactly as the platform hands it over; empty when cancelled.
    // The open dialog accepts a name that does not exist; the save dialog never asks before
    // replacing a file.
    virtual QString openFileName(QWidget *parent, const FileDialogProperties &properties) = 0;
    virtual QString saveFileName(QWidget *parent, const FileDialogProperties &properties) = 0;
};

class KnownFolders {
public:
    virtual ~KnownFolders() = default;

    // Full paths of the current user's folders; empty when the system cannot name one.
    virtual QString picturesFolder() const = 0;
    virtual QString musicFolder() const = 0;
};

class DialogMessageBox {
public:
    virtual ~DialogMessageBox() = default;

    // An error that ended a step of the dialog; the dialog stays open afterwards.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // Something the operator should know of a step that went through; waits for nobody.
    virtual void showNotice(QWidget *parent, const QString &text) { showError(parent, text); }
};

// A sound output the signals can be sent to: its id, kept in the settings, and its name.
struct SoundOutputChoice {
    QString id;
    QString name;
};

// What the setup window takes from outside. An empty member means the Qt piece (QFileDialog,
// QStandardPaths, QMessageBox); an empty showRemoteDescription leaves the help button inert.
struct SetupPlatform {
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<KnownFolders> knownFolders;
    std::shared_ptr<DialogMessageBox> messageBox;
    // Opens the remote-control description modally over owner.
    std::function<void(QWidget *owner)> showRemoteDescription;
    // The sound outputs there are now, besides the system's default; empty: none offered.
    std::function<QList<SoundOutputChoice>()> soundOutputs;
    // Sounds a signal on the output with that id (empty: the system's default) and returns at
    // once; empty: the test button is disabled.
    std::function<void(const QString &outputId)> testSignal;
};

// "Description|*.a;*.b|Other|*.c" (the form the settings files were always offered in) in
// Qt's filter syntax: "Description (*.a *.b);;Other (*.c)".
QString qtFileFilter(const QString &filter);

// fileName with "." and defaultExt appended when its file name has no extension.
QString withDefaultExtension(const QString &fileName, const QString &defaultExt);
