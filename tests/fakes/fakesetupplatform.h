#pragma once
// The setup window's platform without a person: file dialogs that answer from a queue, known
// folders the test names, and a message box that only records. Every request is recorded.

#include "setupplatform.h"

#include <QList>
#include <QStringList>

class FakeFileDialogs final : public FileDialogs {
public:
    // Answers in order; an empty answer (or none left) is the operator cancelling.
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<FileDialogProperties> openRequests;
    QList<FileDialogProperties> saveRequests;
    QList<QWidget *> parents;

    QString openFileName(QWidget *parent, const FileDialogProperties &dialog) override
    {
        openRequests.append(dialog);
        parents.append(parent);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget *parent, const FileDialogProperties &dialog) override
    {
        saveRequests.append(dialog);
        parents.append(parent);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

class FakeKnownFolders final : public KnownFolders {
public:
    QString pictures = QStringLiteral("/home/operator/Pictures");
    QString music = QStringLiteral("/home/operator/Music");

    QString picturesFolder() const override { return pictures; }
    QString musicFolder() const override { return music; }
};

class FakeDialogMessageBox final : public DialogMessageBox {
public:
    QStringList errors;
    QList<QWidget *> parents;

    void showError(QWidget *parent, const QString &text) override
    {
        errors.append(text);
        parents.append(parent);
    }
    QStringList notices;
    void showNotice(QWidget *, const QString &text) override { notices.append(text); }
};

// The three fakes together, ready to hand to the setup window.
struct FakeSetupPlatform {
    std::shared_ptr<FakeFileDialogs> fileDialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakeKnownFolders> knownFolders = std::make_shared<FakeKnownFolders>();
    std::shared_ptr<FakeDialogMessageBox> messageBox = std::make_shared<FakeDialogMessageBox>();
    QList<QWidget *> descriptionOwners;

    SetupPlatform platform()
    {
        SetupPlatform platform;
        platform.fileDialogs = fileDialogs;
        platform.knownFolders = knownFolders;
        platform.messageBox = messageBox;
        platform.showRemoteDescription = [this](QWidget *owner) { descriptionOwners.append(owner); };
        return platform;
    }
};
