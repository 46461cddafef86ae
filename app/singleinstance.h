#pragma once
// One clock per user session. The first start listens on a local socket in the user's own
// runtime folder; a later start hands its settings file to it (to be opened as from the
// desktop) and ends, so there is never a second set of signals, a second web port or a
// second writer of the event log.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // serverName: the socket's full path; see defaultServerName().
    explicit SingleInstance(QString serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket in the user's runtime folder (XDG_RUNTIME_DIR, only the user may enter it).
    static QString defaultServerName();

    enum class Handed { NoneRunning, Taken, NoAnswer };
    // Asks a running clock to come to the front and open settingsFile (absolute; empty: none).
    // Blocks for at most timeoutMs; only a clock that answers counts as having taken it.
    Handed handToRunning(const QString &settingsFile, int timeoutMs = 5000) const;
    // Becomes the clock later starts hand their files to. False when another start was
    // quicker (hand to it then); a socket left by a clock that died is cleared away first.
    bool listen();

signals:
    // A later start asked for this clock; settingsFile is absolute, or empty for none.
    void activated(const QString &settingsFile);

private:
    void takeConnection();
    void readRequest(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};
