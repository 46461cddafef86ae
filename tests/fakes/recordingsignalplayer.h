#pragma once
// A signal player that writes which signal sounded into a shared log, so a test reads the
// signals a round gave in order.

#include "signalplayer.h"

#include <QSemaphore>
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
    // gate: a load waits until the test releases one (a sound that takes that long to read);
    // none: loads at once.
    RecordingSignalPlayer(int signal, std::shared_ptr<SignalLog> log, bool loadSucceeds = true,
                          std::shared_ptr<QSemaphore> gate = {})
        : m_signal(signal), m_log(std::move(log)), m_loadSucceeds(loadSucceeds), m_gate(std::move(gate))
    {
    }

    bool load(const QString &fileName) override
    {
        // Bounded, so that a program that waits for its sounds fails the test instead of hanging it.
        if (m_gate && !m_gate->tryAcquire(1, 10000))
            return false;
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
    std::shared_ptr<QSemaphore> m_gate;
    bool m_loaded = false;
};
