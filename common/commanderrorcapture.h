#pragma once
// While a remote's command runs, an error the command raises is taken down here, for the
// answer to that remote, instead of being shown in a message box at the laptop. The guard
// that catches a command's errors asks take() first.

#include <QString>

class CommandErrorCapture {
public:
    CommandErrorCapture() : m_previous(current()) { current() = this; }
    ~CommandErrorCapture() { current() = m_previous; }
    CommandErrorCapture(const CommandErrorCapture &) = delete;
    CommandErrorCapture &operator=(const CommandErrorCapture &) = delete;

    bool failed() const { return m_failed; }
    QString message() const { return m_message; }

    // Called where a command's error would be shown; true when a capture took it (the
    // first error of the command is the one the remote hears).
    static bool take(const QString &message)
    {
        CommandErrorCapture *capture = current();
        if (!capture)
            return false;
        if (!capture->m_failed) {
            capture->m_failed = true;
            capture->m_message = message;
        }
        return true;
    }

private:
    static CommandErrorCapture *&current()
    {
        thread_local CommandErrorCapture *capture = nullptr;
        return capture;
    }

    CommandErrorCapture *m_previous;
    bool m_failed = false;
    QString m_message;
};
