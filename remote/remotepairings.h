#pragma once
// The remotes paired, in pairing order, with the key each one resumes with, where it paired
// from and when it was last heard; and the one-time pairing link. Read by the window's side
// and changed by the network side, so every operation takes the table's lock.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

struct RemotePairing {
    QString deviceId;
    QByteArray key;
    QString address;     // where it paired, or last resumed, from
    QDateTime lastSeen;  // UTC
    int connections = 0; // open connections speaking for it
};

class RemotePairings {
public:
    explicit RemotePairings(int maxPairings) : m_maxPairings(maxPairings) {}

    // Called whenever a pairing begins or ends, on the thread that made the change, after the
    // lock is let go (it may read the table). Set before the table is shared.
    void setOnChanged(std::function<void()> changed) { m_onChanged = std::move(changed); }
    // The pairings a run before left, in their order; the newest when there are more than fit.
    // Not a change: nothing has begun or ended.
    void restore(const QList<RemotePairing> &pairings);

    struct Added {
        bool added = false;
        std::optional<RemotePairing> evicted; // the oldest pairing without a connection, at the limit
    };
    // Adds a pairing made with what was valid at generation() == generation, through the link
    // linkToken when it is not empty. Nothing is added when everything has been revoked since,
    // or the link is no longer the live one; otherwise the link is spent.
    Added add(const QString &deviceId, const QByteArray &key, const QString &address, quint64 generation,
              const QByteArray &linkToken = {});
    // Counts revocations: a proof checked before one no longer makes a pairing after it.
    quint64 generation() const;
    // Ends every pairing and the pairing link at once, and returns the pairings.
    QList<RemotePairing> revokeAll();

    // The one-time pairing link: its token pairs one phone until expiresMs (on the service's
    // clock). A new one replaces the one before.
    void setLink(const QByteArray &token, qint64 expiresMs);
    std::optional<QByteArray> link(qint64 nowMs) const;
    std::optional<QByteArray> key(const QString &deviceId) const;
    // A connection starts or stops speaking for deviceId.
    void attach(const QString &deviceId, const QString &address);
    void detach(const QString &deviceId);
    void touch(const QString &deviceId);
    std::optional<RemotePairing> remove(const QString &deviceId);
    QList<RemotePairing> takeAll();
    QList<RemotePairing> list() const;
    int count() const;

private:
    void changed() const;

    std::function<void()> m_onChanged;
    mutable QMutex m_mutex;
    QList<RemotePairing> m_pairings;
    int m_maxPairings;
    quint64 m_generation = 0;
    QByteArray m_linkToken;
    qint64 m_linkExpiresMs = 0;
};
