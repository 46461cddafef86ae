// The remote control under load, on loopback.
//
//   bench_remote [commands=1000] [remotes=50] [attempts=1000]
//
// 1. Round trip: `remotes` paired remotes stay connected and receive every state push; one
//    of them runs "m_startAction" `commands` times, each time waiting for "done". Every command
//    changes the state, so each one also pushes the state to all remotes. Median, p99, max.
//    Then the same with all `remotes` sending: they run "start" one after the other as fast
//    as each is answered, from a process of their own (this benchmark started again with
//    --senders, in a session of its own, each remote from its own loopback address, so the
//    service's limits stay as they are in the program), while one more remote here measures
//    its round trips. The senders' work then shares the cores with the service only as
//    another program's would.
// 2. Stall: `attempts` pairing attempts with wrong passwords arrive over 20 connections while
//    a 1 ms timer runs on the user-interface thread; its longest gap beyond 1 ms is the
//    longest stall. Once with the production throttling (the flood is refused early) and
//    once with throttling off (every proof is computed and compared).
//
// The remotes run in a second thread with their own event loop, so the user-interface
// thread carries only the service, as in the program.

#include "benchstats.h"
#include "loopbackclient.h"
#include "qttimesources.h"
#include "remotecommands.h"
#include "remotecrypto.h"
#include "remoteprotocol.h"
#include "remoteserver.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString password = QStringLiteral("QuiverZNB472");

QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
QString typeOf(const QJsonObject &message)
{
    return message.value(QStringLiteral("type")).toString();
}
void sendJson(QWebSocket *socket, const QJsonObject &object)
{
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QJsonObject pairMessage(const QString &password, const QByteArray &serverNonce)
{
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    return {
        {QStringLiteral("type"), QStringLiteral("pair")},
        {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
        {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
        {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::pairProof(password, serverNonce, clientNonce))}};
}

// The remotes' side; lives in the worker thread.
class RemoteCrowd : public QObject {
public:
    quint16 port = 0;
    int remotes = 50;
    int commands = 1000;
    int attempts = 1000;
    std::vector<double> roundTripsMs;
    int statesReceived = 0;
    int attemptsAnswered = 0;
    std::function<void()> onDone;

    // Phase 1: pair every remote, then run the commands one after the other.
    void runCommands()
    {
        for (int i = 0; i < remotes; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            m_sockets.push_back(socket);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
                const QJsonObject m = parse(text);
                const QString type = typeOf(m);
                if (type == QLatin1String("hello"))
                    sendJson(socket, pairMessage(password, m.value(QStringLiteral("nonce")).toString().toLatin1()));
                else if (type == QLatin1String("paired") && ++m_paired == remotes)
                    nextCommand();
                else if (type == QLatin1String("state"))
                    ++statesReceived;
                else if (type == QLatin1String("done") && socket == m_sockets.front()) {
                    roundTripsMs.push_back(static_cast<double>(m_watch.nsecsElapsed()) / 1e6);
                    nextCommand();
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        }
    }

    // Phase 2: a flood of wrong pairing attempts over 20 connections.
    void runFlood()
    {
        m_sent = 0;
        attemptsAnswered = 0;
        for (int i = 0; i < 20; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
                const QJsonObject m = parse(text);
                if (typeOf(m) == QLatin1String("error"))
                    ++attemptsAnswered;
                if (attemptsAnswered >= attempts) {
                    finish();
                    return;
                }
                // Every answer carries the next nonce to try with.
                if (m.contains(QStringLiteral("nonce")) && m_sent < attempts) {
                    ++m_sent;
                    sendJson(socket, pairMessage(QStringLiteral("guess-%1").arg(m_sent),
                                                 m.value(QStringLiteral("nonce")).toString().toLatin1()));
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        }
    }

    void closeAll()
    {
        qDeleteAll(findChildren<QWebSocket *>());
        m_sockets.clear();
        m_paired = 0;
    }

private:
    void nextCommand()
    {
        if (static_cast<int>(roundTripsMs.size()) >= commands) {
            finish();
            return;
        }
        m_watch.start();
        sendJson(m_sockets.front(), {{QStringLiteral("type"), QStringLiteral("run")},
                                     {QStringLiteral("action"), QStringLiteral("start")},
                                     {QStringLiteral("id"), static_cast<int>(roundTripsMs.size())}});
    }
    void finish()
    {
        if (onDone) {
            auto done = std::move(onDone);
            onDone = nullptr;
            done();
        }
    }

    std::vector<QWebSocket *> m_sockets;
    int m_paired = 0;
    int m_sent = 0;
    QElapsedTimer m_watch;
};

// Runs work in the crowd's thread and spins this thread's event loop until it reports done.
void runInCrowd(RemoteCrowd &crowd, const std::function<void()> &work)
{
    QEventLoop loop;
    crowd.onDone = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
    QMetaObject::invokeMethod(&crowd, work, Qt::QueuedConnection);
    loop.exec();
}

struct StallWatch {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    double longest = 0;
    std::vector<double> gaps;
    StallWatch()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            const double gap = static_cast<double>(now - last) / 1e6 - 1.0;
            gaps.push_back(gap);
            longest = std::max(longest, gap);
            last = now;
        });
    }
    void start()
    {
        gaps.clear();
        longest = 0;
        clock.start();
        last = 0;
        timer.start();
    }
    void stop() { timer.stop(); }
};

// The sending remotes' process: `remotes` paired remotes from 127.0.3.1 on, each running
// "start" again as soon as its last one is done, until a line (or the end) comes on standard
// input, or after two minutes at most. Prints "paired" once all are paired and, at its end,
// how many commands were done and their round trips' median and p99.
int runSenders(quint16 port, int remotes)
{
    std::vector<double> roundTripsMs;
    int paired = 0;
    bool stopping = false;
    QElapsedTimer clock;
    clock.start();
    QObject owner;
    for (int i = 0; i < remotes; ++i) {
        auto *sender = new LoopbackClient(QHostAddress(QStringLiteral("127.0.3.%1").arg(i + 1)), port,
                                          LoopbackClient::Mode::WebSocket, &owner);
        sender->m_reconnect = false;
        sender->ignores = [](const QByteArray &text) { return text.contains(R"("type":"state")"); };
        auto sentAt = std::make_shared<qint64>(0);
        auto run = [sentAt, &clock](LoopbackClient &client) {
            *sentAt = clock.nsecsElapsed();
            client.sendText(R"({"type":"run","action":"start","id":3})");
        };
        sender->onMessage = [&, sentAt, run](LoopbackClient &client, const QJsonObject &message) {
            const QString type = message.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("hello")) {
                client.sendText(
                    QJsonDocument(pairMessage(password, message.value(QStringLiteral("nonce")).toString().toLatin1()))
                        .toJson(QJsonDocument::Compact));
            } else if (type == QLatin1String("paired")) {
                if (++paired == remotes) {
                    std::printf("paired\n");
                    std::fflush(stdout);
                }
                run(client);
            } else if ((type == QLatin1String("done") ||
                        message.value(QStringLiteral("code")).toString() == QLatin1String("busy")) &&
                       !stopping) {
                if (type == QLatin1String("done"))
                    roundTripsMs.push_back(double(clock.nsecsElapsed() - *sentAt) / 1e6);
                run(client);
            }
        };
        sender->start();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &owner, [&] {
        stopping = true;
        QCoreApplication::quit();
    });
    QTimer::singleShot(120'000, &owner, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    std::printf("%zu %.2f %.2f\n", roundTripsMs.size(), percentile(roundTripsMs, 0.5), percentile(roundTripsMs, 0.99));
    return 0;
}

double cpuMs(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Flood(RemoteCrowd &crowd, int attempts)
{
    StallWatch watch;
    watch.start();
    runInCrowd(crowd, [&crowd] { crowd.runFlood(); });
    watch.stop();
    std::printf("    answered %d of %d attempts; 1 ms timer: %zu ticks, p99 gap %.2f ms, longest stall %.2f ms\n",
                crowd.attemptsAnswered, attempts, watch.gaps.size(), percentile(watch.gaps, 0.99), watch.longest);
    QMetaObject::invokeMethod(
        &crowd, [&crowd] { crowd.closeAll(); }, Qt::BlockingQueuedConnection);
    return watch.longest;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i + 2 < argc; ++i)
        if (qstrcmp(argv[i], "--senders") == 0) {
            // A program of its own, as another device's traffic would come from: its own
            // session, so the scheduler shares the cores between it and the service as
            // between two programs.
            setsid();
            QCoreApplication senders(argc, argv);
            return runSenders(quint16(QByteArray(argv[i + 1]).toUInt()),
                              std::clamp(QByteArray(argv[i + 2]).toInt(), 1, 250));
        }
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int commands = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int remotes = argc > 2 ? QByteArray(argv[2]).toInt() : 50;
    const int attempts = argc > 3 ? QByteArray(argv[3]).toInt() : 1000;

    // A stand-in window: "start" changes what the remotes see, as on the real clock.
    QObject window;
    RemoteClockState state;
    QList<std::pair<QString, QAction *>> actions;
    for (const QString &id : RemoteCommands::commandIds()) {
        auto *action = new QAction(id, &window);
        if (id == QLatin1String("start"))
            QObject::connect(action, &QAction::triggered, [&state] { state.time = state.time == 10 ? 9 : 10; });
        actions.append({id, action});
    }

    auto makeManager = [&](const RemoteLimits &limits) {
        RemoteOptions options;
        options.address = QHostAddress::LocalHost;
        options.port = 0;
        options.limits = limits;
        // Every remote here comes from 127.0.0.1: the limits per address would stop the
        // crowd this measures (bench_remote_load measures them).
        options.limits.maxConnectionsPerAddress = 1 << 20;
        options.limits.unpairedBurst = 1 << 30;
        auto manager = std::make_unique<RemoteServer>(options, std::make_unique<QtStopWatch>(),
                                                      std::make_unique<QtPeriodicTimer>());
        manager->setPassword(password);
        return manager;
    };
    RemoteCommands profile;
    profile.setGroup(QStringLiteral("NocklineFMX"));
    profile.setText(QStringLiteral("commands"));
    for (const auto &[id, action] : std::as_const(actions))
        profile.addAction(id, action);
    profile.setOnReadState([&state] { return state; });

    QThread crowdThread;
    RemoteCrowd crowd;
    crowd.commands = commands;
    crowd.remotes = remotes;
    crowd.attempts = attempts;
    crowd.moveToThread(&crowdThread);
    crowdThread.start();

    std::printf("Remote control on loopback (%d remotes, %d commands, %d wrong pairing attempts)\n", remotes, commands,
                attempts);
    auto manager = makeManager(RemoteLimits{});
    profile.setServer(manager.get());
    crowd.port = manager->serverPort();
    runInCrowd(crowd, [&crowd] { crowd.runCommands(); });
    const double p99 = percentile(crowd.roundTripsMs, 0.99);
    std::printf("  run start -> done: median %.2f ms, p99 %.2f ms, max %.2f ms over %zu commands "
                "(%d state pushes received)  goal p99 <= 10 ms: %s\n",
                percentile(crowd.roundTripsMs, 0.5), p99,
                crowd.roundTripsMs.empty() ? 0.0
                                           : *std::max_element(crowd.roundTripsMs.begin(), crowd.roundTripsMs.end()),
                crowd.roundTripsMs.size(), crowd.statesReceived, p99 <= 10 ? "met" : "MISSED");
    QMetaObject::invokeMethod(
        &crowd, [&crowd] { crowd.closeAll(); }, Qt::BlockingQueuedConnection);

    // All remotes sending, from a process of their own; the service with the program's limits.
    profile.setServer(nullptr);
    manager.reset();
    manager = std::make_unique<RemoteServer>(
        [] {
            RemoteOptions options;
            options.address = QHostAddress::LocalHost;
            options.port = 0;
            return options;
        }(),
        std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>());
    manager->setPassword(password);
    profile.setServer(manager.get());
    crowd.port = manager->serverPort();
    {
        QProcess senders;
        senders.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        senders.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--senders"), QString::number(crowd.port), QString::number(remotes)});
        QElapsedTimer waited;
        waited.start();
        QElapsedTimer sendersAlive;
        sendersAlive.start();
        while (!senders.canReadLine() && senders.state() != QProcess::NotRunning && waited.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const bool ready = senders.readLine().trimmed() == "paired";
        crowd.roundTripsMs.clear();
        crowd.statesReceived = 0;
        crowd.remotes = 1;
        QElapsedTimer measured;
        measured.start();
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        if (ready)
            runInCrowd(crowd, [&crowd] { crowd.runCommands(); });
        const double seconds = std::max(1e-3, double(measured.elapsed()) / 1000);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const double serviceCpu = (cpuMs(after) - cpuMs(before)) / 10 / seconds;
        senders.write("stop\n");
        senders.closeWriteChannel();
        waited.restart();
        while (senders.state() != QProcess::NotRunning && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (senders.state() != QProcess::NotRunning) {
            senders.kill();
            senders.waitForFinished();
        }
        const QList<QByteArray> report = senders.readAllStandardOutput().trimmed().split(' ');
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        QFile loadavg(QStringLiteral("/proc/loadavg"));
        const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
        const double p99All = percentile(crowd.roundTripsMs, 0.99);
        const bool met = ready && !crowd.roundTripsMs.empty() && p99All <= 10;
        std::printf(
            "  %d remotes all sending \"start\" from another process, one more here measuring: run start -> "
            "done median %.2f ms, p99 %.2f ms, max %.2f ms over %zu commands; the senders' %d commands "
            "(%.0f a second), their round trip median %.2f ms, p99 %.2f ms; processor: this process %.0f %%, "
            "the senders' %.0f %% of one core (load average %s)  goal p99 <= 10 ms: %s\n",
            remotes, percentile(crowd.roundTripsMs, 0.5), p99All,
            crowd.roundTripsMs.empty() ? 0.0 : *std::max_element(crowd.roundTripsMs.begin(), crowd.roundTripsMs.end()),
            crowd.roundTripsMs.size(), report.value(0).toInt(), report.value(0).toDouble() / seconds,
            report.value(1).toDouble(), report.value(2).toDouble(), serviceCpu,
            cpuMs(children) / 10 / std::max(1e-3, double(sendersAlive.elapsed()) / 1000), load.constData(),
            !ready ? "MISSED (the senders did not pair)"
            : met  ? "met"
                   : "MISSED");
        crowd.remotes = remotes;
        QMetaObject::invokeMethod(
            &crowd, [&crowd] { crowd.closeAll(); }, Qt::BlockingQueuedConnection);
    }
    profile.setServer(nullptr);
    manager = makeManager(RemoteLimits{});
    profile.setServer(manager.get());
    crowd.port = manager->serverPort();

    std::printf("  pairing flood, production throttling (5 wrong proofs a minute per address):\n");
    const double throttled = Flood(crowd, attempts);
    profile.setServer(nullptr);
    manager.reset();

    RemoteLimits noThrottle;
    noThrottle.throttleFailures = 1 << 30;
    noThrottle.globalFailures = 1 << 30;
    manager = makeManager(noThrottle);
    profile.setServer(manager.get());
    crowd.port = manager->serverPort();
    std::printf("  pairing flood, throttling off (every proof computed and compared):\n");
    const double unthrottled = Flood(crowd, attempts);
    const double stall = std::max(throttled, unthrottled);
    std::printf("  longest user-interface stall during the floods: %.2f ms  goal <= 20 ms: %s\n", stall,
                stall <= 20 ? "met" : "MISSED");

    profile.setServer(nullptr);
    manager.reset();
    crowdThread.quit();
    crowdThread.wait();
    return 0;
}
