/*
 * Both ends of a one-line exchange over a local socket that keeps one clock running. A later start
 * sends its request with handToRunning() and waits for the answer; the running clock, after
 * listen(), accepts connections in takeConnection(), checks each line in readRequest(), answers
 * and emits activated(). A request it refuses gets no answer, only a closed connection.
 */
#include "singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A request is one line: "open <file>" or "raise". Anything longer is not a clock's.
constexpr qint64 cMaxRequest = 16 * 1024;
constexpr int cRequestTimeoutMs = 5000;
const QByteArray cOpen = QByteArrayLiteral("open ");
const QByteArray cRaise = QByteArrayLiteral("raise");
const QByteArray cTaken = QByteArrayLiteral("ok\n");

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/nockline-clock");
}

SingleInstance::Handed SingleInstance::handToRunning(const QString &settingsFile, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return Handed::NoneRunning;
    const QByteArray request = settingsFile.isEmpty() ? cRaise : cOpen + settingsFile.toUtf8();
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return Handed::NoAnswer;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    // A timeout or a connection closed early ends the loop with the answer incomplete, which
    // counts as NoAnswer.
    return answer == cTaken ? Handed::Taken : Handed::NoAnswer;
}

bool SingleInstance::listen()
{
    auto *server = new QLocalServer(this);
    // The clock's socket is the user's alone: nobody else may hand it files.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError) {
            delete server;
            return false;
        }
        // In use: a clock that answers runs already; otherwise one died and left its socket.
        QLocalSocket probe;
        // The address alone does not tell a live clock from a leftover socket file; only a
        // successful connection does, and removing a live clock's socket would cut it off from
        // later starts.
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(1000)) {
            delete server;
            return false;
        }
        QLocalServer::removeServer(m_serverName);
        if (!server->listen(m_serverName)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    return true;
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // One byte above the limit, so that readRequest() can see 16385 bytes without a line end
        // and drop the peer.
        socket->setReadBufferSize(cMaxRequest + 1);
        // A peer that says nothing is not kept waiting for.
        QTimer::singleShot(cRequestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // The request may have arrived before readyRead was connected, and no further signal would
        // announce it.
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > cMaxRequest)
            socket->abort();
        // An incomplete line stays in the buffer until the next readyRead or the timeout.
        return;
    }
    // For "open /a/b" the five characters of cOpen are cut off, leaving "/a/b"; "raise" leaves
    // file empty.
    const QByteArray line = socket->readLine(cMaxRequest).trimmed();
    QString file;
    if (line.startsWith(cOpen)) {
        file = QString::fromUtf8(line.mid(cOpen.size()));
        // Only a whole path from another start of this program is taken.
        if (!QDir::isAbsolutePath(file)) {
            socket->abort();
            return;
        }
    } else if (line != cRaise) {
        socket->abort();
        return;
    }
    // Answered before activated() is emitted: opening the file in a slot can take long, and the
    // other start is blocked waiting for this line.
    socket->write(cTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit activated(file);
}
