#pragma once
// Slows down password guessing: an address that gave too many wrong proofs within a
// window is held back for a while; other addresses are not affected. On top of that, all
// addresses together have a budget: when it is spent, pairing with the password waits for
// everyone, a little longer each time the budget is spent again.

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

    // More than aMaxFailures wrong proofs from anywhere within aWindowMs start a wait of
    // aBlockMs, doubled for each further time within a quiet window, up to aMaxBlockMs.
    void SetGlobalBudget(int aMaxFailures, qint64 aWindowMs, qint64 aBlockMs, qint64 aMaxBlockMs);
    // Milliseconds everyone still has to wait before pairing with the password; 0 when free.
    qint64 GlobalBlockMs(qint64 aNowMs) const
    {
        return fGlobalBlockedUntil > aNowMs ? fGlobalBlockedUntil - aNowMs : 0;
    }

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
    int fGlobalMaxFailures = 0; // 0: no global budget
    qint64 fGlobalWindowMs = 0;
    qint64 fGlobalBlockMs = 0;
    qint64 fGlobalMaxBlockMs = 0;
    QList<qint64> fGlobalFailures; // times of the recent failures, oldest first
    qint64 fGlobalBlockedUntil = 0;
    int fGlobalBlocks = 0; // waits in a row, for the doubling
};
