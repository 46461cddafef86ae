#pragma once
// The remotes paired during this run, in pairing order, with the key each one resumes with,
// where it paired from and when it was last heard. Read by the window's side and changed
// by the network side, so every operation takes the table's lock.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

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

    // Adds a pairing; at the limit the oldest one without an open connection makes room
    // and is returned.
    std::optional<RemotePairing> add(const QString &deviceId, const QByteArray &key, const QString &address);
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
    mutable QMutex m_mutex;
    QList<RemotePairing> m_pairings;
    int m_maxPairings;
};
