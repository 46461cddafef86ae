#pragma once
// Test doubles of the main window's platform pieces: signal players that write which
// signal sounded into a shared log, and a message box that keeps what it was told.

#include "messagebox.h"
#include "signalplayer.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

using SignalLog = std::vector<int>;

namespace QTest {
// Failures print the signals that sounded, e.g. "2, 1, 2, 1, 3".
template <> inline char *toString(const SignalLog &aLog)
{
    QStringList items;
    for (int signal : aLog)
        items << QString::number(signal);
    return qstrdup(items.join(QStringLiteral(", ")).toUtf8().constData());
}
} // namespace QTest

class RecordingSignalPlayer final : public SignalPlayer {
public:
    RecordingSignalPlayer(int aSignal, std::shared_ptr<SignalLog> aLog, bool loadSucceeds = true)
        : m_signal(aSignal), m_log(std::move(aLog)), m_loadSucceeds(loadSucceeds)
    {
    }

    bool load(const QString &fileName) override
    {
        m_loadedFile = fileName;
        m_loaded = m_loadSucceeds;
        return m_loaded;
    }
    void Play() override
    {
        // As the real player: nothing sounds without a sound.
        if (m_loaded)
            m_log->push_back(m_signal);
    }

    QString m_loadedFile;

private:
    int m_signal;
    std::shared_ptr<SignalLog> m_log;
    bool m_loadSucceeds;
    bool m_loaded = false;
};

class RecordingMessageBox final : public MessageBox {
public:
    void showInformation(QWidget *, const QString &text) override { m_information << text; }
    void showError(QWidget *, const QString &text) override { m_errors << text; }
    void showNotice(QWidget *, const QString &text) override { m_notices << text; }

    QStringList m_information;
    QStringList m_errors;
    QStringList m_notices;
};
