#pragma once
// The application with the program's one error handler: an error thrown by any command,
// timer tick or reaction is shown to the operator in a message box and the program goes on.

#include <QApplication>
#include <QStringList>

#include <memory>

class IMessageBox;

class TNocklineApplication : public QApplication {
    Q_OBJECT
public:
    TNocklineApplication(int &argc, char **argv);
    ~TNocklineApplication() override;

    bool notify(QObject *aReceiver, QEvent *aEvent) override;

    // Where errors are shown; a QMessageBox unless a test puts its own here.
    void SetMessageBox(std::shared_ptr<IMessageBox> aMessageBox);
    // Shows an error's text the way notify does (for code that has caught one itself).
    void ShowError(const QString &aText);

private:
    std::shared_ptr<IMessageBox> fMessageBox;
    QStringList fPendingErrors;
    bool fShowingError = false;
};
