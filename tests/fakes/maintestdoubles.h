#pragma once
// Test doubles of the main window's platform pieces: signal players that write which
// signal sounded into a shared log (recordingsignalplayer.h), and a message box that keeps
// what it was told.

#include "messagebox.h"
#include "recordingsignalplayer.h"

#include <QStringList>

class RecordingMessageBox final : public MessageBox {
public:
    void showInformation(QWidget *, const QString &text) override { m_information << text; }
    void showError(QWidget *, const QString &text) override { m_errors << text; }
    void showNotice(QWidget *, const QString &text) override { m_notices << text; }

    QStringList m_information;
    QStringList m_errors;
    QStringList m_notices;
};
