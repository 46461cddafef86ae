#pragma once
// Slows down password guessing: an address that gave too many wrong proofs within a
// window is held back for a while; other addresses are not affected.

#include <QHash>
#include <QList>
#include <QString>

class TRemoteThrottle {
public:
    TRemoteThrottle(int aMaxFailures, qint64 aWindowMs, qint64 aBlockMs, int aMaxAddresses);

    // Milliseconds aAddress still has to wait at aNowMs; 0 when it may try.
    qint64 RemainingBlockMs(const QString &aAddress, qint64 aNowMs) const;
    bool IsBlocked(const QString &aAddress, qint64 aNowMs) const { return RemainingBlockMs(aAddress, aNowMs) > 0; }
    void RecordFailure(const QString &aAddress, qint64 aNowMs);
    // A right proof forgets the address's earlier mistakes.
    void RecordSuccess(const QString &aAddress);
    // Forgets what no longer matters at aNowMs (keeps the table small).
    void Prune(qint64 aNowMs);
    int TrackedAddresses() const { return static_cast<int>(fEntries.size()); }

private:
    struct TEntry {
        QList<qint64> Failures; // times of the recent failures, oldest first
        qint64 BlockedUntil = 0;
        qint64 LastSeen = 0;
    };
    void DropOldest();

    int fMaxFailures;
    qint64 fWindowMs;
    qint64 fBlockMs;
    int fMaxAddresses;
    QHash<QString, TEntry> fEntries;
};
