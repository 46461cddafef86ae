#pragma once
// The platform pieces the setup dialog asks for: file dialogs, the user's known folders and
// the message box. Behind interfaces so that tests drive the dialog without a person.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One file dialog of the setup window: how it is titled and what it offers.
struct TFileDialogProperties {
    QString ObjectName;
    QString Title;
    QString Filter;     // Qt's syntax: "Description (*.ext)"
    QString DefaultExt; // without the dot; the setup window appends it itself
    QString Folder;     // where the dialog opens; empty: the platform's choice
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;

    // The name the operator chose, exactly as the platform hands it over; empty when cancelled.
    // The open dialog accepts a name that does not exist; the save dialog never asks before
    // replacing a file.
    virtual QString OpenFileName(QWidget *aParent, const TFileDialogProperties &aDialog) = 0;
    virtual QString SaveFileName(QWidget *aParent, const TFileDialogProperties &aDialog) = 0;
};

class IKnownFolders {
public:
    virtual ~IKnownFolders() = default;

    // Full paths of the current user's folders; empty when the system cannot name one.
    virtual QString PicturesFolder() const = 0;
    virtual QString MusicFolder() const = 0;
};

class IDialogMessageBox {
public:
    virtual ~IDialogMessageBox() = default;

    // An error that ended a step of the dialog; the dialog stays open afterwards.
    virtual void ShowError(QWidget *aParent, const QString &aText) = 0;
};

// A sound output the signals can be sent to: its id, kept in the settings, and its name.
struct TSoundOutputChoice {
    QString Id;
    QString Name;
};

// What the setup window takes from outside. An empty member means the Qt piece (QFileDialog,
// QStandardPaths, QMessageBox); an empty ShowRemoteDescription leaves the help button inert.
struct TSetupPlatform {
    std::shared_ptr<IFileDialogs> FileDialogs;
    std::shared_ptr<IKnownFolders> KnownFolders;
    std::shared_ptr<IDialogMessageBox> MessageBox;
    // Opens the remote-control description modally over aOwner.
    std::function<void(QWidget *aOwner)> ShowRemoteDescription;
    // The sound outputs there are now, besides the system's default; empty: none offered.
    std::function<QList<TSoundOutputChoice>()> SoundOutputs;
    // Sounds a signal on the output with that id (empty: the system's default) and returns at
    // once; empty: the test button is disabled.
    std::function<void(const QString &aOutputId)> TestSignal;
};

// "Description|*.a;*.b|Other|*.c" (the form the settings files were always offered in) in
// Qt's filter syntax: "Description (*.a *.b);;Other (*.c)".
QString QtFileFilter(const QString &aFilter);

// aFileName with "." and aDefaultExt appended when its file name has no extension.
QString WithDefaultExtension(const QString &aFileName, const QString &aDefaultExt);
