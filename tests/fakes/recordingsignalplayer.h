#pragma once
// A signal player that writes which signal sounded into a shared log, so a test reads the
// signals a round gave in order.

#include "signalplayer.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

using SignalLog = std::vector<int>;

namespace QTest {
// Failures print the signals that sounded, e.g. "2, 1, 2, 1, 3".
template <> inline char *toString(const SignalLog &log)
{
    QStringList items;
    for (int signal : log)
        items << QString::number(signal);
    return qstrdup(items.join(QStringLiteral(", ")).toUtf8().constData());
}
} // namespace QTest

class RecordingSignalPlayer final : public SignalPlayer {
public:
    RecordingSignalPlayer(int signal, std::shared_ptr<SignalLog> log, bool loadSucceeds = true)
        : m_signal(signal), m_log(std::move(log)), m_loadSucceeds(loadSucceeds)
    {
    }

    bool load(const QString &fileName) override
    {
        m_loadedFile = fileName;
        m_loaded = m_loadSucceeds;
        return m_loaded;
    }
    void play() override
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
