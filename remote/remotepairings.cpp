#include "remotepairings.h"

#include <algorithm>

namespace {

template <typename List> auto findDevice(List &pairings, const QString &deviceId)
{
    return std::find_if(pairings.begin(), pairings.end(),
                        [&](const RemotePairing &p) { return p.deviceId == deviceId; });
}

} // namespace

void RemotePairings::changed() const
{
    if (m_onChanged)
        m_onChanged();
}

void RemotePairings::restore(const QList<RemotePairing> &pairings)
{
    QMutexLocker lock(&m_mutex);
    m_pairings = pairings.mid(qMax<qsizetype>(0, pairings.size() - m_maxPairings));
    for (RemotePairing &pairing : m_pairings)
        pairing.connections = 0;
}

RemotePairings::Added RemotePairings::add(const QString &deviceId, const QByteArray &key, const QString &address,
                                          quint64 generation, const QByteArray &linkToken)
{
    QMutexLocker lock(&m_mutex);
    Added result;
    if (generation != m_generation || (!linkToken.isEmpty() && linkToken != m_linkToken))
        return result;
    if (!linkToken.isEmpty())
        m_linkToken.clear(); // one phone per link
    if (m_pairings.size() >= m_maxPairings) {
        const auto oldest = std::find_if(m_pairings.begin(), m_pairings.end(),
                                         [](const RemotePairing &p) { return p.connections == 0; });
        if (oldest != m_pairings.end()) {
            result.evicted = *oldest;
            m_pairings.erase(oldest);
        }
    }
    m_pairings.append({deviceId, key, address, QDateTime::currentDateTimeUtc(), 0});
    result.added = true;
    lock.unlock();
    changed();
    return result;
}

quint64 RemotePairings::generation() const
{
    QMutexLocker lock(&m_mutex);
    return m_generation;
}

QList<RemotePairing> RemotePairings::revokeAll()
{
    QMutexLocker lock(&m_mutex);
    ++m_generation;
    m_linkToken.clear();
    QList<RemotePairing> revoked = std::exchange(m_pairings, {});
    lock.unlock();
    // Even with none: a revocation is kept as surely as a pairing.
    changed();
    return revoked;
}

void RemotePairings::setLink(const QByteArray &token, qint64 expiresMs)
{
    QMutexLocker lock(&m_mutex);
    m_linkToken = token;
    m_linkExpiresMs = expiresMs;
}

std::optional<QByteArray> RemotePairings::link(qint64 nowMs) const
{
    QMutexLocker lock(&m_mutex);
    if (m_linkToken.isEmpty() || nowMs >= m_linkExpiresMs)
        return std::nullopt;
    return m_linkToken;
}

std::optional<QByteArray> RemotePairings::key(const QString &deviceId) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = findDevice(m_pairings, deviceId);
    if (it == m_pairings.end())
        return std::nullopt;
    return it->key;
}

void RemotePairings::attach(const QString &deviceId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    const auto it = findDevice(m_pairings, deviceId);
    if (it == m_pairings.end())
        return;
    ++it->connections;
    it->address = address;
    it->lastSeen = QDateTime::currentDateTimeUtc();
}

void RemotePairings::detach(const QString &deviceId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = findDevice(m_pairings, deviceId);
    if (it == m_pairings.end())
        return;
    it->connections = qMax(0, it->connections - 1);
    it->lastSeen = QDateTime::currentDateTimeUtc();
}

void RemotePairings::touch(const QString &deviceId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = findDevice(m_pairings, deviceId);
    if (it != m_pairings.end())
        it->lastSeen = QDateTime::currentDateTimeUtc();
}

std::optional<RemotePairing> RemotePairings::remove(const QString &deviceId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = findDevice(m_pairings, deviceId);
    if (it == m_pairings.end())
        return std::nullopt;
    RemotePairing removed = *it;
    m_pairings.erase(it);
    lock.unlock();
    changed();
    return removed;
}

QList<RemotePairing> RemotePairings::takeAll()
{
    QMutexLocker lock(&m_mutex);
    QList<RemotePairing> taken = std::exchange(m_pairings, {});
    lock.unlock();
    changed();
    return taken;
}

QList<RemotePairing> RemotePairings::list() const
{
    QMutexLocker lock(&m_mutex);
    return m_pairings;
}

int RemotePairings::count() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_pairings.size());
}
