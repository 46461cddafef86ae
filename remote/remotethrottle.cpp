#include "remotethrottle.h"

RemoteThrottle::RemoteThrottle(int maxFailures, qint64 windowMs, qint64 blockMs, int maxAddresses)
    : m_maxFailures(maxFailures), m_windowMs(windowMs), m_blockMs(blockMs), m_maxAddresses(maxAddresses)
{
}

qint64 RemoteThrottle::remainingBlockMs(const QString &address, qint64 nowMs) const
{
    const auto it = m_entries.constFind(address);
    if (it == m_entries.constEnd() || it->blockedUntil <= nowMs)
        return 0;
    return it->blockedUntil - nowMs;
}

void RemoteThrottle::setGlobalBudget(int maxFailures, qint64 windowMs, qint64 blockMs, qint64 maxBlockMs)
{
    m_globalMaxFailures = maxFailures;
    m_globalWindowMs = windowMs;
    m_globalBlockMs = blockMs;
    m_globalMaxBlockMs = maxBlockMs;
}

void RemoteThrottle::recordFailure(const QString &address, qint64 nowMs)
{
    // Failures while the wait is on spend no budget: a burst lengthens no wait, and doubles
    // the next one at most once, when it spends the budget again after this wait.
    if (m_globalMaxFailures > 0 && m_globalBlockedUntil <= nowMs) {
        while (!m_globalFailures.isEmpty() && m_globalFailures.first() <= nowMs - m_globalWindowMs)
            m_globalFailures.removeFirst();
        // A quiet window after the last wait: the next wait starts short again.
        if (m_globalBlocks > 0 && m_globalBlockedUntil + m_globalWindowMs <= nowMs)
            m_globalBlocks = 0;
        m_globalFailures.append(nowMs);
        if (m_globalFailures.size() > m_globalMaxFailures) {
            const qint64 wait = qMin(m_globalMaxBlockMs, m_globalBlockMs << qMin(m_globalBlocks, 20));
            m_globalBlockedUntil = nowMs + wait;
            ++m_globalBlocks;
            m_globalFailures.clear();
        }
    }
    if (!m_entries.contains(address) && m_entries.size() >= m_maxAddresses) {
        prune(nowMs);
        if (m_entries.size() >= m_maxAddresses)
            dropOldest();
    }
    Entry &entry = m_entries[address];
    entry.lastSeen = nowMs;
    while (!entry.failures.isEmpty() && entry.failures.first() <= nowMs - m_windowMs)
        entry.failures.removeFirst();
    entry.failures.append(nowMs);
    if (entry.failures.size() >= m_maxFailures) {
        entry.blockedUntil = nowMs + m_blockMs;
        // The wait starts afresh: the next block needs a full set of new failures.
        entry.failures.clear();
    }
}

void RemoteThrottle::recordSuccess(const QString &address)
{
    m_entries.remove(address);
}

void RemoteThrottle::prune(qint64 nowMs)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const bool blocked = it->blockedUntil > nowMs;
        const bool recent = !it->failures.isEmpty() && it->failures.last() > nowMs - m_windowMs;
        if (blocked || recent)
            ++it;
        else
            it = m_entries.erase(it);
    }
}

void RemoteThrottle::dropOldest()
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->lastSeen < oldest->lastSeen)
            oldest = it;
    if (oldest != m_entries.end())
        m_entries.erase(oldest);
}
