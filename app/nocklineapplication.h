#pragma once
// The application with the program's one error handler: an error thrown by any command,
// timer tick or reaction is shown to the operator in a message box and the program goes on.

#include <QApplication>
#include <QStringList>

#include <memory>

class MessageBox;

class NocklineApplication : public QApplication {
    Q_OBJECT
public:
    NocklineApplication(int &argc, char **argv);
    ~NocklineApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The program's name, display name, version and organisation; also for a plain
    // QCoreApplication that only prints the help or the version.
    static void setIdentity();

    // Where errors are shown; a QMessageBox unless a test puts its own here.
    void setMessageBox(std::shared_ptr<MessageBox> messageBox);
    // Shows an error's text the way notify does (for code that has caught one itself).
    void showError(const QString &text);

private:
    std::shared_ptr<MessageBox> m_messageBox;
    QStringList m_pendingErrors;
    bool m_showingError = false;
};
