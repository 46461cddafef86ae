// Restarts on loopback: the real program (the restart test's host, with user folders of its
// own) killed with SIGKILL at a random moment of a round and started again, N times; a paired
// phone and a follower display that retry as their pages do (the phone after 1 s, then every
// 2 s; the display from 250 ms, doubling up to 2 s, with a fifth of spread). For each restart:
// the time from the new start to the clock face shown with the round taken up, the seconds it
// shows against what the phone last saw before the kill, and the time to the page listening,
// to the phone resumed (its state come) and to the display followed again (its display frame
// come). A round taken up frozen is resumed from the phone, as a judge would.
#include "benchstats.h"
#include "remotecrypto.h"
#include "remoteprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Runs the event loop until done() or timeoutMs; false on the time-out.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The phone page's connection: pairs once with the password, then resumes after every loss.
class Phone {
public:
    QString password;
    quint16 port = 0;
    bool back = false; // resumed and its state come since the last loss
    QString failure;
    int shown = -1;        // the seconds of the last state
    bool frozen = false;   // the last state's emergency stop
    bool counting = false; // the last state was not of a stopped clock

    Phone()
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) { onText(text); });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] {
            back = false;
            QTimer::singleShot(m_delayMs, [this] { open(); });
            m_delayMs = qMin(m_delayMs * 2, 2000);
        });
    }
    void open() { m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port))); }
    void run(const QString &action)
    {
        m_socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("run")},
                                                        {QStringLiteral("action"), action}})
                                  .toJson(QJsonDocument::Compact)));
    }

private:
    void send(const QJsonObject &message)
    {
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void onText(const QString &text)
    {
        const QJsonObject message = parse(text);
        const QString type = message.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("hello")) {
            m_serverNonce = message.value(QStringLiteral("nonce")).toString().toLatin1();
            m_clientNonce = RemoteCrypto::randomHex(16);
            if (m_device.isEmpty())
                send({{QStringLiteral("type"), QStringLiteral("pair")},
                      {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                      {QStringLiteral("nonce"), QString::fromLatin1(m_clientNonce)},
                      {QStringLiteral("proof"),
                       QString::fromLatin1(RemoteProtocol::pairProof(password, m_serverNonce, m_clientNonce))}});
            else
                send({{QStringLiteral("type"), QStringLiteral("resume")},
                      {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
                      {QStringLiteral("device"), m_device},
                      {QStringLiteral("nonce"), QString::fromLatin1(m_clientNonce)},
                      {QStringLiteral("proof"),
                       QString::fromLatin1(RemoteProtocol::resumeProof(m_key, m_serverNonce, m_clientNonce))}});
        } else if (type == QLatin1String("paired")) {
            m_device = message.value(QStringLiteral("device")).toString();
            m_key = RemoteProtocol::deviceKeyFor(password, m_serverNonce, m_clientNonce);
        } else if (type == QLatin1String("state")) {
            back = true;
            m_delayMs = 1000;
            shown = message.value(QStringLiteral("time")).toInt();
            frozen = message.value(QStringLiteral("emergency")).toBool();
            counting = message.value(QStringLiteral("display")).toBool();
        } else if (type == QLatin1String("error") || type == QLatin1String("unpaired")) {
            if (message.value(QStringLiteral("code")).toString() != QLatin1String("command-failed"))
                failure = text;
        }
    }

    QWebSocket m_socket;
    QString m_device;
    QByteArray m_key;
    QByteArray m_serverNonce;
    QByteArray m_clientNonce;
    int m_delayMs = 1000;
};

// The follower page's feed: reconnects by its own back-off after every loss.
class Display {
public:
    quint16 port = 0;
    bool back = false; // a display frame come since the last loss

    Display()
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            if (parse(text).value(QStringLiteral("type")).toString() == QLatin1String("display")) {
                back = true;
                m_attempt = 0;
            }
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] {
            back = false;
            const double base = qMin(2000.0, 250.0 * double(1 << qMin(m_attempt++, 10)));
            QTimer::singleShot(int(base * (0.8 + 0.4 * QRandomGenerator::global()->generateDouble())),
                               [this] { open(); });
        });
    }
    void open() { m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/display/ws").arg(port))); }

private:
    QWebSocket m_socket;
    int m_attempt = 0;
};

struct Run {
    QProcess process;
    QElapsedTimer started;
    quint16 port = 0;
    QString password;
    bool ready = false;
    qint64 readyMs = -1;
    qint64 faceMs = -1; // the face shown, with what the run before left taken up
    QStringList face;   // period, seconds, frozen

    Run(const QProcessEnvironment &environment)
    {
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(NOCKLINE_RESTART_HOST));
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            while (process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("port ")))
                    port = quint16(line.mid(5).toUInt());
                else if (line.startsWith(QStringLiteral("password ")))
                    password = line.mid(9);
                else if (line.startsWith(QStringLiteral("face "))) {
                    face = line.mid(5).split(u' ');
                    faceMs = started.elapsed();
                } else if (line == QLatin1String("ready")) {
                    ready = true;
                    readyMs = started.elapsed();
                }
            }
        });
        started.start();
        process.start();
    }
    ~Run() { kill(); }
    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(10000);
    }
};

void report(const char *what, const std::vector<double> &values)
{
    std::printf("  %-24s median %6.0f ms  p90 %6.0f ms  max %6.0f ms\n", what, percentile(values, 0.5),
                percentile(values, 0.9), values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int restarts = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int longestRoundMs = argc > 2 ? QByteArray(argv[2]).toInt() : 8000;

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(folder), path);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::printf("Restarts on loopback: the program killed with SIGKILL %d times, up to %d ms into a round, and "
                "started again (goal: phone and display back within 3000 ms of the start)\n",
                restarts, longestRoundMs);
    Phone phone;
    Display display;
    std::vector<double> listening, phoneBack, displayBack, faceShown, secondsOff;
    int missed = 0;
    int notTakenUp = 0;
    int shownAtKill = -1;
    bool countingAtKill = false;
    for (int i = 0; i <= restarts; ++i) {
        Run run(environment);
        if (!waitFor([&] { return run.ready; }, 30000)) {
            std::printf("the program did not start\n");
            return 1;
        }
        if (i == 0) { // the first start: the phone pairs, the display opens
            phone.password = run.password;
            phone.port = display.port = run.port;
            phone.open();
            display.open();
        } else if (run.port != phone.port) {
            std::printf("restart %d: the page moved from port %u to %u\n", i, phone.port, run.port);
            return 1;
        }
        qint64 phoneMs = -1;
        qint64 displayMs = -1;
        const bool back = waitFor(
            [&] {
                if (phoneMs < 0 && phone.back)
                    phoneMs = run.started.elapsed();
                if (displayMs < 0 && display.back)
                    displayMs = run.started.elapsed();
                return phoneMs >= 0 && displayMs >= 0;
            },
            20000);
        if (!phone.failure.isEmpty()) {
            std::printf("restart %d: the phone was refused: %s\n", i, qPrintable(phone.failure));
            return 1;
        }
        if (i > 0) {
            waitFor([&] { return run.faceMs >= 0; }, 10000);
            faceShown.push_back(double(run.faceMs));
            if (countingAtKill && run.face.value(2) == QLatin1String("1"))
                secondsOff.push_back(std::abs(run.face.value(1).toInt() - shownAtKill));
            else if (countingAtKill)
                ++notTakenUp;
            listening.push_back(double(run.readyMs));
            if (!back)
                ++missed;
            if (phoneMs >= 0)
                phoneBack.push_back(double(phoneMs));
            if (displayMs >= 0)
                displayBack.push_back(double(displayMs));
        }
        // A round runs for a random while, then the plug is pulled; the next start waits until
        // both have seen the clock go.
        // A round taken up frozen goes on where it was, as after an emergency stop.
        phone.run(phone.frozen ? QStringLiteral("resume") : QStringLiteral("start"));
        const int roundMs = QRandomGenerator::global()->bounded(200, qMax(201, longestRoundMs));
        waitFor([] { return false; }, roundMs);
        shownAtKill = phone.shown;
        countingAtKill = phone.counting && !phone.frozen;
        run.kill();
        if (!waitFor([&] { return !phone.back && !display.back; }, 10000)) {
            std::printf("restart %d: the phone or the display did not see the clock go\n", i);
            return 1;
        }
    }
    report("face shown, round taken up", faceShown);
    std::printf("  %-24s median %6.1f s   max %6.1f s   (goal <= 1 s; %d rounds killed while counting not taken "
                "up)\n",
                "seconds off at take-up", percentile(secondsOff, 0.5),
                secondsOff.empty() ? 0.0 : *std::max_element(secondsOff.begin(), secondsOff.end()), notTakenUp);
    report("listening", listening);
    report("phone back", phoneBack);
    report("display back", displayBack);
    const auto worst = [](const std::vector<double> &values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };
    std::printf("  %d of %d restarts not back within 20 s\n", missed, restarts);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("  load average %.2f\n", load[0]);
    const bool met = missed == 0 && notTakenUp == 0 && worst(phoneBack) <= 3000 && worst(displayBack) <= 3000 &&
                     worst(secondsOff) <= 1;
    std::printf("%s\n", met ? "goal met" : "goal missed");
    return met ? 0 : 2;
}
