#pragma once
// Test doubles of the main window's platform pieces: signal players that write which
// signal sounded into a shared log (recordingsignalplayer.h), and a message box that keeps
// what it was told.

#include "messagebox.h"
#include "recordingsignalplayer.h"

#include <QStringList>

#include <functional>
#include <utility>

class RecordingMessageBox final : public MessageBox {
public:
    void showInformation(QWidget *, const QString &text) override { m_information << text; }
    void showError(QWidget *, const QString &text) override { m_errors << text; }
    void showNotice(QWidget *, const QString &text) override { m_notices << text; }
    // The question waits for the test's answer(): nothing is answered by itself.
    void ask(QWidget *, const QString &question, std::function<void(bool)> answered) override
    {
        m_questions << question;
        m_answer = std::move(answered);
    }
    void answer(bool yes)
    {
        auto answered = std::exchange(m_answer, {});
        if (answered)
            answered(yes);
    }

    QStringList m_information;
    QStringList m_errors;
    QStringList m_notices;
    QStringList m_questions;
    std::function<void(bool)> m_answer;
};
