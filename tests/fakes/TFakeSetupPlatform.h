#pragma once
// The setup window's platform without a person: file dialogs that answer from a queue, known
// folders the test names, and a message box that only records. Every request is recorded.

#include "uSetupPlatform.h"

#include <QList>
#include <QStringList>

class TFakeFileDialogs final : public IFileDialogs {
public:
    // Answers in order; an empty answer (or none left) is the operator cancelling.
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<TFileDialogProperties> openRequests;
    QList<TFileDialogProperties> saveRequests;
    QList<QWidget *> parents;

    QString OpenFileName(QWidget *aParent, const TFileDialogProperties &aDialog) override
    {
        openRequests.append(aDialog);
        parents.append(aParent);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString SaveFileName(QWidget *aParent, const TFileDialogProperties &aDialog) override
    {
        saveRequests.append(aDialog);
        parents.append(aParent);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

class TFakeKnownFolders final : public IKnownFolders {
public:
    QString pictures = QStringLiteral("/home/operator/Pictures");
    QString music = QStringLiteral("/home/operator/Music");

    QString PicturesFolder() const override { return pictures; }
    QString MusicFolder() const override { return music; }
};

class TFakeDialogMessageBox final : public IDialogMessageBox {
public:
    QStringList errors;
    QList<QWidget *> parents;

    void ShowError(QWidget *aParent, const QString &aText) override
    {
        errors.append(aText);
        parents.append(aParent);
    }
};

// The three fakes together, ready to hand to the setup window.
struct TFakeSetupPlatform {
    std::shared_ptr<TFakeFileDialogs> fileDialogs = std::make_shared<TFakeFileDialogs>();
    std::shared_ptr<TFakeKnownFolders> knownFolders = std::make_shared<TFakeKnownFolders>();
    std::shared_ptr<TFakeDialogMessageBox> messageBox = std::make_shared<TFakeDialogMessageBox>();
    QList<QWidget *> descriptionOwners;

    TSetupPlatform platform()
    {
        TSetupPlatform platform;
        platform.FileDialogs = fileDialogs;
        platform.KnownFolders = knownFolders;
        platform.MessageBox = messageBox;
        platform.ShowRemoteDescription = [this](QWidget *aOwner) { descriptionOwners.append(aOwner); };
        return platform;
    }
};
