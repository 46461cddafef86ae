#pragma once
// Slows down password guessing: an address that gave too many wrong proofs within a
// window is held back for a while; other addresses are not affected. On top of that, all
// addresses together have a budget: when it is spent, pairing with the password waits for
// everyone, a little longer each time the budget is spent again.

#include <QHash>
#include <QList>
#include <QString>

class RemoteThrottle {
public:
    RemoteThrottle(int maxFailures, qint64 windowMs, qint64 blockMs, int maxAddresses);

    // Milliseconds address still has to wait at nowMs; 0 when it may try.
    qint64 remainingBlockMs(const QString &address, qint64 nowMs) const;
    bool isBlocked(const QString &address, qint64 nowMs) const { return remainingBlockMs(address, nowMs) > 0; }
    void recordFailure(const QString &address, qint64 nowMs);
    // A right proof forgets the address's earlier mistakes.
    void recordSuccess(const QString &address);
    // Forgets what no longer matters at nowMs (keeps the table small).
    void prune(qint64 nowMs);
    int trackedAddresses() const { return static_cast<int>(m_entries.size()); }

    // More than maxFailures wrong proofs from anywhere within windowMs start a wait of
    // blockMs, doubled for each further time within a quiet window, up to maxBlockMs.
    // Failures during a wait are not counted towards the next one.
    void setGlobalBudget(int maxFailures, qint64 windowMs, qint64 blockMs, qint64 maxBlockMs);
    // Milliseconds everyone still has to wait before pairing with the password; 0 when free.
    qint64 globalBlockMs(qint64 nowMs) const { return m_globalBlockedUntil > nowMs ? m_globalBlockedUntil - nowMs : 0; }

private:
    struct Entry {
        QList<qint64> failures; // times of the recent failures, oldest first
        qint64 blockedUntil = 0;
        qint64 lastSeen = 0;
    };
    void dropOldest();

    int m_maxFailures;
    qint64 m_windowMs;
    qint64 m_blockMs;
    int m_maxAddresses;
    QHash<QString, Entry> m_entries;
    int m_globalMaxFailures = 0; // 0: no global budget
    qint64 m_globalWindowMs = 0;
    qint64 m_globalBlockMs = 0;
    qint64 m_globalMaxBlockMs = 0;
    QList<qint64> m_globalFailures; // times of the recent failures, oldest first
    qint64 m_globalBlockedUntil = 0;
    int m_globalBlocks = 0; // waits in a row, for the doubling
};
