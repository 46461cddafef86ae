/*
 * Counts wrong proofs on two levels: a sliding window per address and, once SetGlobalBudget has
 * set a limit, one window over all addresses together. RecordFailure feeds both, while
 * RemainingBlockMs answers for the address alone. Time comes in with each call, so callers must
 * take it from one clock that does not run backwards.
 */
#include "uRemoteThrottle.h"

TRemoteThrottle::TRemoteThrottle(int aMaxFailures, qint64 aWindowMs, qint64 aBlockMs, int aMaxAddresses)
    : fMaxFailures(aMaxFailures), fWindowMs(aWindowMs), fBlockMs(aBlockMs), fMaxAddresses(aMaxAddresses)
{
}

qint64 TRemoteThrottle::RemainingBlockMs(const QString &aAddress, qint64 aNowMs) const
{
    const auto it = fEntries.constFind(aAddress);
    if (it == fEntries.constEnd() || it->BlockedUntil <= aNowMs)
        return 0;
    return it->BlockedUntil - aNowMs;
}

void TRemoteThrottle::SetGlobalBudget(int aMaxFailures, qint64 aWindowMs, qint64 aBlockMs, qint64 aMaxBlockMs)
{
    fGlobalMaxFailures = aMaxFailures;
    fGlobalWindowMs = aWindowMs;
    fGlobalBlockMs = aBlockMs;
    fGlobalMaxBlockMs = aMaxBlockMs;
}

void TRemoteThrottle::RecordFailure(const QString &aAddress, qint64 aNowMs)
{
    // The global count comes first and ignores the address, so it also grows while each address
    // stays below its own limit.
    if (fGlobalMaxFailures > 0) {
        while (!fGlobalFailures.isEmpty() && fGlobalFailures.first() <= aNowMs - fGlobalWindowMs)
            fGlobalFailures.removeFirst();
        // A quiet window after the last wait: the next wait starts short again.
        if (fGlobalBlocks > 0 && fGlobalBlockedUntil + fGlobalWindowMs <= aNowMs)
            fGlobalBlocks = 0;
        fGlobalFailures.append(aNowMs);
        // With a limit of 5 the sixth failure starts this wait, whereas the per-address test below
        // fires on the fifth.
        if (fGlobalFailures.size() > fGlobalMaxFailures) {
            // With a base of 1000 and a cap of 5000 the waits run 1000, 2000, 4000, 5000; limiting
            // the shift to 20 stops it growing with the count.
            const qint64 wait = qMin(fGlobalMaxBlockMs, fGlobalBlockMs << qMin(fGlobalBlocks, 20));
            fGlobalBlockedUntil = qMax(fGlobalBlockedUntil, aNowMs + wait);
            ++fGlobalBlocks;
            fGlobalFailures.clear();
        }
    }
    // Only a new address needs room; expired entries go before a live one is sacrificed.
    if (!fEntries.contains(aAddress) && fEntries.size() >= fMaxAddresses) {
        Prune(aNowMs);
        if (fEntries.size() >= fMaxAddresses)
            DropOldest();
    }
    TEntry &entry = fEntries[aAddress];
    entry.LastSeen = aNowMs;
    while (!entry.Failures.isEmpty() && entry.Failures.first() <= aNowMs - fWindowMs)
        entry.Failures.removeFirst();
    entry.Failures.append(aNowMs);
    if (entry.Failures.size() >= fMaxFailures) {
        entry.BlockedUntil = aNowMs + fBlockMs;
        // The wait starts afresh: the next block needs a full set of new failures.
        entry.Failures.clear();
    }
}

void TRemoteThrottle::RecordSuccess(const QString &aAddress)
{
    // The global failures and wait stay as they are.
    fEntries.remove(aAddress);
}

void TRemoteThrottle::Prune(qint64 aNowMs)
{
    for (auto it = fEntries.begin(); it != fEntries.end();) {
        const bool blocked = it->BlockedUntil > aNowMs;
        const bool recent = !it->Failures.isEmpty() && it->Failures.last() > aNowMs - fWindowMs;
        if (blocked || recent)
            ++it;
        else
            it = fEntries.erase(it);
    }
}

void TRemoteThrottle::DropOldest()
{
    // On an empty table begin equals end, so nothing is erased.
    auto oldest = fEntries.begin();
    for (auto it = fEntries.begin(); it != fEntries.end(); ++it)
        if (it->LastSeen < oldest->LastSeen)
            oldest = it;
    if (oldest != fEntries.end())
        fEntries.erase(oldest);
}
