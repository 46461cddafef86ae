#pragma once
// What the remote control keeps for its next run, so that a restart (a crash, a closed lid, an
// update) costs the judges nothing: the password, the port the page was on, every pairing with
// the key its phone resumes with. The keys are secrets: the file is the user's alone (0600, in
// a folder of its own with 0700), written whole or not at all, and never into a settings file,
// which travels between laptops.

#include "remotepairings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

struct RemoteKept {
    QString password;              // empty: none kept
    quint16 port = 0;              // where the page was; 0: none
    QList<RemotePairing> pairings; // in pairing order
};

class RemotePairingStore {
    Q_DECLARE_TR_FUNCTIONS(RemotePairingStore)
public:
    // Refused: read() keeps nothing of a file larger than this (ours are a few KiB).
    static constexpr qint64 cLargestFile = 512 * 1024;

    explicit RemotePairingStore(QString fileName) : m_fileName(std::move(fileName)) {}
    virtual ~RemotePairingStore() = default;
    // The user's own: remote/pairings.json in the program's data folder.
    static QString defaultFile();
    QString fileName() const { return m_fileName; }

    struct Read {
        RemoteKept kept;
        QString notice; // why the file was refused; empty when it was read or did not exist
    };
    // What the run before kept. A file that is damaged, cut short, empty, not ours, or open to
    // other users is refused whole with a notice for the operator: the run starts as a first
    // one would. No file is no notice: the first start.
    Read read() const;
    // The reading's rules on the text of a file; fileName names it in the notice.
    static Read parse(const QByteArray &text, const QString &fileName);
    static QByteArray serialise(const RemoteKept &kept);
    // Writes kept in place of what the file held, all of it or nothing (a crash leaves the
    // one before). Empty when it is kept, else what went wrong, for the operator. Tests watch
    // it (which thread, how often) by overriding it.
    virtual QString write(const RemoteKept &kept) const;

private:
    static Read refusal(const QString &fileName, const QString &why);

    QString m_fileName;
};
